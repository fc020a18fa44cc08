// The converters judged on drawings written byte by byte from the format's
// table: rescale and fit map known points exactly, sizes scale on their own
// axis, bitmaps keep their image with their corners mapped, and UTM to
// degrees and back agree with PROJ's cs2cs on the Clarke 1866 ellipsoid.

#include "independenttsy.h"
#include "viewerfixture.h"

#include "../plotter/outsidetool.h"

#include "viewer/convert/graphicoperations.h"
#include "viewer/exchange/graphicexchange.h"
#include "viewer/import/tdlg_to_quarvex_object.h"

#include "base/error.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using viewertest::IndependentTsy;
using viewertest::readRecords;
using viewertest::recordsOf;

// Runs the drawing converters (rescale, fit, UTM to degrees and back, middle meridian) on drawings
// saved by IndependentTsy and checks the output records' reals against values worked out by hand.
// Each test saves its source through source(), converts into the one shared out() path, then reads
// the result back with readRecords and picks records by code with recordsOf. The tests that call
// python3 with ezdxf or PROJ's cs2cs skip that judgement when the tool is missing. A base::Error
// thrown by a converter counts as a refused input.
class ConverterTest : public viewertest::ProgramFolderTest {
protected:
    // Every call saves to the same "source.tsy" and overwrites it. EXPECT rather than ASSERT means
    // a failed save still returns the path, so the later read fails instead.
    QString source(const IndependentTsy& t)
    {
        const QString p = path(QStringLiteral("source.tsy"));
        EXPECT_TRUE(t.save(p));
        return p;
    }
    QString out() const { return path(QStringLiteral("out.tsy")); }
};

// The tolerance is relative to the wanted value: 1050 allows 1.05e-6, and 0.02 allows 1e-9. The
// ASSERT on size returns from this helper only, and the calling test carries on.
void expectReals(const std::vector<double>& got, std::initializer_list<double> want)
{
    ASSERT_EQ(got.size(), want.size());
    std::size_t i = 0;
    for (double w : want) {
        EXPECT_NEAR(got[i], w, 1e-9 * std::max(1.0, std::fabs(w))) << "value " << i;
        ++i;
    }
}

