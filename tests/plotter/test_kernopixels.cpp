// Compiled logs drawn onto page images: what actually lands on the pixels
// (frames, pattern fills, hatch directions, the header band, rotated
// labels), and the recorded calls of pattern dots, arcs and header pictures.

#include "compilefixture.h"
#include "everyblock.h"
#include "kernopage.h"
#include "pageimage.h"

#include "plotter/render/kerno_object.h"

#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/paintercanvas.h"
#include "platform/runfolder.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"
#include "platform/codecs/wmfwriter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

bool ink(const QImage& img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.pixel(x, y) != qRgb(255, 255, 255);
}

// Bounding box of the ink inside r (an empty rect when there is none).
QRect inkBox(const QImage& img, const QRect& r)
{
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (ink(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

int inkCount(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += ink(img, x, y);
    return n;
}

// A renderer with the shipped pattern and symbol libraries, writing its
// log into a throw-away folder.
class KernoWithLibraries : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scope{prompter};
    plot::kerno_object k;

    void SetUp() override
    {
        k.Create(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), QStringLiteral(PROGRAM_DIR "/Kelvane.Sym"));
        k.FileName = dir.filePath(QStringLiteral("log.knv"));
    }
};

// A log from depth 0 to 1000 (100 units per inch, 10 inches) with a
// first-page header of 1 inch and a following-page header of 0.5 inch,
// drawn at 96 pixels per inch on 816 x 1056 pages. On page 1: y pixel =
// 1085 - 0.96 x depth, x pixel = 96 x inches.
class KernoPixels : public KernoWithLibraries {
protected:
    void SetUp() override
    {
        KernoWithLibraries::SetUp();
        k.ScreenPixelsPerInch = 96;
        k.HeaderMargin = 0.25;
        setPage(k, 96, 816, 1056);
    }

    template <class F>
    void writeLog(F more, double depth = 1000)
    {
        writeLineLog(k, 0, depth, 1.0, 0.5, more);
    }

    QImage page(int index, int mode)
    {
        QImage img(816, 1056, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            platform::PainterCanvas canvas(&img);
            k.Canvas = &canvas;
            k.PageIndex = index;
            k.LastPageIndex = 1;
            k.HeaderMode = std::uint8_t(mode);
            k.Play();
            k.Canvas = nullptr;
        }
        return img;
    }
};

TEST_F(KernoPixels, BoxFrameLandsOnItsEdges)
{
    writeLog([&] { k.WriteBox(1, 900, 3, 700); });  // x 96..288, y 221..413
    const QImage img = page(0, 1);
    for (int y : {230, 300, 400}) {
        EXPECT_TRUE(ink(img, 96, y)) << y;
        EXPECT_TRUE(ink(img, 288, y)) << y;
        EXPECT_FALSE(ink(img, 94, y)) << y;
        EXPECT_FALSE(ink(img, 290, y)) << y;
    }
    for (int x : {100, 200, 280}) {
        EXPECT_TRUE(ink(img, x, 221)) << x;
        EXPECT_TRUE(ink(img, x, 413)) << x;
    }
    EXPECT_EQ(inkCount(img, QRect(QPoint(98, 223), QPoint(286, 411))), 0);
}

TEST_F(KernoPixels, PatternFillStaysInItsBoxInThePenColour)
{
    writeLog([&] {
        k.WritePenColor(0x0000FF);                         // red
        k.WritePatternBox(4, 900, 6, 700, 7, 3, 3, 0);  // x 384..576, y 221..413
    });
    const QImage img = page(0, 1);
    const QRect box = inkBox(img, QRect(QPoint(300, 150), QPoint(700, 500)));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 384);
    EXPECT_LE(box.right(), 577);
    EXPECT_GE(box.top(), 221);
    EXPECT_LE(box.bottom(), 414);
    // The strokes fill the box rather than one corner of it.
    EXPECT_LT(box.left(), 400);
    EXPECT_GT(box.right(), 560);
    EXPECT_LT(box.top(), 240);
    EXPECT_GT(box.bottom(), 395);
    const int n = inkCount(img, box);
    EXPECT_GT(n, box.width() * box.height() / 50);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (ink(img, x, y)) {
                ASSERT_EQ(img.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
            }
}

TEST_F(KernoPixels, FilledRectsHatchInTheirDirections)
{
    // Styles 0..7, one inch wide boxes side by side, black, no frame.
    writeLog([&] {
        for (int style = 0; style <= 7; ++style)
            k.WriteFilledRect(0.2 + style, 400, 1.0 + style, 600, std::uint8_t(style), 0x000000, 0);
    });
    const QImage img = page(0, 1);
    // Share of ink pixels whose neighbour in a direction is ink too:
    // right, down, down-right (a "\" line) and up-right (a "/" line).
    struct Shares {
        double h, v, down, up;
        int ink;
    };
    auto shares = [&](int style) {
        const QRect r(QPoint(int(std::lround((0.2 + style) * 96)) + 4, 1085 - 576 + 4),
                      QPoint(int(std::lround((1.0 + style) * 96)) - 4, 1085 - 384 - 4));
        Shares s{0, 0, 0, 0, 0};
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!ink(img, x, y))
                    continue;
                ++s.ink;
                s.h += ink(img, x + 1, y);
                s.v += ink(img, x, y + 1);
                s.down += ink(img, x + 1, y + 1);
                s.up += ink(img, x + 1, y - 1);
            }
        if (s.ink) {
            s.h /= s.ink;
            s.v /= s.ink;
            s.down /= s.ink;
            s.up /= s.ink;
        }
        return std::pair{s, r.width() * r.height()};
    };
    auto [solid, area] = shares(0);
    EXPECT_EQ(solid.ink, area);
    EXPECT_EQ(shares(1).first.ink, 0);  // clear: only the outline, in the fill colour
    struct Case {
        int style;
        bool h, v, down, up;
    } cases[] = {
        {2, true, false, false, false}, {3, false, true, false, false}, {4, false, false, true, false},
        {5, false, false, false, true}, {6, true, true, false, false},  {7, false, false, true, true},
    };
    for (const Case& c : cases) {
        const auto [s, a] = shares(c.style);
        SCOPED_TRACE(c.style);
        ASSERT_GT(s.ink, a / 20);
        EXPECT_LT(s.ink, a / 2);
        // A line direction links at least 4 in 10 of the ink; any other few.
        EXPECT_EQ(s.h > 0.4, c.h) << s.h;
        EXPECT_EQ(s.v > 0.4, c.v) << s.v;
        EXPECT_EQ(s.down > 0.4, c.down) << s.down;
        EXPECT_EQ(s.up > 0.4, c.up) << s.up;
    }
}

