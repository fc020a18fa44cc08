#pragma once
// Drawing one library pattern or symbol into a rectangle of any canvas: the
// pickers' grids and previews, the keyword editor's preview and the
// designer's header items. The strokes go through the same code as the
// compiled-log renderer's (librarystrokes.h).

#include "graphics/libraryrecords.h"
#include "platform/canvas.h"

#include <QString>

namespace gfx {

class TPatternLib;
class TSymbolLib;

// The libraries the dialogs fall back on: "Kelvane.Pat" and "Kelvane.Sym"
// in the program folder (which is also the work folder).
QString DefaultPatternLibrary();
QString DefaultSymbolLibrary();

// The primary screen's logical pixels per inch (96 without a screen).
int ScreenPixelsPerInch();

// A pattern over the rectangle: filled with white (whiteBackground) or the
// colour, the strokes in the colour (whiteBackground) or black, at density
// units of 1/50 inch (at least one pixel per pattern unit); clip keeps the
// strokes inside the rectangle, frame outlines it in black.
void drawPatternRecord(platform::Canvas& c, const TPatternRec& rec, double density, platform::ColorRef color,
                       bool whiteBackground, const platform::Rect& r, bool frame, bool clip,
                       int pixelsPerInch = ScreenPixelsPerInch());

// A symbol centred in the rectangle on white, in the colour; unitDivisor
// symbol units span the rectangle's smaller side (20: -10..10 fills it).
// A symbol without strokes draws nothing.
void drawSymbolRecord(platform::Canvas& c, const TSymbolRec& rec, platform::ColorRef color, const platform::Rect& r,
                      int unitDivisor);

// Pattern 0 to 250 of the library file; other numbers draw nothing. A
// missing library or pattern is reported by the library.
void DrawLibraryPattern(const QString& libraryFile, platform::Canvas& canvas, int pattern, double density,
                        platform::ColorRef color, bool whiteBackground, int left, int top, int right, int bottom,
                        bool frame, bool clip);

// Symbol 1 to 325 of the library file (the default library when the file
// does not exist); other numbers draw nothing.
void DrawLibrarySymbol(const QString& libraryFile, int symbol, platform::ColorRef color, platform::Canvas& canvas,
                       int left, int top, int right, int bottom, int unitDivisor);

}  // namespace gfx
