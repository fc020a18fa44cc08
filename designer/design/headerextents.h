#pragma once
// How far the two headers reach, and moving all items of one header.

namespace designer {

class DesignState;

struct HeaderExtents {
    int header1Bottom = 0;    // greatest y2 of the header-1 items, 0 when there are none
    int header2Bottom = 0;
    int header1Top = 1000;    // smallest y1, 1000 when there are none
    int header2Top = 1000;
};

HeaderExtents GetHeaderExtents(const DesignState& state);

// Moves every item of header area 1 or 2 by (dx, dy); with eliminateDeadSpace
// dy becomes minus that header's top, so its highest item moves to y = 0.
// Returns the number of items moved.
int ShiftHeaderItems(DesignState& state, int area, int dx, int dy, bool eliminateDeadSpace);

}  // namespace designer
