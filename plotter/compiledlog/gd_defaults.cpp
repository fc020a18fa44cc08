// The base class's own drawings: records without writers reduced to lines,
// stroke text from the symbol library, and the working defaults of the
// pattern, polygon and symbol slots that the renderers replace.

#include "plotter/compiledlog/gd_object.h"

#include "graphics/arcbearings.h"
#include "graphics/patternlib.h"
#include "graphics/patterntiling.h"
#include "graphics/stroketext.h"
#include "graphics/symbollib.h"
#include "graphics/tsyaxis.h"
#include "platform/codepage.h"

#include <QtMath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

namespace plot {

namespace {

// A loop over a range in steps stops after this many steps, so that a
// foreign file with a tiny step over a huge range cannot hang the replay.
constexpr long MaxSteps = 1000000;

struct Pt {
    double x = 0, y = 0;
};

// Bearings are measured clockwise from +y: 0 moves along +y and 90 along +x. For example, distance
// 2 at bearing 90 from (0,0) gives about (2,0). The sine and cosine are computed in long double
// before narrowing.
Pt alongBearing(double x, double y, double distance, double bearingDeg)
{
    const long double b = qDegreesToRadians(static_cast<long double>(bearingDeg));
    return Pt{double(x + distance * std::sin(b)), double(y + distance * std::cos(b))};
}

}  // namespace

// Owned through m_libraries, which exists only between Create and Destroy; every drawing that uses
// it checks for it first.
struct gd_object::Libraries {
    gfx::TPatternLib patterns;
    gfx::TSymbolLib symbols;
    // Patterns read during the current replay: a log fills thousands of
    // boxes with a handful of patterns. Numbers that fail are not kept, so
    // each failure is still reported where it happens.
    std::unordered_map<int, LibraryPattern> patternCache;
};

gd_object::gd_object() = default;

gd_object::~gd_object() = default;

void gd_object::Create(const QString& patternLibraryPath, const QString& symbolLibraryPath)
{
    // The strike-dip size is a fraction of the extents' width (1% here), and the arc step is in
    // degrees.
    m_strikeDipSize = 0.01;
    m_arcStep = 1.0;
    m_libraries = std::make_unique<Libraries>();
    // A missing library is reported by the library itself; the object works
    // on and draws nothing from it.
    m_libraries->patterns.Open(patternLibraryPath);
    m_libraries->symbols.Open(symbolLibraryPath);
}

// Closes both libraries before dropping them. Close() still runs when Create was never called.
void gd_object::Destroy()
{
    if (m_libraries) {
        m_libraries->patterns.Close();
        m_libraries->symbols.Close();
        m_libraries.reset();
    }
    Close();
}

// Get loads the record that rec() then returns, so the two must stay in this order. Symbols are
// not cached.
std::optional<std::vector<LibraryStroke>> gd_object::symbolStrokes(int number)
{
    if (!m_libraries || !m_libraries->symbols.isOpen() || !m_libraries->symbols.Get(number))
        return std::nullopt;
    return gfx::libraryStrokesOf(m_libraries->symbols.rec());
}

std::optional<LibraryPattern> gd_object::libraryPattern(int number)
{
    if (!m_libraries || !m_libraries->patterns.isOpen())
        return std::nullopt;
    // The cache is checked before Get, so a hit does not touch the library.
    if (const auto it = m_libraries->patternCache.find(number); it != m_libraries->patternCache.end())
        return it->second;
    if (!m_libraries->patterns.Get(number))
        return std::nullopt;
    LibraryPattern out = gfx::libraryPatternOf(m_libraries->patterns.rec());
    m_libraries->patternCache.emplace(number, out);
    return out;
}

// Empties the pattern cache, so the next replay reads its patterns from the library again.
void gd_object::forgetLibraryRecords()
{
    if (m_libraries)
        m_libraries->patternCache.clear();
}

void gd_object::DrawBearingLine(double x, double y, double distance, double bearing)
{
    const Pt p = alongBearing(x, y, distance, bearing);
    DrawLine(x, y, p.x, p.y);
}

// The four sides go round in one direction; the corners may be given in any order.
void gd_object::DrawBox(double x1, double y1, double x2, double y2)
{
    DrawLine(x1, y1, x1, y2);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x2, y2, x2, y1);
    DrawLine(x2, y1, x1, y1);
}

