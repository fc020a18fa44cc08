/*
 * Copies a TSY drawing into a new file, keeping only what lies inside the window set by SetWindow.
 * SetDestination must come before the replay, because every handler writes through the writer it
 * creates. Records at one point (arcs, circles, pies, text, symbols) are kept whole when that
 * point is inside and dropped otherwise. Rectangles are trimmed by cutRect, lines are cut by
 * ClipLine, polygons by ClipPolygon, and polylines are split into pieces that stay inside. The
 * destructor closes the destination first, before the base reader goes.
 */
#include "viewer/convert/tcliptsy.h"

#include <algorithm>
#include <cmath>

namespace viewer {

TClipTsy::TClipTsy() = default;

TClipTsy::~TClipTsy()
{
    // The destination closes its file before the source's reader goes.
    m_destination.reset();
}

void TClipTsy::SetDestination(const QString& name)
{
    // Replaces any earlier destination; the new writer is open for writing as soon as this
    // returns.
    m_destination = std::make_unique<gfx::g_object>();
    m_destination->FileName = name;
    m_destination->OpenWrite();
}

bool TClipTsy::SetWindow(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
{
    double sourceXmin, sourceYmin, sourceXmax, sourceYmax;
    // GetExtents reads the source header; a file that is no drawing rejects the window before
    // anything is tested.
    if (!GetExtents(sourceXmin, sourceYmin, sourceXmax, sourceYmax))
        return false;
    // Zmax is the header's, loaded by GetExtents with the other extents.
    if (!(xmin < sourceXmax && xmax > xmin && ymin < sourceYmax && ymax > ymin && zmin < Zmax && zmax > zmin))
        return false;
    // Example: for a source with x from 0 to 100, a window of xmin 50, xmax 200 is accepted, while
    // xmin 120 is refused because it lies past the source's x maximum.
    WinXmin = xmin;
    WinXmax = xmax;
    WinYmin = ymin;
    WinYmax = ymax;
    WinZmin = zmin;
    WinZmax = zmax;
    return true;
}

bool TClipTsy::inside(double x, double y) const
{
    return x >= WinXmin && x <= WinXmax && y >= WinYmin && y <= WinYmax;
}

bool TClipTsy::inZ(double z) const
{
    return z >= WinZmin && z <= WinZmax;
}

bool TClipTsy::ClipLine(double& x1, double& y1, double& x2, double& y2) const
{
    // Outcode bits: 1 is left of the window, 2 right, 8 below, 4 above; 0 means inside, and ends
    // that share a bit lie on the same outer side.
    auto code = [this](double x, double y) {
        int c = 0;
        if (x < WinXmin)
            c |= 1;
        else if (x > WinXmax)
            c |= 2;
        if (y < WinYmin)
            c |= 8;
        else if (y > WinYmax)
            c |= 4;
        return c;
    };
    // Both slopes come from the original ends, and a moved end stays on the same line, so they
    // hold for every round. A zero slope is only used when both ends share the side bit, and that
    // case is rejected first.
    const double m = x1 != x2 ? (y2 - y1) / (x2 - x1) : 0.0;
    const double n = y1 != y2 ? (x2 - x1) / (y2 - y1) : 0.0;
    // Example: window 0..10 on both axes, line (-5,5) to (5,5): c1 is 1 and c2 is 0, so the first
    // end moves to x 0, y 5 + 0 * 5 = 5, and the line is kept as (0,5) to (5,5).
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each round puts one end on an edge; four rounds reach any corner, so
    // a line still outside after that misses the window.
    for (int round = 0; round < 8; ++round) {
        if (c1 == 0 && c2 == 0)
            return true;
        if (c1 & c2)
            return false;
        const bool first = c1 != 0;
        double x = first ? x1 : x2, y = first ? y1 : y2;
        const int c = first ? c1 : c2;
        if (c & 1) {
            y = y1 + m * (WinXmin - x1);
            x = WinXmin;
        } else if (c & 2) {
            y = y1 + m * (WinXmax - x1);
            x = WinXmax;
        }
        // A corner code has both an x bit and a y bit; the y move is applied last, so the end
        // lands on the horizontal edge.
        if (c & 8) {
            x = x1 + n * (WinYmin - y1);
            y = WinYmin;
        } else if (c & 4) {
            x = x1 + n * (WinYmax - y1);
            y = WinYmax;
        }
        if (first) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return c1 == 0 && c2 == 0;
}

std::vector<QPointF> TClipTsy::ClipPolygon(const std::vector<QPointF>& points) const
{
    enum Edge { Left, Top, Right, Bottom };
    // Edges are tested with >= and <=, so a vertex lying on an edge counts as inside.
    auto isInside = [this](const QPointF& p, Edge e) {
        switch (e) {
        case Left: return p.x() >= WinXmin;
        case Top: return p.y() <= WinYmax;
        case Right: return p.x() <= WinXmax;
        default: return p.y() >= WinYmin;
        }
    };
    auto crossing = [this](const QPointF& s, const QPointF& p, Edge e) {
        if (e == Left || e == Right) {
            const double c = e == Left ? WinXmin : WinXmax;
            const double dx = p.x() - s.x();
            const double slope = dx != 0.0 ? (p.y() - s.y()) / dx : 0.0;
            return QPointF(c, s.y() + (c - s.x()) * slope);
        }
        const double c = e == Top ? WinYmax : WinYmin;
        const double dy = p.y() - s.y();
        const double slope = dy != 0.0 ? (p.x() - s.x()) / dy : 0.0;
        return QPointF(s.x() + (c - s.y()) * slope, c);
    };
    std::vector<QPointF> in = points;
    // Example: the triangle (-5,0), (5,0), (5,5) against a window 0..10. The left pass yields
    // (0,2.5), (0,0), (5,0), (5,5): the slope 0.5 gives the crossing y = 5 + (0 - 5) * 0.5.
    for (Edge e : {Left, Top, Right, Bottom}) {
        std::vector<QPointF> out;
        // A list that drops below three points after any edge leaves the following passes empty,
        // so the result has no points.
        if (in.size() >= 3) {
            QPointF s = in.back();
            for (const QPointF& p : in) {
                if (isInside(p, e)) {
                    if (!isInside(s, e))
                        out.push_back(crossing(s, p, e));
                    out.push_back(p);
                } else if (isInside(s, e)) {
                    out.push_back(crossing(s, p, e));
                }
                s = p;
            }
        }
        in = std::move(out);
    }
    return in;
}

bool TClipTsy::cutRect(double& x1, double& y1, double& x2, double& y2) const
{
    // Corners may come in either order; they are sorted first, so the clamping below can treat x1
    // and y1 as the low side.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Example: (-5,2) to (5,8) in a window 0..10 becomes (0,2) to (5,8). A rectangle lying wholly
    // past one side returns false.
    if (x1 < WinXmin)
        x1 = WinXmin;
    else if (x1 > WinXmax)
        return false;
    if (x2 > WinXmax)
        x2 = WinXmax;
    else if (x2 < WinXmin)
        return false;
    if (y1 < WinYmin)
        y1 = WinYmin;
    else if (y1 > WinYmax)
        return false;
    if (y2 > WinYmax)
        y2 = WinYmax;
    else if (y2 < WinYmin)
        return false;
    // A rectangle that only touches an edge collapses to zero width or height and is dropped.
    return x1 != x2 && y1 != y2;
}

std::vector<QPointF> TClipTsy::readPointList()
{
    // The whole list is read, however long: a polygon cut at a fixed count
    // would lose its last points and leave them as stray records.
    std::vector<QPointF> points;
    double x = 0, y = 0;
    while (ReadListRecord(x, y) == ListRecord::Point)
        points.emplace_back(x, y);
    return points;
}

// Used for both polygons and polyline pieces: points first, then one end-of-list record.
void TClipTsy::writePolygon(const std::vector<QPointF>& points)
{
    for (const QPointF& p : points)
        m_destination->WritePoint(p.x(), p.y());
    m_destination->WriteEndList();
}

void TClipTsy::DrawArc(double x, double y, double radius, double start, double end)
{
    // Only the centre is tested, so a circle or arc near an edge can reach past the window in the
    // copy.
    if (inside(x, y))
        m_destination->WriteArc(x, y, radius, start, end);
}

void TClipTsy::DrawCircle(double x, double y, double radius)
{
    if (inside(x, y))
        m_destination->WriteCircle(x, y, radius);
}

void TClipTsy::DrawPie(double x, double y, double radius, double start, double end)
{
    if (inside(x, y))
        m_destination->WritePie(x, y, radius, start, end);
}

void TClipTsy::DrawStrikeDip(double x, double y, double strike, double dip, double size)
{
    if (inside(x, y))
        m_destination->WriteStrikeDip(x, y, strike, dip, size);
}

void TClipTsy::DrawText(const QString& text, double x, double y)
{
    if (inside(x, y))
        m_destination->WriteText(text, x, y);
}

void TClipTsy::DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                              double size)
{
    if (inside(x, y) && inZ(z))
        m_destination->WriteAngledText(angle, anchor, x, y, z, size, text);
}

void TClipTsy::DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y,
                               double z, double height, double widthFactor)
{
    if (inside(x, y) && inZ(z))
        m_destination->WriteAlignedText(angle, alignment, x, y, z, height, widthFactor, false, text);
}

void TClipTsy::DrawSymbol(int symbol, double x, double y, double z, double width, double height, double angle)
{
    if (inside(x, y) && inZ(z))
        m_destination->WriteSymbol(symbol, x, y, z, width, height, angle);
}

void TClipTsy::DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double z,
                                 double charWidth, double charHeight)
{
    // When draw is false, the call goes to the base class handler and nothing is written to the
    // destination.
    if (!draw) {
        g_object::DrawLabeledSymbol(angle, text, draw, x, y, z, charWidth, charHeight);
        return;
    }
    if (inside(x, y) && inZ(z))
        m_destination->WriteLabeledSymbol(angle, text, x, y, z, charWidth, charHeight);
}

