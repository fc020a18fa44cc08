#pragma once
// The one drawing of every entity kind, shared by the box painter (an
// entity's own widget, in box pixels) and the page renderer (the printed
// page, at page scale). It takes the part of the canvas the entity fills
// and the scale from the record's pixels to the canvas.

#include "platform/canvas.h"

#include <QString>

namespace designer {

class TWDComp;

// Where the entity is drawn. The box on the designer's page shows some
// kinds otherwise than paper does: column placeholders carry captions, an
// edit text is a grey field, the scale bar has a fixed height.
enum class EntitySurface { Box, Page };

struct EntityPlace {
    EntitySurface surface = EntitySurface::Box;
    // The part of the canvas the entity fills, right and bottom exclusive.
    platform::Rect rect;
    // Canvas pixels per record pixel; 1 in the box.
    double scale = 1.0;
    // The screen's pixels per inch, at which font points become pixels.
    int dpi = 96;
    // How far a header line's ends keep inside the rectangle.
    int inset = 2;
    // The libraries of header symbols and patterns; none given, or a
    // file that is gone, means the ones in the program folder.
    QString symbolLibrary;
    QString patternLibrary;
};

// Draws the entity over place.rect with the canvas's pen and brush as
// they come; it leaves them changed. Kinds 17, 18 and unknown codes draw
// nothing, and so do bitmap columns on the page.
void PaintEntity(platform::Canvas& c, const TWDComp& box, const EntityPlace& place);

}  // namespace designer
