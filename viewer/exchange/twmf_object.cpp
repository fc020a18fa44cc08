/*
 * Writes a drawing into a Windows metafile (WMF), scaled so that every coordinate fits the
 * format's 16-bit range. ExportWmf drives the steps in order. CalcConversion checks that the
 * source opens and doubles or halves XScale and YScale until the picture's sides lie near 500 to
 * 30000 layout units. chooseFileUnits then picks whole units per inch and the factors m_kx and
 * m_ky, and BeginMetafile sizes the canvas from that frame. Play runs next, and Finish writes the
 * file only after a completed play. Pen, fill and font settings are only stored by the setters and
 * are selected into the canvas again at each drawing call, whose coordinates pass through MapX and
 * MapY.
 */
#include "viewer/exchange/twmf_object.h"

#include "base/error.h"
#include "graphics/patternlib.h"
#include "graphics/patterntiling.h"
#include "kit/geometry.h"
#include "kit/numbertext.h"
#include "kit/status.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/fonts.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

// Bounds that CalcConversion fits each side to, in layout units (extent / scale x 1000);
// chooseFileUnits also keeps the file's sides within MaxSide.
constexpr double MinSide = 500.0;
constexpr double MaxSide = 30000.0;
// Metafile coordinates are 16-bit.
constexpr double CoordLimit = 32767.0;

// A NaN fails v == v and maps to 0. Other values are clamped to the 16-bit range, then rounded in
// the default mode, which sends ties to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 40000
// gives 32767.
int roundHalfEven(double v)
{
    if (!(v == v))
        return 0;
    return int(std::nearbyint(std::clamp(v, -CoordLimit, CoordLimit)));
}

QString fiveDecimals(double v)
{
    return kit::FloatToStrSep(v, 5);
}

}  // namespace

// Points already mapped to file units, with their bounding box; the box stays all zero while
// points is empty.
struct twmf_object::DevicePoints {
    std::vector<platform::Point> points;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
};

twmf_object::twmf_object() = default;
twmf_object::~twmf_object() = default;

// Layout units are (x - Xmin) / XScale x 1000, which m_kx turns into file units. For example, Xmin
// 0, XScale 100, m_kx 1 and x 250 give 2500.
int twmf_object::MapX(double x) const
{
    return roundHalfEven((x - Xmin) / XScale * 1000.0 * m_kx);
}

int twmf_object::MapY(double y) const
{
    // Counted up from the frame's bottom edge, in the file's units: the
    // frame and the points are one scaling of the same layout, so the
    // lowest point lands on the bottom edge and the highest on the top.
    return roundHalfEven(m_fileHeight - (y - Ymin) / YScale * 1000.0 * m_ky);
}

// A layout-unit length, such as a pen width or font height, in file units, rounded and clamped
// like a coordinate.
int twmf_object::fileWidth(double units) const
{
    return roundHalfEven(units * m_kx);
}

int twmf_object::fileHeight(double units) const
{
    return roundHalfEven(units * m_ky);
}

