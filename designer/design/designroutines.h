#pragma once
// Small routines the designer's dialogs and painters share.

#include <cstdint>

namespace designer {

// ln(x) x 0.4342944994430173 (the constant as the designer always used it).
double Log10(double x);

// The index 0..15 of a colour (0x00BBGGRR) among the 16 standard VGA
// colours black, maroon, green, olive, navy, purple, teal, silver, gray,
// red, lime, yellow, blue, fuchsia, aqua, white; 0 for any other colour.
int ColorToVgaIndex(std::uint32_t color);
// The colour of an index; black outside 0..15.
std::uint32_t VgaColor(int index);

}  // namespace designer
