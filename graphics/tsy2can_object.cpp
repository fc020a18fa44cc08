/*
 * Replays a vector drawing onto a platform canvas. World coordinates map to device pixels through
 * MapX and MapY, and each drawing call uses the pen and brush kept in m_pen and m_brush, which the
 * setters change and push to the canvas. Render checks the canvas and scales, calls Play and then
 * resets the canvas pen and brush. Pattern fills lay a pattern record's strokes as tiles clipped
 * to a rectangle or to triangles of a polygon, and text goes through the canvas font with heights
 * bounded to the page. MapY reads the canvas clip box, so points are mapped before any fill sets
 * its own clip.
 */
#include "graphics/tsy2can_object.h"

#include "graphics/patternlib.h"
#include "graphics/replayservices.h"
#include "graphics/tsycodes.h"
#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/fonts.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace gfx {

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// Round to the nearest integer, halves to even, after the clamp that keeps
// every mapped coordinate inside the device's integer range.
int roundClamped(double v)
{
    if (v > 2147483647.0)
        v = 1073741823.5;
    else if (v < -2147483647.0)
        v = -1073741823.5;
    // std::nearbyint in the default rounding mode takes halves to even, so 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(v));
}

int roundHalfEven(double v)
{
    return roundClamped(v);
}

// Font heights are kept within what a page can show: a damaged size would
// otherwise ask the font system for a glyph a million pixels tall.
int boundedHeight(int h, const platform::Canvas& c)
{
    return platform::boundedFontHeight(h, c.dpiY());
}

// Tiles beyond this count are not drawn: a pattern whose steps are tiny
// against the part of the area that is visible.
constexpr double MaxDeviceTiles = 4.0e6;

bool boxesIntersect(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2)
{
    // Edges count as inside on both sides, so boxes that only touch, such as one ending at x 10
    // and one starting at 10, intersect.
    return l1 <= r2 && l2 <= r1 && t1 <= b2 && t2 <= b1;
}

}  // namespace

tsy2can_object::tsy2can_object()
{
    FileName = QStringLiteral("TEMP.IN");
    // The pen starts solid, one unit wide, in colour 0.
    m_pen.color = 0;
    m_pen.style = platform::PenStyle::Solid;
    m_pen.width = 1;
}

platform::Canvas& tsy2can_object::canvas() const
{
    // Render throws before Play when Canvas is null, so the drawing calls reached through it have
    // a canvas.
    return *Canvas;
}

platform::ColorRef tsy2can_object::resolveColor(std::uint32_t color)
{
    // Colours without the top bit are plain colour values and lose their top byte. With the top
    // bit, the low byte picks an interface colour: 0x80000010 gives 0x808080, and any index not
    // listed gives white.
    if ((color & 0x80000000u) == 0)
        return color & 0x00FFFFFFu;
    switch (color & 0xFF) {
    case 7:   // menu text
    case 8:   // window text
    case 9:   // caption text
    case 18:  // button text
        return 0x000000;
    case 15:  // button face
        return 0xC0C0C0;
    case 16:  // button shadow
    case 17:  // grey text
        return 0x808080;
    default:  // backgrounds, windows, menus
        return 0xFFFFFF;
    }
}

PlayResult tsy2can_object::Render()
{
    // Both checks come before the reset guard, so a refused render leaves the canvas untouched.
    if (!Canvas)
        throw base::Error(QStringLiteral("No canvas to draw %1 on.").arg(FileName));
    // A zero scale would map every coordinate to infinity.
    if (XScale == 0.0 || YScale == 0.0)
        throw base::Error(QStringLiteral("The drawing scale of %1 is zero.").arg(FileName));
    // The guard's destructor runs when Play returns or throws. It leaves a solid pen of width 1
    // and a solid brush, both in colour 0, for whatever draws on the canvas next.
    struct Reset {
        platform::Canvas& c;
        ~Reset()
        {
            c.setPen(platform::Pen{platform::PenStyle::Solid, 1, 0});
            platform::Brush b;
            b.style = platform::BrushStyle::Solid;
            b.color = 0;
            c.setBrush(b);
        }
    } reset{*Canvas};
    return Play();
}