void twmf_object::chooseFileUnits()
{
    // The picture is W / XScale inches wide and H / YScale high, and the
    // placeable header can only say so with a whole number of units per
    // inch. The layout's units are therefore written scaled by
    // k = units per inch / scale. The smallest whole number not below the
    // scales keeps every unit of the layout (k >= 1; a whole-number scale
    // gives k = 1 and the layout as it is); a picture that would then pass
    // the coordinates' room gets fewer units per inch, at least one.
    const double w = std::max(1.0, m_layoutWidth), h = std::max(1.0, m_layoutHeight);
    // Tests both sides in file units against MaxSide for a given number of units per inch.
    auto fits = [&](double upi) { return w * upi / XScale <= MaxSide && h * upi / YScale <= MaxSide; };
    // The 1e-9 keeps a scale a hair above a whole number on that number: 100.0000000001 gives 100.
    // For example, XScale 100 and YScale 250 give 250 units per inch, m_kx 2.5 and m_ky 1.
    double upi = std::clamp(std::ceil(std::max(XScale, YScale) - 1e-9), 1.0, CoordLimit);
    if (!fits(upi))
        upi = std::clamp(std::floor(std::min(MaxSide * XScale / w, MaxSide * YScale / h)), 1.0, CoordLimit);
    m_unitsPerInch = int(upi);
    m_kx = upi / XScale;
    m_ky = upi / YScale;
    // More inches than 16-bit coordinates hold even at one unit per inch:
    // the largest picture the format can hold.
    const double over = std::max(w * m_kx, h * m_ky) / MaxSide;
    // For example, a side of 60000 at one unit per inch gives over = 2, and both factors are
    // halved; m_unitsPerInch stays as chosen.
    if (over > 1) {
        m_kx /= over;
        m_ky /= over;
    }
    // The frame is the layout's own size scaled, not its rounded size: a
    // unit rounded away would otherwise come back many times over.
    m_fileWidth = std::max(1, roundHalfEven(m_layoutWidth * m_kx));
    m_fileHeight = std::max(1, roundHalfEven(m_layoutHeight * m_ky));
}

// Returns false only when the source will not open. It reads Xmin..Ymax as they stand after
// OpenRead and may change XScale and YScale by powers of two before setting the frame.
bool twmf_object::CalcConversion()
{
    kit::WriteStatusLine(QStringLiteral("Calculating conversion factors ..."));
    OpenRead();
    if (!IsOpen())
        return false;
    Close();
    const double extentX = std::abs(Xmax - Xmin), extentY = std::abs(Ymax - Ymin);
    // Side lengths in layout units: the extent divided by the scale, times 1000.
    auto sides = [&](double& w, double& h) {
        w = extentX / XScale * 1000.0;
        h = extentY / YScale * 1000.0;
    };
    double w = 0, h = 0;
    sides(w, h);
    kit::WriteStatusLine(QStringLiteral("X-test = ") + fiveDecimals(w));
    // A side of no extent can never grow: only the sides that have one are
    // fitted, and a drawing of no extent at all keeps its scales.
    auto tooLarge = [&] { return w > MaxSide || h > MaxSide; };
    auto tooSmall = [&] { return (extentX > 0 && w < MinSide) || (extentY > 0 && h < MinSide); };
    if (tooLarge()) {
        kit::WriteStatusLine(QStringLiteral("Scale is too small .. Adjusting scale."));
        // Each doubling halves both sides: w = 100000 needs two steps (50000, then 25000). The
        // count limit and the finiteness test stop the loop on extents that no doubling brings
        // within range.
        for (int i = 0; i < 4000 && tooLarge() && std::isfinite(w) && std::isfinite(h); ++i) {
            XScale *= 2;
            YScale *= 2;
            sides(w, h);
        }
    } else if (tooSmall()) {
        kit::WriteStatusLine(QStringLiteral("Scale is too large .. Adjusting scale."));
        // Each halving doubles both sides. tooLarge is checked before a step, not after, so the
        // last step may push the long side past MaxSide. For example, w = 300 and h = 20000 become
        // 600 and 40000, and the loop stops there.
        for (int i = 0; i < 4000 && tooSmall() && !tooLarge(); ++i) {
            XScale /= 2;
            YScale /= 2;
            sides(w, h);
        }
    }
    kit::WriteStatusLine(QStringLiteral("New X-test = ") + fiveDecimals(w));
    kit::WriteStatusLine(QStringLiteral("New X-scale = ") + fiveDecimals(XScale));
    kit::WriteStatusLine(QStringLiteral("New Y-scale = ") + fiveDecimals(YScale));
    // The sides may pass the 16-bit coordinates (a thin drawing halved for
    // its short side); the file's units bring them back within.
    auto side = [](double v) { return std::isfinite(v) ? int(std::clamp(std::nearbyint(v), 1.0, 1.0e9)) : 1; };
    // m_width and m_height are the rounded sides, at least 1. The unrounded sides in m_layoutWidth
    // and m_layoutHeight feed chooseFileUnits; a non-finite side becomes 1 in both.
    m_width = side(w);
    m_height = side(h);
    auto exact = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0e9) : 1.0; };
    m_layoutWidth = exact(w);
    m_layoutHeight = exact(h);
    chooseFileUnits();
    return true;
}

