#pragma once
// How an entity box looks on the designer's page: header items as they
// will print, data columns as placeholders that show the column's kind,
// width and style, and the marks of the selected box. Coordinates are the
// box's own pixels, (0, 0) its top-left corner.

#include "platform/canvas.h"

#include <QString>

namespace designer {

class TWDComp;

struct EntityPaintContext {
    int screenPpi = 96;
    bool selected = false;
    // The libraries of header symbols and patterns; none given, or a
    // file that is gone, means the ones in the program folder.
    QString symbolLibrary;
    QString patternLibrary;
};

// Paints the box (width W, height H) onto the canvas, whose brush colour is
// the box colour (white) when painting starts.
void PaintEntityBox(platform::Canvas& canvas, const TWDComp& box, int W, int H, const EntityPaintContext& context);

// The selection marks and the resize handle.
void PaintSelectionMarks(platform::Canvas& canvas, const TWDComp& box, int W, int H);

}  // namespace designer
