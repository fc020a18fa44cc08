/*
 * Records each state change and drawing call of a canvas as a text line in m_lines, which tests
 * read back through lines(), text() or linesOf(). The setters, save/restore, moveTo, lineTo and
 * the clip calls first hand the change to StatefulCanvas and then log it. The base therefore holds
 * the font, text alignment, current position and clip that later calls read. The shape, text and
 * image calls only log and leave that state as it was. Measuring reads the font through
 * StatefulCanvas, so textExtent and fontMetrics follow the last setFont. Lines pile up in call
 * order until clear().
 */
#include "platform/recordingcanvas.h"

#include <cstdlib>

namespace platform {

namespace {

QString num(int v) { return QString::number(v); }

// Joins the values with single spaces and no leading or trailing space; an empty list gives an
// empty string, so callers put their own separator before it.
QString ints(std::initializer_list<int> values)
{
    QStringList parts;
    for (int v : values)
        parts << num(v);
    return parts.join(QLatin1Char(' '));
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Style, colour and hatch are always written; only a Pattern brush adds its image's width and
// height, never its pixels, so two patterns of one size log alike.
QString brushText(const Brush& b)
{
    QString s = ints({int(b.style)}) + QLatin1Char(' ') + RecordingCanvas::colorText(b.color) + QLatin1Char(' ') + num(int(b.hatch));
    if (b.style == BrushStyle::Pattern)
        s += QStringLiteral(" %1 %2").arg(b.pattern.width()).arg(b.pattern.height());
    return s;
}

}  // namespace

RecordingCanvas::RecordingCanvas(const Rect& surface, int dpi) : StatefulCanvas(surface), m_dpi(dpi) {}

QString RecordingCanvas::colorText(ColorRef c)
{
    // Only the low 24 bits are kept, padded to six hex digits: 0x12000abc gives "0x000abc", so a
    // top byte never shows.
    return QStringLiteral("0x%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString RecordingCanvas::pointsText(std::span<const Point> points)
{
    // The count leads so that several lists can share one line, as in polyPolygon; an empty span
    // gives just "0".
    QString s = num(int(points.size()));
    for (const Point& p : points)
        s += QLatin1Char(' ') + num(p.x) + QLatin1Char(' ') + num(p.y);
    return s;
}

QStringList RecordingCanvas::linesOf(const QString& call) const
{
    QStringList out;
    // The trailing space keeps a name from matching a longer one: linesOf("setClip") finds no
    // "setClipRect 0 0 5 5". The equality test catches lines without arguments, such as "save".
    const QString prefix = call + QLatin1Char(' ');
    for (const QString& l : m_lines)
        if (l == call || l.startsWith(prefix))
            out << l;
    return out;
}

void RecordingCanvas::setPen(const Pen& pen)
{
    // Each setter follows this order: StatefulCanvas keeps the value for later calls that read it,
    // such as textOut reading the alignment or textExtent reading the font. The logged line
    // records only what was passed.
    StatefulCanvas::setPen(pen);
    log(QStringLiteral("setPen %1 %2 %3").arg(int(pen.style)).arg(pen.width).arg(colorText(pen.color)));
}

void RecordingCanvas::setBrush(const Brush& brush)
{
    StatefulCanvas::setBrush(brush);
    log(QStringLiteral("setBrush ") + brushText(brush));
}

void RecordingCanvas::setFont(const Font& f)
{
    StatefulCanvas::setFont(f);
    log(QStringLiteral("setFont ") + quoted(f.face) + QLatin1Char(' ')
        + ints({f.height, f.width, f.escapement, f.orientation, f.weight, int(f.italic), int(f.underline),
                int(f.strikeOut), f.charSet, f.pitchAndFamily}));
}

void RecordingCanvas::setTextColor(ColorRef color)
{
    StatefulCanvas::setTextColor(color);
    log(QStringLiteral("setTextColor ") + colorText(color));
}

void RecordingCanvas::setBkColor(ColorRef color)
{
    StatefulCanvas::setBkColor(color);
    log(QStringLiteral("setBkColor ") + colorText(color));
}

void RecordingCanvas::setBkMode(BkMode mode)
{
    StatefulCanvas::setBkMode(mode);
    log(QStringLiteral("setBkMode ") + num(int(mode)));
}

void RecordingCanvas::setTextAlign(unsigned flags)
{
    StatefulCanvas::setTextAlign(flags);
    log(QStringLiteral("setTextAlign ") + num(int(flags)));
}

void RecordingCanvas::setPolyFillMode(PolyFillMode mode)
{
    StatefulCanvas::setPolyFillMode(mode);
    log(QStringLiteral("setPolyFillMode ") + num(int(mode)));
}

void RecordingCanvas::save()
{
    StatefulCanvas::save();
    log(QStringLiteral("save"));
}

void RecordingCanvas::restore()
{
    StatefulCanvas::restore();
    log(QStringLiteral("restore"));
}

void RecordingCanvas::moveTo(int x, int y)
{
    // Passed on so that currentPosition() follows, which textOut relies on under UpdateCP.
    StatefulCanvas::moveTo(x, y);
    log(QStringLiteral("moveTo ") + ints({x, y}));
}

void RecordingCanvas::lineTo(int x, int y)
{
    StatefulCanvas::lineTo(x, y);
    log(QStringLiteral("lineTo ") + ints({x, y}));
}

void RecordingCanvas::polyline(std::span<const Point> points)
{
    // Nothing reaches the base here, so the current position and every other state stay as they
    // were.
    log(QStringLiteral("polyline ") + pointsText(points));
}

void RecordingCanvas::polygon(std::span<const Point> points)
{
    log(QStringLiteral("polygon ") + pointsText(points));
}

void RecordingCanvas::polyPolygon(std::span<const std::vector<Point>> polygons)
{
    // The polygon count comes first, then each polygon's own count and pairs: two triangles give
    // "polyPolygon 2 3 … 3 …".
    QString s = QStringLiteral("polyPolygon ") + num(int(polygons.size()));
    for (const auto& p : polygons)
        s += QLatin1Char(' ') + pointsText(p);
    log(s);
}

void RecordingCanvas::rectangle(int left, int top, int right, int bottom)
{
    log(QStringLiteral("rectangle ") + ints({left, top, right, bottom}));
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom)
{
    log(QStringLiteral("ellipse ") + ints({left, top, right, bottom}));
}

void RecordingCanvas::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    log(QStringLiteral("arc ") + ints({left, top, right, bottom, x1, y1, x2, y2}));
}

void RecordingCanvas::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    log(QStringLiteral("pie ") + ints({left, top, right, bottom, x1, y1, x2, y2}));
}

void RecordingCanvas::chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    log(QStringLiteral("chord ") + ints({left, top, right, bottom, x1, y1, x2, y2}));
}

void RecordingCanvas::setPixel(int x, int y, ColorRef color)
{
    log(QStringLiteral("setPixel ") + ints({x, y}) + QLatin1Char(' ') + colorText(color));
}

void RecordingCanvas::textOut(int x, int y, const QString& text)
{
    log(QStringLiteral("textOut ") + ints({x, y}) + QLatin1Char(' ') + quoted(text));
    // With TA_UPDATECP the text starts at the current position and moves it on.
    if (textAlign() & TextAlign::UpdateCP) {
        const Point cp = currentPosition();
        // The logged x y are the arguments, not the current position. The base's moveTo is called
        // directly, so the shift adds no moveTo line. For example, with font height 16 and width
        // 0, "Depth" is 5 × 8 = 40 wide, and a position of (10, 20) becomes (50, 20).
        StatefulCanvas::moveTo(cp.x + textExtent(text).cx, cp.y);
    }
}

void RecordingCanvas::fillRect(const Rect& r, const Brush& brush)
{
    // The brush is only logged; the selected brush does not change.
    log(QStringLiteral("fillRect ") + ints({r.left, r.top, r.right, r.bottom}) + QLatin1Char(' ') + brushText(brush));
}

void RecordingCanvas::stretchDraw(const Rect& d, const QImage& image)
{
    // The image is logged by its size alone.
    log(QStringLiteral("stretchDraw ") + ints({d.left, d.top, d.right, d.bottom, image.width(), image.height()}));
}

int RecordingCanvas::cellHeight() const
{
    // The sign of the height is dropped: -12 and 12 both give a 12-pixel cell.
    const int h = std::abs(font().height);
    return h == 0 ? 16 : h;
}

int RecordingCanvas::charWidth() const
{
    if (font().width > 0)
        return font().width;
    // The floor of 1 means a cell height of 1, whose half is 0, still gives text a width.
    return std::max(1, cellHeight() / 2);
}

Size RecordingCanvas::textExtent(const QString& text)
{
    // The length counts the QString's UTF-16 units, so a character outside the BMP counts twice.
    return Size{int(text.size()) * charWidth(), cellHeight()};
}

FontMetrics RecordingCanvas::fontMetrics()
{
    FontMetrics m;
    m.height = cellHeight();
    // Integer division rounds the ascent down and the descent takes the rest, so the two always
    // add up to the height: 13 gives 9 and 4.
    m.ascent = m.height * 3 / 4;
    m.descent = m.height - m.ascent;
    m.aveCharWidth = charWidth();
    // Every character has the same width, so the widest equals the average.
    m.maxCharWidth = charWidth();
    return m;
}

void RecordingCanvas::setClipRect(const Rect& r)
{
    StatefulCanvas::setClipRect(r);
    log(QStringLiteral("setClipRect ") + ints({r.left, r.top, r.right, r.bottom}));
}

void RecordingCanvas::intersectClipRect(const Rect& r)
{
    StatefulCanvas::intersectClipRect(r);
    log(QStringLiteral("intersectClipRect ") + ints({r.left, r.top, r.right, r.bottom}));
}

void RecordingCanvas::setClipPolygon(std::span<const Point> points, PolyFillMode mode)
{
    StatefulCanvas::setClipPolygon(points, mode);
    // The fill mode is written before the points, unlike in the polygon line.
    log(QStringLiteral("setClipPolygon ") + num(int(mode)) + QLatin1Char(' ') + pointsText(points));
}

void RecordingCanvas::excludeClipRect(const Rect& r)
{
    StatefulCanvas::excludeClipRect(r);
    log(QStringLiteral("excludeClipRect ") + ints({r.left, r.top, r.right, r.bottom}));
}

void RecordingCanvas::removeClip()
{
    StatefulCanvas::removeClip();
    log(QStringLiteral("removeClip"));
}

}  // namespace platform
