#include "graphics/replayservices.h"
#include "graphics/tsy2can_object.h"
#include "graphics/tsyimage.h"
#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/paintercanvas.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"
#include "qtprinters.h"
#include "tsyfixture.h"
#include "../platform/unknownfaces.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using tsytest::LibraryFolder;

namespace {

class CanvasRender : public tsytest::GraphicFileTest {
protected:
    void write(const std::function<void(gfx::g_object&)>& body) { writeGraphic(body); }

    // Renders with one drawing unit per inch and 100 device units per inch,
    // origin (0, 0): drawing x maps to 100 x + 1, drawing y to 999 - 100 y on
    // the 1000-pixel recording surface. Returns the canvas calls.
    QStringList render(const std::function<void(gfx::tsy2can_object&)>& setup = {})
    {
        platform::RecordingCanvas canvas(platform::Rect{0, 0, 1000, 1000}, 96);
        gfx::tsy2can_object r;
        r.FileName = path();
        r.KeepExtents = true;
        r.Xmin = 0;
        r.Ymin = 0;
        r.Xmax = 9;
        r.Ymax = 9;
        r.XScale = 1;
        r.YScale = 1;
        r.XUnitsPerInch = 100;
        r.YUnitsPerInch = 100;
        r.Canvas = &canvas;
        if (setup)
            setup(r);
        EXPECT_EQ(r.Render(), gfx::PlayResult::Completed);
        QStringList lines = canvas.lines();
        // The default font record and the reset at the end are in every run.
        lines.removeFirst();
        lines.removeLast();
        lines.removeLast();
        return lines;
    }
};

TEST_F(CanvasRender, DefaultMapping)
{
    platform::RecordingCanvas canvas(platform::Rect{0, 0, 640, 480});
    gfx::tsy2can_object r;
    r.Canvas = &canvas;
    r.Xmin = 10;
    r.Ymin = 20;
    EXPECT_EQ(r.FileName, QStringLiteral("TEMP.IN"));
    EXPECT_EQ(r.MapX(10), 1);
    EXPECT_EQ(r.MapY(20), 479);
    // 100 drawing units per inch, 76 device units per inch.
    EXPECT_EQ(r.MapX(110), 77);
    EXPECT_EQ(r.MapY(120), 479 - 76);
    // Halves go to the even neighbour: 0.5 inch x 76 = 38 exactly; 1/152
    // inch is half a unit.
    r.XUnitsPerInch = 1;
    EXPECT_EQ(r.MapX(10 + 50), 1);   // round(0.5) = 0
    EXPECT_EQ(r.MapX(10 + 150), 3);  // round(1.5) = 2
    // Far-off coordinates are clamped, not wrapped.
    EXPECT_EQ(r.MapX(1e30), 1073741824 + 1);
    EXPECT_EQ(r.MapX(-1e30), -1073741824 + 1);
    // The bottom of the current clip is read at every call.
    canvas.setClipRect(platform::Rect{0, 0, 100, 100});
    EXPECT_EQ(r.MapY(20), 99);
}

TEST_F(CanvasRender, CanvasCallsOfEveryRecordKind)
{
    struct Case {
        const char* name;
        std::function<void(gfx::g_object&)> write;
        QStringList calls;
        std::function<void(gfx::tsy2can_object&)> setup = {};
    };
    const auto L = tsytest::lines;
    const Case cases[] = {
        {"line", [](gfx::g_object& g) { g.WriteLine3D(0, 0, 5, 1, 1, 5); }, L({"moveTo 1 999", "lineTo 101 899"})},
        {"bearing line", [](gfx::g_object& g) { g.WriteLine(1, 1, 2, 90); }, L({"moveTo 101 899", "lineTo 301 899"})},
        // A zero-length line at 100 units per inch: a one-pixel rectangle,
        // after which the brush is left clear.
        {"dot", [](gfx::g_object& g) { g.WriteLine3D(1, 1, 0, 1, 1, 0); },
         L({"fillRect 101 899 102 900 0 0x000000 0", "setBrush 1 0xffffff 0"})},
        {"pixel dot", [](gfx::g_object& g) { g.WriteLine3D(1, 1, 0, 1, 1, 0); }, L({"setPixel 41 959 0x000000"}),
         [](gfx::tsy2can_object& r) {
             r.XUnitsPerInch = 40;
             r.YUnitsPerInch = 40;
         }},
        // From the point at the end bearing counter-clockwise to the start
        // bearing: the north-east quarter, whichever order the angles have.
        {"arc", [](gfx::g_object& g) { g.WriteArc(1, 1, 1, 0, 90); }, L({"arc 1 799 201 999 201 899 101 799"})},
        {"reversed arc", [](gfx::g_object& g) { g.WriteArc(1, 1, 1, 90, 0); }, L({"arc 1 799 201 999 201 899 101 799"})},
        {"circle", [](gfx::g_object& g) { g.WriteCircle(1, 1, 1); }, L({"arc 1 799 201 999 101 799 101 799"})},
        {"pie", [](gfx::g_object& g) { g.WritePie(1, 1, 1, 0, 90); },
         L({"moveTo 101 899", "lineTo 101 799", "arc 1 799 201 999 201 899 101 799", "moveTo 101 899",
            "lineTo 201 899"})},
        {"rectangle", [](gfx::g_object& g) { g.WriteRectangle(0, 0, 1, 1); },
         L({"moveTo 1 999", "lineTo 1 899", "moveTo 1 899", "lineTo 101 899", "moveTo 101 899", "lineTo 101 999",
            "moveTo 101 999", "lineTo 1 999"})},
        {"filled rects", [](gfx::g_object& g) {
             g.WriteFilledRect(0, 0, 1, 1);
             g.WriteFilledRect2(1, 1, 2, 2);
         },
         L({"rectangle 1 999 101 899", "rectangle 101 899 201 799"})},
        {"pen", [](gfx::g_object& g) {
             g.WritePenColor(0x0000FF);
             g.WritePenStyle(2);
             g.WritePenWidth(3);
         },
         L({"setPen 0 1 0x0000ff", "setTextColor 0x0000ff", "setPen 2 1 0x0000ff", "setPen 2 3 0x0000ff"})},
        {"monochrome", [](gfx::g_object& g) {
             g.WritePenColor(0x0000FF);
             g.WriteFillColor(0x00FF00);
             g.WritePolygon();
             g.WritePoint(0, 0);
             g.WritePoint(1, 0);
             g.WritePoint(1, 1);
             g.WriteEndList();
         },
         L({}), [](gfx::tsy2can_object& r) { r.Monochrome = true; }},
        {"fill", [](gfx::g_object& g) {
             g.WriteFillColor(0x00FF00);
             g.WriteFillStyle(7);
             g.WriteFillColor(0x80000001);
             g.WriteFillStyle(1);
         },
         L({"setBrush 0 0x00ff00 0", "setBrush 2 0x00ff00 5", "setBrush 2 0xffffff 5", "setBrush 1 0xffffff 5"})},
        {"font", [](gfx::g_object& g) { g.WriteFont(QStringLiteral("Courier New"), 20, 3); },
         L({"setFont \"Courier New\" 20 0 0 0 700 1 0 0 0 0"})},
        {"polygon", [](gfx::g_object& g) {
             g.WritePolygon();
             g.WritePoint(0, 0);
             g.WritePoint(0, 0.001);  // the same device point: dropped
             g.WritePoint(1, 0);
             g.WritePoint(1, 1);
             g.WriteEndList();
         },
         L({"polygon 3 1 999 101 999 101 899"})},
        // Two points draw nothing; the replay goes on after the end flag.
        {"short polygon", [](gfx::g_object& g) {
             g.WritePolygon();
             g.WritePoint(0, 0);
             g.WritePoint(1, 0);
             g.WriteEndList();
             g.WritePenWidth(2);
         },
         L({"setPen 0 2 0x000000"})},
        {"text", [](gfx::g_object& g) { g.WriteText(QString(50, QLatin1Char('x')), 1, 1); },
         L({"textOut 101 899 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""})},
        {"strike-dip", [](gfx::g_object& g) { g.WriteStrikeDip(2, 2, 0, 0.05, 2); },
         L({"moveTo 101 799", "lineTo 301 799", "moveTo 201 899", "lineTo 201 699",
            "arc 101 699 301 899 201 699 201 699"})},
        {"symbol", [](gfx::g_object& g) { g.WriteSymbol(200, 2, 2, 0, 1, 1, 0); },
         L({"moveTo 101 799", "lineTo 301 799", "moveTo 201 899", "lineTo 201 699"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.write);
        EXPECT_EQ(render(c.setup), c.calls);
    }
}

TEST_F(CanvasRender, TextsAreSizedAndPlaced)
{
    // Aligned text 121: drawing-unit height, left on the baseline, on white.
    write([](gfx::g_object& g) { g.WriteAlignedText(90, 121, 1, 1, 0, 0.5, 0.75, false, QStringLiteral("AGL")); });
    QStringList calls = render();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("setFont \"Arial\" 50 38 0 0 400 0 0 0 0 0"),
                                  QStringLiteral("setTextAlign 24"), QStringLiteral("setBrush 0 0xffffff 0"),
                                  QStringLiteral("setBkColor 0xffffff"), QStringLiteral("setBkMode 2"),
                                  QStringLiteral("textOut 101 899 \"AGL\""),
                                  QStringLiteral("setFont \"Arial\" 12 0 0 0 400 0 0 0 0 0")}));
    // Code 21 takes the height in inches; 232 is centred at the bottom,
    // turned by 45 degrees (escapement 450).
    write([](gfx::g_object& g) { g.WriteAlignedText(45, 32, 1, 1, 0, 0.25, 0, false, QStringLiteral("x")); });
    calls = render([](gfx::tsy2can_object& r) { r.XScale = r.YScale = 2; });
    EXPECT_EQ(calls.mid(0, 2), (QStringList{QStringLiteral("setFont \"Arial\" 25 0 450 0 400 0 0 0 0 0"),
                                            QStringLiteral("setTextAlign 14")}));

    // Box text: the font starts at the box height and shrinks until the
    // text fits the box's width (the recording canvas makes a character
    // half the font height wide).
    write([](gfx::g_object& g) { g.WriteBoxText(3, 1, QStringLiteral("iiii"), true, 1, 2, 1); });
    calls = render([](gfx::tsy2can_object& r) { r.Xmax = 30; });
    const QString box = calls.filter(QStringLiteral("textOut")).value(0);
    ASSERT_FALSE(box.isEmpty());
    const QStringList fonts = calls.filter(QStringLiteral("setFont"));
    const int fitted = fonts.last().section(QLatin1Char(' '), 2, 2).toInt();
    EXPECT_GT(fonts.size(), 1);
    EXPECT_GT(fitted, 0);
    const QStringList frame = calls.filter(QStringLiteral("rectangle")).value(0).split(QLatin1Char(' '));
    ASSERT_EQ(frame.size(), 5);
    // The frame hugs the written text, 3 units beyond each end.
    EXPECT_EQ(frame[3].toInt() - frame[1].toInt(), 4 * (fitted / 2) + 6);

    // Angled text code 0 at 90 degrees goes through the box text.
    write([](gfx::g_object& g) { g.WriteAngledText(90, 0, 1, 1, 0, 0.1, QStringLiteral("ab")); });
    calls = render();
    EXPECT_TRUE(calls.contains(QStringLiteral("textOut 101 889 \"ab\""))) << calls.join('\n').toStdString();
    // Code 1 sets the height in drawing units and centres horizontally.
    write([](gfx::g_object& g) { g.WriteAngledText(90, 1, 1, 1, 0, 0.2, QStringLiteral("abcd")); });
    calls = render();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("setFont \"Arial\" 20 0 0 0 400 0 0 0 0 0"),
                                  QStringLiteral("textOut 81 899 \"abcd\"")}));
    // Turned text is written with an escaped copy of the font, then restored.
    write([](gfx::g_object& g) { g.WriteAngledText(0, 3, 1, 1, 0, 12, QStringLiteral("up")); });
    calls = render();
    EXPECT_EQ(calls.filter(QStringLiteral("setFont")).size(), 3);
    EXPECT_TRUE(calls.filter(QStringLiteral("setFont")).at(1).contains(QLatin1String(" 900 ")));
    EXPECT_TRUE(calls.contains(QStringLiteral("textOut 101 899 \"up\"")));
}

