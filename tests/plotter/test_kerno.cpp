// Drawing compiled logs on a canvas: page geometry, header bands, page
// fields, polygon chunks, shrink-to-fit text and missing bitmaps.

#include "kernopage.h"

#include "plotter/render/kerno_object.h"

#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Kerno : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scope{prompter};
    platform::RecordingCanvas canvas{platform::Rect{0, 0, 816, 1056}, 96};
    plot::kerno_object k;

    void SetUp() override
    {
        k.FileName = dir.filePath(QStringLiteral("log.knv"));
        k.Canvas = &canvas;
        k.ScreenPixelsPerInch = 96;
        k.HeaderMargin = 0.25;
        testfix::setPage(k, 96, 816, 1056);
    }

    // Writes a log from depth 0 to 100 with the given header heights; more
    // records come from the callback.
    template <class F>
    void writeLog(double zmin, double zmax, F more)
    {
        testfix::writeLineLog(k, 1, 100, zmin, zmax, more);
    }
    void writeLog(double zmin, double zmax)
    {
        writeLog(zmin, zmax, [] {});
    }
    void play(int page, int mode, int last = 0)
    {
        k.PageIndex = page;
        k.HeaderMode = std::uint8_t(mode);
        k.LastPageIndex = last;
        canvas.clear();
        k.Play();
    }
};

TEST_F(Kerno, PageGeometryByHeaderMode)
{
    // L = 100 / (100/96) = 96 pixels; H1 = 1.25 in = 120; H2 = 0.75 in = 72;
    // the log starts 0.05 in (5 pixels) below the header part.
    struct Case {
        double zmax;
        int page, mode;
        int clipTop, bodyOffset, modeAfter;
    } cases[] = {
        {0.5, 0, 1, 0, 120 + 96 + 5, 1},
        {0.5, 1, 0, 0, 120 + 96 + 5, 0},
        {0.5, 1, 2, 72, 72 + 120 + 96 + 5, 2},
        {0.5, 2, 2, 72, 144 + 120 + 96 + 5, 2},
        {0.0, 1, 2, 120, 240 + 96 + 5, 1},  // no following-page header
    };
    for (const Case& c : cases) {
        writeLog(1.0, c.zmax);
        play(c.page, c.mode);
        SCOPED_TRACE(c.page * 10 + c.mode);
        EXPECT_EQ(k.ClipTop(), c.clipTop);
        EXPECT_EQ(k.BodyOffset(), c.bodyOffset);
        EXPECT_EQ(k.HeaderMode, c.modeAfter);
        // The body region is selected before the replay, the page region after.
        const QStringList clips = canvas.linesOf(QStringLiteral("setClipRect"));
        ASSERT_GE(clips.size(), 2);
        EXPECT_EQ(clips.first(), QStringLiteral("setClipRect 0 %1 816 1056").arg(c.clipTop));
        EXPECT_EQ(clips.last(), QStringLiteral("setClipRect 0 0 816 1056"));
        // The line from depth 0 to 100 runs from the body offset up by L,
        // shifted up by the pages before this one.
        const int shift = c.page * 1056;
        auto clampY = [](int y) { return std::clamp(y, -10000, 10000); };
        EXPECT_TRUE(canvas.lines().contains(QStringLiteral("moveTo 0 %1").arg(clampY(c.bodyOffset - shift))));
        EXPECT_TRUE(canvas.lines().contains(QStringLiteral("lineTo 96 %1").arg(clampY(c.bodyOffset - 96 - shift))));
    }
}

TEST_F(Kerno, FarBodyYIsLimited)
{
    writeLog(1.0, 0.5);
    play(20, 0);
    EXPECT_TRUE(canvas.lines().contains(QStringLiteral("moveTo 0 -10000")));
}

TEST_F(Kerno, HeaderItemsOnlyInTheirBand)
{
    writeLog(1.0, 0.5, [&] {
        k.WriteHeaderLine(1, 0, 0.5, 1, 0.5);
        k.WriteHeaderLine(2, 0, 0.25, 1, 0.25);
        k.WriteHeaderLine(3, 0, 0.75, 1, 0.75);
    });
    auto headerYs = [&] {
        QStringList ys;
        for (const QString& l : canvas.linesOf(QStringLiteral("moveTo")))
            ys << l.section(QLatin1Char(' '), 2);
        return ys;
    };
    play(0, 1);
    EXPECT_TRUE(headerYs().contains(QStringLiteral("48")));
    EXPECT_FALSE(headerYs().contains(QStringLiteral("24")));
    EXPECT_FALSE(headerYs().contains(QStringLiteral("72")));
    play(1, 2);
    EXPECT_FALSE(headerYs().contains(QStringLiteral("48")));
    EXPECT_TRUE(headerYs().contains(QStringLiteral("24")));
    EXPECT_FALSE(headerYs().contains(QStringLiteral("72")));
    play(1, 0);
    EXPECT_FALSE(headerYs().contains(QStringLiteral("48")));
    EXPECT_FALSE(headerYs().contains(QStringLiteral("24")));
}

