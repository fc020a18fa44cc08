// Clipping to a window: line and polygon cuts, polylines that leave and
// come back, long polygons clipped whole, texts in boxes, z values of 3-D
// lines; and, for a map-like drawing, rendering the clip equals rendering
// the source cropped to the window, with no segment outside the window and
// none that is not part of a source segment.

#include "independenttsy.h"
#include "viewerfixture.h"

#include "viewer/convert/graphicoperations.h"
#include "viewer/convert/tcliptsy.h"

#include "graphics/replayservices.h"
#include "graphics/tsy2can_object.h"
#include "platform/paintercanvas.h"

#include <cmath>
#include <random>

namespace {

using viewertest::IndependentTsy;
using viewertest::readRecords;
using viewertest::recordsOf;
using Pts = std::vector<std::pair<double, double>>;

class ClipTest : public viewertest::ProgramFolderTest {
protected:
    // Window 0..10 x 0..10.
    std::vector<viewertest::RawRecord> clip(const IndependentTsy& t, double zmin = -1.7e38, double zmax = 1.7e38)
    {
        const QString in = path(QStringLiteral("in.tsy"));
        EXPECT_TRUE(t.save(in));
        const QString out = path(QStringLiteral("clip.tsy"));
        EXPECT_EQ(viewer::ClipGraphic(in, out, 0, 0, 10, 10, zmin, zmax), viewer::ClipResult::Clipped);
        return readRecords(out);
    }
    // The polylines of a result as their point lists.
    static std::vector<Pts> polylines(const std::vector<viewertest::RawRecord>& recs)
    {
        std::vector<Pts> out;
        bool open = false;
        for (const auto& r : recs) {
            if (r.code == 19) {
                out.emplace_back();
                open = true;
            } else if (r.code == 17 && open) {
                const auto v = r.reals(2);
                out.back().emplace_back(v[0], v[1]);
            } else if (r.code == 9) {
                open = false;
            }
        }
        return out;
    }
};

TEST_F(ClipTest, LinesAreCutAtTheWindowOrDropped)
{
    viewer::TClipTsy c;
    c.WinXmin = 0;
    c.WinXmax = 10;
    c.WinYmin = 0;
    c.WinYmax = 10;
    struct Case {
        double x1, y1, x2, y2;
        bool kept;
        double ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        {-5, 2, -1, 8, false, 0, 0, 0, 0},     // both left
        {2, 12, 8, 15, false, 0, 0, 0, 0},     // both above
        {-5, 5, 15, 5, true, 0, 5, 10, 5},     // across
        {0, -3, 0, 13, true, 0, 0, 0, 10},     // on the left edge
        {-5, -5, 15, 15, true, 0, 0, 10, 10},  // through two corners
        {2, 2, 8, 8, true, 2, 2, 8, 8},        // inside
        {-2, 9, 2, 13, false, 0, 0, 0, 0},     // past the corner
        {-1, 9, 2, 12, true, 0, 10, 0, 10},    // touching the corner
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2);
        double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
        EXPECT_EQ(c.ClipLine(x1, y1, x2, y2), k.kept);
        if (k.kept) {
            EXPECT_NEAR(x1, k.ex1, 1e-12);
            EXPECT_NEAR(y1, k.ey1, 1e-12);
            EXPECT_NEAR(x2, k.ex2, 1e-12);
            EXPECT_NEAR(y2, k.ey2, 1e-12);
        }
    }
}

TEST_F(ClipTest, APolylineThatLeavesAndComesBackStartsAgainWhereItReenters)
{
    IndependentTsy t(-10, 20, -10, 20);
    // In, out, back in: not joined across the outside.
    t.polyline({{2, 5}, {8, 5}, {15, 5}, {8, 7}, {2, 7}});
    // In, out, out (the middle segment crossing the window), in.
    t.polyline({{2, 2}, {12, 2}, {12, 12}, {-2, 6}, {5, 8}});
    const auto lines = polylines(clip(t));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (Pts{{2, 5}, {8, 5}, {10, 5}}));
    auto near = [](std::pair<double, double> p, double x, double y) {
        EXPECT_NEAR(p.first, x, 1e-9);
        EXPECT_NEAR(p.second, y, 1e-9);
    };
    ASSERT_EQ(lines[1].size(), 3u);
    near(lines[1][0], 10, 5 + 2.0 * 5 / 7);
    near(lines[1][1], 8, 7);
    near(lines[1][2], 2, 7);
    EXPECT_EQ(lines[2], (Pts{{2, 2}, {10, 2}}));
    // The piece of 12,12 -> -2,6 inside the window (in through the top, out
    // through the left), then the last segment from where it enters.
    ASSERT_EQ(lines[3].size(), 2u);
    near(lines[3][0], 12 - 2.0 * 14 / 6, 10);
    near(lines[3][1], 0, 6 + 2.0 * 6 / 14);
    ASSERT_EQ(lines[4].size(), 2u);
    near(lines[4][0], 0, 6 + 2.0 * 2 / 7);
    near(lines[4][1], 5, 8);
}