void gd_object::DrawArc(double x, double y, double radius, double startBearing, double endBearing)
{
    // A non-positive step would never advance, so 1 degree is used instead.
    const double step = m_arcStep > 0 ? m_arcStep : 1.0;
    gfx::bringArcIntoFirstTurn(startBearing, endBearing);
    // Going round more than once draws nothing new.
    if (endBearing - startBearing > 360)
        endBearing = startBearing + 360;
    // Draws chords from the start at each step while the angle stays within the end, then one
    // chord to the exact end. For 0 to 2.5 with step 1, the chords are 0→1, 1→2, and then 2→2.5
    // once a reaches 3.
    Pt p = alongBearing(x, y, radius, startBearing);
    double a = startBearing + step;
    long n = 0;
    do {
        const Pt q = alongBearing(x, y, radius, a);
        DrawLine(p.x, p.y, q.x, q.y);
        p = q;
        a += step;
    } while (a <= endBearing && ++n < MaxSteps);
    const Pt e = alongBearing(x, y, radius, endBearing);
    DrawLine(p.x, p.y, e.x, e.y);
}

void gd_object::DrawCircle(double x, double y, double radius)
{
    // At the default 1-degree step, this gives 360 chords.
    DrawArc(x, y, radius, 0, 360);
}

void gd_object::DrawPie(double x, double y, double radius, double startBearing, double endBearing)
{
    // Radius out to the start, the arc, and the radius at the end make a closed wedge.
    DrawBearingLine(x, y, radius, startBearing);
    DrawArc(x, y, radius, startBearing, endBearing);
    DrawBearingLine(x, y, radius, endBearing);
}

void gd_object::DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy)
{
    // Written as !(d > 0) so that NaN steps are refused as well as zero or negative ones.
    if (!(dx > 0) || !(dy > 0))
        return;
    // Lower the far edges to the last whole step, summed as the lines will be.
    auto lastStep = [](double from, double to, double step) {
        double v = from;
        // The test v + step > v ends the loop when the step is too small to change v.
        for (long n = 0; v + step <= to && v + step > v && n < MaxSteps; ++n)
            v += step;
        return v;
    };
    // For x1=0, x2=10, dx=3 the far edge becomes 9: vertical lines are drawn at 0, 3, 6 and 9, and
    // horizontal lines run from 0 to 9.
    x2 = lastStep(x1, x2, dx);
    y2 = lastStep(y1, y2, dy);
    long n = 0;
    for (double x = x1; x <= x2 && n < MaxSteps; x += dx, ++n) {
        DrawLine(x, y1, x, y2);
        // Stops once adding dx no longer moves x; otherwise the same line would repeat up to
        // MaxSteps times.
        if (x + dx <= x)
            break;
    }
    n = 0;
    for (double y = y1; y <= y2 && n < MaxSteps; y += dy, ++n) {
        DrawLine(x1, y, x2, y);
        if (y + dy <= y)
            break;
    }
}

// Uses up the point list through nextListPoint. N points give N-1 open segments, and a single
// point draws nothing.
void gd_object::DrawPolyline()
{
    double px = 0, py = 0, x = 0, y = 0;
    bool first = true;
    while (nextListPoint(x, y)) {
        if (!first)
            DrawLine(px, py, x, y);
        first = false;
        px = x;
        py = y;
    }
}

void gd_object::DrawStrikeDip(double x, double y, double strike, double dip)
{
    // The symbol size l is m_strikeDipSize times the extents' width.
    const double l = m_strikeDipSize * (m_extents.Xmax - m_extents.Xmin);
    // A dip under 0.1 counts as flat: a cross of length l inside a circle of radius l/2.
    if (dip < 0.1) {
        DrawLine(x - l / 2, y, x + l / 2, y);
        DrawLine(x, y - l / 2, x, y + l / 2);
        DrawCircle(x, y, l / 2);
        return;
    }
    const Pt p1 = alongBearing(x, y, l, strike);
    // The reverse of the strike, kept within 0..360, so the strike line is 2l long through the
    // point.
    const Pt p2 = alongBearing(x, y, l, strike > 180 ? strike - 180 : strike + 180);
    DrawLine(p1.x, p1.y, p2.x, p2.y);
    // The dip tick points 90 degrees clockwise from the strike and is l long.
    double tick = strike + 90;
    if (tick > 360)
        tick -= 360;
    const Pt p3 = alongBearing(x, y, l, tick);
    DrawLine(x, y, p3.x, p3.y);
    char label[64];
    // Dips under 1 keep one decimal (0.5 gives "0.5"); larger ones are rounded to whole degrees
    // (32.6 gives "33").
    if (dip < 1)
        std::snprintf(label, sizeof label, "%.1f", dip);
    else
        std::snprintf(label, sizeof label, "%.0f", std::nearbyint(dip));
    // The label sits near the centre of the triangle formed by the point, the strike end and the
    // tick end, shifted back by 0.6 of its character size l/3.
    const double cx = (x + p1.x + p3.x) / 3;
    const double cy = (y + p1.y + p3.y) / 3;
    const double s = l / 3;
    DrawStrokeText(90, QByteArray(label), cx - 0.6 * s, cy - 0.6 * s, 0, s, s, true);
}

