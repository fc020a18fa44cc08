#pragma once
// What a new entity looks like before its property dialog runs: its box on
// the area and the defaults of its kind's record.

#include "designer/design/designstate.h"

#include <QPoint>
#include <QString>

namespace designer {

class TWDComp;

// "entity" and the lowest number from `from` up that no entity of the
// design is called yet, so that a new entity never takes a live one's name.
QString NextEntityName(const DesignState& state, int from);

// Where a new entity goes: the press point and the rubber band's far corner
// (both in the area's unscrolled pixels) and the area it lands on.
struct NewEntityPlace {
    QPoint drop;
    QPoint bandEnd;
    int area = designfile::daBody;
};

// Sets the box and the record of a new entity of the tool. Body columns
// start 4 pixels below the body's top, 65 wide and 200 high unless their
// kind says otherwise; texts take the default font, and textHeight is the
// height of their default text in it. The box's name is set first: the
// record of a named kind takes it. A header picture's picture is the caller's.
void SetNewEntityDefaults(TWDComp& box, int tool, const NewEntityPlace& place, const DesignFont& font,
                          int textHeight);

}  // namespace designer