TEST_F(CanvasRender, PatternFills)
{
    // Pattern 1 at scale 1: strokes of 10 x 100 x 0.02 = 20 units, tiles 20 apart.
    write([](gfx::g_object& g) { g.WritePatternRect(1, 1, 1, 2, 2, 1, 1); });
    QStringList calls = render();
    EXPECT_EQ(calls.first(), QStringLiteral("setClipRect 101 799 201 899"));
    EXPECT_EQ(calls.last(), QStringLiteral("removeClip"));
    // Tiles from x 101 to 201 step 20 (6 columns) and y 799 to 899 (6 rows).
    EXPECT_EQ(calls.filter(QStringLiteral("lineTo")).size(), 36);
    EXPECT_TRUE(calls.contains(QStringLiteral("moveTo 101 799")));
    EXPECT_TRUE(calls.contains(QStringLiteral("lineTo 121 799")));

    // Outside the extents: skipped with a status line.
    gfx::replay::recordedLines().clear();
    write([](gfx::g_object& g) { g.WritePatternRect(1, 20, 20, 30, 30, 1, 1); });
    EXPECT_TRUE(render().isEmpty());
    EXPECT_TRUE(gfx::replay::recordedLines().contains(QStringLiteral("Skip rectangle pattern")));
    // Scales below 0.05 and patterns without strokes draw nothing.
    write([](gfx::g_object& g) {
        g.WritePatternRect(1, 1, 1, 2, 2, 0.04, 1);
        g.WritePatternRect(1, 1, 1, 2, 2, 1, 0.04);
        g.WritePatternRect(2, 1, 1, 2, 2, 1, 1);
    });
    EXPECT_EQ(render(), QStringList());
    // An empty cell with strokes: steps of one device unit, bounded by the
    // visible area instead of looping over the whole rectangle.
    write([](gfx::g_object& g) { g.WritePatternRect(3, 0, 0, 1, 1, 1, 1); });
    calls = render();
    EXPECT_GT(calls.size(), 2);
    // Tiles smaller than a device unit (10 x 0.1 x 40 x 0.02 = 0.8): one
    // solid fill in the pen colour, which is what the tiles would show.
    write([](gfx::g_object& g) {
        g.WritePenColor(0x0000FF);
        g.WritePatternRect(1, 1, 1, 2, 2, 0.1, 0.1);
    });
    calls = render([](gfx::tsy2can_object& r) {
        r.XUnitsPerInch = 40;
        r.YUnitsPerInch = 40;
    });
    const QStringList fills = calls.filter(QStringLiteral("fillRect"));
    ASSERT_EQ(fills.size(), 1) << qPrintable(calls.join(QLatin1Char('\n')));
    EXPECT_TRUE(fills[0].endsWith(QStringLiteral(" 0 0x0000ff 0"))) << fills[0].toStdString();
    EXPECT_TRUE(calls.filter(QStringLiteral("lineTo")).isEmpty());

    // A pattern polygon of four corners: four triangles sharing one grid.
    write([](gfx::g_object& g) {
        g.WritePatternPolygon(1, 1, 1);
        g.WritePoint(1, 1);
        g.WritePoint(2, 1);
        g.WritePoint(2, 2);
        g.WritePoint(1, 2);
        g.WriteEndList();
    });
    calls = render();
    const QStringList clips = calls.filter(QStringLiteral("setClipPolygon"));
    ASSERT_EQ(clips.size(), 4);
    EXPECT_EQ(clips[0], QStringLiteral("setClipPolygon 2 3 101 899 201 899 151 849"));
    EXPECT_EQ(calls.filter(QStringLiteral("lineTo")).size(), 4 * 36);
    // Five corners get no pattern, but the list is read to its end.
    write([](gfx::g_object& g) {
        g.WritePatternPolygon(1, 1, 1);
        for (auto [x, y] : {std::pair{1.0, 1.0}, {2.0, 1.0}, {2.5, 1.5}, {2.0, 2.0}, {1.0, 2.0}})
            g.WritePoint(x, y);
        g.WriteEndList();
        g.WritePenWidth(4);
    });
    EXPECT_EQ(render(), (QStringList{QStringLiteral("removeClip"), QStringLiteral("setPen 0 4 0x000000")}));
    // A polygon off the canvas is skipped with a status line.
    gfx::replay::recordedLines().clear();
    write([](gfx::g_object& g) {
        g.WritePatternPolygon(1, 1, 1);
        g.WritePoint(100, 1);
        g.WritePoint(101, 1);
        g.WritePoint(101, 2);
        g.WriteEndList();
    });
    EXPECT_TRUE(render().isEmpty());
    EXPECT_TRUE(gfx::replay::recordedLines().contains(QStringLiteral("Polygon outside window")));
}

