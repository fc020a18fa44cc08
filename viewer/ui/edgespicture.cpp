#include "viewer/ui/edgespicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

constexpr int PictureWidth = 120;
constexpr int PictureHeight = 84;

// A small map: a coast line and a round lake, in the unit square (y up).
QPainterPath sketch(const QRectF& into)
{
    auto at = [&](double x, double y) {
        return QPointF(into.left() + x * into.width(), into.bottom() - y * into.height());
    };
    QPainterPath p;
    p.moveTo(at(0.0, 0.35));
    p.cubicTo(at(0.25, 0.9), at(0.45, 0.05), at(0.7, 0.55));
    p.cubicTo(at(0.8, 0.75), at(0.9, 0.95), at(1.0, 1.0));
    const QPointF lake = at(0.3, 0.25);
    p.addEllipse(lake, 0.08 * into.width(), 0.1 * into.height());
    return p;
}

}  // namespace

EdgesPicture::EdgesPicture(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setFixedSize(PictureWidth, PictureHeight);
}

QRect EdgesPicture::edges() const
{
    // Room for the fit's arrows, or for the drawing beyond a clip.
    return rect().adjusted(18, 14, -18, -14);
}

void EdgesPicture::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRect r = edges();
    // The sides on the edge pixels themselves.
    const QRectF frame = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink(0, 0, 128);
    if (m_kind == Kind::Clip) {
        // The whole drawing, faint; what the window keeps, dark.
        const QPainterPath map = sketch(QRectF(rect()).adjusted(3, 3, -3, -3));
        g.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1.5));
        g.drawPath(map);
        g.save();
        g.setClipRect(r);
        g.fillRect(r, Qt::white);
        g.setPen(QPen(ink, 1.5));
        g.drawPath(map);
        g.restore();
        g.setPen(QPen(Qt::black, 1.5));
        g.drawRect(frame);
        return;
    }
    g.fillRect(r, Qt::white);
    g.setPen(QPen(ink, 1.5));
    g.drawPath(sketch(QRectF(r)));
    g.setPen(QPen(Qt::black, 2));
    g.drawRect(frame);
    // An arrow from the middle of each side out towards its box.
    const QPointF c = QRectF(r).center();
    const QPointF ends[4][2] = {
        {{c.x(), double(r.top())}, {c.x(), 2.0}},                            // north
        {{c.x(), double(r.bottom() + 1)}, {c.x(), height() - 2.0}},          // south
        {{double(r.left()), c.y()}, {2.0, c.y()}},                           // west
        {{double(r.right() + 1), c.y()}, {width() - 2.0, c.y()}},            // east
    };
    g.setPen(QPen(Qt::black, 1.2));
    g.setBrush(Qt::black);
    for (const auto& [from, to] : ends) {
        g.drawLine(from, to);
        const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
        const QPointF side(-d.y(), d.x());
        const QPointF head[3] = {to, to - 5 * d + 3 * side, to - 5 * d - 3 * side};
        g.drawPolygon(head, 3);
    }
}

}  // namespace viewer