TEST_F(ConverterTest, RescaleMapsKnownPointsAndSizesPerAxis)
{
    // The ranges are x 100..300, y 50..150 and z 7..9, so x' = (x-100)/10, y' = (y-50)/2 + 1000
    // and z' = (z-7)/100. For example, 300,150,9 becomes 20,1050,0.02.
    IndependentTsy t(100, 300, 50, 150, 7, 9);
    t.line3d(100, 50, 7, 300, 150, 9);
    t.circle(200, 100, 20);
    t.polyline({{100, 50}, {150, 60}, {200, 70}, {250, 80}, {300, 90}});
    t.symbol(200, 100, 8, 12, 40, 10);
    t.angledText(100, 150, 7, 6, 1, "scaled");
    t.angledText(100, 150, 7, 6, 4, "points");
    const QByteArray image("BMimage bytes");
    t.bitmap(100, 50, 150, 100, image);
    viewer::RescaleChoice c;
    c.xOrigin = 0;
    c.xScale = 10;
    c.yOrigin = 1000;
    c.yScale = 2;
    ASSERT_EQ(viewer::RescaleGraphic(source(t), out(), c), gfx::PlayResult::Completed);
    const auto recs = readRecords(out());

    const auto lines = recordsOf(recs, 12);
    ASSERT_EQ(lines.size(), 5u);  // one 3-D line, four from the five-point polyline
    // z becomes (z - z min) / 100.
    expectReals(lines[0].reals(6), {0, 1000, 0, 20, 1050, 0.02});
    // Polyline segments lie at z 0, which maps like any z.
    expectReals(lines[4].reals(6), {15, 1015, -0.07, 20, 1020, -0.07});
    expectReals(recordsOf(recs, 5)[0].reals(3), {10, 1025, 10});  // radius by the y scale
    const auto sym = recordsOf(recs, 26)[0];
    // z 8 gives (8-7)/100 = 0.01. Width 40 divided by x scale 10 is 4, and height 10 divided by y
    // scale 2 is 5.
    expectReals(sym.reals(3), {10, 1025, 0.01});
    expectReals(sym.reals(2, 20), {4, 5});  // width by x, height by y
    const auto texts = recordsOf(recs, 29);
    ASSERT_EQ(texts.size(), 2u);
    // Both texts start at 100,150, which maps to 0,1050. The first size, 6, is divided by the y
    // scale and becomes 3.
    expectReals(texts[0].reals(4), {0, 1050, 0, 3});
    expectReals(texts[1].reals(4), {0, 1050, 0, 6});  // a size in points stays
    const auto bitmaps = recordsOf(recs, 33);
    ASSERT_EQ(bitmaps.size(), 1u);
    // Corner 100,50 becomes 0,1000, and corner 150,100 becomes 5,1025.
    expectReals(bitmaps[0].reals(4), {0, 1000, 5, 1025});
    EXPECT_EQ(bitmaps[0].body.mid(32), image);
    // The header covers what was written (the texts reach above the lines).
    expectReals(recs[0].reals(3), {0, 20, 1000});
    EXPECT_GE(recs[0].reals(4)[3], 1050.0);

    // An inactive axis keeps its spacing and moves its minimum to 0.
    c.xActive = false;
    ASSERT_EQ(viewer::RescaleGraphic(source(t), out(), c), gfx::PlayResult::Completed);
    // With x inactive, 100..300 is only shifted to 0..200, while y and z are still rescaled.
    expectReals(recordsOf(readRecords(out()), 12)[0].reals(6), {0, 1000, 0, 200, 1050, 0.02});

    // A scale of 0 is refused before anything is written.
    c.yScale = 0;
    // rescaleProblem reports the zero scale. RescaleGraphic throws base::Error for it and creates
    // no output file.
    EXPECT_TRUE(viewer::rescaleProblem(c).has_value());
    EXPECT_THROW(viewer::RescaleGraphic(source(t), path(QStringLiteral("none.tsy")), c), base::Error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.tsy"))));
}

TEST_F(ConverterTest, FitStretchesToTheNewEdgesInEitherOrder)
{
    // The new edges are x 10..50 and y 1000..1200. x keeps its span, and y doubles from 0..100, so
    // circle centre y 50 becomes 1100 and radius 10 becomes 20.
    IndependentTsy t(10, 50, 0, 100);
    t.line3d(10, 0, 0, 50, 100, 0);
    t.circle(30, 50, 10);
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        // The edges are passed as x, y, x, y. Swapping them must not mirror the result: 10,0 still
        // lands on 10,1000.
        ASSERT_EQ(viewer::FitGraphic(source(t), out(), swapped ? 50 : 10, 1200, swapped ? 10 : 50, 1000),
                  gfx::PlayResult::Completed);
        const auto recs = readRecords(out());
        expectReals(recordsOf(recs, 12)[0].reals(6), {10, 1000, 0, 50, 1200, 0});
        expectReals(recordsOf(recs, 5)[0].reals(3), {30, 1100, 20});  // vertical sizes doubled
    }
    // Equal x edges (10, 10) or equal y edges (5, 5) are a problem. Distinct edges in either order
    // are not.
    EXPECT_TRUE(viewer::fitProblem(10, 5, 10, 0).has_value());
    EXPECT_TRUE(viewer::fitProblem(0, 5, 10, 5).has_value());
    EXPECT_FALSE(viewer::fitProblem(0, 5, 10, 0).has_value());
}