TEST_F(KernoPixels, HeaderBandOfALaterPageStaysWhite)
{
    // Body items over a log of 20 inches; on page 2 the following-page
    // header (0.5 in + 0.25 in margin = 72 pixels) keeps them out of its band.
    writeLog(
        [&] {
            k.WriteFilledRect(1, 0, 2, 2000, 0, 0xFF0000, 1);
            k.WritePenColor(0x000000);
            k.WritePatternBox(3, 0, 4, 2000, 7, 3, 3, 1);
            k.WriteLine(5, 0, 0, 5, 2000, 0);
            k.WriteTextBlock(0, 1, 6, 2000, 7, 0, "text\rmore\r");
            k.WriteHeaderLine(2, 0.5, 0.25, 7.5, 0.25);
        },
        2000);
    const QImage img = page(1, 2);
    EXPECT_EQ(k.ClipTop(), 72);
    const QRect band(QPoint(0, 0), QPoint(815, 71));
    const QRect headerLine = inkBox(img, band);
    // Only the header line is in the band (a line leaves its last pixel off).
    EXPECT_EQ(headerLine, QRect(QPoint(48, 24), QPoint(719, 24)));
    for (int x : {144, 336, 480, 624})
        EXPECT_GT(inkCount(img, QRect(x - 48, 72, 96, 40)), 0) << x;
    EXPECT_EQ(img.pixel(144, 200), qRgb(0, 0, 255));
}