void twmf_object::BeginMetafile()
{
    // Without an output name no canvas is made, so every drawing call returns early and Finish
    // writes nothing. The frame comes from chooseFileUnits, so CalcConversion must run first.
    if (OutputFileName.isEmpty())
        return;
    kit::WriteStatusLine(QStringLiteral("Creating WMF header, file = ") + OutputFileName);
    // The picture is W / XScale inches wide (W x 2540 / XScale hundredths of
    // a millimetre) and H / YScale high, in the file's units.
    m_metafile = std::make_unique<platform::MetafileCanvas>(
        platform::Size{m_fileWidth, m_fileHeight}, m_unitsPerInch);
    // Starting state: a black pen and a null brush, until a drawing call selects its own.
    platform::Pen pen;
    pen.color = 0;
    m_metafile->setPen(pen);
    platform::Brush brush;
    brush.style = platform::BrushStyle::Null;
    m_metafile->setBrush(brush);
}

void twmf_object::Finish()
{
    // Writes only when BeginMetafile created the canvas.
    if (!m_metafile)
        return;
    m_metafile->writeFile(OutputFileName, true);
}

// --- state --------------------------------------------------------------------

void twmf_object::SetPenColor(std::uint32_t color)
{
    // The setters only record values; selectPen, selectBrush and selectFont hand them to the
    // canvas at each drawing call, so a setter affects only later drawing.
    m_penColor = color;
}

void twmf_object::SetPenStyle(std::uint8_t style)
{
    m_penStyle = style;
}

void twmf_object::SetPenWidth(std::int32_t width)
{
    m_penWidth = width;
}

void twmf_object::SetFillColor(std::uint32_t color)
{
    m_fillColor = color;
}

void twmf_object::SetFillStyle(std::uint8_t style)
{
    m_fillStyle = style;
}

void twmf_object::SetFont(const QString& name, int height, std::uint8_t style)
{
    // The face name is cut to 40 characters, and the height is converted from layout units to file
    // units. The text calls overwrite m_fontHeight, and their value stays for later calls.
    m_fontName = name.left(40);
    m_fontHeight = fileHeight(height);
    m_fontStyle = style;
}

void twmf_object::selectPen()
{
    platform::Pen pen;
    // Styles 0 to 6 map directly onto PenStyle; any other value draws solid.
    pen.style = m_penStyle <= 6 ? platform::PenStyle(m_penStyle) : platform::PenStyle::Solid;
    pen.width = std::clamp(fileWidth(m_penWidth), 0, 32767);
    pen.color = m_penColor;
    m_metafile->setPen(pen);
}

void twmf_object::selectBrush()
{
    platform::Brush brush;
    brush.color = m_fillColor;
    // Fill style 0 is solid, 1 or anything above 7 is hollow, and 2 to 7 are hatch styles 0 to 5:
    // style 4 gives HatchStyle 2.
    if (m_fillStyle == 0) {
        brush.style = platform::BrushStyle::Solid;
    } else if (m_fillStyle == 1 || m_fillStyle > 7) {
        brush.style = platform::BrushStyle::Null;
    } else {
        brush.style = platform::BrushStyle::Hatched;
        brush.hatch = platform::HatchStyle(m_fillStyle - 2);
    }
    m_metafile->setBrush(brush);
}