// A drawing that never wrote a z value, as every DLG import, holds the
// placeholders in its header's z range: rescale and fit leave its z values
// as they are, and the DXF export of the result lies at elevation 0, as
// ezdxf reads it.
TEST_F(ConverterTest, ADrawingWithoutAZRangeKeepsItsZValues)
{
    viewer::DlgImportSettings settings;
    settings.table = path(QStringLiteral("small.atd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.atd"), settings.table));
    const QString drawing = path(QStringLiteral("map.tsy"));
    ASSERT_TRUE(viewer::RunDlgConversion(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg"), drawing,
                                         viewer::DlgOutput::Drawing, settings));
    const std::vector<double> header = readRecords(drawing)[0].reals(6);
    // A z minimum above the z maximum is the placeholder range this test needs. If the import
    // wrote a real range, the premise fails here.
    ASSERT_GT(header[4], header[5]) << "the import wrote a z range";

    // Each way is named for SCOPED_TRACE and for its output file. Rescale uses a default
    // RescaleChoice.
    const std::pair<const char*, std::function<gfx::PlayResult(const QString&)>> ways[] = {
        {"rescale", [&](const QString& out) { return viewer::RescaleGraphic(drawing, out, viewer::RescaleChoice{}); }},
        {"fit", [&](const QString& out) { return viewer::FitGraphic(drawing, out, 0, 100, 100, 0); }},
    };
    bool ezdxfJudged = false;
    for (const auto& [name, convert] : ways) {
        SCOPED_TRACE(name);
        const QString out = path(QString::fromLatin1(name) + QStringLiteral(".tsy"));
        ASSERT_EQ(convert(out), gfx::PlayResult::Completed);
        const auto lines = recordsOf(readRecords(out), 12);
        ASSERT_GT(lines.size(), 10u);
        for (const auto& line : lines) {
            const std::vector<double> v = line.reals(6);
            // The comparison is exact, and the first line off zero stops this way's checks.
            ASSERT_EQ(v[2], 0.0);
            ASSERT_EQ(v[5], 0.0);
        }

        const QString dxf = out + QStringLiteral(".dxf");
        viewer::DxfOptions options;
        ASSERT_EQ(viewer::ExportDxf(out, dxf, options), viewer::DxfExportResult::Written);
        // The script gathers the z of each LINE end, POLYLINE vertex and elevation, LWPOLYLINE
        // elevation and insert point. It prints how many it found and the largest absolute value.
        const QString script = QStringLiteral(
            "import sys, ezdxf\n"
            "zs = []\n"
            "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
            "    t = e.dxftype()\n"
            "    if t == 'LINE': zs += [e.dxf.start.z, e.dxf.end.z]\n"
            "    elif t == 'POLYLINE': zs += [v.dxf.location.z for v in e.vertices] + [e.dxf.elevation.z]\n"
            "    elif t == 'LWPOLYLINE': zs.append(e.dxf.elevation)\n"
            "    elif e.dxf.hasattr('insert'): zs.append(e.dxf.insert.z)\n"
            "print(len(zs), max(abs(z) for z in zs))\n");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, dxf});
        // A timeout or a missing ezdxf skips only the DXF check of this way; the z checks above
        // have already run. The whole test is skipped only if neither way could be judged.
        if (!p.waitForFinished(60000) || p.readAllStandardError().contains("No module named"))
            continue;
        ezdxfJudged = true;
        const QList<QByteArray> counted = p.readAllStandardOutput().trimmed().split(' ');
        ASSERT_EQ(counted.size(), 2);
        EXPECT_GT(counted[0].toInt(), 10);
        EXPECT_EQ(counted[1].toDouble(), 0.0);
    }
    if (!ezdxfJudged)
        GTEST_SKIP() << "python3 ezdxf not installed: the DXF export was not judged";
}

// PROJ's answer for points: "lon lat" per line.
std::vector<std::pair<double, double>> cs2cs(const QStringList& args, const std::vector<std::pair<double, double>>& pts)
{
    // cs2cs is found through PATH. Points go in with six decimals, and closing the write channel
    // lets it see the end of input. Output lines with fewer than two fields, such as the trailing
    // empty one, are dropped.
    QProcess p;
    p.start(QStringLiteral("cs2cs"), args);
    QByteArray in;
    for (const auto& pt : pts)
        in += QByteArray::number(pt.first, 'f', 6) + ' ' + QByteArray::number(pt.second, 'f', 6) + '\n';
    p.write(in);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    std::vector<std::pair<double, double>> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 2)
            out.emplace_back(f[0].toDouble(), f[1].toDouble());
    }
    return out;
}