void TClipTsy::DrawLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2)
{
    // Kept whole and uncut when the span from x1 to x2 and from y1 to y2 overlaps the window.
    if (x2 >= WinXmin && x1 <= WinXmax && y2 >= WinYmin && y1 <= WinYmax)
        m_destination->WriteLongText(flag, text, x1, y1, x2, y2);
}

void TClipTsy::DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left,
                           double bottom, double right, double top)
{
    // Empty text is dropped. Otherwise the text is kept when its bottom-left or top-right corner
    // is inside; the right edge goes only into that test.
    if (text.isEmpty() || !(inside(left, bottom) || inside(right, top)))
        return;
    // The text keeps its height; the writer measures the box again.
    m_destination->WriteBoxText(hAlign, vAlign, text, frame != 0, left, top, std::fabs(top - bottom));
}

void TClipTsy::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                               double yScale)
{
    if (cutRect(x1, y1, x2, y2))
        m_destination->WritePatternRect(pattern, x1, y1, x2, y2, xScale, yScale);
}

void TClipTsy::DrawFilledRect(double x1, double y1, double x2, double y2)
{
    if (cutRect(x1, y1, x2, y2))
        m_destination->WriteFilledRect(x1, y1, x2, y2);
}

void TClipTsy::DrawFilledRect2(double x1, double y1, double x2, double y2)
{
    if (cutRect(x1, y1, x2, y2))
        m_destination->WriteFilledRect2(x1, y1, x2, y2);
}

