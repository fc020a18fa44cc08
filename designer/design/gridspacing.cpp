/*
 * Keeps the snap spacing of the page areas within 4..25 pixels, steps it by one pixel per spin
 * click with a beep at either bound, and snaps a coordinate to the nearest multiple of the
 * spacing.
 */
#include "designer/design/gridspacing.h"

#include <algorithm>
#include <cmath>

namespace designer {

int ClampGridSpacing(int spacing)
{
    return std::clamp(spacing, MinGridSpacing, MaxGridSpacing);
}

SpacingStep StepGridSpacing(int spacing, bool up)
{
    if (up) {
        const int v = spacing + 1;
        return v >= MaxGridSpacing ? SpacingStep{MaxGridSpacing, true} : SpacingStep{v, false};
    }
    const int v = spacing - 1;
    return v <= MinGridSpacing ? SpacingStep{MinGridSpacing, true} : SpacingStep{v, false};
}

int SnapToGrid(int value, int spacing)
{
    if (spacing <= 0)
        return value;
    // A spacing of 0 or less returns the value unchanged, so there is no division by zero. Under
    // the default rounding mode, value 6 at spacing 4 gives 1.5, which rounds to 2, so 8; value 10
    // gives 2.5, which also rounds to 2, so 8.
    return int(std::nearbyint(double(value) / spacing)) * spacing;
}

}  // namespace designer