TEST(KernoPixelsCompiled, ScaleBarLabelsStandUpright)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    DesignFile d;
    d.header.header1Height = 0.5;
    d.entities.push_back(scaleBar(false, 1.0, 20, 0));
    fx.writeFormat(d);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -100;
    ASSERT_EQ(fx.compile("SETUP: 0 -100 0 0 0\nEND-LOG:\n").result.errorCode, 0);
    PageImages pages(fx.dir.filePath(QStringLiteral("log.knv")), fx.settings.scale);
    const QImage img = pages.page(0);
    ASSERT_FALSE(img.isNull());
    // Labels 0, -20 ... -100 turned by 90 degrees, their x at 0.75 in (72
    // pixels), left of the ticks (0.9 in onwards), each centred on its tick.
    for (int depth = 0; depth >= -100; depth -= 20) {
        SCOPED_TRACE(depth);
        const int y = pages.log().MapY(depth);
        const QRect label = inkBox(img, QRect(QPoint(60, y - 20), QPoint(84, y + 20)));
        ASSERT_FALSE(label.isEmpty());
        EXPECT_GE(label.left(), 70);
        EXPECT_LE(std::abs(label.center().y() - y), 3) << label.center().y() << " " << y;
        if (depth != 0) {
            EXPECT_GT(label.height(), label.width() + 4);
        }
        EXPECT_TRUE(ink(img, 90, y));  // its tick
    }
}

TEST(KernoPixelsCompiled, EveryBlockLogOnTwoPages)
{
    // Set KERNAV_TEST_PAGES_DIR to keep the two page images for a look.
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    useEveryBlockFormat(fx);
    ASSERT_EQ(fx.compile(everyBlockData(fx.dir.path())).result.errorCode, 0);
    PageImages pages(fx.dir.filePath(QStringLiteral("log.knv")), fx.settings.scale);
    ASSERT_EQ(pages.pageCount(), 2);
    const QImage first = pages.page(0);
    const int firstTop = pages.log().MapY(0);
    const QImage second = pages.page(1);
    const int clipTop = pages.log().ClipTop();
    const QString keep = qEnvironmentVariable("KERNAV_TEST_PAGES_DIR");
    if (!keep.isEmpty()) {
        first.save(keep + QStringLiteral("/every_block1.png"));
        second.save(keep + QStringLiteral("/every_block2.png"));
    }
    // The body starts 0.05 in below the first-page header (1.4 in + 0.25 in).
    EXPECT_EQ(firstTop, 158 + 5);
    EXPECT_EQ(clipTop, 72);
    // Every column has ink on page 1 inside its own edges, and those with
    // items below -460 on page 2 below its header band.
    struct Column {
        double x1, x2;
        bool onSecondPage;
    } columns[] = {{0.7, 1.2, true},   {1.2, 2.4, true},   {2.4, 3.4, false}, {3.4, 4.1, false},
                   {4.1, 4.7, true},   {4.7, 5.3, true},   {5.3, 5.8, true},  {5.8, 6.3, true},
                   {6.3, 6.6, true},   {6.6, 6.9, false},  {6.9, 7.2, true},  {7.2, 7.3, true},
                   {7.3, 7.55, true},  {7.55, 7.7, false}, {7.7, 7.85, false}, {7.85, 8.0, true}};
    for (const Column& c : columns) {
        SCOPED_TRACE(c.x1);
        const int left = int(std::lround(c.x1 * 96)) + 2, right = int(std::lround(c.x2 * 96)) - 2;
        EXPECT_GT(inkCount(first, QRect(QPoint(left, firstTop + 2), QPoint(right, 1005))), 0);
        if (c.onSecondPage) {
            EXPECT_GT(inkCount(second, QRect(QPoint(left, clipTop + 2), QPoint(right, clipTop + 100))), 0);
        }
    }
    // Nothing of the body above the log's top on page 1 (symbols and the
    // label at depth 0 reach 3 pixels above it), and only the
    // following-page header's texts in the band of page 2 (left of 6 in and
    // below 0.15 in: "Test Ridge No. 2" at 1 in and the page numbers at 6 in).
    EXPECT_EQ(inkCount(first, QRect(QPoint(0, 140), QPoint(767, firstTop - 6))), 0);
    EXPECT_EQ(inkCount(second, QRect(QPoint(0, 0), QPoint(767, 13))), 0);
    EXPECT_GT(inkCount(second, QRect(QPoint(96, 14), QPoint(300, 40))), 0);
    EXPECT_GT(inkCount(second, QRect(QPoint(576, 14), QPoint(767, 40))), 0);
    EXPECT_EQ(inkCount(second, QRect(QPoint(320, 0), QPoint(560, clipTop - 1))), 0);
}

