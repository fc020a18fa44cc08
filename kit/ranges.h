#pragma once
// Extents and axis tick intervals. Values are Real6 quantities: results are
// rounded to what a Real6 holds.

namespace kit {

// min := 1e27, max := -1e27 (as Real6 holds them), ready for ExtendRange.
void InitMinMax(double& min, double& max);
void ExtendRange(double& min, double& max, double v);

// Widens [min, max] to multiples of step: min becomes the largest multiple
// of step not above it, max the first min + k x step not below it.
// Refuses (false, nothing changed) a step of zero or less, values that are
// not finite, and ranges of more than a million steps.
bool RoundRangeOut(double& min, double& max, double step);

// How many of 10, 1, 0.1, ... 1e-7 are greater than a - b; 0 when a = b.
int DecimalsForRange(double a, double b);

// Minor and major tick intervals for [lo, hi] divided into n parts.
// Refuses (false, nothing changed) n of zero or less and non-finite ranges.
bool ChooseTickIntervals(int n, double lo, double hi, double& minor, double& major);

}  // namespace kit
