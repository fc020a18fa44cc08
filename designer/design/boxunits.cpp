#include "designer/design/boxunits.h"

#include "base/real6.h"

#include <cmath>
#include <limits>

namespace designer {

std::int32_t CeilReal(double v)
{
    // Values beyond the pixel range come only from damaged files; they are
    // held at the ends of the range instead of overflowing.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(v > lo))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < hi))
        return std::numeric_limits<std::int32_t>::max();
    const double t = std::trunc(v);
    return std::int32_t(v > t ? t + 1 : t);
}

std::array<std::int32_t, 4> InchRectToPixels(const std::array<double, 4>& inches, int ppi)
{
    std::array<std::int32_t, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const long double px = static_cast<long double>(inches[i]) * ppi;
        out[i] = CeilReal(kit::fitsReal6(px) ? kit::roundToReal6(px) : double(px));
    }
    return out;
}

}  // namespace designer
