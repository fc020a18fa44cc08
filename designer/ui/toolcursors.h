#pragma once
// The screen cursors of the entity tools: each tool cursor is a cross
// whose centre is the hot spot, with the tool's mark beside it, so that
// the armed tool can be told from the cursor alone.

#include <QCursor>
#include <QString>

namespace designer {

// The cursor of a name from ToolCursorName(): a tool cursor, the system's
// cross for "cross", the default arrow for an empty name. The same name
// always gives the same cursor (and the same picture).
QCursor ToolCursor(const QString& name);

}  // namespace designer
