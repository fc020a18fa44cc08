#pragma once
// Conversions between the boxes' screen pixels and the format file's
// inches.

#include <array>
#include <cstdint>

namespace designer {

// The smallest integer not below v.
std::int32_t CeilReal(double v);
// Four inch values to pixels, each as a six-byte real would hold
// v x pixels per inch, rounded up.
std::array<std::int32_t, 4> InchRectToPixels(const std::array<double, 4>& inches, int ppi);

}  // namespace designer