TEST_F(Kerno, PageFields)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Page #p of #t", "Page 3 of 5"},
        {"#p/#p", "3/#p"},
        {"#t only", "5 only"},
        {"none", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plot::kerno_object::ExpandPageFields(c.in, 3, 5), QByteArray(c.out));
    EXPECT_EQ(plot::kerno_object::ExpandPageFields(QByteArray(70, 'a') + "#p", 3, 5).size(), 60);

    writeLog(1.0, 0.5, [&] { k.WriteHeaderText(10, 0, 1.0, 0.5, "Page #p of #t", 2); });
    play(2, 2, 4);
    EXPECT_TRUE(canvas.lines().contains(QStringLiteral("textOut 96 48 \"Page 3 of 5\"")));
}

TEST_F(Kerno, PolygonIsDrawnInChunksOfHundred)
{
    writeLog(1.0, 0.5, [&] {
        k.WritePenColor(0x0000FF);
        k.WritePolygon(0, 1, 1, 1);
        for (int i = 0; i < 250; ++i)
            k.WritePoint(0.5 + (i % 2) * 0.01 * i / 10.0, 100.0 - i * 0.25);
        k.WritePolyFill();
        k.WriteLine(0, 50, 0, 1, 50, 0);
    });
    play(0, 1);
    const QStringList polys = canvas.linesOf(QStringLiteral("polygon"));
    ASSERT_EQ(polys.size(), 3);
    auto count = [](const QString& l) { return l.section(QLatin1Char(' '), 1, 1).toInt(); };
    EXPECT_EQ(count(polys[0]), 102);
    EXPECT_EQ(count(polys[1]), 102);
    EXPECT_EQ(count(polys[2]), 54);
    // Each chunk closes along the vertical through the first point's x (48).
    for (const QString& p : polys)
        EXPECT_TRUE(p.section(QLatin1Char(' '), 2, 2) == QStringLiteral("48")) << p.toStdString();
    // The brush is solid in the pen colour; the replay goes on after the list.
    EXPECT_TRUE(canvas.text().contains(QStringLiteral("setBrush 0 0x0000ff")) ||
                canvas.text().contains(QStringLiteral("0x0000ff")));
    EXPECT_TRUE(canvas.lines().contains(QStringLiteral("lineTo 96 %1").arg(k.BodyOffset() - 48)));
}

TEST_F(Kerno, TextBlockShrinksLongLines)
{
    // Recording canvas: a character is half the cell height wide. Area:
    // 96 - 2*5 = 86 pixels wide; "AAAAAAAAAA" at 20 is 100 wide, at 17 is 80.
    writeLog(1.0, 0.5, [&] {
        k.WriteFont("Arial", 15, 0);  // 15 pt at 96 ppi: height -20
        k.WriteTextBlock(0, 0, 0, 90, 1, 10, "AAAAAAAAAA\rBB\r");
        k.WriteTextBlock(0, 1, 0, 90, 1, 10, "no return");
    });
    play(0, 1);
    const QStringList texts = canvas.linesOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("\"AAAAAAAAAA\"")));
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("\"BB\"")));
    // The font before the first text has height -17, then is reset to -20.
    const QStringList lines = canvas.lines();
    const int first = int(lines.indexOf(texts[0]));
    EXPECT_TRUE(lines[first - 1].contains(QStringLiteral("\"Arial\" -17 "))) << lines[first - 1].toStdString();
    const int second = int(lines.indexOf(texts[1]));
    EXPECT_TRUE(lines[second - 1].contains(QStringLiteral("\"Arial\" -20 "))) << lines[second - 1].toStdString();
    // The second block has no carriage return: only its frame.
    EXPECT_EQ(canvas.linesOf(QStringLiteral("rectangle")).size(), 1);
}