TEST_F(ClipTest, PolygonsRectanglesTextsAndZValues)
{
    IndependentTsy t(-100, 100, -100, 100, 0, 9);
    // A triangle with a corner inside and the window's corner inside it.
    t.polygon({{5, 5}, {20, 0}, {0, 20}});
    // 30 points on a circle inside the window: all of them are kept.
    Pts ring;
    for (int i = 0; i < 30; ++i)
        ring.emplace_back(5 + 4 * std::cos(i * 2 * M_PI / 30), 5 + 4 * std::sin(i * 2 * M_PI / 30));
    t.polygon(ring);
    t.line3d(1, 1, 5, 2, 2, 6);
    t.line(1, 1, 3, 90);  // a plain line lies at z 0
    t.boxText(1, 1, 4, 2, "abc");
    t.symbol(5, 5, 20, 3, 1, 1);  // z outside the range
    t.symbol(5, 5, 2, 3, 1, 1);
    const auto recs = clip(t, 0, 10);

    const auto polygons = recordsOf(recs, 6);
    ASSERT_EQ(polygons.size(), 2u);
    // The ring comes whole, and no point was left over as a stray record.
    std::size_t ringPoints = 0;
    bool second = false;
    int lists = 0;
    for (const auto& r : recs) {
        if (r.code == 6)
            second = ++lists == 2;
        else if (r.code == 17 && second)
            ++ringPoints;
        else if (r.code == 9)
            second = false;
    }
    EXPECT_EQ(ringPoints, 30u);
    EXPECT_TRUE(gfx::replay::recordedLines().filter(QStringLiteral("Unassociated")).isEmpty());

    const auto lines = recordsOf(recs, 12);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].reals(6)[2], 5);
    EXPECT_DOUBLE_EQ(lines[0].reals(6)[5], 6);
    EXPECT_DOUBLE_EQ(lines[1].reals(6)[2], 0);
    EXPECT_DOUBLE_EQ(lines[1].reals(6)[5], 0);

    // The box text keeps its height: the box is measured again from it.
    const auto box = recordsOf(recs, 25);
    ASSERT_EQ(box.size(), 1u);
    const auto b = box[0].reals(4);
    EXPECT_NEAR(b[3], 2.0, 1e-9);
    EXPECT_NEAR(b[0], 1.0, 1e-9);
    EXPECT_GT(b[3] - b[1], 0.5);
    EXPECT_EQ(recordsOf(recs, 26).size(), 1u);

    // The triangle cut by the window has more than three corners.
    viewer::TClipTsy c;
    c.WinXmin = 0;
    c.WinXmax = 10;
    c.WinYmin = 0;
    c.WinYmax = 10;
    const auto cut = c.ClipPolygon({QPointF(5, 5), QPointF(20, 0), QPointF(0, 20)});
    EXPECT_GT(cut.size(), 3u);
}

// Every ink pixel of a inside the area has ink within one pixel in b.
int unmatched(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((a.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < b.width() && v < b.height()
                        && (b.pixel(u, v) & 0xFFFFFF) != 0xFFFFFF;
                }
            n += near ? 0 : 1;
        }
    return n;
}

QImage renderWindow(const QString& file, double xmin, double ymin, double xmax, double ymax, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    gfx::tsy2can_object r;
    platform::PainterCanvas canvas(&img);
    canvas.setResolution(96, 96);
    r.Canvas = &canvas;
    r.FileName = file;
    r.KeepExtents = true;
    r.Xmin = xmin;
    r.Ymin = ymin;
    r.Xmax = xmax;
    r.Ymax = ymax;
    r.XScale = (xmax - xmin) / (double(w - 3) / 96);
    r.YScale = (ymax - ymin) / (double(h - 3) / 96);
    r.XUnitsPerInch = r.YUnitsPerInch = 96;
    r.Render();
    return img;
}

bool onSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double len = std::hypot(bx - ax, by - ay);
    const double cross = std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax));
    const double dot = (px - ax) * (bx - ax) + (py - ay) * (by - ay);
    return cross <= 1e-6 * std::max(1.0, len) && dot >= -1e-6 && dot <= len * len + 1e-6;
}

