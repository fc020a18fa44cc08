// The metafile export of drawings: the fitting of its scales, polygons of
// any size, and the file as libwmf reads it and as it looks beside the
// drawing's own rendering.

#include "viewerfixture.h"

#include "platform_codecs/libwmffonts.h"

#include "graphics/tsyimage.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/codecs/wmfrecords.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/paintercanvas.h"
#include "viewer/exchange/twmf_object.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

class WmfExport : public viewertest::ProgramFolderTest {
protected:
    QByteArray readAll(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(WmfExport, ScalesAreFittedAndADrawingWithoutExtentEnds)
{
    struct Case {
        const char* name;
        double x2, y2;
        double scale;
        int w, h;
    } cases[] = {
        {"small", 20, 10, 12.5, 1600, 800},     // halved three times
        {"wide", 1000, 600, 100, 10000, 6000},  // as it is
        {"huge", 10000, 100, 400, 25000, 250},  // doubled twice; the short side stays short
        {"flat", 20, 0, 25, 800, 1},            // no height: only the width is fitted
        {"point", 0, 0, 100, 1, 1},             // no extent at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tsy = writeGraphic(QLatin1String(c.name) + QStringLiteral(".tsy"), [&](gfx::g_object& g) {
            g.WriteLine3D(0, 0, 0, c.x2, c.y2, 0);
        });
        viewer::twmf_object w;
        w.FileName = tsy;
        ASSERT_TRUE(w.CalcConversion());
        EXPECT_EQ(w.XScale, c.scale);
        EXPECT_EQ(w.YScale, c.scale);
        EXPECT_EQ(w.DeviceWidth(), c.w);
        EXPECT_EQ(w.DeviceHeight(), c.h);
    }
}

TEST_F(WmfExport, PolygonsOfAnyLengthAreDrawn)
{
    const QString tsy = writeGraphic(QStringLiteral("poly.tsy"), [](gfx::g_object& g) {
        g.WriteFillColor(0x00FF00);
        g.WriteFillStyle(0);
        g.WritePolygon();
        for (int i = 0; i < 60; ++i)
            g.WritePoint(50 + 40 * std::cos(i * 0.1), 50 + 40 * std::sin(i * 0.1));
        g.WriteEndList();
    });
    const QString wmf = path(QStringLiteral("poly.wmf"));
    ASSERT_EQ(viewer::ExportWmf(tsy, wmf, 1.0), gfx::PlayResult::Completed);
    // The metafile's polygon, played onto an image, is filled green.
    const QByteArray data = readAll(wmf);
    const platform::MetafileInfo info = platform::readMetafileInfo(data);
    EXPECT_TRUE(info.placeable);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::PainterCanvas canvas(&image);
    platform::playMetafile(data, canvas, {0, 0, 200, 200});
    EXPECT_EQ(image.pixel(100, 100) & 0xFFFFFF, 0x00FF00u);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(WmfExport, Wmf2svgReadsItAndItLooksLikeTheDrawing)
{
    const QString tsy = writeGraphic(QStringLiteral("scene.tsy"), [](gfx::g_object& g) {
        g.WritePenColor(0x0000FF);
        g.WriteRectangle(0, 0, 100, 60);
        g.WriteLine3D(0, 0, 0, 100, 60, 0);
        g.WritePenStyle(1);
        g.WriteArc(50, 30, 20, 0, 180);
        g.WritePenStyle(0);
        g.WriteCircle(80, 45, 8);
        g.WriteFillColor(0xFF0000);
        g.WriteFillStyle(5);
        g.WriteFilledRect(5, 5, 30, 20);
        g.WritePatternRect(1, 60, 5, 95, 25, 1.0, 1.0);
        g.WriteAlignedText(90, 121, 10, 50, 0, 5.0, 0.5, false, QStringLiteral("Quarry"));
        g.WriteAngledText(45, 0, 40, 10, 0, 0.2, QStringLiteral("Slope"));
    });
    const QString wmf = path(QStringLiteral("scene.wmf"));
    ASSERT_EQ(viewer::ExportWmf(tsy, wmf, 1.0), gfx::PlayResult::Completed);

    // Beside the drawing's own rendering: the same frame of ink.
    const gfx::TsyImage own = gfx::renderTsyImage(tsy, 400);
    const QRect ownInk = viewertest::inkBox(own.image);
    const QByteArray data = readAll(wmf);
    QImage image(own.image.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::PainterCanvas canvas(&image);
    // The drawing's frame on the image, as tsyrender placed it.
    const QRect frame(QPoint(ownInk.left(), ownInk.top()), QPoint(ownInk.right(), ownInk.bottom()));
    platform::playMetafile(data, canvas, {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1});
    const QRect wmfInk = viewertest::inkBox(image);
    EXPECT_NEAR(wmfInk.left(), ownInk.left(), 3);
    EXPECT_NEAR(wmfInk.right(), ownInk.right(), 3);
    EXPECT_NEAR(wmfInk.top(), ownInk.top(), 3);
    EXPECT_NEAR(wmfInk.bottom(), ownInk.bottom(), 3);
    // The diagonal runs through the middle in both.
    const QPoint mid = frame.center();
    auto inkNear = [](const QImage& im, QPoint p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if ((im.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(own.image, mid));
    EXPECT_TRUE(inkNear(image, mid));

    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty())
        GTEST_SKIP() << "wmf2svg not installed";
    if (!QFile::exists(testfix::liberationSansPath()))
        GTEST_SKIP() << "Liberation fonts for libwmf not installed";
    QTemporaryDir fontsDir;
    const QString fonts = testfix::makeLibwmfFontDir(fontsDir);
    const QString svgPath = path(QStringLiteral("scene.svg"));
    QProcess p;
    p.start(wmf2svg, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), svgPath, wmf});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.trimmed().isEmpty()) << err.toStdString();
    const QByteArray svg = readAll(svgPath);
    EXPECT_TRUE(svg.contains(">Quarry<"));
    EXPECT_TRUE(svg.contains(">Slope<"));
}

}  // namespace

