#include "graphics/librarystrokes.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
// Beyond this many tiles a box is not filled: the drawing would take
// minutes and show nothing a user could tell apart from a solid fill.
constexpr double MaxTiles = 4.0e6;

LibraryStroke toLibraryStroke(const Stroke& st)
{
    return LibraryStroke{st.x1, st.y1, st.x2, st.y2};
}
}  // namespace

LibraryPattern libraryPatternOf(const TPatternRec& rec)
{
    LibraryPattern out;
    out.cellWidth = rec.cellWidth;
    out.cellHeight = rec.cellHeight;
    for (int i = 0; i < rec.strokeCount(); ++i)
        out.strokes.push_back(toLibraryStroke(rec.strokes[size_t(i)]));
    return out;
}

std::vector<LibraryStroke> libraryStrokesOf(const TSymbolRec& rec)
{
    std::vector<LibraryStroke> out;
    out.reserve(size_t(rec.strokeCount()));
    for (int i = 0; i < rec.strokeCount(); ++i)
        out.push_back(toLibraryStroke(rec.strokes[size_t(i)]));
    return out;
}

int roundToPixel(double v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v, -1073741823.0, 1073741823.0);
    return int(std::nearbyint(v));
}

void drawPatternTiles(platform::Canvas& c, const LibraryPattern& pattern, int left, int top, int right, int bottom,
                      double ux, double uy, int pixelsPerInch, double visibleRight, TileRows rows)
{
    if (pattern.strokes.empty() || !(ux > 0) || !(uy > 0))
        return;
    // A tile steps at least one device unit, whatever the file says.
    const double stepX = std::max(1.0, pattern.cellWidth * ux);
    const double stepY = std::max(1.0, pattern.cellHeight * uy);
    double tx0 = left;
    const double reach = stepX * 2;
    if (tx0 < -reach)
        tx0 += std::floor((-reach - tx0) / stepX) * stepX;
    const double xEnd = std::min(double(right), std::max(visibleRight, 0.0) + reach);
    if (pattern.cellWidth * ux < 1.0 && pattern.cellHeight * uy < 1.0) {
        // Tiles smaller than a pixel cover every pixel of the box: fill it in
        // the pen colour, as the pattern would look, rather than draw a stroke
        // per pixel or, past the tile limit, nothing.
        platform::Brush solid;
        solid.style = platform::BrushStyle::Solid;
        solid.color = c.pen().color;
        c.fillRect({roundToPixel(tx0), top, roundToPixel(xEnd) + 1, bottom + 1}, solid);
        return;
    }
    if ((xEnd - tx0) / stepX * ((bottom - top) / stepY) > MaxTiles)
        return;
    const int dotRadius = [&] {
        int r = pixelsPerInch / 100;
        return r > 1 ? r / 2 : r;
    }();
    const auto drawRow = [&](double ty) {
        for (double tx = tx0; tx <= xEnd; tx += stepX) {
            for (const LibraryStroke& s : pattern.strokes) {
                const int ax = roundToPixel(tx + ux * s.x1), ay = roundToPixel(ty - uy * s.y1);
                const int bx = roundToPixel(tx + ux * s.x2), by = roundToPixel(ty - uy * s.y2);
                if (ax == bx && ay == by) {
                    if (pixelsPerInch <= 100) {
                        c.setPixel(ax, ay, c.pen().color);
                    } else {
                        platform::Brush b = c.brush();
                        b.style = platform::BrushStyle::Solid;
                        b.color = c.pen().color;
                        c.setBrush(b);
                        c.ellipse(ax - dotRadius, ay - dotRadius, ax + dotRadius, ay + dotRadius);
                        b.style = platform::BrushStyle::Null;
                        c.setBrush(b);
                    }
                } else {
                    c.moveTo(ax, ay);
                    c.lineTo(bx, by);
                }
            }
        }
    };
    if (rows == TileRows::DownFromTop) {
        // The row count is bounded by the tile limit checked above.
        for (int k = 1;; ++k) {
            const double ty = top + k * stepY;
            drawRow(ty);
            if (ty > bottom)
                break;
        }
    } else {
        for (double ty = bottom; ty >= top; ty -= stepY)
            drawRow(ty);
    }
}

void drawSymbolStrokes(platform::Canvas& c, const std::vector<LibraryStroke>& strokes, int cx, int cy,
                       double pixelsPerUnit)
{
    for (const LibraryStroke& s : strokes) {
        const int ax = roundToPixel(cx + s.x1 * pixelsPerUnit), ay = roundToPixel(cy - s.y1 * pixelsPerUnit);
        const int bx = roundToPixel(cx + s.x2 * pixelsPerUnit), by = roundToPixel(cy - s.y2 * pixelsPerUnit);
        if (ax == bx && ay == by) {
            c.setPixel(ax, ay, c.pen().color);
        } else {
            c.moveTo(ax, ay);
            c.lineTo(bx, by);
        }
    }
}

}  // namespace gfx
