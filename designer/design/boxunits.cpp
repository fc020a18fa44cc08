/*
 * Converts between the designer's pixel coordinates and the format file's inch values. Each value
 * passes through a six-byte real, so a round trip at the same ppi gives back the same pixels, and
 * every pixel result stays inside a bounded integer range.
 */
#include "designer/design/boxunits.h"

#include "base/real6.h"

#include <cmath>
#include <limits>

namespace designer {

namespace {

// Values beyond the pixel range come only from damaged files; they are
// held at the ends of the range instead of overflowing.
std::int32_t clampToPixels(double v, double whole)
{
    // The comparisons are negated so that a value beyond either end returns that end before the
    // cast, which would be undefined for a double outside the int32 range.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(v > lo))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < hi))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(whole);
}

}  // namespace

std::int32_t RoundToPixel(double v)
{
    if (!(v > -PixelLimit))
        return v < 0 ? -PixelLimit : 0;  // NaN compares false both ways
    if (!(v < PixelLimit))
        return PixelLimit;
    // nearbyint follows the current rounding mode, which by default rounds to nearest with halves
    // to even: 2.5 gives 2 and 3.5 gives 4.
    return std::int32_t(std::nearbyint(v));
}

std::int32_t CeilReal(double v)
{
    const double t = std::trunc(v);
    // Example: 1.2 truncates to 1 and lies above it, giving 2; -1.5 truncates to -1 and does not
    // lie above it, giving -1.
    return clampToPixels(v, v > t ? t + 1 : t);
}

std::array<std::int32_t, 4> InchRectToPixels(const std::array<double, 4>& inches, int ppi)
{
    std::array<std::int32_t, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const long double px = static_cast<long double>(inches[i]) * ppi;
        const double held = base::fitsReal6(px) ? base::roundToReal6(px) : double(px);
        out[i] = RoundToPixel(held);
    }
    return out;
}

double PixelsToInches(double pixels, int ppi)
{
    // A ppi of 0 or less falls back to 96, so 48 pixels then gives 0.5 inches.
    const long double v = static_cast<long double>(pixels) / (ppi > 0 ? ppi : 96);
    return base::fitsReal6(v) ? base::roundToReal6(v) : double(v);
}

std::array<double, 4> PixelRectToInches(const std::array<std::int32_t, 4>& pixels, int ppi)
{
    std::array<double, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = PixelsToInches(pixels[i], ppi);
    return out;
}

}  // namespace designer
