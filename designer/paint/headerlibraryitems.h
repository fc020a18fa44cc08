#pragma once
// Header symbols and header patterns drawn from the symbol and pattern
// libraries, shared by the page's entity boxes and the page renderer.

#include "platform/canvas.h"

#include <QString>

namespace designer {

class TWDComp;

// The library file to draw from: the given one, or the one in the program
// folder when none is set or the file is gone.
QString SymbolLibraryFor(const QString& libraryFile);
QString PatternLibraryFor(const QString& libraryFile);

// The box's symbol in its colour over (left, top)-(right, bottom), framed
// in black when the box asks for a frame. Nothing is drawn for a symbol
// the library does not hold.
void DrawHeaderSymbol(platform::Canvas& canvas, const TWDComp& box, const QString& libraryFile, int left, int top,
                      int right, int bottom);

// The box's pattern at its density times densityScale (the scale of the
// output) over the rectangle; a library that cannot be read draws nothing
// but the frame, as painting must not stop at a broken file.
void DrawHeaderPattern(platform::Canvas& canvas, const TWDComp& box, const QString& libraryFile, int left, int top,
                       int right, int bottom, double densityScale, bool clip);

}  // namespace designer
