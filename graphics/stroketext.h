#pragma once
// Stroke text: texts drawn with the symbol library as the character set
// (the symbol numbered with a character's Windows-1252 code draws it).
// Shared by the vector graphics replay and the compiled-log renderers, which
// hand in their own line drawing.

#include <QString>
#include <functional>

namespace gfx {

class TSymbolLib;

// A box in drawing units; empty (min above max) until something widens it.
struct LabelBox {
    double xmin = 1e27;
    double xmax = -1e27;
    double ymin = 1e27;
    double ymax = -1e27;
    bool isEmpty() const { return xmin > xmax || ymin > ymax; }
    void widen(double x, double y);
};

// Receives one stroke from (x1, y1) to (x2, y2) in drawing units.
using LineFn = std::function<void(double x1, double y1, double x2, double y2)>;

// Longest text drawn; characters beyond are ignored.
constexpr int StrokeTextMaxChars = 60;

// Draws text at (x, y) with character width cw and height ch, turned to the
// compass bearing (90 = left to right, unrotated). Each character advances
// 1.2 cw; a grave accent raises and a vertical bar lowers the character that
// follows by ch / 2, and neither is drawn nor advances. Blanks widen nothing.
// line may be empty (measuring only). Returns the box the strokes cover.
// A missing or closed library draws nothing; a library that lacks a
// character (it reports that) ends the text there.
LabelBox drawStrokeText(TSymbolLib* lib, double bearing, const QString& text, double x, double y, double cw,
                        double ch, const LineFn& line);

// Width and height of the box that the text covers when drawn at (0, 0).
void measureStrokeText(TSymbolLib* lib, double bearing, const QString& text, double cw, double ch, double& width,
                       double& height);

}  // namespace gfx
