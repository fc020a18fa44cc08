#pragma once
// Where the lines of a text block record stand inside its box: the one
// rule the compiler wraps them by and the pages set them by, so that a
// line the compiler lets stand on its own fits where it is drawn.

#include "platform/canvas.h"

#include <cstdint>

namespace plot {

// The text area of a block whose box (left, top, right, bottom) is in the
// units of a device of unitsPerInch: a framed box keeps a twentieth of an
// inch clear all round; an open one keeps it left and right or, laid out
// offset, a fortieth above. Its bottom is the box's, moved down as its top.
platform::Rect TextBlockArea(std::uint8_t layout, std::uint8_t frame, const platform::Rect& box, int unitsPerInch);

}  // namespace plot
