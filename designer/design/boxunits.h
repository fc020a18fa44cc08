#pragma once
// Conversions between the boxes' screen pixels and the format file's
// inches.

#include <array>
#include <cstdint>

namespace designer {

// The pixels every box edge and every drawn distance stay within, either
// way from 0: a page is a few thousand pixels, and only a damaged file
// comes near it. Sums of a few such values (an edge plus the header's
// height plus the footer's offset) still fit an int.
constexpr std::int32_t PixelLimit = 1 << 29;
// A real pixel value to the nearest whole pixel, halves to even, held
// within +-PixelLimit (NaN gives 0): every real that becomes a pixel, from
// the file or in drawing, goes through here so that none overflows an int.
std::int32_t RoundToPixel(double v);

// The smallest integer not below v.
std::int32_t CeilReal(double v);
// Four inch values to pixels: v x pixels per inch as a six-byte real would
// hold it, to the nearest pixel (halves to even). A pixel written as
// px / ppi comes back as px, and an inch value off the pixel grid moves by
// at most half a pixel, once: rounding up instead would push every value
// whose product lands a hair above a whole number one pixel further on
// each load. Held within +-PixelLimit.
std::array<std::int32_t, 4> InchRectToPixels(const std::array<double, 4>& inches, int ppi);
// Four pixel values to inches, each as a six-byte real holds it.
std::array<double, 4> PixelRectToInches(const std::array<std::int32_t, 4>& pixels, int ppi);
// One pixel value (of any field the designer keeps in pixels) to inches.
double PixelsToInches(double pixels, int ppi);

}  // namespace designer