void twmf_object::selectFont(int escapement)
{
    platform::Font font;
    font.face = m_fontName;
    font.height = m_fontHeight;
    font.escapement = escapement;
    // Style bits: 1 is bold, 2 italic, 4 underline and 8 strike-out, so style 5 is bold and
    // underlined. The text takes the pen's colour.
    font.weight = (m_fontStyle & 1) ? 700 : 400;
    font.italic = (m_fontStyle & 2) != 0;
    font.underline = (m_fontStyle & 4) != 0;
    font.strikeOut = (m_fontStyle & 8) != 0;
    m_metafile->setFont(font);
    m_metafile->setTextColor(m_penColor);
}

// --- drawing --------------------------------------------------------------------

void twmf_object::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!m_metafile)
        return;
    selectPen();
    m_metafile->moveTo(MapX(x1), MapY(y1));
    m_metafile->lineTo(MapX(x2), MapY(y2));
}

void twmf_object::DrawArc(double x, double y, double radius, double start, double end)
{
    if (!m_metafile)
        return;
    // The bearings are ordered so that start <= end. The box runs from (x - r, y + r) to (x + r, y
    // - r) in world terms, and the end bearing's point is passed before the start's.
    if (start > end)
        std::swap(start, end);
    double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
    kit::BearingToXY(dx1, dy1, start, radius);
    kit::BearingToXY(dx2, dy2, end, radius);
    selectPen();
    m_metafile->arc(MapX(x - radius), MapY(y + radius), MapX(x + radius), MapY(y - radius), MapX(x + dx2),
                    MapY(y + dy2), MapX(x + dx1), MapY(y + dy1));
}

twmf_object::DevicePoints twmf_object::readPoints()
{
    DevicePoints d;
    platform::Point previous{-32000, -32000};
    double x = 0, y = 0;
    // Consumes point records until ReadListRecord returns anything but a point. A point that maps
    // onto the one just kept is dropped, so (10.001, 5) and (10.002, 5) at one device unit give
    // one point.
    while (ReadListRecord(x, y) == ListRecord::Point) {
        const platform::Point p{MapX(x), MapY(y)};
        if (p == previous)
            continue;
        previous = p;
        if (d.points.empty()) {
            d.minX = d.maxX = p.x;
            d.minY = d.maxY = p.y;
        } else {
            d.minX = std::min(d.minX, p.x);
            d.maxX = std::max(d.maxX, p.x);
            d.minY = std::min(d.minY, p.y);
            d.maxY = std::max(d.maxY, p.y);
        }
        d.points.push_back(p);
    }
    return d;
}

void twmf_object::BeginPolygon()
{
    // The list is read before the canvas check, so its records are consumed whether or not
    // anything is drawn. Fewer than three distinct points draw nothing.
    const DevicePoints d = readPoints();
    if (!m_metafile || d.points.size() < 3)
        return;
    selectPen();
    selectBrush();
    m_metafile->polygon(d.points);
}

void twmf_object::DrawFilledRect(double x1, double y1, double x2, double y2)
{
    if (!m_metafile)
        return;
    // Corners are put in order. A rectangle with no width or height, or with a NaN corner, fails
    // the test below and is skipped.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (!(x2 > x1 && y2 > y1))
        return;
    selectPen();
    selectBrush();
    m_metafile->rectangle(MapX(x1), MapY(y1), MapX(x2), MapY(y2));
}

void twmf_object::patternSegment(double px, double py, double qx, double qy)
{
    // Takes file-unit coordinates directly, without MapX or MapY.
    const int x2 = roundHalfEven(qx), y2 = roundHalfEven(qy);
    m_metafile->moveTo(roundHalfEven(px), roundHalfEven(py));
    m_metafile->lineTo(x2, y2);
    // A line leaves out its last point; the pattern's strokes end on it.
    m_metafile->setPixel(x2, y2, m_penColor);
}

