#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RecordingCanvas, LogsCallsWithIntegerArguments)
{
    RecordingCanvas c;
    c.setPen(Pen{PenStyle::Dash, 1, rgb(255, 0, 0)});
    c.setBrush(Brush{BrushStyle::Hatched, rgb(0, 0, 255), HatchStyle::Cross, {}});
    Font f;
    f.face = QStringLiteral("Times New Roman");
    f.height = -12;
    f.escapement = 900;
    f.weight = 700;
    c.setFont(f);
    c.moveTo(1, 2);
    c.lineTo(10, 20);
    const Point pts[] = {{0, 0}, {10, 0}, {5, 5}};
    c.polygon(pts);
    c.rectangle(1, 2, 3, 4);
    c.arc(0, 0, 10, 10, 10, 5, 0, 5);
    c.textOut(5, 7, QStringLiteral("Depth"));
    c.setPixel(3, 4, 0x123456);
    c.setClipRect({0, 0, 50, 60});
    c.save();
    c.restore();
    c.removeClip();

    const QStringList expected = {
        "setPen 1 1 0x0000ff",
        "setBrush 2 0xff0000 4",
        "setFont \"Times New Roman\" -12 0 900 0 700 0 0 0 0 0",
        "moveTo 1 2",
        "lineTo 10 20",
        "polygon 3 0 0 10 0 5 5",
        "rectangle 1 2 3 4",
        "arc 0 0 10 10 10 5 0 5",
        "textOut 5 7 \"Depth\"",
        "setPixel 3 4 0x123456",
        "setClipRect 0 0 50 60",
        "save",
        "restore",
        "removeClip",
    };
    EXPECT_EQ(c.lines(), expected);
    EXPECT_EQ(c.linesOf(QStringLiteral("lineTo")), QStringList{"lineTo 10 20"});
}

TEST(RecordingCanvas, SaveRestoreKeepsStateAndClip)
{
    RecordingCanvas c(Rect{0, 0, 200, 100});
    EXPECT_EQ(c.clipBox(), (Rect{0, 0, 200, 100}));
    c.setPen(Pen{PenStyle::Solid, 3, 0x00FF00});
    c.setTextAlign(TextAlign::Center | TextAlign::Baseline);
    c.moveTo(4, 5);
    c.save();
    c.setPen(Pen{PenStyle::Null, 0, 0});
    c.setTextAlign(TextAlign::Right);
    c.intersectClipRect({10, 10, 50, 50});
    c.intersectClipRect({30, 0, 300, 40});
    EXPECT_EQ(c.clipBox(), (Rect{30, 10, 50, 40}));
    c.lineTo(7, 8);
    c.restore();
    EXPECT_EQ(c.pen(), (Pen{PenStyle::Solid, 3, 0x00FF00}));
    EXPECT_EQ(c.textAlign(), TextAlign::Center | TextAlign::Baseline);
    EXPECT_EQ(c.currentPosition(), (Point{4, 5}));
    EXPECT_EQ(c.clipBox(), (Rect{0, 0, 200, 100}));
    c.restore();  // unmatched restore is ignored
    EXPECT_EQ(c.pen().width, 3);

    const Point quad[] = {{0, 10}, {20, 10}, {20, 40}, {0, 40}};
    c.setClipPolygon(quad, PolyFillMode::Alternate);
    EXPECT_EQ(c.clipBox(), (Rect{0, 10, 20, 40}));
}

// Clip polygons reaching a billion pixels beyond the device (what a point
// at 1e15 becomes) are cut to the device first: the region keeps the same
// pixels inside it, under either fill rule, and holds no more.
TEST(RecordingCanvas, ClipPolygonFarOutsideTheDevice)
{
    constexpr int Far = 1 << 30;
    RecordingCanvas c(Rect{0, 0, 200, 100});
    // A triangle whose far corner is out of reach: below the diagonal from
    // (0, 0) towards (Far, Far) everything on the device is inside.
    const Point triangle[] = {{0, 0}, {Far, Far}, {0, Far}};
    c.setClipPolygon(triangle, PolyFillMode::Winding);
    EXPECT_TRUE(c.state().clip.contains(QPoint(10, 50)));
    EXPECT_TRUE(c.state().clip.contains(QPoint(90, 97)));
    EXPECT_FALSE(c.state().clip.contains(QPoint(50, 10)));
    EXPECT_LE(c.state().clip.boundingRect().bottom(), 110);
    EXPECT_LE(c.clipBox().right, 100);
    EXPECT_EQ(c.clipBox().bottom, 100);

    // A frame drawn as one path round a hole: the hole is outside the
    // odd-even region and inside the winding one (both loops turn alike).
    const Point frame[] = {{-Far, -Far}, {Far, -Far}, {Far, Far},  {-Far, Far}, {-Far, -Far},
                           {50, 20},     {150, 20},   {150, 80},   {50, 80},    {50, 20}};
    c.setClipPolygon(frame, PolyFillMode::Alternate);
    EXPECT_TRUE(c.state().clip.contains(QPoint(10, 10)));
    EXPECT_FALSE(c.state().clip.contains(QPoint(100, 50)));
    c.setClipPolygon(frame, PolyFillMode::Winding);
    EXPECT_TRUE(c.state().clip.contains(QPoint(100, 50)));
    EXPECT_EQ(c.clipBox(), (Rect{0, 0, 200, 100}));
}

TEST(RecordingCanvas, FixedTextMetrics)
{
    RecordingCanvas c;
    EXPECT_EQ(c.textExtent(QStringLiteral("abc")), (Size{24, 16}));  // default font
    Font f;
    f.height = -20;
    c.setFont(f);
    EXPECT_EQ(c.textExtent(QStringLiteral("abcd")), (Size{40, 20}));
    const FontMetrics m = c.fontMetrics();
    EXPECT_EQ(m.height, 20);
    EXPECT_EQ(m.ascent, 15);
    EXPECT_EQ(m.descent, 5);
    EXPECT_EQ(m.aveCharWidth, 10);

    c.setTextAlign(TextAlign::UpdateCP);
    c.moveTo(100, 7);
    c.textOut(0, 0, QStringLiteral("xy"));
    EXPECT_EQ(c.currentPosition(), (Point{120, 7}));
}