// ------------------------------------------------------------ recorded calls

class KernoCalls : public KernoWithLibraries {
protected:
    template <class F>
    void writeLog(F more)
    {
        writeLineLog(k, 1, 100, 1.0, 0.5, more);
    }
    QStringList play(int ppi, int page, int mode)
    {
        platform::RecordingCanvas canvas(platform::Rect{0, 0, 8 * ppi, 11 * ppi}, ppi);
        k.Canvas = &canvas;
        k.ScreenPixelsPerInch = 96;
        setPage(k, ppi, 8 * ppi, 11 * ppi);
        k.PageIndex = page;
        k.LastPageIndex = 1;
        k.HeaderMode = std::uint8_t(mode);
        k.Play();
        k.Canvas = nullptr;
        return canvas.lines();
    }
};

TEST_F(KernoCalls, PatternDotsArePixelsOnScreenAndSmallDiscsOnPrinters)
{
    // Pattern 1 is a stipple of zero-length strokes.
    writeLog([&] {
        k.WritePenColor(0x00FF00);
        k.WritePatternBox(0, 50, 1, 100, 1, 3, 3, 0);
    });
    const QStringList screen = play(96, 0, 1);
    EXPECT_GT(screen.filter(QStringLiteral("setPixel")).size(), 10);
    EXPECT_TRUE(screen.filter(QStringLiteral("ellipse")).isEmpty());
    EXPECT_TRUE(screen.filter(QStringLiteral("setPixel")).first().endsWith(QStringLiteral("0x00ff00")));

    struct Case {
        int ppi, radius;
    } cases[] = {{150, 1}, {300, 1}, {600, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppi);
        const QStringList printer = play(c.ppi, 0, 1);
        EXPECT_TRUE(printer.filter(QStringLiteral("setPixel")).isEmpty());
        const QStringList dots = printer.filter(QStringLiteral("ellipse "));
        ASSERT_GT(dots.size(), 10);
        const QStringList v = dots.first().split(QLatin1Char(' '));
        EXPECT_EQ(v[3].toInt() - v[1].toInt(), 2 * c.radius);
        EXPECT_EQ(v[4].toInt() - v[2].toInt(), 2 * c.radius);
        // Each disc is filled in the pen colour and the brush left clear.
        const qsizetype at = printer.indexOf(dots.first());
        EXPECT_TRUE(printer[at - 1].startsWith(QStringLiteral("setBrush 0 0x00ff00"))) << printer[at - 1].toStdString();
        EXPECT_TRUE(printer[at + 1].startsWith(QStringLiteral("setBrush 1 "))) << printer[at + 1].toStdString();
    }
}

