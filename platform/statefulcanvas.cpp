#include "platform/statefulcanvas.h"

#include <QPolygon>
#include <algorithm>

namespace platform {

QRect StatefulCanvas::normalized(const Rect& r)
{
    // Exclusive right and bottom edges, in either order of the corners.
    const int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    const int rr = std::max(r.left, r.right), b = std::max(r.top, r.bottom);
    return QRect(l, t, rr - l, b - t);
}

void StatefulCanvas::setClipPolygon(std::span<const Point> points, PolyFillMode mode)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const Point& p : points)
        poly << QPoint(p.x, p.y);
    m_state.clipped = true;
    m_state.clip = QRegion(poly, mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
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