TEST_F(ClipTest, AClippedMapRendersAsTheSourceCroppedToTheWindow)
{
    // Wandering polylines, straight lines and closed polygons all over a
    // 1000 x 1000 map; the window is its middle.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0, 1000), step(-60, 60);
    IndependentTsy t(0, 1000, 0, 1000);
    std::vector<std::pair<QPointF, QPointF>> sourceSegments;
    for (int k = 0; k < 40; ++k) {
        Pts pts;
        double x = u(rng), y = u(rng);
        for (int i = 0; i < 60; ++i) {
            pts.emplace_back(x, y);
            x = std::clamp(x + step(rng), 0.0, 1000.0);
            y = std::clamp(y + step(rng), 0.0, 1000.0);
        }
        for (std::size_t i = 1; i < pts.size(); ++i)
            sourceSegments.push_back({QPointF(pts[i - 1].first, pts[i - 1].second), QPointF(pts[i].first, pts[i].second)});
        t.polyline(pts);
    }
    for (int k = 0; k < 60; ++k) {
        const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
        sourceSegments.push_back({QPointF(x1, y1), QPointF(x2, y2)});
        t.line3d(x1, y1, 0, x2, y2, 0);
    }
    const QString in = path(QStringLiteral("map.tsy"));
    ASSERT_TRUE(t.save(in));
    const QString out = path(QStringLiteral("mapclip.tsy"));
    const double x1 = 300, y1 = 250, x2 = 700, y2 = 650;
    ASSERT_EQ(viewer::ClipGraphic(in, out, x1, y1, x2, y2), viewer::ClipResult::Clipped);

    const QImage cropped = renderWindow(in, x1, y1, x2, y2, 403, 403);
    const QImage clipped = renderWindow(out, x1, y1, x2, y2, 403, 403);
    const QRect ink = viewertest::inkBox(cropped);
    ASSERT_FALSE(ink.isEmpty());
    // The window covers columns 1 to 401 and rows 2 to 402. Source lines
    // just beyond it round onto its edge pixels, so the edges are left out.
    const QRect window(QPoint(3, 4), QPoint(399, 400));
    EXPECT_EQ(unmatched(cropped, clipped, window), 0);
    EXPECT_EQ(unmatched(clipped, cropped, window), 0);

    // Every written segment lies inside the window and on a source segment.
    std::vector<std::pair<QPointF, QPointF>> written;
    const auto recs = readRecords(out);
    for (const auto& r : recordsOf(recs, 12)) {
        const auto v = r.reals(6);
        written.push_back({QPointF(v[0], v[1]), QPointF(v[3], v[4])});
    }
    for (const Pts& line : polylines(recs))
        for (std::size_t i = 1; i < line.size(); ++i)
            written.push_back({QPointF(line[i - 1].first, line[i - 1].second), QPointF(line[i].first, line[i].second)});
    ASSERT_GT(written.size(), 100u);
    for (const auto& [a, b] : written) {
        for (const QPointF& p : {a, b}) {
            EXPECT_GE(p.x(), x1 - 1e-9);
            EXPECT_LE(p.x(), x2 + 1e-9);
            EXPECT_GE(p.y(), y1 - 1e-9);
            EXPECT_LE(p.y(), y2 + 1e-9);
        }
        bool part = false;
        for (const auto& [s, e] : sourceSegments)
            part = part || (onSegment(a.x(), a.y(), s.x(), s.y(), e.x(), e.y()) && onSegment(b.x(), b.y(), s.x(), s.y(), e.x(), e.y()));
        EXPECT_TRUE(part) << a.x() << "," << a.y() << " -> " << b.x() << "," << b.y();
    }
}

TEST_F(ClipTest, AWindowOutsideTheDrawingIsRefused)
{
    IndependentTsy t(0, 10, 0, 10);
    t.line3d(0, 0, 0, 10, 10, 0);
    const QString in = path(QStringLiteral("in.tsy"));
    ASSERT_TRUE(t.save(in));
    EXPECT_EQ(viewer::ClipGraphic(in, path(QStringLiteral("o.tsy")), 20, 0, 30, 10), viewer::ClipResult::InvalidWindow);
    EXPECT_EQ(viewer::ClipGraphic(in, path(QStringLiteral("o.tsy")), 5, 0, 5, 10), viewer::ClipResult::InvalidWindow);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("o.tsy"))));
}

}  // namespace