int tsy2can_object::MapX(double x) const
{
    // Example: Xmin 0, XScale 2, XOffset 0.5 and 100 units per inch map x 3 to (1.5 + 0.5) x 100 =
    // 200, plus one, giving 201.
    return roundClamped(((x - Xmin) / XScale + XOffset) * XUnitsPerInch) + 1;
}

int tsy2can_object::MapY(double y) const
{
    // Device y grows down, so the mapped height is taken from the clip box bottom. With bottom
    // 1000 and the same figures, y 3 gives 1000 - 200 - 1 = 799. The result changes with the clip,
    // so points must be mapped before a fill sets its own clip.
    const int bottom = canvas().clipBox().bottom;
    return bottom - roundClamped(((y - Ymin) / YScale + YOffset) * YUnitsPerInch) - 1;
}

void tsy2can_object::applyPen()
{
    // The setters change m_pen or m_brush and then push them here, so the canvas and the kept
    // state agree.
    canvas().setPen(m_pen);
}

void tsy2can_object::applyBrush()
{
    canvas().setBrush(m_brush);
}

void tsy2can_object::DrawSegment(int x1, int y1, int x2, int y2)
{
    platform::Canvas& c = canvas();
    // Two different device ends draw a line; ends on the same pixel draw a dot instead, sized by
    // the canvas resolution.
    if (x1 != x2 || y1 != y2) {
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
        return;
    }
    const int dpi = c.dpiX();
    // Above 100 dpi the dot is a filled circle of radius dpi / 100, halved when above 1. So 150
    // dpi gives 1, 300 dpi gives 3 halved to 1, and 600 dpi gives 6 halved to 3.
    if (dpi > 100) {
        int r = dpi / 100;
        if (r > 1)
            r /= 2;
        // For the dot the brush is switched to solid in the pen colour; afterwards it is left
        // Null, whatever style it had before.
        m_brush.style = platform::BrushStyle::Solid;
        m_brush.color = m_pen.color;
        applyBrush();
        c.ellipse(x1 - r, y1 - r, x1 + r, y1 + r);
        m_brush.style = platform::BrushStyle::Null;
        applyBrush();
    } else {
        c.setPixel(x1, y1, m_pen.color);
    }
}

void tsy2can_object::DrawArc(double x, double y, double radius, double start, double end)
{
    // Start and end are compass bearings in degrees; the swap makes start the smaller.
    if (start > end)
        std::swap(start, end);
    const int left = MapX(x - radius), top = MapY(y + radius), right = MapX(x + radius), bottom = MapY(y - radius);
    // A bearing puts the sine on x and the cosine on y, so bearing 0 points straight up and 90 to
    // the right. The device start point is taken at the end bearing and the device end point at
    // the start bearing.
    const int sx = MapX(x + radius * std::sin(end * DegToRad)), sy = MapY(y + radius * std::cos(end * DegToRad));
    const int ex = MapX(x + radius * std::sin(start * DegToRad)), ey = MapY(y + radius * std::cos(start * DegToRad));
    // Counter-clockwise on the device from the end bearing back to the start
    // bearing is clockwise from start to end, as bearings run.
    canvas().arc(left, top, right, bottom, sx, sy, ex, ey);
}

void tsy2can_object::SetFillColor(std::uint32_t color)
{
    // In monochrome the colour is ignored and the brush keeps its colour.
    if (Monochrome)
        return;
    m_brush.color = resolveColor(color);
    applyBrush();
}