TEST_F(CanvasRender, LongPolygonIsDrawnNotRefused)
{
    write([](gfx::g_object& g) {
        g.WritePolygon();
        for (int i = 0; i < 40; ++i)
            g.WritePoint(4 + 3 * std::sin(i * 0.157), 4 + 3 * std::cos(i * 0.157));
        g.WriteEndList();
    });
    const QStringList calls = render();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith(QLatin1String("polygon 40 ")));
}

TEST_F(CanvasRender, BitmapIsStretchedIntoItsRectangle)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    write([&](gfx::g_object& g) { g.WriteBitmap(bmp, 1, 2, 3, 1); });
    EXPECT_EQ(render(), QStringList{QStringLiteral("stretchDraw 101 799 301 899 4 2")});
    // A damaged image ends the replay with an error.
    write([&](gfx::g_object& g) { g.WriteBitmap(QByteArray("BM\x10\x00", 4), 1, 2, 3, 1); });
    platform::RecordingCanvas canvas;
    gfx::tsy2can_object r;
    r.FileName = path();
    r.Canvas = &canvas;
    EXPECT_THROW(r.Render(), base::Error);
    EXPECT_FALSE(r.IsOpen());
}

TEST_F(CanvasRender, ZeroScaleAndMissingCanvasAreErrors)
{
    write([](gfx::g_object& g) { g.WriteLine(0, 0, 1, 0); });
    platform::RecordingCanvas canvas;
    gfx::tsy2can_object r;
    r.FileName = path();
    EXPECT_THROW(r.Render(), base::Error);
    r.Canvas = &canvas;
    r.YScale = 0;
    EXPECT_THROW(r.Render(), base::Error);
    EXPECT_TRUE(canvas.lines().isEmpty());
}

