/*
 * Draws numbered entries of pattern and symbol library files onto a platform::Canvas. The public
 * Draw functions check the number, open the library, fetch the record and close it. They then hand
 * the record to drawPatternRecord or drawSymbolRecord, which fill the rectangle with a background
 * and paint the library strokes over it. Default library paths and the screen resolution are
 * resolved here too.
 */
#include "graphics/drawlibrary.h"

#include "graphics/librarystrokes.h"
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "kit/programdirs.h"
#include "platform/filelookup.h"
#include "platform/prompter.h"

#include <exception>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
// A file found by platform::findFileNoCase in the program folder is used; otherwise the plain
// joined path is returned even if no such file exists.
QString programFile(const QString& name)
{
    const QString dir = kit::ProgramDir();
    if (const auto found = platform::findFileNoCase(dir, name))
        return *found;
    return QDir(dir).filePath(name);
}
}  // namespace

QString DefaultPatternLibrary()
{
    return programFile(QStringLiteral("Kelvane.Pat"));
}

QString DefaultSymbolLibrary()
{
    return programFile(QStringLiteral("Kelvane.Sym"));
}

int ScreenPixelsPerInch()
{
    // The screen is only asked in a GUI application; the value is rounded, at least 1, and 96
    // otherwise.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* s = QGuiApplication::primaryScreen())
            return std::max(1, int(std::lround(s->logicalDotsPerInch())));
    return 96;
}

void drawPatternRecord(platform::Canvas& c, const TPatternRec& rec, double density, platform::ColorRef color,
                       bool whiteBackground, const platform::Rect& r, bool frame, bool clip, int pixelsPerInch)
{
    constexpr platform::ColorRef White = 0xFFFFFF;
    // With a white background the pattern is drawn in color; otherwise the rectangle is filled
    // with color and the pattern drawn in black.
    const platform::ColorRef background = whiteBackground ? White : color;
    const platform::ColorRef ink = whiteBackground ? color : 0;
    platform::Pen pen = c.pen();
    platform::Brush brush = c.brush();
    pen.style = platform::PenStyle::Solid;
    pen.color = background;
    brush.style = platform::BrushStyle::Solid;
    brush.color = background;
    c.setPen(pen);
    c.setBrush(brush);
    c.rectangle(r.left, r.top, r.right, r.bottom);

    pen.color = ink;
    pen.width = 0;
    c.setPen(pen);
    const LibraryPattern pattern = libraryPatternOf(rec);
    if (!pattern.strokes.empty()) {
        if (clip)
            c.setClipRect(r);
        // One pattern unit is density/50 inch, but never less than a pixel.
        const double s = std::max(1.0, density * pixelsPerInch * 0.02);
        // Density 1 at 96 pixels per inch gives 1.92 pixels a unit; density 0.25 gives 0.48,
        // raised to 1.
        drawPatternTiles(c, pattern, r.left, r.top, r.right, r.bottom, s, s, pixelsPerInch, r.right,
                         TileRows::DownFromTop);
    }
    if (frame) {
        pen.color = 0;
        c.setPen(pen);
        brush.style = platform::BrushStyle::Null;
        c.setBrush(brush);
        c.rectangle(r.left, r.top, r.right, r.bottom);
    }
    if (clip)
        c.removeClip();
}

void drawSymbolRecord(platform::Canvas& c, const TSymbolRec& rec, platform::ColorRef color, const platform::Rect& r,
                      int unitDivisor)
{
    const std::vector<LibraryStroke> strokes = libraryStrokesOf(rec);
    // A zero divisor or an empty symbol returns before anything is drawn, not even the white fill.
    if (strokes.empty() || unitDivisor == 0)
        return;
    platform::Pen pen = c.pen();
    platform::Brush brush = c.brush();
    pen.style = platform::PenStyle::Solid;
    pen.color = 0xFFFFFF;
    brush.style = platform::BrushStyle::Solid;
    brush.color = 0xFFFFFF;
    c.setPen(pen);
    c.setBrush(brush);
    c.rectangle(r.left, r.top, r.right, r.bottom);
    pen.color = color;
    c.setPen(pen);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The symbol is centred and scaled by the shorter side: a 40 x 30 rectangle with divisor 20
    // gives 1.5 per unit.
    const int s = std::min(w, h);
    drawSymbolStrokes(c, strokes, r.left + w / 2, r.top + h / 2, double(s) / unitDivisor);
}

void DrawLibraryPattern(const QString& libraryFile, platform::Canvas& canvas, int pattern, double density,
                        platform::ColorRef color, bool whiteBackground, int left, int top, int right, int bottom,
                        bool frame, bool clip)
{
    // Patterns are numbered from 0 up to TPatternLib::HighestNumber; other numbers and unopenable
    // libraries draw nothing.
    if (pattern < 0 || pattern > TPatternLib::HighestNumber)
        return;
    TPatternLib lib;
    if (!lib.Open(libraryFile))
        return;
    // A library that cannot be read is the caller's to report.
    const bool found = lib.Get(pattern);
    // The library is closed before drawing; the record fetched by Get is then read through
    // lib.rec().
    lib.Close();
    if (found)
        drawPatternRecord(canvas, lib.rec(), density, color, whiteBackground, {left, top, right, bottom}, frame,
                          clip);
}

void DrawLibrarySymbol(const QString& libraryFile, int symbol, platform::ColorRef color, platform::Canvas& canvas,
                       int left, int top, int right, int bottom, int unitDivisor)
{
    if (symbol < 1 || symbol > TSymbolLib::HighestNumber)
        return;
    try {
        TSymbolLib lib;
        // A libraryFile that does not exist falls back to the default symbol library.
        if (!lib.Open(QFileInfo::exists(libraryFile) ? libraryFile : DefaultSymbolLibrary()))
            return;
        const bool found = lib.Get(symbol);
        lib.Close();
        if (found)
            drawSymbolRecord(canvas, lib.rec(), color, {left, top, right, bottom}, unitDivisor);
    } catch (const std::exception&) {
        platform::prompter().warning(QStringLiteral("Unable to create the Symbol object."));
    }
}

}  // namespace gfx
