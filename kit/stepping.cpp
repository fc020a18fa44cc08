/*
 * Counts the values of a walk before it starts, so callers can bound the loop and refuse walks
 * that could not move.
 */
#include "kit/stepping.h"

#include <cmath>

namespace kit {

std::optional<long long> StepCount(double from, double to, double step, long long limit)
{
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to))
        return std::nullopt;
    if (to < from)
        return 0;
    if (from + step == from || to + step == to)
        return std::nullopt;
    // For 0 to 1 with step 0.1: the slack absorbs a quotient just under 10, and adding 1 gives 11.
    const double n = std::floor((to - from) / step + 1e-9) + 1;
    if (!(n <= double(limit)))
        return std::nullopt;
    return static_cast<long long>(n);
}

}  // namespace kit
