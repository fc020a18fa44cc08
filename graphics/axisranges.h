#pragma once
// Range and interval routines of the axis frame, expressed through the
// kit's number routines.


namespace gfx {

// Tick intervals for the range lo..hi divided into n parts.
void chooseTickIntervals(int n, double lo, double hi, double& minor, double& major);
// Widens min..max to multiples of step; false (range unchanged) for a step
// of zero or less or a range too large for it.
bool roundRangeOut(double& min, double& max, double step);
// How many of the powers 10, 1, 0.1, ... 1e-7 are greater than a - b.
int decimalsForRange(double a, double b);

}  // namespace gfx
