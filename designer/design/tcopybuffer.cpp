/*
 * Holds one copied entity box and makes pasted boxes from it. A paste moves the box 10 pixels or
 * rehomes it to the header page shown, renames it, and writes the area and name into its record.
 */
#include "designer/design/tcopybuffer.h"

#include "designfile/entityviews.h"

namespace designer {

void TCopyBuffer::Copy(const TWDComp& box)
{
    entity = box;
    // Cut to the record's name capacity, so a name that is kept on paste fits the record.
    entity.name = box.name.left(designfile::NameCapacity);
    full = true;
}

TWDComp TCopyBuffer::Paste(int headerPage, const QString& newName)
{
    TWDComp box = entity;
    bool moved = false;
    if (entity.area == designfile::daHeader1 || entity.area == designfile::daHeader2) {
        const int area = headerPage == 2 ? designfile::daHeader2 : designfile::daHeader1;
        moved = area != entity.area;
        // The buffer follows the page. Copied from header 1 and pasted on page 2, the box keeps
        // its place and its name. A second paste on page 2 offsets it by 10 and renames it.
        // Offsets are taken from the buffer each time, so repeated pastes on one page land at the
        // same spot.
        entity.area = std::uint8_t(area);
        box.area = entity.area;
        if (!moved) {
            box.x1 += 10;
            box.y1 += 10;
            box.x2 += 10;
            box.y2 += 10;
        }
    } else if (entity.area == designfile::daBody) {
        box.x1 += 10;
        box.x2 += 10;
        // A scale bar's bar is placed on the page, not in its box: it moves along.
        if (box.kind() == designfile::ekScaleBar) {
            designfile::ScaleBarEdit bar(box.record);
            bar.setBarX(bar.barX() + 10);
        }
    }
    if (!moved)
        box.name = newName;
    // The record gets the box's area and name, so the saved entity matches the box.
    box.record.setArea(box.area);
    box.record.setName(box.name);
    return box;
}

}  // namespace designer