void twmf_object::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                                  double yScale)
{
    if (!m_metafile)
        return;
    // The rectangle in file units; y2 becomes the top because MapY counts downward from the
    // frame's top.
    int left = MapX(x1), right = MapX(x2), top = MapY(y2), bottom = MapY(y1);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (!(right > left && bottom > top))
        return;
    selectPen();
    const std::optional<gfx::TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const gfx::TPatternRec& rec = *found;
    // Pattern cells scale by the stroke scale, the drawing scale, PatternDensity and the file
    // factor. For example, 1 x 100 x 0.16 x 1 x 1 = 16, so a cell 10 wide tiles every 160 units
    // (at least 1). Non-finite or too many tiles draw nothing.
    const double sx = xScale * XScale * 0.16 * PatternDensity * m_kx;
    const double sy = yScale * YScale * 0.16 * PatternDensity * m_ky;
    const double tw = std::max(1.0, sx * rec.cellWidth), th = std::max(1.0, sy * rec.cellHeight);
    if (!std::isfinite(tw) || !std::isfinite(th) || gfx::TooManyTiles(right - left, bottom - top, tw, th))
        return;
    gfx::TilePatternStrokes(gfx::strokesOf(rec), left, top, right, bottom, tw, th, sx, sy, gfx::NoTileCap,
                            [&](double px, double py, double qx, double qy) {
                                if (gfx::CutStrokeToBox(left, top, right, bottom, px, py, qx, qy))
                                    patternSegment(px, py, qx, qy);
                            });
}

void twmf_object::BeginPatternPolygon(int pattern, double xScale, double yScale)
{
    // The same scaling as DrawPatternRect but with 0.06. The points are read before any check, so
    // the list is consumed even when nothing is drawn.
    const double sx = xScale * XScale * 0.06 * PatternDensity * m_kx;
    const double sy = yScale * YScale * 0.06 * PatternDensity * m_ky;
    const DevicePoints d = readPoints();
    if (!m_metafile)
        return;
    if (!(d.maxX > d.minX && d.maxY > d.minY) || d.points.size() < 3)
        return;
    const std::optional<gfx::TPatternRec> found = DrawablePattern(pattern);
    if (!found)
        return;
    const double tw = std::max(1.0, sx * found->cellWidth), th = std::max(1.0, sy * found->cellHeight);
    if (!std::isfinite(tw) || !std::isfinite(th) || gfx::TooManyTiles(d.maxX - d.minX, d.maxY - d.minY, tw, th))
        return;
    selectPen();
    const auto& p = d.points;
    if (p.size() == 3) {
        fillTriangle(p[0], p[1], p[2], *found, sx, sy, tw, th, d.minX, d.minY, d.maxX, d.maxY);
    } else if (p.size() == 4) {
        // A four-point polygon is filled only when p0-p1 and p2-p3 are vertical, as with (0,0),
        // (0,10), (20,10), (20,0). It is split into p2-p3-p0 and p0-p1-p2; other quadrilaterals
        // draw nothing.
        if (p[0].x == p[1].x && p[2].x == p[3].x) {
            kit::WriteStatusLine(QStringLiteral("Splitting 4-sided polygon into two triangles ..."));
            fillTriangle(p[2], p[3], p[0], *found, sx, sy, tw, th, d.minX, d.minY, d.maxX, d.maxY);
            fillTriangle(p[0], p[1], p[2], *found, sx, sy, tw, th, d.minX, d.minY, d.maxX, d.maxY);
        }
    } else {
        platform::prompter().information(QStringLiteral("Error: polygons over 4 points can't be filled."));
    }
}