TEST_F(KernoCalls, ArcRunsClockwiseFromStartToEndBearing)
{
    writeLog([] {});
    platform::RecordingCanvas canvas(platform::Rect{0, 0, 816, 1056}, 96);
    k.Canvas = &canvas;
    setPage(k, 96, 816, 1056);
    k.HeaderMode = 1;
    k.OpenRead();
    k.Close();
    k.SetUpPage();
    // Centre (2 in, depth 50), radius 0.5: the square and the radials of
    // the end bearing (90, east) and then the start bearing (0, north); the
    // bearings come in either order.
    const int cx = 192, cy = k.MapY(50);
    for (auto [a, b] : {std::pair{0.0, 90.0}, std::pair{90.0, 0.0}}) {
        canvas.clear();
        k.DrawArc(2, 50, 0.5, a, b);
        const QStringList arcs = canvas.linesOf(QStringLiteral("arc"));
        ASSERT_EQ(arcs.size(), 1);
        EXPECT_EQ(arcs[0], QStringLiteral("arc %1 %2 %3 %4 %5 %6 %7 %8")
                               .arg(cx - 48)
                               .arg(k.MapY(50.5))
                               .arg(cx + 48)
                               .arg(k.MapY(49.5))
                               .arg(cx + 48)
                               .arg(cy)
                               .arg(cx)
                               .arg(k.MapY(50.5)));
    }
    k.Canvas = nullptr;
}

TEST_F(KernoCalls, HeaderPicturesOfBothKindsInTheirBand)
{
    QImage bmp(10, 5, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 200, 30));
    platform::MetafileCanvas wmf(platform::Size{40, 20}, 96);
    wmf.rectangle(2, 2, 38, 18);
    writeLog([&] {
        k.WritePicture(platform::encodeBmp(bmp, 24), 1, 0.25, 3, 0.75, 1, 1);
        k.WritePicture(wmf.metafile(false), 4, 0.1, 6, 0.3, 0, 2);
        k.WritePicture(platform::encodeBmp(bmp, 24), 1, 0.25, 3, 0.75, 1, 3);
    });
    const QStringList first = play(96, 0, 1).filter(QStringLiteral("stretchDraw"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0], QStringLiteral("stretchDraw 96 24 288 72 10 5"));
    const QStringList later = play(96, 1, 2).filter(QStringLiteral("stretchDraw"));
    ASSERT_EQ(later.size(), 1);
    EXPECT_TRUE(later[0].startsWith(QStringLiteral("stretchDraw 384 10 576 29 "))) << later[0].toStdString();
}

// Status lines written while it is installed.
class StatusLines : public kit::StatusSink {
public:
    StatusLines() { kit::SetStatusSink(this); }
    ~StatusLines() override { kit::SetStatusSink(nullptr); }
    bool isLarge() const override { return false; }
    void showWindow() override {}
    void hideWindow() override {}
    void clearLines() override {}
    void appendLine(const QString& text) override { lines << text; }
    void setCaption(const QString&) override {}
    void setGauge(int) override {}
    void processEvents() override {}
    QStringList lines;
};

// Header pictures are drawn from the log's bytes: no work file that another
// run drawing at the same moment could overwrite or take away, and none
// needed where neither the program folder nor the temporary folder takes a
// file (an installed program run by a user without a writable /tmp).
TEST_F(KernoCalls, HeaderPicturesNeedNoWorkFile)
{
    QImage bmp(10, 5, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 200, 30));
    platform::MetafileCanvas wmf(platform::Size{40, 20}, 96);
    wmf.rectangle(2, 2, 38, 18);
    writeLog([&] {
        k.WritePicture(platform::encodeBmp(bmp, 24), 1, 0.25, 3, 0.75, 1, 1);
        k.WritePicture(wmf.metafile(false), 4, 0.1, 6, 0.3, 0, 1);
    });
    auto expectBothDrawn = [&] {
        StatusLines status;
        const QStringList drawn = play(96, 0, 1).filter(QStringLiteral("stretchDraw"));
        ASSERT_EQ(drawn.size(), 2) << qPrintable(status.lines.join('\n'));
        EXPECT_EQ(drawn[0], QStringLiteral("stretchDraw 96 24 288 72 10 5"));
        EXPECT_TRUE(drawn[1].startsWith(QStringLiteral("stretchDraw 384 10 576 29 "))) << qPrintable(drawn[1]);
        EXPECT_TRUE(status.lines.filter(QStringLiteral("Header picture")).isEmpty());
    };
    const QString oldFolder = kit::ProgramDir(), oldName = kit::ExeBaseName();
    const QByteArray oldTmp = qgetenv("TMPDIR");

    // Another run drawing its pictures in the same program folder.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    kit::SetProgramFolder(program.path(), QStringLiteral("Kernav98"));
    const QStringList others = {QStringLiteral("~wmf1.wmf"), QStringLiteral("~bmp1.tmp"), QStringLiteral("~wmf1.tmp")};
    for (const QString& name : others) {
        QFile f(program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the other run's picture " + name.toLatin1());
    }
    expectBothDrawn();
    for (const QString& name : others) {
        SCOPED_TRACE(qPrintable(name));
        QFile f(program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the other run's picture " + name.toLatin1());
    }

    // Neither folder takes a file.
    QTemporaryDir noTemp;
    ASSERT_TRUE(noTemp.isValid());
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(program.path(), readOnly));
    ASSERT_TRUE(QFile::setPermissions(noTemp.path(), readOnly));
    platform::removeRunFolder();
    qputenv("TMPDIR", QFile::encodeName(noTemp.path()));
    expectBothDrawn();
    oldTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTmp);
    platform::removeRunFolder();
    for (const QString& folder : {program.path(), noTemp.path()})
        QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    kit::SetProgramFolder(oldFolder, oldName);
}

