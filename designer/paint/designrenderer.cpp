/*
 * Draws every known entity of the design once, in list order: header items only on their own page
 * and footer items on every page. Header and footer boxes stay at their scaled place, except that
 * footer boxes are moved down with the body's offset. Body items are moved down by the header
 * offset. Each entity is then handed to PaintEntity with a fresh pen and brush.
 */
#include "designer/paint/designrenderer.h"

#include "designer/design/designstate.h"
#include "designer/design/headerextents.h"
#include "designer/paint/entityfigures.h"
#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"

namespace designer {

namespace {

// The kinds whose area field decides whether and where they print; every other known kind is
// placed in the body.
bool isHeaderKind(int kind)
{
    switch (kind) {
    case designfile::ekStaticText:
    case designfile::ekEditText:
    case designfile::ekHeaderLine:
    case designfile::ekHeaderRect:
    case designfile::ekHeaderPicture:
    case designfile::ekHeaderSymbol:
    case designfile::ekHeaderPattern:
        return true;
    default:
        return false;
    }
}

}  // namespace

void RenderDesign(platform::Canvas& c, const DesignState& state, int inset, int headerOffset, float scale, int page)
{
    const double s = scale;
    const auto& settings = state.DesignerDef.Settings;
    EntityPlace place;
    place.surface = EntitySurface::Page;
    place.scale = s;
    place.dpi = state.ScreenPpi;
    place.inset = inset;
    place.symbolLibrary = TWyvanerDef::Text(settings.symbolLibrary);
    place.patternLibrary = TWyvanerDef::Text(settings.patternLibrary);
    for (const auto& holder : state.EntityList) {
        const TWDComp& box = *holder;
        if (!designfile::isKnownEntityKind(box.kind()))
            continue;
        platform::Rect& p = place.rect;
        // Width and height are rounded on their own, not as the difference of two rounded edges.
        p.left = RoundEven(box.x1 * s);
        p.top = RoundEven(box.y1 * s);
        p.right = p.left + RoundEven(box.width() * s);
        p.bottom = p.top + RoundEven(box.height() * s);
        if (isHeaderKind(box.kind())) {
            // An item is drawn when its area value equals the page number or it is a footer item;
            // other header items are skipped.
            if (box.area != page && box.area != designfile::daFooter)
                continue;
            if (box.area == designfile::daFooter) {
                // Footer items sit 210 scaled pixels below the body's top.
                p.top += headerOffset + RoundEven(210 * s);
                p.bottom += headerOffset + RoundEven(210 * s);
            }
        } else {
            p.top += headerOffset;
            p.bottom += headerOffset;
        }
        // The save and restore keep whatever PaintEntity sets from reaching the next entity.
        c.save();
        ResetPenAndBrush(c);
        PaintEntity(c, box, place);
        c.restore();
        // Every entity starts from a black pen and a clear white brush.
        ResetPenAndBrush(c);
    }
}

bool DesignHasSecondPage(const DesignState& state)
{
    // The second page exists only when header 2 reaches past its first pixel.
    return GetHeaderExtents(state).header2Bottom > 1;
}

}  // namespace designer
