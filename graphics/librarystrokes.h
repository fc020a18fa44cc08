#pragma once
// The one place where library patterns and symbols become pixels. The
// compiled-log renderer, the pattern and symbol pickers and the keyword
// editor's preview all draw through these functions, so a pattern or a
// symbol looks the same in a dialog as on the plotted log.

#include "graphics/libraryrecords.h"
#include "platform/canvas.h"

#include <vector>

namespace gfx {

// One stroke of a library symbol or pattern cell, in library units (y up).
struct LibraryStroke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LibraryPattern {
    int cellWidth = 0, cellHeight = 0;  // pattern units
    std::vector<LibraryStroke> strokes;
};

LibraryPattern libraryPatternOf(const TPatternRec& rec);
std::vector<LibraryStroke> libraryStrokesOf(const TSymbolRec& rec);

// Nearest integer, halves to even, inside the int range.
int roundToPixel(double v);

// Where the rows of pattern tiles lie. The log's boxes grow up from their
// bottom edge (rows at bottom, bottom - step, ... while not above top); the
// library pictures of the dialogs start below their top edge (rows at
// top + step, top + 2 step, ... up to and including the first one below
// bottom), so that a picture shows whole tiles from its top down.
enum class TileRows { UpFromBottom, DownFromTop };

// Tiles the pattern over the device box in the canvas pen's colour. Columns
// start at left and step right while the tile's x is not beyond right; rows
// as rows says; ux and uy are pixels per pattern unit. A stroke whose ends share a pixel is a dot: one pixel at
// 100 pixels per inch or fewer, above that a small filled circle.
// visibleRight bounds the work when the box reaches far beyond what can be
// seen (a log body is not limited in x); tiles wholly left of the visible
// area are skipped likewise. Tiles smaller than a pixel fill the box.
void drawPatternTiles(platform::Canvas& c, const LibraryPattern& pattern, int left, int top, int right, int bottom,
                      double ux, double uy, int pixelsPerInch, double visibleRight,
                      TileRows rows = TileRows::UpFromBottom);

// Draws the symbol centred on (cx, cy) in the canvas pen; pixelsPerUnit
// maps one symbol unit (a tenth of the symbol's half size) to pixels. A
// stroke whose ends share a pixel sets that pixel.
void drawSymbolStrokes(platform::Canvas& c, const std::vector<LibraryStroke>& strokes, int cx, int cy,
                       double pixelsPerUnit);

}  // namespace gfx