TEST_F(KernoCalls, UnreadableHeaderPicturesAreLeftOutAndThePageIsDrawn)
{
    QImage bmp(10, 5, QImage::Format_RGB32);
    bmp.fill(qRgb(10, 200, 30));
    struct Case {
        const char* what;
        QByteArray bytes;
        std::uint8_t kind;
    } cases[] = {{"empty bitmap picture", QByteArray(), 1},
                 {"empty metafile picture", QByteArray(), 0},
                 {"damaged bitmap picture", QByteArray("BM not really a bitmap"), 1},
                 {"bitmap cut short", platform::encodeBmp(bmp, 24).left(40), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLog([&] {
            k.WritePicture(c.bytes, 1, 0.25, 3, 0.75, c.kind, 1);
            k.WritePicture(platform::encodeBmp(bmp, 24), 4, 0.25, 6, 0.75, 1, 1);
            k.WriteLine(0, 50, 0, 1, 50, 0);
        });
        StatusLines status;
        QStringList calls;
        ASSERT_NO_THROW(calls = play(96, 0, 1));
        const QStringList pictures = calls.filter(QStringLiteral("stretchDraw"));
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_TRUE(pictures[0].startsWith(QStringLiteral("stretchDraw 384 24 576 72 "))) << pictures[0].toStdString();
        EXPECT_EQ(calls.filter(QStringLiteral("lineTo")).size(), 2);  // the log's line and the one after the pictures
        EXPECT_EQ(status.lines.filter(QStringLiteral("Header picture")).size(), 1) << qPrintable(status.lines.join('\n'));
        EXPECT_TRUE(prompter.messages().empty());
    }
}

TEST_F(KernoCalls, PatternTilesSmallerThanAPixelFillTheBoxInThePenColour)
{
    // Pattern 1 has a cell of 8 x 8 units: at density d and p pixels per
    // inch a tile is 8 x d x 0.02 x p pixels wide.
    struct Case {
        int ppi;
        double density, top, bottom;
        bool solid;
    } cases[] = {
        {96, 0.05, 60, 50, true},     // 0.77 pixels
        {600, 0.005, 100, -900, true},  // 0.48 pixels over 4800 x 6000: more tiles than are ever drawn
        {96, 1, 60, 50, false},       // 15 pixels: dots as usual
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppi);
        writeLog([&] {
            k.WritePenColor(0x00FF00);
            k.WritePatternBox(0, c.bottom, 8, c.top, 1, c.density, c.density, 0);
        });
        const QStringList calls = play(c.ppi, 0, 1);
        const QStringList fills = calls.filter(QStringLiteral("fillRect"));
        if (c.solid) {
            ASSERT_EQ(fills.size(), 1) << qPrintable(calls.join('\n').left(3000));
            EXPECT_TRUE(fills[0].endsWith(QStringLiteral(" 0 0x00ff00 0"))) << fills[0].toStdString();
            EXPECT_TRUE(calls.filter(QStringLiteral("setPixel")).isEmpty());
            EXPECT_TRUE(calls.filter(QStringLiteral("ellipse")).isEmpty());
        } else {
            EXPECT_TRUE(fills.isEmpty());
            EXPECT_GT(calls.filter(QStringLiteral("setPixel")).size(), 10);
        }
    }
}

}  // namespace

