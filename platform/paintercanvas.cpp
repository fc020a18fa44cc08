/*
 * Draws GDI-style calls on a QPainter. The drawing state (pen, brush, font, clip, colours, current
 * position) lives in the StatefulCanvas base; each override first updates that state, then pushes
 * what it needs into the painter. Clip changes are copied over at once through applyClip, while
 * prepare converts pen, brush and background anew just before each shape. shapeRect turns shape
 * boxes into outline rectangles so that Qt's strokes land on GDI's pixels. The Qt font is rebuilt
 * from the current font only when that font changes.
 */
#include "platform/paintercanvas.h"

#include "platform/fonts.h"
#include "platform/vectorstate.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// The colour is always fully opaque; only the red, green and blue parts of the reference are used.
QColor qcolor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

Qt::BrushStyle hatchPattern(HatchStyle h)
{
    switch (h) {
    case HatchStyle::Horizontal: return Qt::HorPattern;
    case HatchStyle::Vertical: return Qt::VerPattern;
    case HatchStyle::FDiagonal: return Qt::FDiagPattern;
    case HatchStyle::BDiagonal: return Qt::BDiagPattern;
    case HatchStyle::Cross: return Qt::CrossPattern;
    case HatchStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::HorPattern;
}

// GDI's dash patterns of one-pixel pens, in pixels.
QList<qreal> dashPattern(PenStyle s)
{
    switch (s) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    // Solid, inside-frame and any other style give an empty list, which leaves the pen solid.
    default: return {};
    }
}

QPolygon toPolygon(std::span<const Point> points)
{
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const Point& p : points)
        poly << QPoint(p.x, p.y);
    return poly;
}

// Angle in degrees, counter-clockwise from 3 o'clock, of the point of the
// ellipse in r that lies on the ray from its centre towards (x, y), in the
// parametric form Qt's arc functions take.
double arcAngle(const QRectF& r, int x, int y)
{
    const double cx = r.center().x(), cy = r.center().y();
    // The floor keeps a zero-width or zero-height box from dividing by zero.
    const double a = std::max(r.width() / 2.0, 1e-9), b = std::max(r.height() / 2.0, 1e-9);
    const double dx = x - cx, dy = cy - y;  // y up
    if (dx == 0 && dy == 0)
        return 0;
    // Dividing by the semi-axes turns the ray's direction into the ellipse parameter: for a 200 x
    // 100 box centred at (100, 50), the point (200, 0) gives atan2(1, 1) = 45 degrees, not the
    // ray's own 26.6.
    return std::atan2(dy / b, dx / a) * 180.0 / std::numbers::pi;
}

}  // namespace

PainterCanvas::PainterCanvas(QPaintDevice* device)
    : m_ownPainter(std::make_unique<QPainter>(device)), m_painter(m_ownPainter.get())
{
    init();
}

PainterCanvas::PainterCanvas(QPainter* painter) : m_painter(painter)
{
    init();
}