void twmf_object::fillTriangle(const platform::Point& p1, const platform::Point& p2, const platform::Point& p3,
                               const gfx::TPatternRec& rec, double sx, double sy, double tw, double th, int minX,
                               int minY, int maxX, int maxY)
{
    kit::WriteStatusLine(QStringLiteral("Clipping within triangle (non-GDI) ..."));
    // Strokes are tiled over the whole bounding box and then cut to the triangle.
    const double t[3][2] = {{double(p1.x), double(p1.y)}, {double(p2.x), double(p2.y)}, {double(p3.x), double(p3.y)}};
    auto inside = [&](double x, double y) {
        return kit::PointInTriangle(t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1], x, y);
    };
    // Sides p1-p2, p2-p3, p1-p3 in this order.
    static constexpr int sides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    auto crossing = [&](int side, double ax, double ay, double bx, double by, double& x, double& y) {
        const auto& s = sides[side];
        return kit::SegmentIntersect(x, y, ax, ay, bx, by, t[s[0]][0], t[s[0]][1], t[s[1]][0], t[s[1]][1]);
    };
    gfx::TilePatternStrokes(gfx::strokesOf(rec), minX, minY, maxX, maxY, tw, th, sx, sy, gfx::NoTileCap,
                            [&](double px, double py, double qx, double qy) {
                                const bool pIn = inside(px, py), qIn = inside(qx, qy);
                                // A stroke with both ends outside the triangle is dropped. With
                                // one end outside, that end moves to the first side crossing
                                // found, in the order of sides.
                                if (!pIn && !qIn)
                                    return;
                                if (!(pIn && qIn)) {
                                    // References to the outside end, so that the crossing
                                    // overwrites it in place.
                                    double& ox2 = pIn ? qx : px;
                                    double& oy2 = pIn ? qy : py;
                                    for (int side = 0; side < 3; ++side) {
                                        double x = 0, y = 0;
                                        if (crossing(side, px, py, qx, qy, x, y)) {
                                            ox2 = x;
                                            oy2 = y;
                                            break;
                                        }
                                    }
                                }
                                patternSegment(px, py, qx, qy);
                            });
    // The diagonal of the box through the triangle: the strokes may leave
    // its middle empty.
    if (inside((minX + maxX) / 2.0, (minY + maxY) / 2.0)) {
        double xs[3], ys[3];
        bool found[3];
        for (int side = 0; side < 3; ++side)
            found[side] = crossing(side, minX, minY, maxX, maxY, xs[side], ys[side]);
        // Each pair of sides that the diagonal crosses is joined, at most three segments.
        for (const auto& [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
            if (found[a] && found[b])
                patternSegment(xs[a], ys[a], xs[b], ys[b]);
    }
}

// --- texts ------------------------------------------------------------------------

void twmf_object::DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left,
                              double bottom, double right, double top)
{
    if (!m_metafile)
        return;
    // The font height is the box's shorter side. hAlign 2 anchors right and 3 centres; any other
    // value anchors left. vAlign 2 and 3 move the top down: a box 40 wide and 100 high gets height
    // 40, and vAlign 3 adds 30.
    int L = MapX(left), R = MapX(right), T = MapY(top), B = MapY(bottom);
    if (L > R)
        std::swap(L, R);
    if (T > B)
        std::swap(T, B);
    const int w = R - L, h = B - T;
    m_fontHeight = std::min(h, w);
    selectFont(0);
    unsigned align = platform::TextAlign::Top;
    int x = L;
    if (hAlign == 2) {
        align |= platform::TextAlign::Right;
        x = R;
    } else if (hAlign == 3) {
        align |= platform::TextAlign::Center;
        x = L / 2 + R / 2;
    }
    int y = T;
    if (vAlign == 2)
        y += h - m_fontHeight;
    else if (vAlign == 3)
        y += (h - m_fontHeight) / 2;
    m_metafile->setTextAlign(align);
    m_metafile->setBkMode(platform::BkMode::Transparent);
    m_metafile->textOut(x, y, text);
    // The frame is drawn after the text with the current pen, as a closed five-point outline.
    if (frame) {
        selectPen();
        const platform::Point outline[] = {{L, T}, {L, B}, {R, B}, {R, T}, {L, T}};
        m_metafile->polyline(outline);
    }
}

