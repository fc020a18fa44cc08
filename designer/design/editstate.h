#pragma once
// What the user is doing with the design on the page: the selection and
// the one before it, the tool chosen and whether it still waits for its
// drop, the grid the moves snap to and the copied entity. The main window
// owns one beside its DesignState; the page editor works on both.

#include "designer/design/tcopybuffer.h"
#include "designer/design/tdesigntool.h"

namespace designer {

class TWDComp;

struct EditState {
    TWDComp* Selected = nullptr;
    // Unmarked when the next selection is made.
    TWDComp* PreviousSelection = nullptr;
    TDesignTool CurrentTool = dtArrow;
    // A tool other than the arrow waits for its drop on an area.
    bool ToolArmed = false;
    // In pixels; moves and drops snap to it while Snap is on.
    int GridSpacing = 10;
    TCopyBuffer CopyBuffer;

    void ClearSelection() { Selected = PreviousSelection = nullptr; }
    // An entity leaving the design is neither selected nor remembered.
    void Forget(const TWDComp* box)
    {
        if (Selected == box)
            Selected = nullptr;
        if (PreviousSelection == box)
            PreviousSelection = nullptr;
    }
};

}  // namespace designer
