#pragma once
// The snap and grid spacing of the page areas, in pixels.

namespace designer {

inline constexpr int MinGridSpacing = 4;
inline constexpr int MaxGridSpacing = 25;

// A spacing from the settings file held within 4..25: 0 would never end a
// grid drawing, and a huge one hides the grid.
int ClampGridSpacing(int spacing);

struct SpacingStep {
    int spacing;
    bool beep;  // the step reached a bound
};
// One click on the spin button: down lowers by 1 and at 4 or less beeps and
// gives 4; up raises by 1 and at 25 or more beeps and gives 25.
SpacingStep StepGridSpacing(int spacing, bool up);

// Round(value / spacing) x spacing, halves to the even neighbour.
int SnapToGrid(int value, int spacing);

}  // namespace designer