namespace {

// The placeable header's frame and units per inch.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0, unitsPerInch = 0;
};

Frame placeableFrame(const QByteArray& data)
{
    auto i16 = [&](int at) { return int(std::int16_t(std::uint8_t(data[at]) | (std::uint8_t(data[at + 1]) << 8))); };
    return Frame{i16(6), i16(8), i16(10), i16(12), int(std::uint8_t(data[14]) | (std::uint8_t(data[15]) << 8))};
}

}  // namespace

// The file is as many inches wide and high as the fitted scales make the
// picture (W / XScale by H / YScale), for whole scales, fractional ones and
// scales below one, and every coordinate lies in the frame: a picture of
// more units than 16 bits hold gets fewer units per inch.
TEST_F(WmfExport, TheFileHasThePicturesSizeInInches)
{
    struct Case {
        const char* name;
        double x2, y2;
        double scale;
    } cases[] = {
        {"whole", 1000, 600, 100},          // as it is
        {"fractional", 20, 10, 12.5},       // halved three times
        {"finer", 4, 2, 3.125},             // halved five times
        {"degrees", 0.5, 0.3, 0.390625},    // a map in degrees: below one
        {"thin", 2000, 0.2, 50},            // 40000 units across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tsy = writeGraphic(QLatin1String(c.name) + QStringLiteral(".tsy"), [&](gfx::g_object& g) {
            g.WriteRectangle(0, 0, c.x2, c.y2);
            g.WriteLine3D(0, 0, 0, c.x2, c.y2, 0);
        });
        viewer::twmf_object fit;
        fit.FileName = tsy;
        ASSERT_TRUE(fit.CalcConversion());
        ASSERT_EQ(fit.XScale, c.scale);
        const double wide = fit.DeviceWidth() / fit.XScale, high = fit.DeviceHeight() / fit.YScale;

        const QString wmf = path(QLatin1String(c.name) + QStringLiteral(".wmf"));
        ASSERT_EQ(viewer::ExportWmf(tsy, wmf, 1.0), gfx::PlayResult::Completed);
        const QByteArray data = readAll(wmf);
        const Frame f = placeableFrame(data);
        ASSERT_GE(f.unitsPerInch, 1);
        const double half = 0.5 / f.unitsPerInch;  // the frame is in whole units
        EXPECT_NEAR(double(f.right - f.left) / f.unitsPerInch, wide, half + 1e-9);
        EXPECT_NEAR(double(f.bottom - f.top) / f.unitsPerInch, high, half + 1e-9);
        // As another program reads it, in hundredths of a millimetre.
        const platform::MetafileInfo info = platform::readMetafileInfo(data);
        EXPECT_NEAR(info.bounds.width() * 2540.0 / info.unitsPerInch, std::lround(fit.DeviceWidth() * 2540 / fit.XScale),
                    2540 * half + 1);

        // Every point of the lines lies in the frame.
        int points = 0;
        platform::forEachMetafileRecord(data, info, [&](const platform::MetafileRecord& rec) {
            std::vector<std::pair<int, int>> xy;
            auto word = [&](int i) { return int(std::int16_t(std::uint8_t(rec.params[2 * i]) | (std::uint8_t(rec.params[2 * i + 1]) << 8))); };
            if (rec.function == platform::wmf::MoveTo || rec.function == platform::wmf::LineTo)
                xy.push_back({word(1), word(0)});
            else if (rec.function == platform::wmf::Polyline || rec.function == platform::wmf::Polygon)
                for (int i = 0; i < word(0); ++i)
                    xy.push_back({word(1 + 2 * i), word(2 + 2 * i)});
            for (auto [x, y] : xy) {
                ++points;
                EXPECT_TRUE(x >= f.left && x <= f.right && y >= f.top && y <= f.bottom) << x << " " << y;
            }
        });
        EXPECT_GE(points, 2);
    }
}

