#pragma once
// Conversions between an entity box and its format-file record. The box
// holds the entity in its area's pixels; the record holds inches. In the
// designer the record's coordinate fields, text anchors and header line
// ends are stale between saves, and the scale bar's tick extents, bar
// position and label offset are kept in pixels.

#include "designer/design/twdcomp.h"
#include "designfile/designentity.h"

#include <memory>

namespace designer {

// The record as it is written for the box: coordinates, area, name and the
// fields computed from the box. textHeight is the line height of a text
// entity's text in its font on the screen (ignored for other kinds).
// Throws base::OverflowError for a coordinate a six-byte real cannot hold.
designfile::TDesignEntity RecordOfBox(const TWDComp& box, int ppi, int textHeight);

// The box of a record as read: pixels from the inches, the area and name
// from the kind's fields, the scale bar's fields in pixels, style 4 for a
// curve whose filled flag is set. A kind the designer does not know keeps
// a zero box, no name and the body area, and writes back unchanged.
std::unique_ptr<TWDComp> BoxOfRecord(const designfile::TDesignEntity& record, int ppi);

// The anchor of a static or edit text in pixels: where the turned text
// cell begins. The box painter, the page renderer and the plotting program
// all place the text from it.
struct TextAnchor {
    int x = 0;
    int y = 0;
};
TextAnchor TextAnchorOf(const TWDComp& box, int textHeight);

}  // namespace designer
