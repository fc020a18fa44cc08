#pragma once
// The page renderer: a whole design drawn as one printed page at any scale
// (output pixels per screen pixel). The header of the page sits at the
// top, the log body's column placeholders below it at the header offset,
// and the footer 210 screen pixels below the body's top; footer items are
// drawn on every page. Bitmap columns and unknown kinds are not drawn, and
// no selection marks are.

#include "platform/canvas.h"

namespace designer {

class DesignState;

// page 1 draws header-1 items, page 2 header-2 items. inset is the margin
// of header lines inside their boxes, Round(2 x scale).
void RenderDesign(platform::Canvas& canvas, const DesignState& state, int inset, int headerOffset, float scale,
                  int page);

// Whether the design prints a second page: header 2 reaches more than one
// pixel down.
bool DesignHasSecondPage(const DesignState& state);

}  // namespace designer