PainterCanvas::~PainterCanvas()
{
    // Only a painter made here is ended; one passed in stays active for its owner.
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

void PainterCanvas::init()
{
    QPaintDevice* d = m_painter->device();
    if (d) {
        setSurface(Rect{0, 0, d->width(), d->height()});
        m_dpiX = d->logicalDpiX() > 0 ? d->logicalDpiX() : 96;
        m_dpiY = d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
    }
    // No antialiasing, so that lines and shapes cover whole pixels as GDI's do; only text is
    // smoothed.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterCanvas::setResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

// --- state ---------------------------------------------------------------------

void PainterCanvas::save()
{
    // The painter already has the clip being saved, so nothing is pushed here, unlike restore and
    // setState, which can bring back a different clip.
    StatefulCanvas::save();
}

void PainterCanvas::restore()
{
    StatefulCanvas::restore();
    applyClip();
}

void PainterCanvas::setState(const CanvasState& state)
{
    StatefulCanvas::setState(state);
    applyClip();
}

void PainterCanvas::applyClip()
{
    if (state().clipped)
        m_painter->setClipRegion(state().clip);
    else
        m_painter->setClipping(false);
}

void PainterCanvas::setClipRect(const Rect& r)
{
    // Renderers select their region before every item; the painter's clip
    // is set again only when the rectangle changes.
    const bool same = state().clipped && state().clip.rectCount() == 1 &&
                      state().clip.boundingRect() == normalized(r) && m_painter->hasClipping();
    if (same)
        return;  // nor is the region built again
    StatefulCanvas::setClipRect(r);
    applyClip();
}

void PainterCanvas::intersectClipRect(const Rect& r)
{
    StatefulCanvas::intersectClipRect(r);
    applyClip();
}

void PainterCanvas::setClipPolygon(std::span<const Point> points, PolyFillMode mode)
{
    StatefulCanvas::setClipPolygon(points, mode);
    applyClip();
}

void PainterCanvas::excludeClipRect(const Rect& r)
{
    StatefulCanvas::excludeClipRect(r);
    applyClip();
}

void PainterCanvas::removeClip()
{
    StatefulCanvas::removeClip();
    applyClip();
}

QPen PainterCanvas::qpen() const
{
    const Pen& p = pen();
    if (p.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen q(qcolor(p.color));
    // Widths 0 and 1 both become Qt's cosmetic pen, one device pixel at any transform; Qt counts
    // dash lengths in pen widths, which for a cosmetic pen means pixels.
    if (p.width <= 1) {
        q.setWidth(0);  // cosmetic: one device pixel
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        const QList<qreal> dashes = dashPattern(p.style);
        if (!dashes.isEmpty())
            q.setDashPattern(dashes);
    } else {
        // Geometric pens: round ends and joins; any style but null draws solid.
        q.setWidth(p.width);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

QBrush PainterCanvas::qbrush(const Brush& b) const
{
    switch (b.style) {
    case BrushStyle::Solid: return QBrush(qcolor(b.color));
    case BrushStyle::Null: return QBrush(Qt::NoBrush);
    case BrushStyle::Hatched: return QBrush(qcolor(b.color), hatchPattern(b.hatch));
    case BrushStyle::Pattern: {
        // A missing pattern image falls back to a solid brush of the brush colour.
        if (b.pattern.isNull())
            return QBrush(qcolor(b.color));
        if (b.pattern.depth() == 1) {
            // A monochrome pattern paints its 0 bits in the text colour and
            // its 1 bits in the background colour.
            QImage tile = b.pattern.convertToFormat(QImage::Format_Mono);
            tile.setColorCount(2);
            tile.setColor(0, qcolor(textColor()).rgb());
            tile.setColor(1, qcolor(bkColor()).rgb());
            // The 32-bit copy makes the brush paint the two table colours as they stand.
            return QBrush(tile.convertToFormat(QImage::Format_RGB32));
        }
        return QBrush(b.pattern);
    }
    }
    return QBrush(Qt::NoBrush);
}

void PainterCanvas::prepare(bool fill)
{
    // Everything is set before each shape because the base state can change between any two calls.
    m_painter->setPen(qpen());
    m_painter->setBrush(fill ? qbrush(brush()) : QBrush(Qt::NoBrush));
    // In opaque mode Qt paints the gaps of hatches and dashes in the background colour.
    m_painter->setBackgroundMode(bkMode() == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(qcolor(bkColor())));
    m_painter->setBrushOrigin(0, 0);
}

// The outline path of a shape in the box (left, top)-(right, bottom): the
// right and bottom edges are exclusive; an inside-frame pen wider than one
// pixel keeps its whole width inside the box.
QRectF PainterCanvas::shapeRect(int left, int top, int right, int bottom) const
{
    // Corners may come in either order. For (10, 10)-(20, 20) the path is (10, 10)-(19, 19), and a
    // one-pixel pen on it covers pixels 10 to 19, leaving out the right and bottom edges.
    QRectF r(QPointF(std::min(left, right), std::min(top, bottom)),
             QPointF(std::max(left, right) - 1, std::max(top, bottom) - 1));
    const Pen& p = pen();
    if (p.style == PenStyle::InsideFrame && p.width > 1) {
        // A width-5 inside-frame pen moves the path in by 2 on each side, so half its width no
        // longer spills outside the box.
        const double inset = (p.width - 1) / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    return r;
}

// --- primitives -------------------------------------------------------------------

// True when a line from a to b cannot touch the clip region: it would paint
// nothing, and a long replay draws many such lines off the page.
bool PainterCanvas::missesClip(Point a, Point b) const
{
    if (!state().clipped)
        return false;
    // Only the bounding box is tested: true is returned only when the line lies wholly beyond one
    // of its sides.
    const QRect box = state().clip.boundingRect();
    // An empty clip region paints nothing at all, so every line misses it.
    if (box.isEmpty())
        return true;
    // With a one-pixel pen, a line must lie more than 2 pixels beyond an edge to be skipped.
    const int reach = std::max(pen().width, 1) + 1;  // a wide pen's half width and cap, with room
    return std::max(a.x, b.x) + reach < box.left() || std::min(a.x, b.x) - reach > box.right() ||
           std::max(a.y, b.y) + reach < box.top() || std::min(a.y, b.y) - reach > box.bottom();
}

void PainterCanvas::lineTo(int x, int y)
{
    const Point from = currentPosition();
    // The current position moves to (x, y) even when nothing is drawn below.
    StatefulCanvas::lineTo(x, y);
    if (from.x == x && from.y == y)
        return;
    if (missesClip(from, Point{x, y}))
        return;
    prepare(false);
    m_painter->drawLine(from.x, from.y, x, y);
}

void PainterCanvas::polyline(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    prepare(false);
    m_painter->drawPolyline(toPolygon(points));
}

void PainterCanvas::polygon(std::span<const Point> points)
{
    if (points.size() < 2)
        return;
    prepare(true);
    m_painter->drawPolygon(toPolygon(points),
                           polyFillMode() == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void PainterCanvas::polyPolygon(std::span<const std::vector<Point>> polygons)
{
    QPainterPath path;
    // All polygons share one path and one fill rule, so overlaps and holes follow the polygon fill
    // mode across the whole set.
    path.setFillRule(polyFillMode() == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const auto& p : polygons)
        if (p.size() >= 2) {
            path.addPolygon(QPolygonF(toPolygon(p)));
            path.closeSubpath();
        }
    prepare(true);
    m_painter->drawPath(path);
}

void PainterCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return;
    prepare(true);
    if (pen().style == PenStyle::Null) {
        // Without an outline GDI fills one pixel less to the right and below.
        QRect box = normalized(Rect{left, top, right, bottom});
        // With the box one pixel narrower and shorter, a rectangle whose normalized box is one
        // pixel wide paints nothing.
        box.setSize(box.size() - QSize(1, 1));
        if (!box.isEmpty())
            m_painter->fillRect(box, m_painter->brush());
        return;
    }
    m_painter->drawRect(shapeRect(left, top, right, bottom));
}

void PainterCanvas::ellipse(int left, int top, int right, int bottom)
{
    if (left == right || top == bottom)
        return;
    prepare(true);
    m_painter->drawEllipse(shapeRect(left, top, right, bottom));
}

void PainterCanvas::drawArcShape(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    if (left == right || top == bottom)
        return;
    const QRectF r = shapeRect(left, top, right, bottom);
    const double start = arcAngle(r, x1, y1);
    const double end = arcAngle(r, x2, y2);
    // Arcs run counter-clockwise from start to end: start 90 and end 0 give a span of -90, raised
    // to 270.
    double span = end - start;
    while (span <= 0)
        span += 360;
    if (x1 == x2 && y1 == y2)
        span = 360;  // equal points: the whole ellipse
    QPainterPath path;
    // A pie runs from the centre along the arc and back, giving two radii.
    if (kind == ArcKind::Pie) {
        path.moveTo(r.center());
        path.arcTo(r, start, span);
        path.closeSubpath();
    } else {
        // arcMoveTo starts the path on the arc itself, so no line joins it from the path's origin;
        // a chord's closeSubpath adds the straight line between the ends.
        path.arcMoveTo(r, start);
        path.arcTo(r, start, span);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    // Only pies and chords are filled; an arc is an open outline.
    prepare(kind != ArcKind::Arc);
    m_painter->drawPath(path);
}

void PainterCanvas::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    drawArcShape(ArcKind::Arc, left, top, right, bottom, x1, y1, x2, y2);
}

void PainterCanvas::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    drawArcShape(ArcKind::Pie, left, top, right, bottom, x1, y1, x2, y2);
}

void PainterCanvas::chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    drawArcShape(ArcKind::Chord, left, top, right, bottom, x1, y1, x2, y2);
}

void PainterCanvas::setPixel(int x, int y, ColorRef color)
{
    // Pen and brush are bypassed; the pixel takes the colour given.
    m_painter->fillRect(QRect(x, y, 1, 1), qcolor(color));
}

void PainterCanvas::fillRect(const Rect& r, const Brush& b)
{
    const QRect q = normalized(r);
    if (q.isEmpty())
        return;
    // The given brush is used, not the selected one, but the background settings still decide how
    // hatch gaps are painted.
    m_painter->setBackgroundMode(bkMode() == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(qcolor(bkColor())));
    m_painter->setBrushOrigin(0, 0);
    m_painter->fillRect(q, qbrush(b));
}

void PainterCanvas::stretchDraw(const Rect& dest, const QImage& image)
{
    if (image.isNull() || dest.width() == 0 || dest.height() == 0)
        return;
    // A negative width or height mirrors the image on that axis before it is drawn into the
    // normalized box.
    const bool mirrorX = dest.width() < 0, mirrorY = dest.height() < 0;
    const QImage src = (mirrorX || mirrorY) ? image.mirrored(mirrorX, mirrorY) : image;
    // The image is scaled to the box without smoothing, since SmoothPixmapTransform is off.
    m_painter->drawImage(normalized(dest), src);
}

// --- text -------------------------------------------------------------------------

const QFont& PainterCanvas::qfont()
{
    // The cached font is rebuilt only when the current font differs from the key it was built
    // from; the first call always builds it.
    if (!m_fontKey || !(*m_fontKey == font())) {
        m_qfont = toQFont(font(), m_painter->device());
        m_fontKey = font();
    }
    return m_qfont;
}

void PainterCanvas::textOut(int x, int y, const QString& text)
{
    const QFont& f = qfont();
    const QFontMetrics fm(f, m_painter->device());
    const int width = fm.horizontalAdvance(text);
    const int ascent = fm.ascent(), descent = fm.descent();
    const unsigned align = textAlign();
    const bool updateCP = align & TextAlign::UpdateCP;
    const Point ref = updateCP ? currentPosition() : Point{x, y};

    int dx = 0;
    switch (align & TextAlign::HorizontalMask) {
    // Centring moves left by half the advance width: 101 pixels gives -50.
    case TextAlign::Center: dx = -width / 2; break;
    case TextAlign::Right: dx = -width; break;
    default: break;
    }
    // With ascent 12 and descent 3, the baseline falls 12 below the reference for top alignment,
    // on it for baseline and 3 above it for bottom.
    int baseline = ascent;  // top alignment: the reference is the top of the cell
    if ((align & TextAlign::VerticalMask) == TextAlign::Baseline)
        baseline = 0;
    else if ((align & TextAlign::VerticalMask) == TextAlign::Bottom)
        baseline = -descent;

    // Escapement counts tenths of a degree: 900 turns the text 90 degrees so that it reads
    // upwards.
    const double angle = font().escapement / 10.0;
    m_painter->save();
    m_painter->translate(ref.x, ref.y);
    if (angle != 0)
        m_painter->rotate(-angle);  // escapement is counter-clockwise, y runs down
    // Qt's own background fill is turned off. The opaque box below covers the advance width and
    // the ascent plus descent, and turns with the text.
    m_painter->setBackgroundMode(Qt::TransparentMode);
    if (bkMode() == BkMode::Opaque)
        m_painter->fillRect(QRect(dx, baseline - ascent, width, ascent + descent), qcolor(bkColor()));
    m_painter->setFont(f);
    m_painter->setPen(qcolor(textColor()));
    m_painter->drawText(QPoint(dx, baseline), text);
    m_painter->restore();
    clearVectorUpperState();

    if (updateCP) {
        int advance = 0;
        // Left alignment moves the position past the text and right alignment back before it;
        // centred text leaves it at the reference.
        if ((align & TextAlign::HorizontalMask) == TextAlign::Left)
            advance = width;
        else if ((align & TextAlign::HorizontalMask) == TextAlign::Right)
            advance = -width;
        const double rad = angle * std::numbers::pi / 180.0;
        // The move follows the escapement: an advance of 40 at 90 degrees takes the position from
        // (x, y) to (x, y - 40).
        StatefulCanvas::moveTo(ref.x + int(std::lround(advance * std::cos(rad))),
                               ref.y - int(std::lround(advance * std::sin(rad))));
    }
}

Size PainterCanvas::textExtent(const QString& text)
{
    const QFontMetrics fm(qfont(), m_painter->device());
    // The height is ascent plus descent, without the font's leading.
    const Size size{fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
    // Compiles measure thousands of texts between their own arithmetic.
    clearVectorUpperState();
    return size;
}

FontMetrics PainterCanvas::fontMetrics()
{
    const QFont& f = qfont();
    const QFontMetrics fm(f, m_painter->device());
    return canvasFontMetrics(f, fm);
}

}  // namespace platform
