#pragma once
// Far from zero, adding a step of a degree no longer changes a bearing, and
// the steps of an arc from a damaged file would never reach its end: a
// start bearing beyond one turn is brought back into the first turn,
// keeping the sweep (at most one turn: going round again draws nothing new).
// Bearings within one turn are left exactly as they are.

#include <algorithm>
#include <cmath>

namespace gfx {

inline void bringArcIntoFirstTurn(double& start, double& end)
{
    if (!(std::abs(start) > 360.0))
        return;
    const double sweep = std::min(end - start, 360.0);
    start = std::fmod(start, 360.0);
    end = start + sweep;
}

}  // namespace gfx
