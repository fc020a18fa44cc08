#pragma once
// Walks over values from, from + step, ... that come from a file or the
// user: the number of values is known before the walk starts, so a step
// that is too small to move a far-away value on cannot hold the program.

#include <optional>

namespace kit {

// How many of from, from + step, from + 2 step, ... lie not beyond to (with
// a billionth of a step to spare for rounding); 0 when to is below from.
// Nothing when the walk cannot be made: a step not above 0, values that are
// not finite, more than limit values, or a step below the precision of
// from or to, which would put every value in the same place.
std::optional<long long> StepCount(double from, double to, double step, long long limit);

}  // namespace kit