namespace {

// The points a metafile's drawing records put down (x, y), read back with
// the project's record reader.
std::vector<std::pair<int, int>> recordPoints(const QByteArray& data)
{
    std::vector<std::pair<int, int>> xy;
    const platform::MetafileInfo info = platform::readMetafileInfo(data);
    platform::forEachMetafileRecord(data, info, [&](const platform::MetafileRecord& rec) {
        const int words = int(rec.params.size() / 2);
        auto word = [&](int i) {
            return i < words ? int(std::int16_t(std::uint8_t(rec.params[2 * i]) | (std::uint8_t(rec.params[2 * i + 1]) << 8)))
                             : 0;
        };
        // Words counted back from the end, where the coordinates of most
        // records stand (y before x, as GDI writes them).
        auto box = [&](int first) {
            xy.push_back({word(first + 3), word(first + 2)});
            xy.push_back({word(first + 1), word(first)});
        };
        using namespace platform::wmf;
        switch (rec.function) {
        case MoveTo:
        case LineTo: xy.push_back({word(1), word(0)}); break;
        case Polyline:
        case Polygon:
            for (int i = 0; i < word(0); ++i)
                xy.push_back({word(1 + 2 * i), word(2 + 2 * i)});
            break;
        case PolyPolygon: {
            const int polygons = word(0);
            int at = 1 + polygons;
            for (int p = 0; p < polygons; ++p)
                for (int i = 0; i < word(1 + p); ++i, at += 2)
                    xy.push_back({word(at), word(at + 1)});
            break;
        }
        case Rectangle:
        case Ellipse: box(0); break;
        case Arc:
        case Pie:
        case Chord:
            box(4);
            xy.push_back({word(3), word(2)});
            xy.push_back({word(1), word(0)});
            break;
        case SetPixel: xy.push_back({word(3), word(2)}); break;
        case TextOut: {
            const int at = 1 + (word(0) + 1) / 2;
            xy.push_back({word(at + 1), word(at)});
            break;
        }
        default: break;
        }
    });
    return xy;
}

// The coordinates of an SVG's shapes along one axis (0 for x, 1 for y):
// x, x1, x2 and cx attributes (y ...), and the points of polylines and
// polygons.
std::vector<double> svgCoordinates(const QString& svg, int axis)
{
    std::vector<double> out;
    const QString a = axis == 0 ? QStringLiteral("x") : QStringLiteral("y");
    const QRegularExpression attr(QStringLiteral("\\s(?:") + a + QLatin1Char('|') + a + QStringLiteral("1|") + a +
                                  QStringLiteral("2|c") + a + QStringLiteral(")=\"(-?[0-9.eE+-]+)\""));
    for (auto it = attr.globalMatch(svg); it.hasNext();)
        out.push_back(it.next().captured(1).toDouble());
    static const QRegularExpression points(QStringLiteral("\\spoints=\"([^\"]*)\""));
    static const QRegularExpression pair(QStringLiteral("(-?[0-9.eE+-]+),(-?[0-9.eE+-]+)"));
    for (auto it = points.globalMatch(svg); it.hasNext();) {
        const QString list = it.next().captured(1);
        for (auto p = pair.globalMatch(list); p.hasNext();)
            out.push_back(p.next().captured(1 + axis).toDouble());
    }
    return out;
}

}  // namespace

