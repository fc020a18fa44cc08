#pragma once
// Fonts: files of the system name Windows fonts; at drawing time those map to
// the metric-compatible Liberation families so that text keeps its widths.
// Heights follow GDI's sign convention: a positive height is the cell height
// (ascent + descent), a negative one the character height (cell height less
// internal leading, i.e. the em size).

#include "platform/canvas.h"

#include <QFont>

class QFontMetrics;
class QPaintDevice;

namespace platform {

// The character set of a logical font that holds symbols, not letters.
inline constexpr int SymbolCharSet = 2;

// The family to ask the font system for in place of a Windows face name.
// Unless the face is asked with the symbol character set or is itself a
// symbol face, the family found can draw letters: a name the font system
// would answer with a symbol or dingbat font gives the sans family.
QString substituteFontFamily(const QString& windowsFace, int charSet = 0);

// A QFont for the logical font on the given device (whose resolution decides
// nothing here, all sizes are in device pixels, but metrics are taken on it).
// The default height 0 gives a 12-point font at the device's resolution.
QFont toQFont(const Font& font, const QPaintDevice* device);
// The same for a surface of the given resolution (metafile units per inch).
QFont toQFont(const Font& font, int dpi);

// The files' one-byte font style: 1 bold, 2 italic, 4 underline, 8 strike-out.
void applyFontStyle(Font& font, int style);
int fontStyleBits(const Font& font);

// The canvas's metrics of font f as measured by fm (GDI's fields: internal
// leading is the cell height less the em size).
FontMetrics canvasFontMetrics(const QFont& f, const QFontMetrics& fm);

// GDI's height of a font of the given point size: -MulDiv(points, dpi, 72).
int fontHeightForPoints(int points, int dpi);
// Largest font drawn: 1,000 points at the device's resolution. Bigger sizes
// come only from damaged files, and the font system builds a font engine
// for each, which takes seconds at tens of thousands of points.
inline constexpr int MaxFontPoints = 1000;
// height (either sign) brought within MaxFontPoints at dpi; 0 stays 0.
int boundedFontHeight(int height, int dpi);
// Point size of a font height (either sign) at dpi, rounded.
int pointsForFontHeight(int height, int dpi);

// Pixels per inch of the screen: the primary screen's logical resolution,
// 96 when there is no screen (offscreen platform, no application object).
int screenPixelsPerInch();

}  // namespace platform
