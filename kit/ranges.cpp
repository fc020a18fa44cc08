/*
 * Computes axis extents and tick spacings for Real6 quantities. InitMinMax seeds an empty range,
 * ExtendRange then grows it one value at a time, and RoundRangeOut widens the result to whole
 * multiples of a step. ChooseTickIntervals picks the minor and major spacings from a ladder of
 * multiples of each decade. Intermediate values are long double, and each stored result passes
 * through base::roundToReal6.
 */
#include "kit/ranges.h"

#include "base/real6.h"

#include <cmath>

namespace kit {

namespace {
// Beyond this many steps the widening loops would run for ever (or nearly),
// because adding the step no longer changes the value.
constexpr long double MaxSteps = 1e6L;
}  // namespace

void InitMinMax(double& min, double& max)
{
    // Min starts far above and max far below any value in between, so the first such value passed
    // to ExtendRange replaces both.
    min = base::roundToReal6(1e27L);
    max = base::roundToReal6(-1e27L);
}

void ExtendRange(double& min, double& max, double v)
{
    if (v < min)
        min = v;
    if (v > max)
        max = v;
}

bool RoundRangeOut(double& min, double& max, double step)
{
    const long double s = step;
    const long double lo = min;
    const long double hi = max;
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    const long double q = lo / s;
    // Bounds the size of the quotient and limits the span to a million steps, so the upward loop
    // below stays short.
    if (std::fabs(q) > MaxSteps * MaxSteps || (hi - lo) / s > MaxSteps)
        return false;

    // For min = -3.7 and step 1: trunc gives -3, which is above -3.7, so r steps down to -4. For
    // min = 3.7: r = 3 and stays.
    long double r = std::trunc(q) * s;
    while (r > lo)
        r -= s;
    const double newMin = base::roundToReal6(r);
    // The loop below starts from the stored minimum, as a Real6 variable holds it.
    r = newMin;
    // Continuing from min -4 with max 10.2: r climbs to 11, the first value not below 10.2.
    while (r < hi)
        r += s;
    min = newMin;
    max = base::roundToReal6(r);
    return true;
}

int DecimalsForRange(double a, double b)
{
    if (a == b)
        return 0;
    // When b > a, d is negative, every power exceeds it, and the result is 9. With d = 0.05, the
    // powers 10, 1 and 0.1 exceed it, so the result is 3.
    const long double d = static_cast<long double>(a) - b;
    int n = 0;
    long double p = 10.0L;
    for (int i = 0; i < 9; ++i, p /= 10.0L) {
        if (p > d)
            ++n;
    }
    return n;
}

bool ChooseTickIntervals(int n, double lo, double hi, double& minor, double& major)
{
    if (n <= 0 || !std::isfinite(lo) || !std::isfinite(hi))
        return false;
    long double s = std::fabs(static_cast<long double>(hi) - lo) / n;
    if (!std::isfinite(s))
        return false;
    if (s < 1e-8L)
        s = 1;
    long double mi = s;
    long double ma = 5 * s;
    static constexpr long double decades[] = {1e-4L, 1e-3L, 1e-2L, 1e-1L, 1.0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L};
    // Each decade may overwrite the result, so the last matching branch wins. For s = 3: at d = 1
    // the branches give (2, 10), then (2.5, 10), then (5, 20), and no later decade matches. Below
    // 1e-4, nothing fires and the result is (s, 5s).
    for (long double d : decades) {
        if (s > d) {
            mi = 2 * d;
            ma = 10 * d;
        }
        if (s > 2 * d) {
            mi = 2.5L * d;
            ma = 10 * d;
        }
        if (s > 2.5L * d) {
            mi = 5 * d;
            ma = 20 * d;
        }
        if (s > 5 * d) {
            mi = 10 * d;
            ma = 50 * d;
        }
    }
    minor = base::roundToReal6(mi);
    major = base::roundToReal6(ma);
    return true;
}

}  // namespace kit