void gd_object::DrawStrokeText(std::int32_t bearing, const QByteArray& text, double x, double y, double,
                               double charWidth, double charHeight, bool draw)
{
    // Cleared first, so a call that draws nothing leaves an invalid box that MeasureStrokeText and
    // DrawAxis read as empty.
    m_measured = MeasuredBox{};
    gfx::TSymbolLib* symbols = m_libraries && m_libraries->symbols.isOpen() ? &m_libraries->symbols : nullptr;
    if (!symbols)
        return;
    // The text ends before the first character without a symbol: the
    // library reports that one once, instead of once for every character.
    QByteArray drawable = text.left(gfx::StrokeTextMaxChars);
    for (qsizetype i = 0; i < drawable.size(); ++i) {
        const char ch = drawable[i];
        // '`' and '|' pass without a symbol lookup and are left to drawStrokeText.
        if (ch != '`' && ch != '|' && !symbols->Get(static_cast<unsigned char>(ch))) {
            drawable.truncate(i);
            break;
        }
    }
    gfx::LineFn line;
    // With draw false, line stays empty and only the box is computed.
    if (draw)
        line = [this](double x1, double y1, double x2, double y2) { DrawLine(x1, y1, x2, y2); };
    const gfx::LabelBox box = gfx::drawStrokeText(symbols, bearing, platform::fromWindows1252(drawable), x, y,
                                                  charWidth, charHeight, line);
    if (!box.isEmpty())
        m_measured = MeasuredBox{box.xmin, box.xmax, box.ymin, box.ymax};
}

// Measures with a non-drawing call at the origin. Without a symbol library or a drawable
// character, the result is a default TextSize.
gd_object::TextSize gd_object::MeasureStrokeText(std::int32_t bearing, const QByteArray& text, double charWidth,
                                                 double charHeight)
{
    DrawStrokeText(bearing, text, 0, 0, 0, charWidth, charHeight, false);
    if (!m_measured.isValid())
        return TextSize{};
    return TextSize{std::fabs(m_measured.xmax - m_measured.xmin), std::fabs(m_measured.ymax - m_measured.ymin)};
}

void gd_object::DrawSymbol(std::uint16_t symbol, double x, double y, double, double xSize, double ySize, double)
{
    const auto strokes = symbolStrokes(symbol);
    if (!strokes)
        return;
    for (const LibraryStroke& st : *strokes)
        DrawLine(x + 0.1 * st.x1 * xSize, y + 0.1 * st.y1 * ySize, x + 0.1 * st.x2 * xSize, y + 0.1 * st.y2 * ySize);
}