// A damaged compiled log's font sizes stay within 1,000 points (1,333
// pixels at 96 per inch) whatever the record says.
TEST_F(Kerno, DamagedFontSizesAreBounded)
{
    writeLog(1.0, 0.5, [&] {
        k.WriteFont("Arial", 34915, 0);
        k.WriteRotatedText(34915, 0, 0.5, 50, 0, 3, "points");
        k.WriteRotatedText(1000000, 0, 0.5, 50, 0, 0, "units");
        k.WriteRotatedText(34915, 30, 0.5, 50, 0, 3, "turned");
    });
    play(0, 1);
    const QStringList fonts = canvas.linesOf(QStringLiteral("setFont"));
    ASSERT_GE(fonts.size(), 3);
    for (const QString& f : fonts)
        EXPECT_LE(std::abs(f.section(QLatin1Char(' '), 2, 2).toInt()), 1333) << f.toStdString();
}

// A font of 34,915 points from a damaged log is drawn at 1,333 pixels at
// most; shrinking a line from there must not measure it at every pixel
// height on the way down, yet end where that search ends.
TEST_F(Kerno, TallFontShrinksToTheSameHeightInFewMeasures)
{
    writeLog(1.0, 0.5, [&] {
        k.WriteFont("Arial", 34915, 0);
        k.WriteTextBlock(0, 0, 0, 90, 1, 10, "AAAAAAAAAA\rBBBBB\r");
    });
    play(0, 1);
    const QStringList texts = canvas.linesOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 2);
    const QStringList lines = canvas.lines();
    // 86 pixels hold ten characters at height 17 and five at 35.
    EXPECT_TRUE(lines[lines.indexOf(texts[0]) - 1].contains(QStringLiteral("\"Arial\" -17 ")));
    EXPECT_TRUE(lines[lines.indexOf(texts[1]) - 1].contains(QStringLiteral("\"Arial\" -35 ")));
    EXPECT_LT(canvas.linesOf(QStringLiteral("setFont")).size(), 40);
}

TEST_F(Kerno, MissingBitmapKeepsFrameAndPage)
{
    writeLog(1.0, 0.5, [&] {
        k.WriteBitmapBox(0, 90, 1, 80, dir.filePath(QStringLiteral("gone.bmp")).toLocal8Bit(), 1, 1);
        k.WriteLine(0, 50, 0, 1, 50, 0);
    });
    play(0, 1);
    EXPECT_EQ(canvas.linesOf(QStringLiteral("stretchDraw")).size(), 0);
    EXPECT_EQ(canvas.linesOf(QStringLiteral("polyline")).size(), 1);
    EXPECT_TRUE(canvas.lines().contains(QStringLiteral("lineTo 96 %1").arg(k.BodyOffset() - 48)));
}

TEST_F(Kerno, PenWidthScalesToPrinter)
{
    writeLog(1.0, 0.5, [&] { k.WritePenWidth(3); });
    play(0, 1);
    EXPECT_EQ(canvas.pen().width, 3);
    k.PixelsPerInch = 600;
    k.UpdateScales();
    play(0, 1);
    EXPECT_EQ(canvas.pen().width, 19);  // 3 * 600 / 96 = 18.75
}

TEST_F(Kerno, BoxClipsStayWithinThePage)
{
    // A printer page is part of a larger sheet: boxes running past the page
    // edge must not draw into the sheet's margin.
    writeLog(-2000.0, 0.5, [&] {
        k.WritePatternBox(0, 10, 1, -2000, 1, 1.0, 1.0, 0);
        k.WriteFont("Arial", 10, 0);
        k.WriteTextBlock(0, 1, 0, 10, 1, -2000, "long\r");
        k.WriteHeaderPattern(1, 0, -1, -1, 20, 20, 1.0, 1.0, 1);
        k.WritePatternBox(0, -1500, 1, -1600, 1, 1.0, 1.0, 0);  // wholly below the page
    });
    play(0, 1);
    const QStringList clips = canvas.linesOf(QStringLiteral("setClipRect"));
    ASSERT_FALSE(clips.isEmpty());
    for (const QString& line : clips) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        EXPECT_GE(f[1].toInt(), 0) << line.toStdString();
        EXPECT_GE(f[2].toInt(), 0) << line.toStdString();
        EXPECT_LE(f[3].toInt(), 816) << line.toStdString();
        EXPECT_LE(f[4].toInt(), 1056) << line.toStdString();
        EXPECT_LE(f[1].toInt(), f[3].toInt()) << line.toStdString();
        EXPECT_LE(f[2].toInt(), f[4].toInt()) << line.toStdString();
    }
}

}  // namespace
