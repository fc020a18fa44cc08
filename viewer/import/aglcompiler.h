#pragma once
// CompileAglFile: turns an AGL (ASCII Graphics Language) file into a TSY
// drawing. A line whose first word begins with a keyword starts a command:
//   LABEL: x y size text    COLOR: r g b         LINESTYLE: n
//   SYMBOL: x y size n      POLYLINE: / POLYGON: followed by point lines "x y"
// A point list ends at the next line holding ':' or at the end of the file.
// Any other line is skipped.

#include <QString>

namespace viewer {

// The format of the compiler's error: command line number, a line break and
// a tab, and what was left of the failing line.
inline const char* const AglInvalidEntry = "Invalid entry on line %d:%s%s";

// Writes output and returns true; on failure shows the message (the file and
// its line are named) and leaves no output behind.
bool CompileAglFile(const QString& input, const QString& output);

}  // namespace viewer