void gd_object::fillPattern(const LibraryPattern& pattern, double x1, double y1, double x2, double y2, double xd,
                            double yd, const std::vector<std::pair<double, double>>* polygon)
{
    // Strokes are tiled over the box and clipped to the box. When polygon is given, they are also
    // clipped to the fan of triangles around its mean point.
    if (pattern.strokes.empty())
        return;
    // Inside test: the box, or one of the triangles that the polygon's
    // points form with their mean point.
    double mx = 0, my = 0;
    if (polygon) {
        for (const auto& p : *polygon) {
            mx += p.first;
            my += p.second;
        }
        // Callers pass polygons of at least three points, so the mean is never a division by zero.
        mx /= double(polygon->size());
        my /= double(polygon->size());
    }
    // A point lies inside or on an edge when the three cross products do not have mixed signs,
    // whichever way the triangle winds.
    auto inTriangle = [](double px, double py, double ax, double ay, double bx, double by, double cx, double cy) {
        const double d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
        const double d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
        const double d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    };
    auto inside = [&](double px, double py) {
        if (px < x1 || px > x2 || py < y1 || py > y2)
            return false;
        if (!polygon)
            return true;
        const auto& pts = *polygon;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            if (inTriangle(px, py, a.first, a.second, b.first, b.second, mx, my))
                return true;
        }
        return false;
    };
    // Moves the outside end b towards the inside end a until they meet at the edge.
    auto toEdge = [&](Pt a, Pt b) {
        // Bisects for up to 100 halvings or until the ends are within 1e-6. The last midpoint is
        // returned, so the cut end lies about that close to the edge.
        Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        for (int i = 0; i < 100 && std::hypot(b.x - a.x, b.y - a.y) >= 1e-6; ++i) {
            m = Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
            if (inside(m.x, m.y))
                a = m;
            else
                b = m;
        }
        return m;
    };
    // The cell size in drawing units: the library cell scaled by the density.
    const double cw = pattern.cellWidth * xd;
    const double ch = pattern.cellHeight * yd;
    // A step that does not move on (zero cell, zero density) draws one tile.
    gfx::TilePatternStrokes(std::span<const LibraryStroke>(pattern.strokes), x1, y1, x2, y2, cw, ch, xd, yd, MaxSteps,
                            [&](double px, double py, double qx, double qy) {
                                const Pt p{px, py}, q{qx, qy};
                                const bool pin = inside(p.x, p.y), qin = inside(q.x, q.y);
                                // A stroke with both ends outside is dropped, even when it crosses
                                // the area.
                                if (pin && qin) {
                                    DrawLine(p.x, p.y, q.x, q.y);
                                } else if (pin) {
                                    const Pt e = toEdge(p, q);
                                    DrawLine(p.x, p.y, e.x, e.y);
                                } else if (qin) {
                                    const Pt e = toEdge(q, p);
                                    DrawLine(e.x, e.y, q.x, q.y);
                                }
                            });
}

void gd_object::DrawPatternBox(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2, double y2,
                               double xDensity, double yDensity)
{
    // Corners are ordered first, because the inside test in fillPattern assumes x1<=x2 and y1<=y2.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Pattern numbers above 250 fill nothing, but the frame may still be drawn.
    if (pattern <= 250) {
        if (const auto p = libraryPattern(pattern))
            fillPattern(*p, x1, y1, x2, y2, xDensity, yDensity, nullptr);
    }
    if (frame)
        DrawBox(x1, y1, x2, y2);
}

void gd_object::DrawPolygon(std::int32_t pattern, double xDensity, double yDensity, std::uint8_t outline)
{
    constexpr size_t MaxPoints = 25;
    std::vector<std::pair<double, double>> points;
    double x = 0, y = 0;
    // Every point is read, so the list is used up, but only the first 25 are kept.
    while (nextListPoint(x, y)) {
        if (points.size() < MaxPoints)
            points.emplace_back(x, y);
    }
    // A fill needs at least three points and is clipped to their bounding box.
    if (points.size() >= 3 && pattern <= 250) {
        if (const auto p = libraryPattern(pattern)) {
            double x1 = points[0].first, x2 = x1, y1 = points[0].second, y2 = y1;
            for (const auto& pt : points) {
                x1 = std::min(x1, pt.first);
                x2 = std::max(x2, pt.first);
                y1 = std::min(y1, pt.second);
                y2 = std::max(y2, pt.second);
            }
            fillPattern(*p, x1, y1, x2, y2, xDensity, yDensity, &points);
        }
    }
    // The outline closes back to the first point, so two points draw the same segment twice.
    if (outline && points.size() >= 2) {
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            DrawLine(a.first, a.second, b.first, b.second);
        }
    }
}

void gd_object::DrawAxis(const knv::Axis& axis)
{
    // The record's second flag is not used: labels never turn along the side.
    const gfx::AxisFrame frame{axis.x1,   axis.y1,   axis.x2, axis.y2,
                               axis.xMin, axis.yMin, axis.xMax, axis.yMax,
                               false,     axis.automatic != 0, axis.xInterval, axis.yInterval};
    gfx::AxisPainter painter;
    painter.line = [this](double x1, double y1, double x2, double y2) { DrawLine(x1, y1, x2, y2); };
    // The bearing is rounded to whole degrees and the text converted to Windows-1252 for the
    // symbol library. The returned box stays empty when nothing was measured.
    painter.label = [this](double bearing, const QString& text, bool draw, double x, double y, double cw, double ch) {
        DrawStrokeText(std::int32_t(std::lround(bearing)), platform::toWindows1252(text), x, y, 0, cw, ch, draw);
        gfx::LabelBox box;
        if (m_measured.isValid()) {
            box.widen(m_measured.xmin, m_measured.ymin);
            box.widen(m_measured.xmax, m_measured.ymax);
        }
        return box;
    };
    gfx::drawAxisFrame(frame, painter);
}

}  // namespace plot
