#include "platform/statefulcanvas.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace platform {

QRect StatefulCanvas::normalized(const Rect& r)
{
    // Exclusive right and bottom edges, in either order of the corners.
    const int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    const int rr = std::max(r.left, r.right), b = std::max(r.top, r.bottom);
    return QRect(l, t, rr - l, b - t);
}

namespace {

struct PointF {
    double x, y;
};

// The part of a polygon on the inner side of one edge of a rectangle
// (Sutherland-Hodgman). Points inside keep their fill under either rule:
// what is cut away is replaced by a path along the edge.
template <class Inside, class Cross>
std::vector<PointF> clipEdge(const std::vector<PointF>& in, Inside inside, Cross cross)
{
    std::vector<PointF> out;
    if (in.empty())
        return out;
    out.reserve(in.size() + 4);
    PointF prev = in.back();
    bool prevIn = inside(prev);
    for (const PointF& p : in) {
        const bool pIn = inside(p);
        if (pIn != prevIn)
            out.push_back(cross(prev, p));
        if (pIn)
            out.push_back(p);
        prev = p;
        prevIn = pIn;
    }
    return out;
}

}  // namespace

void StatefulCanvas::setClipPolygon(std::span<const Point> points, PolyFillMode mode)
{
    // The region code cannot cope with points far outside the device (a
    // point clamped to a billion pixels made it lose memory), so the polygon
    // is cut to the device area, a little widened, first.
    constexpr double Margin = 2;
    constexpr double Unbounded = 1 << 22;
    const bool known = m_surface.width() > 0 && m_surface.height() > 0;
    const QRect s = normalized(m_surface);
    const double l = known ? s.left() - Margin : -Unbounded;
    const double t = known ? s.top() - Margin : -Unbounded;
    const double r = known ? s.left() + s.width() + Margin : Unbounded;
    const double b = known ? s.top() + s.height() + Margin : Unbounded;
    std::vector<PointF> poly;
    poly.reserve(points.size());
    for (const Point& p : points)
        poly.push_back({double(p.x), double(p.y)});
    auto atX = [](double x) {
        return [x](PointF a, PointF c) { return PointF{x, a.y + (c.y - a.y) * (x - a.x) / (c.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](PointF a, PointF c) { return PointF{a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y), y}; };
    };
    poly = clipEdge(poly, [l](PointF p) { return p.x >= l; }, atX(l));
    poly = clipEdge(poly, [r](PointF p) { return p.x <= r; }, atX(r));
    poly = clipEdge(poly, [t](PointF p) { return p.y >= t; }, atY(t));
    poly = clipEdge(poly, [b](PointF p) { return p.y <= b; }, atY(b));

    QPolygon q;
    q.reserve(qsizetype(poly.size()));
    for (const PointF& p : poly)
        q << QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    m_state.clipped = true;
    m_state.clip = QRegion(q, mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void StatefulCanvas::excludeClipRect(const Rect& r)
{
    const QRegion base = m_state.clipped ? m_state.clip : QRegion(normalized(m_surface));
    m_state.clip = base.subtracted(QRegion(normalized(r)));
    m_state.clipped = true;
}

Rect StatefulCanvas::clipBox() const
{
    if (!m_state.clipped)
        return m_surface;
    QRegion visible = m_state.clip;
    if (m_surface.width() > 0 && m_surface.height() > 0)
        visible = visible.intersected(normalized(m_surface));
    const QRect b = visible.boundingRect();
    if (b.isEmpty())
        return Rect{};
    return Rect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

}  // namespace platform
