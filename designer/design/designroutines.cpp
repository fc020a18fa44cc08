/*
 * Small shared helpers: a base-10 logarithm rounded through a six-byte real, and lookups in both
 * directions between colours and the 16-entry VGA table.
 */
#include "designer/design/designroutines.h"

#include "base/real6.h"

#include <array>
#include <cmath>

namespace designer {

namespace {
constexpr std::array<std::uint32_t, 16> kVga{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                              0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                              0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
}

double Log10(double x)
{
    // The value is computed in long double and rounded to a six-byte real only when it fits;
    // otherwise it is narrowed to double.
    const long double v = std::log(static_cast<long double>(x)) * 0.4342944994430173L;
    return base::fitsReal6(v) ? base::roundToReal6(v) : double(v);
}

int ColorToVgaIndex(std::uint32_t color)
{
    for (int i = 0; i < int(kVga.size()); ++i)
        if (kVga[i] == color)
            return i;
    return 0;
}

std::uint32_t VgaColor(int index)
{
    return index >= 0 && index < int(kVga.size()) ? kVga[index] : 0;
}

}  // namespace designer