void tsy2can_object::SetFillStyle(std::uint8_t style)
{
    using platform::BrushStyle;
    using platform::HatchStyle;
    // Style 0 is solid and styles 2 to 7 are hatches; 1 and any other value give an empty brush.
    switch (style) {
    case 0: m_brush.style = BrushStyle::Solid; break;
    case 1: m_brush.style = BrushStyle::Null; break;
    case 2: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::Horizontal; break;
    case 3: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::Vertical; break;
    case 4: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::FDiagonal; break;
    case 5: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::BDiagonal; break;
    case 6: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::Cross; break;
    case 7: m_brush.style = BrushStyle::Hatched; m_brush.hatch = HatchStyle::DiagCross; break;
    default: m_brush.style = BrushStyle::Null; break;  // not a style of the format
    }
    applyBrush();
}

void tsy2can_object::SetPenColor(std::uint32_t color)
{
    if (Monochrome)
        return;
    m_pen.color = resolveColor(color);
    applyPen();
    // The text colour follows the pen colour.
    canvas().setTextColor(m_pen.color);
}

void tsy2can_object::SetPenStyle(std::uint8_t style)
{
    // Styles 0 to 6 become the platform pen style of that value; anything above becomes solid.
    m_pen.style = style <= 6 ? platform::PenStyle(style) : platform::PenStyle::Solid;
    applyPen();
}

void tsy2can_object::SetPenWidth(std::int32_t width)
{
    // Negative widths become 0.
    m_pen.width = std::max(0, width);
    applyPen();
}

void tsy2can_object::SetFont(const QString& name, int height, std::uint8_t style)
{
    platform::Font f = canvas().font();
    f.face = name;
    f.height = boundedHeight(height, canvas());
    platform::applyFontStyle(f, style);
    canvas().setFont(f);
}

void tsy2can_object::DrawLine(double x1, double y1, double x2, double y2)
{
    const int a = MapX(x1), b = MapY(y1), c = MapX(x2), d = MapY(y2);
    // Here the dot rule follows the device units per inch rather than its dpi. Up to 50 units per
    // inch, XUnitsPerInch x 0.01 rounds to 0 (0.5 goes to even 0) and one pixel is set. From 51
    // up, a one-pixel rectangle is filled, after which the brush is left Null.
    if (a != c || b != d) {
        canvas().moveTo(a, b);
        canvas().lineTo(c, d);
        return;
    }
    if (roundHalfEven(XUnitsPerInch * 0.01) < 1) {
        canvas().setPixel(a, b, m_pen.color);
    } else {
        platform::Brush dot;
        dot.style = platform::BrushStyle::Solid;
        dot.color = m_pen.color;
        canvas().fillRect(platform::Rect{a, b, a + 1, b + 1}, dot);
        m_brush.style = platform::BrushStyle::Null;
        applyBrush();
    }
}

