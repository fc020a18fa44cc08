#pragma once
// A design state for work without the main window (the developer tools):
// the screen's pixels per inch and the default printer page.

#include "designer/design/designstate.h"

namespace designer {

// Sets ScreenPpi (the primary screen's logical resolution, 96 without a
// screen) and the page of the default printer, or of the PDF page where
// there is none.
void SetUpWindowlessDesign(DesignState& state);

}  // namespace designer
