#pragma once
// The entity tools of the designer's tool bar, and what each one makes.

#include "designfile/entitykind.h"

#include <QString>
#include <QStringList>

// The values are the tools' order on the tool bar of old.
enum TDesignTool {
    dtArrow = 0,
    dtStaticText,
    dtEditText,
    dtHeaderLine,
    dtHeaderRect,
    dtHeaderPicture,
    dtLithology,
    dtDescription,
    dtScaleBar,
    dtCurve,
    dtHistogram,
    dtTextColumn,
    dtPercent,
    dtSymbolColumn,
    dtFillBar,
    dtBodyLine,
    dtBitmapColumn,
    dtWellColumn,
    dtHeaderSymbol,
    dtHeaderPattern,
};

namespace designer {

// Tools that drop an entity on a header page (or the footer).
bool IsHeaderTool(int tool);
// Tools that drop a column on the log body.
bool IsBodyTool(int tool);
// The kind a tool makes; only meaningful for the header and body tools.
designfile::TEntityKind KindOfTool(int tool);
// The counter a tool's entity counts in.
designfile::TEntityCategory CategoryOfTool(int tool);

// The names of the sixteen tool cursors, in the order they are loaded.
const QStringList& ToolCursorNames();
// The cursor an area shows while the tool is armed on it: one of
// ToolCursorNames(), "cross" for the system's cross, or an empty text for
// the default cursor (the arrow). footer: the area is the footer.
QString ToolCursorName(int tool, bool footer);

}  // namespace designer