void tsy2can_object::DrawFilledRect(double x1, double y1, double x2, double y2)
{
    // Uses whatever pen and brush the setters left on the canvas.
    canvas().rectangle(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void tsy2can_object::DrawFilledRect2(double x1, double y1, double x2, double y2)
{
    canvas().rectangle(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void tsy2can_object::DrawText(const QString& text, double x, double y)
{
    // Text beyond 41 characters is dropped, and the canvas's current text alignment applies.
    canvas().textOut(MapX(x), MapY(y), text.left(41));
}

void tsy2can_object::DrawAngledText(int angle, std::uint8_t anchor, const QString& fullText, double x, double y,
                                    double, double size)
{
    platform::Canvas& c = canvas();
    // Texts are cut to 60 characters.
    const QString text = fullText.left(60);
    int rx = MapX(x), ry = MapY(y);
    platform::Font font = c.font();
    auto setHeight = [&](int h) {
        font.height = boundedHeight(h, c);
        c.setFont(font);
    };
    // Point sizes are rounded half to even first, so 10.5 points asks for 10.
    auto setPoints = [&](double points) { setHeight(platform::fontHeightForPoints(roundHalfEven(points), c.dpiY())); };
    // The size is in drawing units: size 0.2, 100 units per inch and YScale 2 give a height of 10
    // pixels.
    const int unitsHeight = roundHalfEven(size * YUnitsPerInch / YScale);

    // At bearing 90 the text is horizontal. Anchors 1 and 2 size it from drawing units and 3 to 5
    // from points. Anchors 1 and 4 centre it on x by half the text width, while 2 and 5 lift it by
    // half its height. Anchor 0 instead fits it into a box one size high and one size per
    // character wide, and other anchors keep the current font.
    if (angle == 90) {
        switch (anchor) {
        case 0:
            DrawBoxText(1, 1, text, 0, x, y, x + size * text.size(), y + size);
            return;
        case 1:
            setHeight(unitsHeight);
            rx -= c.textExtent(text).cx / 2;
            break;
        case 2:
            setHeight(unitsHeight);
            ry -= c.textExtent(text).cy / 2;
            break;
        case 3: setPoints(size); break;
        case 4:
            setPoints(size);
            rx -= c.textExtent(text).cx / 2;
            break;
        case 5:
            setPoints(size);
            ry -= c.textExtent(text).cy / 2;
            break;
        default: break;
        }
        c.textOut(rx, ry, text);
        return;
    }

    // Other angles are turned by the font: a is the counter-clockwise angle from +x, so angle 0
    // gives 90 degrees and an escapement of 900 tenths.
    const double a = 90.0 - angle;
    const double hi = std::max(std::abs(XScale), std::abs(YScale));
    const double lo = std::min(std::abs(XScale), std::abs(YScale));
    // Anchors 2 and 5 lower the start point by half the text width times the sine of the rotation.
    // At angle 0 that is the full half width, which centres upward-running text on y.
    auto moveDown = [&] { ry += roundHalfEven(std::sin(a * 0.01745329) * (c.textExtent(text).cx / 2.0)); };
    switch (anchor) {
    case 0: {
        // Anchor 0 divides by XScale times the ratio of the larger scale to the smaller. XScale 2,
        // YScale 1, size 0.5 and 100 units per inch give 50 / 4 = 12.5, rounded to even 12.
        // Anchors 1 and 4 keep the current height here.
        const double f = XScale * (lo > 0 ? hi / lo : 1.0);
        setHeight(roundHalfEven(size * YUnitsPerInch / f));
        break;
    }
    case 2:
        setHeight(unitsHeight);
        moveDown();
        break;
    case 3: setPoints(size); break;
    case 5:
        setPoints(size);
        moveDown();
        break;
    default: break;
    }
    const platform::Font saved = c.font();
    platform::Font rotated = saved;
    rotated.width = 0;
    rotated.escapement = roundHalfEven(a * 10.0);
    rotated.orientation = 0;
    c.setFont(rotated);
    // The brush turns white for the text and stays white afterwards.
    m_brush.color = 0xFFFFFF;
    applyBrush();
    c.textOut(rx, ry, text);
    c.setFont(saved);
}

void tsy2can_object::DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y,
                                     double, double height, double widthFactor)
{
    platform::Canvas& c = canvas();
    // alignment holds three decimal digits. 123 gives h 1 (height scaled as anchor 0 does above),
    // v 2 (baseline) and u 3 (right); other digits give top and left.
    const int h = alignment / 100;
    const int v = (alignment / 10) % 10;
    const int u = alignment % 10;
    double f = 1.0;
    if (h == 1) {
        const double hi = std::max(std::abs(XScale), std::abs(YScale));
        const double lo = std::min(std::abs(XScale), std::abs(YScale));
        f = XScale * (lo > 0 ? hi / lo : 1.0);
    }
    const platform::Font saved = c.font();
    platform::Font font = saved;
    font.escapement = roundHalfEven((90.0 - angle) * 10.0);
    font.orientation = 0;
    // The height is at least 1 before bounding. The width is widthFactor times the bounded height,
    // so 0.5 on a 20-pixel font gives 10.
    font.height = boundedHeight(std::max(1, roundHalfEven(height * YUnitsPerInch / f)), c);
    font.width = boundedHeight(roundHalfEven(widthFactor * font.height), c);
    c.setFont(font);

    unsigned flags = 0;
    flags |= u == 2 ? platform::TextAlign::Center : u == 3 ? platform::TextAlign::Right : platform::TextAlign::Left;
    flags |= v == 2 ? platform::TextAlign::Baseline : v == 3 ? platform::TextAlign::Bottom : platform::TextAlign::Top;
    // The alignment and the opaque white background stay on the canvas after the call; only the
    // font is restored.
    c.setTextAlign(flags);

    // An opaque white background behind the text.
    m_brush.color = 0xFFFFFF;
    m_brush.style = platform::BrushStyle::Solid;
    applyBrush();
    c.setBkColor(0xFFFFFF);
    c.setBkMode(platform::BkMode::Opaque);
    c.textOut(MapX(x), MapY(y), text);
    c.setFont(saved);
}

void tsy2can_object::DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left,
                                 double bottom, double right, double top)
{
    platform::Canvas& c = canvas();
    // Bottom and top map to device rows in reverse order, so both axes are sorted before the size
    // is taken; an empty box draws nothing.
    int l = MapX(left), r = MapX(right), t = MapY(top), b = MapY(bottom);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const int w = r - l;
    const int h = b - t;
    if (w <= 0 || h <= 0)
        return;
    platform::Font font = c.font();
    font.height = boundedHeight(h, c);
    c.setFont(font);
    platform::Size ext = c.textExtent(text);
    // The font starts as tall as the box and shrinks until the text fits the width. For a
    // 100-pixel box, a 200-pixel font with text 400 wide jumps to 200 x 100 / 400 + 1 = 51.
    // Falling below height 1 gives up without drawing.
    while (ext.cx > w) {
        // Large boxes jump close to the fitting height first; the last steps
        // go one unit at a time as the plain search does.
        int next = font.height - 1;
        if (font.height > 64 && ext.cx > 0)
            next = std::min(next, std::max(1, int(double(font.height) * w / ext.cx) + 1));
        font.height = next;
        if (font.height < 1)
            return;
        c.setFont(font);
        ext = c.textExtent(text);
    }
    const int slack = w - ext.cx;
    const int vslack = h - ext.cy;
    // hAlign 2 puts the text at the right, 3 centres it and any other value puts it at the left.
    // vAlign 2, 3 and others place it at the bottom, middle and top in the same way.
    const int x = hAlign == 2 ? l + slack : hAlign == 3 ? l + slack / 2 : l;
    const int y = vAlign == 2 ? t + vslack : vAlign == 3 ? t + vslack / 2 : t;
    m_brush.style = platform::BrushStyle::Null;
    applyBrush();
    c.setBkMode(platform::BkMode::Transparent);
    c.textOut(x, y, text);
    // The frame reaches 3 pixels beyond the text on each side and is drawn with the empty brush
    // set above, so it is not filled.
    if (frame)
        c.rectangle(x - 3, y, x + ext.cx + 3, y + ext.cy);
}

std::vector<platform::Point> tsy2can_object::readDevicePoints(DeviceBox& box)
{
    std::vector<platform::Point> points;
    // Consecutive points that map to the same pixel are kept once. The box starts inverted, so an
    // empty list leaves left above right.
    platform::Point previous{-32000, -32000};
    box = DeviceBox{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    double x = 0, y = 0;
    // Records are read until one is not a point; that record ends the list.
    while (ReadListRecord(x, y) == ListRecord::Point) {
        const platform::Point p{MapX(x), MapY(y)};
        if (p == previous)
            continue;
        // The list grows as needed: a long outline is drawn, not refused.
        points.push_back(p);
        previous = p;
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return points;
}

void tsy2can_object::BeginPolygon()
{
    DeviceBox box;
    const std::vector<platform::Point> points = readDevicePoints(box);
    // The points are read before the monochrome check, so the list is consumed even when nothing
    // is drawn. Fewer than three distinct pixels make no polygon.
    if (Monochrome || points.size() < 3)
        return;
    canvas().polygon(points);
}

void tsy2can_object::drawTiles(const TPatternRec& rec, double sx, double sy, const DeviceBox& box)
{
    // A step of at least one pixel keeps the loops moving, even for empty or tiny cells.
    const double stepX = std::max(1.0, sx * rec.cellWidth);
    const double stepY = std::max(1.0, sy * rec.cellHeight);
    // Only tiles whose strokes can reach the visible part are drawn; a
    // stroke reaches at most 128 pattern units from its tile's origin.
    const platform::Rect clip = canvas().clipBox();
    // Example: sx 1 and a 20-unit cell give stepX 20 and reachX 148. With the box from x 0 and the
    // clip from 1000, tiling starts at fromX 852.
    const double reachX = 128.0 * sx + stepX;
    const double reachY = 128.0 * sy + stepY;
    const double fromX = std::max<double>(box.left, clip.left - reachX);
    const double toX = std::min<double>(box.right, clip.right + reachX);
    const double fromY = std::max<double>(box.top, clip.top - reachY);
    const double toY = std::min<double>(box.bottom, clip.bottom + reachY);
    if (fromX > toX || fromY > toY)
        return;
    if (sx * rec.cellWidth < 1.0 && sy * rec.cellHeight < 1.0) {
        // Tiles smaller than a pixel cover every pixel of the box: fill it in
        // the pen colour, as the pattern would look, rather than draw a
        // stroke per pixel or, past the tile limit, nothing.
        platform::Brush solid;
        solid.style = platform::BrushStyle::Solid;
        solid.color = m_pen.color;
        canvas().fillRect(platform::Rect{int(fromX), int(fromY), int(toX) + 1, int(toY) + 1}, solid);
        return;
    }
    // Column and row indices count from the box corner, so the tiles keep the grid of the whole
    // box however much is skipped. For example, fromX 852 gives firstCol floor(852 / 20) = 42 and
    // a first tile at x 840.
    const double firstCol = std::floor((fromX - box.left) / stepX);
    const double firstRow = std::floor((fromY - box.top) / stepY);
    const double cols = std::floor((toX - box.left) / stepX) - firstCol + 1;
    const double rows = std::floor((toY - box.top) / stepY) - firstRow + 1;
    // More than MaxDeviceTiles tiles draw nothing at all.
    if (cols * rows > MaxDeviceTiles)
        return;
    for (double row = firstRow; row < firstRow + rows; ++row) {
        const double oy = box.top + row * stepY;
        for (double col = firstCol; col < firstCol + cols; ++col) {
            const double ox = box.left + col * stepX;
            for (int i = 0; i < rec.strokeCount(); ++i) {
                const Stroke& s = rec.strokes[size_t(i)];
                // Each stroke end is rounded half to even and goes through DrawSegment, so a
                // stroke whose ends meet on one pixel becomes a dot.
                DrawSegment(roundHalfEven(ox + sx * s.x1), roundHalfEven(oy + sy * s.y1),
                            roundHalfEven(ox + sx * s.x2), roundHalfEven(oy + sy * s.y2));
            }
        }
    }
}

void tsy2can_object::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                                     double yScale)
{
    const double lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
    // A rectangle wholly outside Xmin..Xmax or Ymin..Ymax is reported on the status line and
    // skipped.
    if (hx < Xmin || lx > Xmax || hy < Ymin || ly > Ymax) {
        replay::statusLine(QStringLiteral("Skip rectangle pattern"));
        return;
    }
    if (xScale <= 0.05 || yScale < 0.05)
        return;
    const std::optional<TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const TPatternRec& rec = *found;
    // The box is mapped before the clip is set below, because MapY reads the clip bottom. y2 gives
    // the top row, and the sort covers either order.
    DeviceBox box{MapX(x1), MapY(y2), MapX(x2), MapY(y1)};
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    if (box.right == box.left || box.bottom == box.top)
        return;
    // Pixels per pattern unit: xScale 1 at 100 units per inch gives sx 2.
    const double sx = xScale * XUnitsPerInch * 0.02;
    const double sy = yScale * YUnitsPerInch * 0.02;
    // The clip keeps tile strokes inside the box; afterwards it is removed, not returned to any
    // earlier clip.
    canvas().setClipRect(platform::Rect{box.left, box.top, box.right, box.bottom});
    drawTiles(rec, sx, sy, box);
    canvas().removeClip();
}

void tsy2can_object::BeginPatternPolygon(int pattern, double xScale, double yScale)
{
    const double sx = xScale * XUnitsPerInch * 0.02;
    const double sy = yScale * YUnitsPerInch * 0.02;
    DeviceBox box;
    const std::vector<platform::Point> points = readDevicePoints(box);
    // The list is read first, so its records are consumed even when the polygon is skipped below.
    if (points.empty())
        return;
    const platform::Rect clip = canvas().clipBox();
    // A polygon whose box misses the visible area is reported and skipped; boxes that only touch
    // still count as meeting.
    if (!boxesIntersect(box.left, box.top, box.right, box.bottom, clip.left, clip.top, clip.right, clip.bottom)) {
        replay::statusLine(QStringLiteral("Polygon outside window"));
        return;
    }
    if (box.right - box.left <= 0 || box.bottom - box.top <= 0 || points.size() < 3)
        return;
    // The negated tests also turn away NaN scales.
    if (!(sx > 0) || !(sy > 0))
        return;
    const std::optional<TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const TPatternRec& rec = *found;

    // Each triangle becomes the clip in turn; one under 3 pixels wide or high is left out.
    auto triangle = [&](platform::Point a, platform::Point b, platform::Point c) {
        const int w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
        const int h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
        if (w < 3 || h < 3)
            return;
        const platform::Point corners[3] = {a, b, c};
        canvas().setClipPolygon(corners, platform::PolyFillMode::Winding);
        // The tiles of the whole polygon's box, so that neighbouring
        // triangles share one tile grid.
        drawTiles(rec, sx, sy, box);
        canvas().removeClip();
    };
    // Outlines of more than four points are read but not filled.
    if (points.size() == 3) {
        triangle(points[0], points[1], points[2]);
    } else if (points.size() == 4) {
        // A four-point outline is cut into four triangles that meet at the mean of its corners.
        // Corners (0,0), (10,0), (10,10) and (0,10) meet at (5,5).
        const platform::Point centre{
            roundHalfEven((points[0].x + points[1].x + points[2].x + points[3].x) / 4.0),
            roundHalfEven((points[0].y + points[1].y + points[2].y + points[3].y) / 4.0)};
        for (size_t i = 0; i < 4; ++i)
            triangle(points[i], points[(i + 1) % 4], centre);
    }
    // The clip is removed once more after the triangles, even when none was drawn.
    canvas().removeClip();
}

void tsy2can_object::DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2)
{
    // The image is decoded from memory; nothing needs a temporary file. A
    // damaged image ends the replay with its error, as any damaged record.
    const QImage picture = platform::decodeBmp(image, FileName);
    // The mapped corners go to the canvas unsorted.
    const int left = MapX(x1), top = MapY(y1), right = MapX(x2), bottom = MapY(y2);
    canvas().stretchDraw(platform::Rect{left, top, right, bottom}, picture);
}

}  // namespace gfx
