#pragma once
// The curve column's placeholder, shared by the page on screen and the
// printed page: a zig-zag in the record's style, colour and symbols.

#include "designfile/designentity.h"
#include "platform/canvas.h"

#include <span>

namespace designer {

// The line runs through the first eleven points; the last two close it
// into the filled shape of style 4. Symbols are symbolHalf pixels to each
// side of a point.
void DrawCurvePlaceholder(platform::Canvas& c, const designfile::TDesignEntity& r,
                          std::span<const platform::Point, 12> points, int symbolHalf);

}  // namespace designer