namespace {

class KernoDamaged : public KernoCalls {};

TEST_F(KernoDamaged, OddDensitiesAndSymbolNumbersDrawNothingOrLittle)
{
    struct Case {
        double density;
        int most;  // strokes drawn at most
    } cases[] = {{0, 0}, {-3, 0}, {1e-12, 96 * 96 * 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        writeLog([&] { k.WritePatternBox(1, 99, 2, 100, 7, c.density, c.density, 0); });
        const QStringList calls = play(96, 0, 1);
        EXPECT_LE(calls.filter(QStringLiteral("lineTo")).size() - 1, c.most);  // less the log's own line
    }
    // Symbols beyond the library: nothing, and the page goes on.
    writeLog([&] {
        k.WriteSymbol(0.5, 50, 0, 326, 0.2, 0.2, 0);
        k.WriteSymbol(0.5, 50, 0, 65535, 0.2, 0.2, 0);
        k.WriteLine(0, 50, 0, 1, 50, 0);
    });
    const QStringList calls = play(96, 0, 1);
    EXPECT_EQ(calls.filter(QStringLiteral("lineTo")).size(), 2);
}

}  // namespace

namespace {

TEST_F(KernoCalls, RotatedTextsWidenTheExtentsByTheBoxTheyAreDrawnIn)
{
    // A point-sized text (modes 3 to 5) counts where it is drawn: mode 5
    // centres it on its depth, and a turned text turns about its anchor.
    // The recording canvas measures 8 points at 96 per inch as 11 pixels
    // high and 5 wide per character. Modes 0 to 2 measure 1.25 x size per
    // character in log units.
    platform::RecordingCanvas canvas(platform::Rect{0, 0, 816, 1056}, 96);
    k.Canvas = &canvas;
    setPage(k, 96, 816, 1056);  // 100 depth units per inch
    const double px = 1.0 / 96, dpx = 100.0 / 96;
    struct Case {
        int size, angle, mode;
        QByteArray text;
        double xmin, xmax, ymin, ymax;
    } cases[] = {
        {8, 90, 5, "-500", 2.0, 2.0 + 11 * px, 50 - 10 * dpx, 50 + 10 * dpx},
        {8, 0, 5, "-500", 2.0, 2.0 + 20 * px, 50 - 5.5 * dpx, 50 + 5.5 * dpx},
        {8, -90, 5, "-500", 2.0 - 11 * px, 2.0, 50 - 10 * dpx, 50 + 10 * dpx},
        {8, 90, 3, "-500", 2.0, 2.0 + 11 * px, 50, 50 + 20 * dpx},
        {2, 0, 0, "ab", 2.0, 2.0 + 1.25 * 2 * 2, 50 - 1.25 * 2, 50},
        {4, 0, 1, "x", 2.0, 2.0 + 1.25 * 4, 50 - 1.25 * 4, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " mode " << c.mode);
        k.OpenWrite();
        k.WriteFont("Arial", c.size, 0);
        k.WriteRotatedText(c.size, c.angle, 2.0, 50, 0, std::uint8_t(c.mode), c.text);
        EXPECT_NEAR(k.extents().Xmin, c.xmin, 1e-9);
        EXPECT_NEAR(k.extents().Xmax, c.xmax, 1e-9);
        EXPECT_NEAR(k.extents().Ymin, c.ymin, 1e-9);
        EXPECT_NEAR(k.extents().Ymax, c.ymax, 1e-9);
        k.Close();
    }
    k.Canvas = nullptr;
}

}  // namespace
