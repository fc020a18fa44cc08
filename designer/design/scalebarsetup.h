#pragma once
// What the scale bar dialog edits, and how the entity box is sized around
// the bar, its ticks and its labels. Positions and extents are pixels of
// the body area; the increments are depth units.

#include "designer/design/designstate.h"

namespace designer {

class TWDComp;

enum class TickSide { Left, Both, Right };

// A pair of tick extents (left 0 or negative, right 0 or positive) as the
// dialog shows them, and back.
struct TickSetup {
    TickSide side = TickSide::Right;
    double size = 0;
};
TickSetup TickSetupOf(double left, double right);
void TickExtents(const TickSetup& setup, double& left, double& right);

// The list entry ("Small" 0, "Medium" 1, "Large" 2, "Other" 3) of a tick
// size, and the size of an entry.
int TickSizeIndex(double size, bool major);
double TickSizeOfIndex(int index, bool major);

struct ScaleBarSetup {
    double bar = 0;
    double majorLeft = 0, majorRight = 0, minorLeft = 0, minorRight = 0;
    double majorIncrement = 0, minorIncrement = 0;
    double labelOffset = 0;
    int decimals = 0;
    int angle = 0;
    bool absolute = false;
    bool elevation = false;
    DesignFont font;
};

ScaleBarSetup ScaleBarSetupOf(const TWDComp& box);
// Stores the setup and makes the box just wide enough for the bar, the
// major ticks and the labels on their side; `ppi` turns the font's points
// into the pixels its labels take.
void ApplyScaleBar(TWDComp& box, const ScaleBarSetup& setup, int ppi);

}  // namespace designer