// Drawings of every size and at every place: each point the metafile puts
// down lies inside the frame of its placeable header, as the project's
// record reader and libwmf read the file that tsytool wmf-out writes.
TEST_F(WmfExport, EveryPointLiesInsideTheFrameAtEverySize)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
    } cases[] = {
        {"tiny", 0, 0, 0.02, 0.02},
        {"tiny-negative", -0.013, -0.007, 0.0, 0.0},
        {"odd", 0.123, 0.456, 7.891, 2.345},
        {"large", 0, 0, 123456.7, 7890.1},
        {"non-square", 0, 0, 0.02, 5.3},
        {"negative-origin", -17.3, -4.1, 2.9, 8.35},
    };
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    QTemporaryDir fontsDir;
    const QString fonts = testfix::makeLibwmfFontDir(fontsDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
        const QString tsy = writeGraphic(QLatin1String(c.name) + QStringLiteral(".tsy"), [&](gfx::g_object& g) {
            g.WriteRectangle(c.x1, c.y1, c.x2, c.y2);
            g.WriteLine3D(c.x1, c.y2, 0, c.x2, c.y1, 0);
            g.WriteFillStyle(0);
            g.WriteFilledRect(mx, my, c.x2, c.y2);
            g.WritePolygon();
            g.WritePoint(c.x1, c.y1);
            g.WritePoint(mx, c.y2);
            g.WritePoint(c.x2, my);
            g.WriteEndList();
            g.WritePatternRect(1, c.x1, c.y1, mx, my, 500, 500);
        });
        const QString wmf = path(QLatin1String(c.name) + QStringLiteral(".wmf"));
        QProcess p;
        p.start(QStringLiteral(PROGRAM_DIR "/tsytool"), {QStringLiteral("wmf-out"), tsy, wmf});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray data = readAll(wmf);
        const Frame f = placeableFrame(data);
        const auto points = recordPoints(data);
        EXPECT_GE(points.size(), 12u);
        for (auto [x, y] : points)
            EXPECT_TRUE(x >= f.left && x <= f.right && y >= f.top && y <= f.bottom)
                << x << " " << y << " outside " << f.left << " " << f.top << " " << f.right << " " << f.bottom;
        // The corners of the drawing are the frame's.
        EXPECT_TRUE(std::count(points.begin(), points.end(), std::pair{f.right, f.top}) > 0);
        EXPECT_TRUE(std::count(points.begin(), points.end(), std::pair{f.left, f.bottom}) > 0);
        if (wmf2svg.isEmpty())
            continue;
        const QString svgPath = wmf + QStringLiteral(".svg");
        QProcess svg;
        svg.start(wmf2svg, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), svgPath, wmf});
        ASSERT_TRUE(svg.waitForFinished(60000));
        ASSERT_EQ(svg.exitCode(), 0);
        const QString text = QString::fromUtf8(readAll(svgPath));
        static const QRegularExpression size(QStringLiteral("<svg[^>]*\\bwidth=\"([0-9.]+)\"[^>]*\\bheight=\"([0-9.]+)\""));
        const auto m = size.match(text);
        ASSERT_TRUE(m.hasMatch());
        const double width = m.captured(1).toDouble(), height = m.captured(2).toDouble();
        // libwmf sizes its picture by what the records draw, not by the
        // header: the drawing fills a picture of the frame's proportions
        // and every shape lies in it (written to a hundredth of a unit).
        const double aspect = double(f.right - f.left) / (f.bottom - f.top);
        EXPECT_NEAR(width / height, aspect, aspect * (2.0 / std::min(width, height) + 0.01));  // whole units
        for (double x : svgCoordinates(text, 0))
            EXPECT_TRUE(x >= -0.01 && x <= width + 0.01) << "x " << x << " of " << width;
        for (double y : svgCoordinates(text, 1))
            EXPECT_TRUE(y >= -0.01 && y <= height + 0.01) << "y " << y << " of " << height;
    }
}