TEST_F(ConverterTest, UtmToDegreesAndBackAgreeWithProjWithinAMetre)
{
    // Without cs2cs there is nothing to compare against, so the whole test is skipped.
    if (!testfix::haveTool(QStringLiteral("cs2cs")))
        GTEST_SKIP() << "PROJ's cs2cs is not installed";
    struct Case {
        int zone;
        bool north;
        std::vector<std::pair<double, double>> utm;
    };
    const Case cases[] = {
        {32, true, {{500000, 5300000}, {420000, 5410000}, {610000, 5190000}}},
        {18, true, {{585000, 4511000}, {300000, 4000000}}},
        {56, false, {{334000, 6252000}, {700000, 6000000}}},
        {23, false, {{683000, 7460000}, {250000, 9100000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // The extents cover the UTM eastings and northings of every case. Each point becomes a
        // zero-length line at z 3, so z can be checked to pass through.
        IndependentTsy t(0, 1e6, 0, 1e7);
        for (const auto& p : c.utm)
            t.line3d(p.first, p.second, 3, p.first, p.second, 3);
        // Zone 32 gives meridian 9, zone 18 gives -75, zone 56 gives 153 and zone 23 gives -45.
        const int meridian = 6 * c.zone - 183;
        ASSERT_EQ(viewer::UtmToDegreesGraphic(source(t), out(), meridian, c.north), gfx::PlayResult::Completed);
        QStringList args{QStringLiteral("-f"), QStringLiteral("%.9f"), QStringLiteral("+proj=utm"),
                         QStringLiteral("+zone=%1").arg(c.zone), QStringLiteral("+ellps=clrk66")};
        if (!c.north)
            args << QStringLiteral("+south");
        args << QStringLiteral("+to") << QStringLiteral("+proj=longlat") << QStringLiteral("+ellps=clrk66");
        const auto proj = cs2cs(args, c.utm);
        ASSERT_EQ(proj.size(), c.utm.size());
        const auto lines = recordsOf(readRecords(out()), 12);
        ASSERT_EQ(lines.size(), c.utm.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto v = lines[i].reals(3);
            const double lat = proj[i].second;
            // The degree differences are turned into metres: 111320 per degree of longitude times
            // the cosine of the latitude, and 110574 per degree of latitude. Each must be under
            // one metre.
            EXPECT_NEAR((v[0] - proj[i].first) * 111320.0 * std::cos(lat * M_PI / 180), 0.0, 1.0) << i;
            EXPECT_NEAR((v[1] - lat) * 110574.0, 0.0, 1.0) << i;
            EXPECT_DOUBLE_EQ(v[2], 3.0);  // z stays
        }
        // And back to UTM metres.
        const QString back = path(QStringLiteral("back.tsy"));
        // No hemisphere flag is passed for the way back. The southern cases are still expected to
        // return to their original northings within a metre.
        ASSERT_EQ(viewer::DegreesToUtmGraphic(out(), back, meridian), gfx::PlayResult::Completed);
        const auto again = recordsOf(readRecords(back), 12);
        ASSERT_EQ(again.size(), c.utm.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            const auto v = again[i].reals(2);
            EXPECT_NEAR(v[0], c.utm[i].first, 1.0) << i;
            EXPECT_NEAR(v[1], c.utm[i].second, 1.0) << i;
        }
    }
}

TEST_F(ConverterTest, SizesTurnIntoDegreesAndBackAndZonesMatchTheirMeridians)
{
    IndependentTsy t(400000, 600000, 5000000, 5200000);
    t.circle(500000, 5100000, 1000);
    ASSERT_EQ(viewer::UtmToDegreesGraphic(source(t), out(), 9, true), gfx::PlayResult::Completed);
    // The radius of 1000 is expected to become exactly 1000/111086, to 1e-12.
    EXPECT_NEAR(recordsOf(readRecords(out()), 5)[0].reals(3)[2], 1000.0 / 111086.0, 1e-12);
    EXPECT_EQ(viewer::utmZoneIndex(14), 31);  // zone 32, meridian 9
    EXPECT_EQ(viewer::zoneIndexMeridian(31), 9);
    // The three indices checked all fit 6 * index - 177.
    EXPECT_EQ(viewer::zoneIndexMeridian(0), -177);
    EXPECT_EQ(viewer::zoneIndexMeridian(59), 177);
    EXPECT_EQ(viewer::utmZoneIndex(-177), 0);
}

// The zone degrees-to-UTM proposes comes from the drawing's middle
// longitude; a drawing in anything but degrees has none (and a huge one
// would overflow the meridian).
TEST_F(ConverterTest, MiddleMeridianOnlyOfDrawingsInDegrees)
{
    struct Case {
        const char* what;
        double xmin, xmax, ymin, ymax;
        std::optional<int> meridian;  // nothing: refused
    };
    // The middle of 8 and 13.4 is 10.7, and 11 is expected. The refused cases have longitudes
    // beyond ±180, extents too large, or latitudes above 90.
    const Case cases[] = {
        {"Bavaria", 8, 13.4, 47, 50, 11},
        {"across the date line's west", -180, -170, -10, 10, -175},
        {"UTM metres", 400000, 600000, 5000000, 5200000, std::nullopt},
        {"huge extents", -1e30, 3e30, 0, 10, std::nullopt},
        {"latitudes beyond the pole", 0, 10, 0, 95, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IndependentTsy t(c.xmin, c.xmax, c.ymin, c.ymax);
        t.line3d(c.xmin, c.ymin, 0, c.xmax, c.ymax, 0);
        const QString in = source(t);
        if (c.meridian) {
            EXPECT_EQ(viewer::middleMeridian(in), *c.meridian);
            continue;
        }
        // Only base::Error is caught, so any other exception fails the test. A return without a
        // throw is recorded with ADD_FAILURE.
        try {
            viewer::middleMeridian(in);
            ADD_FAILURE() << "a meridian was proposed";
        } catch (const base::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("are not degrees of longitude and latitude")))
                << e.message().toStdString();
        }
    }
    // A drawing with nothing in it keeps the old proposal.
    IndependentTsy empty(1e27, -1e27, 1e27, -1e27);
    // Inverted extents with no elements still give 0 rather than an error.
    EXPECT_EQ(viewer::middleMeridian(source(empty)), 0);
}

}  // namespace
