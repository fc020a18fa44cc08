#pragma once
// The tiling loop every pattern fill shares: the drawing targets differ
// only in how a stroke is cut at the edge of the filled shape.

#include "graphics/libraryrecords.h"
#include "kit/geometry.h"

#include <limits>
#include <span>

namespace gfx {

// Pattern fills give up rather than lay more tiles than this: a box far
// beyond any drawing, or cells too small for it.
inline constexpr double MaxPatternTiles = 4.0e6;
inline constexpr long NoTileCap = std::numeric_limits<long>::max();

// The strokes a pattern record uses.
inline std::span<const Stroke> strokesOf(const TPatternRec& rec)
{
    return {rec.strokes.data(), size_t(rec.strokeCount())};
}

// Whether a box of this width and height holds more tiles than a fill lays.
inline bool TooManyTiles(double width, double height, double tileWidth, double tileHeight)
{
    return (width / tileWidth + 1.0) * (height / tileHeight + 1.0) > MaxPatternTiles;
}

// The edge rule of the exports' box fills: a stroke with one end outside
// the box (left <= x <= right, top <= y <= bottom) is cut where it first
// crosses the top, left, bottom or right side. False when both ends lie
// outside: nothing of the stroke is drawn.
inline bool CutStrokeToBox(double left, double top, double right, double bottom, double& px, double& py, double& qx,
                           double& qy)
{
    auto inside = [&](double x, double y) { return left <= x && x <= right && top <= y && y <= bottom; };
    const double sides[4][4] = {
        {left, top, right, top}, {left, top, left, bottom}, {left, bottom, right, bottom}, {right, top, right, bottom}};
    // Moves the outside end b to the side the stroke from a crosses.
    auto toEdge = [&](double ax, double ay, double& bx, double& by) {
        for (const auto& e : sides) {
            double cx = 0, cy = 0;
            if (kit::SegmentIntersect(cx, cy, ax, ay, bx, by, e[0], e[1], e[2], e[3])) {
                bx = cx;
                by = cy;
                return;
            }
        }
    };
    const bool pIn = inside(px, py), qIn = inside(qx, qy);
    if (!pIn && !qIn)
        return false;
    if (!pIn)
        toEdge(qx, qy, px, py);
    if (!qIn)
        toEdge(px, py, qx, qy);
    return true;
}

// Lays pattern tiles over the box (x1, y1)-(x2, y2): tile corners start at
// (x1, y1) and step by (tileWidth, tileHeight) while they are not beyond x2
// and y2, row by row. A step that no longer moves a coordinate (an empty
// cell, or a coordinate too large for it) ends its row or the rows, and no
// more than maxTiles tiles are laid. Every stroke of every tile, scaled by
// (sx, sy) from the tile's corner, goes to the caller's edge rule,
// edge(px, py, qx, qy), which draws what of it lies inside the shape.
template <class StrokeT, class EdgeRule>
void TilePatternStrokes(std::span<const StrokeT> strokes, double x1, double y1, double x2, double y2,
                        double tileWidth, double tileHeight, double sx, double sy, long maxTiles, EdgeRule&& edge)
{
    long tiles = 0;
    for (double ty = y1; ty <= y2; ty += tileHeight) {
        for (double tx = x1; tx <= x2; tx += tileWidth) {
            for (const StrokeT& s : strokes)
                edge(tx + sx * s.x1, ty + sy * s.y1, tx + sx * s.x2, ty + sy * s.y2);
            if (!(tx + tileWidth > tx) || ++tiles >= maxTiles)
                break;
        }
        if (!(ty + tileHeight > ty) || tiles >= maxTiles)
            break;
    }
}

}  // namespace gfx
