/*
 * Scans the design's entity list for the highest top and lowest bottom of the items in header 1
 * and in header 2. It also moves every known-kind item of one header by an offset, or lifts that
 * header so its highest item sits at y = 0.
 */
#include "designer/design/headerextents.h"

#include "designer/design/designstate.h"

#include <algorithm>

namespace designer {

HeaderExtents GetHeaderExtents(const DesignState& state)
{
    HeaderExtents e;
    for (const auto& box : state.EntityList) {
        if (box->area == designfile::daHeader1) {
            e.header1Bottom = std::max(e.header1Bottom, box->y2);
            e.header1Top = std::min(e.header1Top, box->y1);
        } else if (box->area == designfile::daHeader2) {
            e.header2Bottom = std::max(e.header2Bottom, box->y2);
            e.header2Top = std::min(e.header2Top, box->y1);
        }
    }
    return e;
}

int ShiftHeaderItems(DesignState& state, int area, int dx, int dy, bool eliminateDeadSpace)
{
    if (area != designfile::daHeader1 && area != designfile::daHeader2)
        return 0;
    if (eliminateDeadSpace) {
        const HeaderExtents e = GetHeaderExtents(state);
        // A header whose top item lies at y = 30 gets dy = -30. With no items in the area the top
        // stays 1000, but the loop then moves nothing and returns 0.
        dy = -(area == designfile::daHeader1 ? e.header1Top : e.header2Top);
    }
    int moved = 0;
    for (auto& box : state.EntityList) {
        // Items of other areas and of unknown kinds keep their place and are not counted.
        // GetHeaderExtents does include unknown kinds when it finds the top.
        if (box->area != area || !designfile::isKnownEntityKind(box->kind()))
            continue;
        box->x1 += dx;
        box->x2 += dx;
        box->y1 += dy;
        box->y2 += dy;
        ++moved;
    }
    return moved;
}

}  // namespace designer
