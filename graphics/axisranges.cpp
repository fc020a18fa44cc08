/*
 * Picks tick intervals for an axis span, widens a range outward to whole steps and counts decimals
 * for a range; the routines share no state.
 */
#include "graphics/axisranges.h"

#include <cmath>

namespace gfx {

void chooseTickIntervals(int n, double lo, double hi, double& minor, double& major)
{
    double s = std::abs(hi - lo) / (n > 0 ? n : 1);
    if (s < 1e-8)
        s = 1.0;
    minor = s;
    major = 5.0 * s;
    // Later tests overwrite earlier ones: 0..7 in 10 parts gives s = 0.7, whose last passed
    // threshold is 5 * 0.1, so minor 1, major 5.
    for (int k = -4; k <= 5; ++k) {
        const double d = std::pow(10.0, k);
        if (s > 1 * d) {
            minor = 2 * d;
            major = 10 * d;
        }
        if (s > 2 * d) {
            minor = 2.5 * d;
            major = 10 * d;
        }
        if (s > 2.5 * d) {
            minor = 5 * d;
            major = 20 * d;
        }
        if (s > 5 * d) {
            minor = 10 * d;
            major = 50 * d;
        }
    }
}

bool roundRangeOut(double& min, double& max, double step)
{
    if (!(step > 0) || !std::isfinite(min) || !std::isfinite(max) || std::abs(max - min) / step > 1e7
        || std::abs(min) / step > 1e15)
        return false;
    // min -3.2, max 7.1, step 2: trunc gives -2, stepped down to -4, then up to 8.
    double r = std::trunc(min / step) * step;
    while (r > min)
        r -= step;
    min = r;
    while (r < max)
        r += step;
    max = r;
    return true;
}

int decimalsForRange(double a, double b)
{
    if (a == b)
        return 0;
    int n = 0;
    double p = 10.0;
    for (int i = 0; i < 9; ++i, p /= 10.0)
        if (p > a - b)
            ++n;
    return n;
}

}  // namespace gfx