void twmf_object::DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double,
                                 double size)
{
    if (!m_metafile)
        return;
    // The text is cut to 60 characters, and a is the escapement in degrees. Anchors 0 to 2 scale
    // size by 960 / YScale: size 2.5 at YScale 100 gives 24 layout units before fileHeight.
    const QString cut = text.left(60);
    const int a = 90 - angle;
    const int n = int(cut.size());
    const int u = fileHeight(anchor <= 2 ? size * 960.0 / YScale : size);
    int rx = MapX(x), ry = MapY(y);
    m_metafile->setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    m_metafile->setBkMode(platform::BkMode::Transparent);
    // Unrotated, anchors 1 and 4 shift left by n x u / 2, and 2 and 5 shift up by half the height.
    // Other anchors keep the previous m_fontHeight.
    if (a == 0) {
        switch (anchor) {
        case 0:
        case 3: m_fontHeight = u; break;
        case 1:
        case 4:
            m_fontHeight = u;
            rx -= (n * u) / 2;
            break;
        case 2:
        case 5:
            m_fontHeight = u;
            ry -= u / 2;
            break;
        default: break;
        }
        selectFont(0);
    } else {
        switch (anchor) {
        case 0:
        case 3: m_fontHeight = u; break;
        case 2:
        case 5:
            m_fontHeight = u;
            // Rotated, anchors 2 and 5 move y by sin(a) times half of n x u, with 0.01745329
            // converting degrees to radians. Anchors 1 and 4 keep the previous m_fontHeight.
            ry += int(std::nearbyint(std::sin(a * 0.01745329) * ((n * u) / 2)));
            break;
        default: break;
        }
        selectFont(a * 10);
    }
    m_metafile->textOut(rx, ry, cut);
}

void twmf_object::DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double,
                                  double height, double)
{
    if (!m_metafile)
        return;
    // Decimal digits of alignment: alignment 123 gives d 1, v 2 and u 3, that is, a scaled height,
    // baseline and right. As a byte it never exceeds 255.
    const int d = (alignment / 100) % 10;
    const int code = alignment % 100;
    const int v = code / 10, u = code % 10;
    double factor = 1.0;
    if (d == 1) {
        // For d == 1, equal scales of 100 give a factor of 960 / 100 = 9.6.
        const double f = XScale * (std::max(XScale, YScale) / std::min(XScale, YScale));
        factor = 960.0 / f;
    }
    m_fontHeight = fileHeight(height * factor);
    selectFont((90 - angle) * 10);
    unsigned align = u == 2 ? platform::TextAlign::Center : u == 3 ? platform::TextAlign::Right : platform::TextAlign::Left;
    align |= v == 2 ? platform::TextAlign::Baseline : v == 3 ? platform::TextAlign::Bottom : platform::TextAlign::Top;
    m_metafile->setTextAlign(align);
    // Written on white, as on the screen.
    m_metafile->setBkMode(platform::BkMode::Opaque);
    m_metafile->setBkColor(0xFFFFFF);
    m_metafile->textOut(MapX(x), MapY(y), text.left(60));
}

// --- the export ---------------------------------------------------------------------

gfx::PlayResult ExportWmf(const QString& source, const QString& target, double patternDensity)
{
    // Both scales start at 100 for CalcConversion to adjust. A source that will not open returns
    // NotGraphicsFile, and only a completed play writes the file.
    twmf_object w;
    w.FileName = source;
    w.FitMode = 2;
    w.XScale = 100.0;
    w.YScale = 100.0;
    w.OutputFileName = target;
    w.PatternDensity = patternDensity;
    if (!w.CalcConversion())
        return gfx::PlayResult::NotGraphicsFile;
    w.BeginMetafile();
    const gfx::PlayResult r = w.Play();
    if (r == gfx::PlayResult::Completed)
        w.Finish();
    kit::HideStatus();
    return r;
}

}  // namespace viewer
