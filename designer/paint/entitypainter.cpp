/*
 * Paints an entity box in its own pixels. PaintEntityBox saves the canvas, sets the caption font
 * and hands the whole box to the shared PaintEntity as a Box surface at scale 1. It then restores
 * the canvas, so the pen and brush that PaintEntity leaves changed cannot reach the selection
 * marks. Only a selected box then gets PaintSelectionMarks, which draws black marks and a resize
 * handle whose place, size and colour depend on the kind.
 */
#include "designer/paint/entitypainter.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/entityfigures.h"
#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"

namespace designer {

namespace {

using platform::Canvas;

constexpr platform::ColorRef Black = 0x000000;

}  // namespace

void PaintEntityBox(Canvas& c, const TWDComp& box, int W, int H, const EntityPaintContext& context)
{
    const int dpi = context.screenPpi;
    c.save();
    // The captions of the placeholders are in the boxes' own small font.
    c.setFont(EntityFont(QStringLiteral("MS Sans Serif"), 8, 0, dpi));
    EntityPlace place;
    place.surface = EntitySurface::Box;
    place.rect = platform::Rect{0, 0, W, H};
    place.dpi = dpi;
    place.symbolLibrary = context.symbolLibrary;
    place.patternLibrary = context.patternLibrary;
    PaintEntity(c, box, place);
    c.restore();
    if (context.selected)
        PaintSelectionMarks(c, box, W, H);
}
void PaintSelectionMarks(Canvas& c, const TWDComp& box, int W, int H)
{
    c.save();
    SetPen(c, 1, 0, Black);
    SolidBrush(c, Black);
    const int kind = box.kind();
    const bool line = kind == designfile::ekHeaderLine;
    // Only header lines read a direction; every other kind gets 1, which is used only in the
    // header-line branches below.
    const int direction = line ? designfile::HeaderLineView(box.record).direction() : 1;
    // Body lines get full-width bars along the top and bottom edges instead of corner marks. A
    // header line gets one mark, at the top-left for direction 1 and at the bottom-left otherwise.
    if (kind == designfile::ekBodyLine) {
        c.rectangle(0, 0, W, 4);
        c.rectangle(0, H - 4, W, H);
    } else if (line) {
        if (direction == 1)
            c.rectangle(0, 0, 4, 4);
        else
            c.rectangle(0, H - 4, 4, H);
    } else {
        c.rectangle(0, 0, 4, 4);
        c.rectangle(W - 4, 0, W, 4);
        c.rectangle(0, H - 4, 4, H);
    }
    SetPenWidth(c, 0);
    SolidBrush(c, 0xFFFF00);  // aqua
    // These four kinds get a black 4-pixel handle. The other kinds keep the aqua 6-pixel one,
    // which sits at the top-right for a header line of direction 0.
    if (kind == designfile::ekStaticText || kind == designfile::ekEditText || kind == designfile::ekScaleBar
        || kind == designfile::ekBodyLine) {
        SolidBrush(c, Black);
        c.rectangle(W - 4, H - 4, W, H);
    } else if (line && direction == 0) {
        c.rectangle(W - 6, 0, W, 6);
    } else {
        c.rectangle(W - 6, H - 6, W, H);
    }
    c.restore();
}

}  // namespace designer