void TClipTsy::DrawRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1, double x2,
                            double y2)
{
    if (cutRect(x1, y1, x2, y2))
        m_destination->WriteRecord32(b1, value, b2, x1, y1, x2, y2);
}

void TClipTsy::DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy)
{
    // The grid's range is cut to the window while its spacing stays; a side that collapses to zero
    // drops the grid.
    x1 = std::max(x1, WinXmin);
    x2 = std::min(x2, WinXmax);
    y1 = std::max(y1, WinYmin);
    y2 = std::min(y2, WinYmax);
    if (x1 == x2 || y1 == y2)
        return;
    m_destination->WriteGrid(x1, y1, x2, y2, dx, dy);
}

void TClipTsy::DrawLine(double x1, double y1, double x2, double y2)
{
    // The z values are taken before cutting and are written unchanged with the cut ends.
    auto [z1, z2] = lineZ();
    if (ClipLine(x1, y1, x2, y2))
        m_destination->WriteLine3D(x1, y1, z1, x2, y2, z2);
}

void TClipTsy::BeginPolygon()
{
    // The point list is always read to its end, even when nothing is written, so its points never
    // reach the replay as separate records.
    const std::vector<QPointF> out = ClipPolygon(readPointList());
    if (out.size() < 3)
        return;
    m_destination->WritePolygon();
    writePolygon(out);
}

void TClipTsy::BeginPatternPolygon(int pattern, double xScale, double yScale)
{
    const std::vector<QPointF> out = ClipPolygon(readPointList());
    if (out.size() < 3)
        return;
    m_destination->WritePatternPolygon(pattern, xScale, yScale);
    writePolygon(out);
}

void TClipTsy::BeginPolyline()
{
    const double z = PolylineAttribute();
    if (!inZ(z))
        return;  // its points reach the replay as stray records
    const std::vector<QPointF> points = readPointList();
    std::vector<QPointF> piece;
    auto flush = [&] {
        if (!piece.empty()) {
            m_destination->WritePolyline(z);
            writePolygon(piece);
        }
        piece.clear();
    };
    // A one-point polyline has no segment; it is kept only when the point is inside.
    if (points.size() == 1 && inside(points[0].x(), points[0].y()))
        piece.push_back(points[0]);
    // Example: window 0..10, points (5,5), (15,5), (15,8), (5,8). The first segment gives the
    // piece (5,5) to (10,5), which is flushed where it leaves. The second segment misses the
    // window. The third begins a new piece, (10,8) to (5,8), which the final flush writes.
    for (std::size_t i = 1; i < points.size(); ++i) {
        double x1 = points[i - 1].x(), y1 = points[i - 1].y(), x2 = points[i].x(), y2 = points[i].y();
        if (!ClipLine(x1, y1, x2, y2)) {
            flush();
            continue;
        }
        const QPointF a(x1, y1), b(x2, y2);
        // A piece goes on only from where it stopped; a segment that starts
        // elsewhere (coming back in) begins a new polyline.
        if (piece.empty() || piece.back() != a) {
            flush();
            piece.push_back(a);
        }
        piece.push_back(b);
        if (b != points[i])
            flush();  // it left the window here
    }
    flush();
}

}  // namespace viewer