// Every record kind on a real image: each item where it belongs.
TEST_F(CanvasRender, ImageShowsEachItemWhereItBelongs)
{
    write([](gfx::g_object& g) {
        g.WriteRectangle(0, 0, 100, 100);  // the frame fixes the extents
        g.WritePenColor(0x0000FF);          // red line across the lower left
        g.WriteLine3D(5, 5, 0, 45, 5, 0);
        g.WritePenColor(0x000000);
        g.WriteFillColor(0x00FF00);  // green solid square
        g.WriteFillStyle(0);
        g.WriteFilledRect(60, 5, 90, 35);
        g.WriteFillColor(0xFF0000);  // blue hatched square
        g.WriteFillStyle(6);
        g.WritePenColor(0xFF0000);
        g.WriteFilledRect2(60, 60, 90, 90);
        g.WritePenColor(0x000000);
        g.WriteFillStyle(0);
        g.WriteFillColor(0x00FFFF);  // yellow triangle
        g.WritePolygon();
        g.WritePoint(5, 60);
        g.WritePoint(35, 60);
        g.WritePoint(20, 90);
        g.WriteEndList();
        g.WriteArc(50, 50, 10, 0, 90);  // north-east quarter only
        g.WriteFont(QStringLiteral("Arial"), 20, 1);
        g.WriteAngledText(0, 3, 45, 20, 0, 16, QStringLiteral("UP"));  // reads upwards
        g.WritePatternPolygon(1, 0.5, 0.5);  // a hatched diamond
        for (auto [x, y] : {std::pair{20.0, 18.0}, {32.0, 30.0}, {20.0, 42.0}, {8.0, 30.0}})
            g.WritePoint(x, y);
        g.WriteEndList();
    });
    const gfx::TsyImage out = gfx::renderTsyImage(path(), 420);
    ASSERT_EQ(out.result, gfx::PlayResult::Completed);
    const QImage& img = out.image;
    ASSERT_EQ(img.width(), 420);
    // 100 drawing units over 400 pixels: 4 pixels per unit, 10 pixel margin.
    auto px = [&](double x) { return int(std::lround(10 + x * 4)) + 1; };
    auto py = [&](double y) { return img.height() - int(std::lround(10 + y * 4)) - 1; };
    auto color = [&](double x, double y) { return img.pixelColor(px(x), py(y)).rgb() & 0xFFFFFF; };
    EXPECT_EQ(color(25, 5), 0xFF0000u);     // red line
    EXPECT_EQ(color(25, 7), 0xFFFFFFu);     // beside it
    EXPECT_EQ(color(75, 20), 0x00FF00u);    // green fill
    EXPECT_EQ(color(20, 70), 0xFFFF00u);    // yellow triangle inside
    EXPECT_EQ(color(8, 85), 0xFFFFFFu);     // outside its slanted side
    // The hatched square has blue lines and gaps.
    int blue = 0, white = 0;
    for (int x = px(62); x < px(88); ++x) {
        const QRgb c = img.pixel(x, py(75)) & 0xFFFFFF;
        blue += c == 0x0000FF;
        white += c == 0xFFFFFF;
    }
    EXPECT_GT(blue, 2);
    EXPECT_GT(white, 10);
    // The arc runs through the north-east quarter and not the others.
    auto inkNear = [&](double x, double y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if ((img.pixel(px(x) + dx, py(y) + dy) & 0xFFFFFF) == 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(50 + 7.07, 50 + 7.07));
    EXPECT_FALSE(inkNear(50 - 7.07, 50 - 7.07));
    EXPECT_FALSE(inkNear(50 - 7.07, 50 + 7.07));
    // The diamond's pattern stays inside its four triangles.
    int inside = 0;
    for (int y = py(40); y <= py(20); ++y)
        inside += (img.pixel(px(20), y) & 0xFFFFFF) == 0;
    EXPECT_GT(inside, 3);
    for (auto [x, y] : {std::pair{10.0, 20.0}, {30.0, 20.0}, {10.0, 40.0}, {30.0, 40.0}})
        EXPECT_FALSE(inkNear(x, y)) << x << " " << y;
    // The upward text is taller than wide, left of and above its anchor.
    int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
    for (int y = py(60); y < py(18); ++y)
        for (int x = px(43); x < px(52); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GT(maxY - minY, maxX - minX);
    // Turned a quarter counter-clockwise, the glyphs stand right of the
    // anchor and run upwards from it.
    EXPECT_GE(minX, px(45) - 1);
    EXPECT_LE(maxY, py(20) + 1);
    if (qEnvironmentVariableIsSet("TSY_KEEP_IMAGE"))
        img.save(QString::fromLocal8Bit(qgetenv("TSY_KEEP_IMAGE")));
}

// A text in a face the program does not know comes out in letters, like the
// same text in Arial, never in the symbols that the font system may offer
// for the name.
TEST_F(CanvasRender, TextInAnUnknownFaceIsDrawnInLetters)
{
    const testfix::FaceOfSymbols symbols(QStringLiteral("Qzxv Symbol Stand-in"));
    auto textInk = [&](const QString& face) {
        write([&](gfx::g_object& g) {
            g.WriteRectangle(0, 0, 100, 30);
            g.WriteFont(face, 20, 0);
            g.WriteAngledText(90, 3, 5, 20, 0, 16, QStringLiteral("Hamburg Quarry 1996"));
        });
        const gfx::TsyImage out = gfx::renderTsyImage(path(), 420);
        EXPECT_EQ(out.result, gfx::PlayResult::Completed);
        // Inside the frame (100 units over 400 pixels, 10 pixel margin).
        return testfix::inkOf(out.image, QRect(20, 10, 380, out.image.height() - 30));
    };
    const testfix::Ink arial = textInk(QStringLiteral("Arial"));
    ASSERT_GT(arial.pixels, 200);
    QStringList faces = {QStringLiteral("Impact"), QStringLiteral("Zqxv Nowhere Face")};
    if (symbols.valid())
        faces << symbols.face();
    for (const QString& face : faces) {
        SCOPED_TRACE(face.toStdString());
        EXPECT_EQ(testfix::unlikeLetters(textInk(face), arial), "");
    }
}

// A graphic a million million times taller than wide is drawn at the
// tallest image, not at a height computed beyond what an int holds.
TEST_F(CanvasRender, TallThinGraphicGetsTheTallestImage)
{
    write([](gfx::g_object& g) { g.WriteLine3D(0, 0, 0, 1e-6, 1e6, 0); });
    const gfx::TsyImage out = gfx::renderTsyImage(path(), 40);
    EXPECT_EQ(out.image.width(), 40);
    EXPECT_EQ(out.image.height(), 20000);
}

TEST_F(CanvasRender, RenderToolReportsDamageAndWritesImages)
{
    const QString tool = QStringLiteral(PROGRAM_DIR "/tsyrender");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "tsyrender not built";
    write([](gfx::g_object& g) { g.WriteCircle(0, 0, 1); });
    const QString png = m_dir.filePath(QStringLiteral("o.png"));
    EXPECT_EQ(QProcess::execute(tool, {path(), png, QStringLiteral("200")}), 0);
    EXPECT_EQ(QImage(png).width(), 200);
    // A file cut inside a record: a message and a failure code, no crash.
    QByteArray bytes = tsytest::readBytes(path());
    tsytest::writeBytes(path(), bytes.left(bytes.size() - 5));
    QProcess p;
    p.start(tool, {path(), png});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(p.readAllStandardError().isEmpty());

    // Started from another folder, the tool still finds the error table
    // beside itself: the message is the table's, not the missing-table text.
    tsytest::writeBytes(path(), QByteArray("not a graphics file at all, just text"));
    QProcess elsewhere;
    elsewhere.setWorkingDirectory(m_dir.path());
    elsewhere.start(tool, {path(), png});
    ASSERT_TRUE(elsewhere.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(elsewhere.readAllStandardError());
    EXPECT_EQ(elsewhere.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Not a graphics file"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("cannot be properly accessed"))) << err.toStdString();
}

TEST_F(CanvasRender, RenderToolTakesTheLibrariesFromItsOwnFolder)
{
    const QString tool = QStringLiteral(PROGRAM_DIR "/tsyrender");
    if (!QFile::exists(tool) || !QFile::exists(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat")))
        GTEST_SKIP() << "tsyrender or the shipped pattern library not built";
    // A red sandstone fill over the whole graphic.
    write([](gfx::g_object& g) {
        g.WritePenColor(0x0000FF);
        g.WritePatternRect(1, 0, 0, 10, 10, 1, 1);
    });
    QTemporaryDir elsewhere;
    const QString png = elsewhere.filePath(QStringLiteral("o.png"));
    QProcess p;
    p.setWorkingDirectory(elsewhere.path());
    p.start(tool, {path(), png, QStringLiteral("200")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            red += img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 50);

    QProcess help;
    help.start(tool, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("usage: tsyrender"));
}

}  // namespace

namespace {

// Font sizes from a damaged file stay within 1,000 points (1,333 pixels at
// the recording canvas's 96 per inch): the font system takes seconds to
// build a font of tens of thousands of points.
TEST_F(CanvasRender, DamagedFontSizesAreBounded)
{
    write([](gfx::g_object& g) {
        g.WriteFont(QStringLiteral("Arial"), 32000, 0);
        g.WriteText(QStringLiteral("font record"), 1, 1);
        g.WriteAngledText(0, 3, 1, 1, 0, 34915, QStringLiteral("points"));
        g.WriteAngledText(90, 1, 1, 1, 0, 1e6, QStringLiteral("units"));
        g.WriteAlignedText(90, 121, 2, 6, 0, 1e6, 0.75, false, QStringLiteral("aligned"));
    });
    const QStringList fonts = render().filter(QStringLiteral("setFont"));
    ASSERT_GE(fonts.size(), 4);
    for (const QString& f : fonts) {
        const int height = f.section(QLatin1Char(' '), 2, 2).toInt();
        EXPECT_LE(std::abs(height), 1333) << f.toStdString();
        EXPECT_LE(std::abs(f.section(QLatin1Char(' '), 3, 3).toInt()), 1333) << f.toStdString();
    }
}

// Random damage to a file of every record kind: each replay onto a real
// image either finishes or ends with base::Error, and never hangs.
TEST_F(CanvasRender, MutatedFilesNeverCrash)
{
    write([](gfx::g_object& g) {
        g.WriteRectangle(0, 0, 10, 10);
        g.WritePenColor(0xFF);
        g.WriteFillStyle(5);
        g.WriteFilledRect(1, 1, 3, 3);
        g.WritePolygon();
        g.WritePoint(1, 1);
        g.WritePoint(4, 1);
        g.WritePoint(2, 4);
        g.WriteEndList();
        g.WritePatternRect(1, 5, 5, 9, 9, 0.2, 0.2);
        g.WritePatternPolygon(1, 0.2, 0.2);
        for (auto [x, y] : {std::pair{5.0, 1.0}, {9.0, 1.0}, {9.0, 4.0}, {5.0, 4.0}})
            g.WritePoint(x, y);
        g.WriteEndList();
        g.WriteArc(5, 5, 2, 10, 200);
        g.WriteStrikeDip(7, 7, 30, 20, 1);
        g.WriteGrid(0, 0, 10, 10, 2, 2);
        g.WriteSymbol(200, 3, 7, 0, 1, 1, 0);
        g.WriteLabeledSymbol(30, QStringLiteral("abc"), 1, 8, 0, 0.3, 0.5);
        g.WriteAngledText(45, 0, 2, 2, 0, 1, QStringLiteral("angled"));
        g.WriteAlignedText(90, 121, 2, 6, 0, 0.5, 0.75, true, QStringLiteral("aligned"));
        g.WriteBoxText(2, 3, QStringLiteral("box"), true, 6, 3, 1);
        g.WriteLongText(1, QStringLiteral("long"), 0, 0, 1, 1);
        QImage dot(2, 2, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        g.WriteBitmap(platform::encodeBmp(dot, 24), 0, 0, 1, 1);
        g.WriteText(QStringLiteral("text"), 1, 1);
    });
    const QByteArray good = tsytest::readBytes(path());
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    int errors = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + int(next() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[40 + int(next() % (bytes.size() - 40))] = char(next() & 0xFF);
        tsytest::writeBytes(path(), bytes);
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::PainterCanvas canvas(&image);
        gfx::tsy2can_object r;
        r.FileName = path();
        r.XUnitsPerInch = r.YUnitsPerInch = 96;
        r.XScale = r.YScale = 4;
        r.Canvas = &canvas;
        try {
            r.Render();
        } catch (const base::Error&) {
            ++errors;
        }
    }
    // Most damage is harmless to the framing, some cuts records short.
    EXPECT_LT(errors, 150);
}

}  // namespace
