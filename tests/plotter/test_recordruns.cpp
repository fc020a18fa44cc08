// Pages drawn with the run index of the compiled log against the same pages
// replayed whole: the index may only save time, never change a pixel.

#include "biglog.h"
#include "compilefixture.h"
#include "kernopage.h"
#include "pageimage.h"
#include "userlog.h"

#include "base/error.h"
#include "base/fields.h"
#include "plotter/render/kerno_object.h"
#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

// Makes the log look changed on disk, so that the next page replays it whole.
void touch(const QString& file, int step)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60 * step), QFileDevice::FileModificationTime));
}

// A record that no writer of the compiler makes, written as it stands.
template <class Body>
void writeRaw(plot::gd_object& log, const Body& body)
{
    base::ByteWriter w;
    base::writeFields(w, body);
    log.WriteRecord(Body::code, w.data());
}

// Counts the runs a replay passes over.
class CountingKerno : public plot::kerno_object {
public:
    int passed = 0;
    int passedWithText = 0;
    plot::RunPass PassRun(const plot::RecordRun& run) override
    {
        const plot::RunPass pass = kerno_object::PassRun(run);
        passed += pass != plot::RunPass::Draw;
        passedWithText += pass != plot::RunPass::Draw && run.textBlocks;
        return pass;
    }
};

// 96 pixels per inch, 100 depth units to the inch, 8 x 11 inch pages.
constexpr int PageWidth = 768, PageHeight = 1056;

// Texts are measured as they are written, on a canvas like the compile's.
struct WriteCanvas {
    QImage image{16, 16, QImage::Format_RGB32};
    platform::PainterCanvas canvas{&image};
};

void setUp(plot::kerno_object& k, const QString& file)
{
    k.Create(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), QStringLiteral(PROGRAM_DIR "/Kelvane.Sym"));
    k.FileName = file;
    k.ScreenPixelsPerInch = 96;
    k.HeaderMargin = 0.25;
    setPage(k, 96, PageWidth, PageHeight);
}

// Plays page index of lastIndex + 1 onto the canvas.
void playPage(plot::kerno_object& k, platform::Canvas& canvas, int index, int lastIndex)
{
    k.Canvas = &canvas;
    k.PageIndex = index;
    k.LastPageIndex = lastIndex;
    k.HeaderMode = index == 0 ? 1 : 2;
    k.Play();
    k.Canvas = nullptr;
}

QImage drawPage(plot::kerno_object& k, int index, int lastIndex)
{
    QImage img(PageWidth, PageHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::PainterCanvas canvas(&img);
    playPage(k, canvas, index, lastIndex);
    return img;
}

// Writes a log of the records that records(k) writes, with header heights
// of one and half an inch.
template <class F>
void writeLog(const QString& file, F records)
{
    plot::kerno_object k;
    setUp(k, file);
    WriteCanvas measure;
    k.Canvas = &measure.canvas;
    k.OpenWrite();
    records(k);
    k.extents().Zmin = 1.0;
    k.extents().Zmax = 0.5;
    k.Finish();
    k.Close();
}

// Every kind of body record, with pen, brush and font changes, spread over
// 250 inches of depth (some 25 pages), plus header records and text blocks
// between them. Depths fall from 0 to -25000.
void writeMixedLog(const QString& file)
{
    writeLog(file, [](plot::kerno_object& k) {
        k.WriteHeaderText(12, 0, 1.0, 0.3, "Mixed log page #p of #t", 1);
        k.WriteHeaderText(10, 0, 1.0, 0.2, "Page #p", 2);
        k.WriteHeaderLine(2, 0.5, 0.4, 7.5, 0.4);
        static const char* const faces[] = {"Arial", "Times New Roman", "Courier New"};
        static const std::uint32_t colors[] = {0x0000FF, 0x00AA00, 0xFF0000, 0x000000, 0x808000};
        for (int i = 0; i < 1000; ++i) {
            const double y = -25.0 * i;
            if (i % 5 == 0) {
                k.WritePenColor(colors[(i / 5) % 5]);
                k.WritePenWidth(1 + (i / 5) % 4);
                k.WritePenStyle(std::uint8_t((i / 5) % 3));
            }
            if (i % 13 == 0)
                k.WriteFont(faces[(i / 13) % 3], 7 + (i / 13) % 6, std::uint8_t((i / 13) % 4));
            // A curve.
            for (int j = 0; j < 10; ++j) {
                const double a = y - 2.5 * j, b = a - 2.5;
                k.WriteLine(3.0 + 0.5 * std::sin(a * 0.01), a, 0, 3.0 + 0.5 * std::sin(b * 0.01), b, 0);
            }
            if (i % 3 == 0)
                k.WriteRotatedText(8, 0, 0.2, y, 0, 3, QByteArray::number(-y));
            if (i % 7 == 0)
                k.WriteRotatedText(12, 0, 0.8, y, 0, 1, "depth sized");
            if (i % 11 == 0)
                k.WriteRotatedText(9, 90, 7.5, y, 0, 5, "turned");
            if (i % 37 == 0)
                k.WriteRotatedText(0, 0, 0.5, y, 0, 3, "no height: the default font");
            if (i % 4 == 0)
                k.WritePatternBox(4.0, y, 5.0, y - 100, 1 + (i / 4) % 20, 3, 3, std::uint8_t(i % 8 == 0));
            if (i % 9 == 0)
                k.WriteFilledRect(5.2, y, 5.8, y - 60, std::uint8_t((i / 9) % 8), colors[(i / 9) % 5], std::uint8_t(i % 2));
            if (i % 6 == 0)
                k.WriteSymbol(6.2, y - 10, 0, std::uint16_t(1 + (i / 6) % 30), 1.5, 1.5, 0);
            if (i % 8 == 4) {
                // A rectangle in the brush the last fill left.
                writeRaw(k, plot::knv::Rectangle{{6.6, y, 7.0, y - 20}});
                writeRaw(k, plot::knv::Circle{6.8, y - 12, 8});
                writeRaw(k, plot::knv::Arc{{1.5, y, 10, 30, 200}});
                k.WriteBox(1.2, y, 1.8, y - 15);
            }
            if (i % 17 == 0) {
                k.WritePolygon(0, 1, 1, 1);
                for (int j = 0; j < 6; ++j)
                    k.WritePoint(2.0 + 0.3 * std::cos(j), y - 10 - 10 * std::sin(j));
                k.WritePolyFill();
            }
            if (i % 23 == 0) {
                writeRaw(k, plot::knv::Grid{1.0, y, 2.0, y - 50, 0.25, 10});
                writeRaw(k, plot::knv::BearingLine{2.5, y, 20, 135});
                writeRaw(k, plot::knv::StrikeDip{2.2, y - 30, 45, 30});
                writeRaw(k, plot::knv::StrokeText{2.4, y - 40, 0, 0.1, 8, 90, "ABC"});
                writeRaw(k, plot::knv::Pie{{6.0, y - 40, 12, 10, 100}});
                writeRaw(k, plot::knv::Polyline{});
                for (int j = 0; j < 5; ++j)
                    k.WritePoint(0.5 + 0.2 * j, y - 5 * (j % 2));
                k.WritePolyFill();
            }
            if (i % 29 == 0)
                k.WriteTextBlock(0, 1, 4.0, y - 40, 5.5, y - 70, "Grey shale\rwith pyrite nodules\r");
            if (i % 31 == 0)
                k.WriteHeaderSymbol(std::uint16_t(1 + i % 10), 2, 7.0, 0.2, 0, 1.0, 1.0, 0);
        }
    });
}

// Draws every run it is offered and every text block where it stands: each
// page replays every record in file order.
class WholeKerno : public plot::kerno_object {
public:
    plot::RunPass PassRun(const plot::RecordRun&) override { return plot::RunPass::Draw; }
    bool TextBlockUnseen(const plot::knv::TextBlock&) override { return false; }
};

// The page as a replay of every record draws it.
QImage wholePage(const QString& file, int index, int lastIndex)
{
    WholeKerno whole;
    setUp(whole, file);
    return drawPage(whole, index, lastIndex);
}

}  // namespace

// The benchmark log of that many rows and intervals, compiled; the compiled
// log's path, empty when the compile failed.
QString compileBigLog(CompileFixture& fx, int rows, int intervals)
{
    fx.writeFormat(bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(BigLogBottom);
    if (fx.compile(bigLogData(rows, intervals)).result.errorCode != 0)
        return {};
    return fx.dir.filePath(QStringLiteral("log.knv"));
}

// Every test answers questions from a script and writes in its own folder.
class RecordRuns : public ::testing::Test {
protected:
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scoped{prompter};
    QTemporaryDir dir;
};

TEST_F(RecordRuns, PagesOfAMixedLogMatchWholeReplays)
{
    const QString file = dir.filePath(QStringLiteral("mixed.knv"));
    writeMixedLog(file);
    CountingKerno indexed;
    setUp(indexed, file);
    drawPage(indexed, 0, 30);  // indexes the file
    const auto& runs = indexed.recordRuns();
    ASSERT_FALSE(runs.empty());
    // Runs of other records than lines, and runs that keep records setting
    // the pen, brush or font when they are passed over.
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const plot::RecordRun& r) { return !r.linesOnly; }));
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(),
                            [&](const plot::RecordRun& r) { return !indexed.keptRecords(r).empty(); }));
    int passedWithText = 0;
    for (int i : {0, 1, 2, 7, 13, 20, 25, 26}) {
        SCOPED_TRACE(i);
        indexed.passed = 0;
        const QImage fast = drawPage(indexed, i, 30);
        if (i > 1) {
            EXPECT_GT(indexed.passed, 0);
        }
        const QImage slow = wholePage(file, i, 30);
        ASSERT_EQ(fast.size(), slow.size());
        EXPECT_TRUE(fast == slow);
        passedWithText += indexed.passedWithText;
    }
    // Runs holding text blocks, above and below the page, were passed too.
    EXPECT_GT(passedWithText, 0);
}

TEST_F(RecordRuns, FirstPageOfAnUnindexedLogPassesOverWhatItDoesNotShow)
{
    // Opening a log draws its first page: the index is made from the
    // records alone, so even that page leaves out the rest of the log.
    const QString file = dir.filePath(QStringLiteral("mixed.knv"));
    writeMixedLog(file);
    struct Drawing : CountingKerno {
        int lines = 0, boxes = 0;
        void DrawLine(double x1, double y1, double x2, double y2) override
        {
            ++lines;
            CountingKerno::DrawLine(x1, y1, x2, y2);
        }
        void DrawPatternBox(std::int32_t p, std::uint8_t f, double x1, double y1, double x2, double y2, double xd,
                            double yd) override
        {
            ++boxes;
            CountingKerno::DrawPatternBox(p, f, x1, y1, x2, y2, xd, yd);
        }
    };
    for (int page : {0, 13, 26}) {
        SCOPED_TRACE(page);
        Drawing fresh;
        setUp(fresh, file);
        const QImage first = drawPage(fresh, page, 30);
        EXPECT_FALSE(fresh.recordRuns().empty());
        EXPECT_GT(fresh.passed, 0);
        // Of the 10,000 curve lines and 250 lithology boxes in the log,
        // those of the page and of the runs that reach it (the log's turned
        // texts reach far) are drawn.
        EXPECT_LT(fresh.lines, 4000);
        EXPECT_LT(fresh.boxes, 100);
        EXPECT_TRUE(first == wholePage(file, page, 30));
        // The page drawn again, with the index made, is the same.
        EXPECT_TRUE(first == drawPage(fresh, page, 30));
    }
}

TEST_F(RecordRuns, DescriptionsBelowThePageAreNotMeasured)
{
    // A lithology column with a description in every interval, the last
    // thing in the log: the descriptions below the page shrink a font that
    // nothing after them reads, so they are neither copied nor measured.
    const QString file = dir.filePath(QStringLiteral("described.knv"));
    writeLog(file, [](plot::kerno_object& k) {
        k.WriteFont("Arial", 10, 0);
        for (int i = 0; i < 2000; ++i) {
            const double y = -20.0 * i;
            k.WritePenColor(0x808080);
            k.WritePatternBox(1.0, y, 2.0, y - 20, 1 + i % 20, 3, 3, 1);
            k.WritePenColor(0);
            k.WriteTextBlock(0, 1, 2.2, y, 5.5, y - 20, "Shale, dark grey, fissile, with\rpyrite nodules\r");
        }
    });
    struct Counting : plot::kerno_object {
        int blocks = 0;
        void DrawTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                           const QByteArray& text) override
        {
            ++blocks;
            kerno_object::DrawTextBlock(layout, frame, x1, y1, x2, y2, text);
        }
    } fresh;
    setUp(fresh, file);
    // Some 55 intervals to a page of the 2,000.
    for (int page : {0, 20, 35}) {
        SCOPED_TRACE(page);
        fresh.blocks = 0;
        const QImage drawn = drawPage(fresh, page, 40);
        EXPECT_LT(fresh.blocks, 200);
        EXPECT_TRUE(drawn == wholePage(file, page, 40));
    }
}

TEST_F(RecordRuns, DamagedLogIsDrawnUpToTheDamageAsBefore)
{
    // A log cut short in a record is no log an index can be made of: the
    // page replays it whole and fails where the damage is, as it always did.
    const QString file = dir.filePath(QStringLiteral("cut.knv"));
    writeMixedLog(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(f.size() - 3));
    f.close();
    CountingKerno fresh;
    setUp(fresh, file);
    QImage img(PageWidth, PageHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::PainterCanvas canvas(&img);
    EXPECT_THROW(playPage(fresh, canvas, 0, 30), base::Error);
    EXPECT_TRUE(fresh.recordRuns().empty());
    EXPECT_EQ(fresh.passed, 0);
    // The page up to the damage was drawn.
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 1000);
}

TEST_F(RecordRuns, StateSetInAPassedRunReachesThePage)
{
    // Far above page 3, one run fills a box and a polygon (which leave a
    // white brush and a black pen), turns the pen red and wide and changes
    // the font; page 3 draws with what the run left.
    const QString file = dir.filePath(QStringLiteral("state.knv"));
    writeLog(file, [](plot::kerno_object& k) {
        for (int i = 0; i < 40; ++i)
            k.WriteLine(1, -10.0 * i, 0, 2, -10.0 * i - 10, 0);
        k.WriteFilledRect(3, -100, 4, -150, 0, 0x00FF00, 0);
        k.WritePolygon(0, 1, 1, 0);
        k.WritePoint(5, -100);
        k.WritePoint(6, -100);
        k.WritePoint(6, -150);
        k.WritePolyFill();
        k.WritePenColor(0x0000FF);
        k.WritePenWidth(4);
        k.WriteFont("Times New Roman", 30, 1);
        for (int i = 0; i < 40; ++i)
            k.WriteLine(1, -400 - 10.0 * i, 0, 2, -410 - 10.0 * i, 0);
        // Page 3 (depths about -2000 to -3000): a line, a rectangle and a text.
        for (int i = 0; i < 300; ++i)
            k.WriteLine(1, -800 - 10.0 * i, 0, 2, -810 - 10.0 * i, 0);
        writeRaw(k, plot::knv::Rectangle{{3, -2300, 5, -2500}});
        k.WriteRotatedText(14, 0, 1, -2200, 0, 3, "label in the run's font");
    });
    CountingKerno indexed;
    setUp(indexed, file);
    drawPage(indexed, 0, 3);
    indexed.passed = 0;
    const QImage fast = drawPage(indexed, 2, 3);
    EXPECT_GT(indexed.passed, 0);
    const QImage slow = wholePage(file, 2, 3);
    EXPECT_TRUE(fast == slow);
    // The lines are red and wide on the page.
    int red = 0;
    for (int y = 0; y < fast.height(); ++y)
        red += fast.pixel(144, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
}

TEST_F(RecordRuns, FontLeftByTextBlocksFarBelowThePageIsRecalled)
{
    // Text blocks far below the page shrink the font, the first ones most;
    // a block on the page, written after them, starts from the font they
    // left. Later drawings recall that font instead of replaying them.
    const QString file = dir.filePath(QStringLiteral("chain.knv"));
    writeLog(file, [](plot::kerno_object& k) {
        k.WriteFont("Arial", 40, 0);
        for (int i = 0; i < 300; ++i) {
            const double y = -15000.0 - 60.0 * i;
            k.WriteLine(1, y, 0, 2, y - 60, 0);
            k.WriteTextBlock(0, std::uint8_t(i % 2), 4.0, y, 5.5, y - 60,
                             QByteArray("Shale ") + QByteArray(30 - i / 10, 'x') + "\r");
        }
        k.WriteTextBlock(0, 0, 1.0, -200, 7.0, -400, "Silt on the page\r");
        for (int i = 0; i < 50; ++i)
            k.WriteLine(1, -100.0 * i, 0, 2, -100.0 * i - 100, 0);
    });
    struct Recalling : plot::kerno_object {
        int recalled = 0;
        void EndPassedText(const plot::RecordRun& run, bool r) override
        {
            recalled += r;
            kerno_object::EndPassedText(run, r);
        }
    } indexed;
    setUp(indexed, file);
    drawPage(indexed, 0, 40);  // indexes the file
    for (int i : {0, 1, 0, 2}) {
        SCOPED_TRACE(i);
        const QImage fast = drawPage(indexed, i, 40);
        const QImage slow = wholePage(file, i, 40);
        EXPECT_TRUE(fast == slow);
    }
    EXPECT_GT(indexed.recalled, 0);
}

namespace {

// Prints the pages into one PDF file of 96 dots per inch, as one job;
// whole: each page replays the whole file.
void printPages(plot::kerno_object& k, const QString& pdf, std::initializer_list<int> pages, int lastIndex, bool whole)
{
    QPdfWriter writer(pdf);
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(8, 11), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    platform::PainterCanvas canvas(&painter);
    int step = 0;
    for (int index : pages) {
        if (step++ > 0)
            writer.newPage();
        if (whole)
            touch(k.FileName, step);
        playPage(k, canvas, index, lastIndex);
    }
}

// The pages of a PDF file as images of 96 pixels per inch.
std::vector<QImage> rasterize(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess run;
    run.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf, prefix});
    std::vector<QImage> out;
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return out;
    QDir dir(QFileInfo(pdf).absolutePath());
    const QStringList names = dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        out.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return out;
}

}  // namespace

TEST_F(RecordRuns, PrintedPagesMatchWholeReplays)
{
    // A printer gets every drawing, seen or not; runs far from the page are
    // drawn on the first page of a job and passed over on the later ones.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const QString file = dir.filePath(QStringLiteral("mixed.knv"));
    writeMixedLog(file);
    struct Skipping : CountingKerno {
        int skipped = 0;
        plot::RunPass PassRun(const plot::RecordRun& run) override
        {
            const plot::RunPass pass = CountingKerno::PassRun(run);
            skipped += pass == plot::RunPass::Skip;
            return pass;
        }
    } indexed;
    setUp(indexed, file);
    drawPage(indexed, 0, 30);  // indexes the file
    const QString fast = dir.filePath(QStringLiteral("indexed.pdf"));
    printPages(indexed, fast, {0, 1, 12, 24, 25}, 30, false);
    EXPECT_GT(indexed.skipped, 0);
    WholeKerno whole;
    setUp(whole, file);
    const QString slow = dir.filePath(QStringLiteral("whole.pdf"));
    printPages(whole, slow, {0, 1, 12, 24, 25}, 30, true);
    const std::vector<QImage> printed = rasterize(fast);
    const std::vector<QImage> reference = rasterize(slow);
    ASSERT_EQ(printed.size(), 5u);
    ASSERT_EQ(reference.size(), 5u);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(printed[i] == reference[i]);
    }
    // Nothing far from the pages was drawn again after the first.
    EXPECT_LT(QFileInfo(fast).size(), QFileInfo(slow).size());
}

namespace {

// The page the plot view's renderer drew last, as a replay of every record
// with the same page set-up draws it.
QImage wholeLike(const plot::kerno_object& shown, const QString& knv, QSize size)
{
    WholeKerno whole;
    whole.Create(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), QStringLiteral(PROGRAM_DIR "/Kelvane.Sym"));
    whole.FileName = knv;
    whole.PixelsPerInch = shown.PixelsPerInch;
    whole.ScreenPixelsPerInch = shown.ScreenPixelsPerInch;
    whole.XUnitsPerInch = shown.XUnitsPerInch;
    whole.YUnitsPerInch = shown.YUnitsPerInch;
    whole.UpdateScales();
    whole.HeaderMargin = shown.HeaderMargin;
    whole.PageWidth = shown.PageWidth;
    whole.PageHeight = shown.PageHeight;
    whole.PageIndex = shown.PageIndex;
    whole.LastPageIndex = shown.LastPageIndex;
    whole.HeaderMode = shown.HeaderMode;
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    platform::PainterCanvas canvas(&img);
    canvas.setResolution(shown.PixelsPerInch, shown.PixelsPerInch);
    whole.Canvas = &canvas;
    whole.Play();
    whole.Canvas = nullptr;
    return img;
}

}  // namespace

TEST_F(RecordRuns, LongLogPagesMatchWholeReplaysThroughThePlotView)
{
    CompileFixture fx;
    const QString knv = compileBigLog(fx, 4000, 200);
    ASSERT_FALSE(knv.isEmpty());
    const int count = PageImages(knv, fx.settings.scale).pageCount();
    ASSERT_GT(count, 3);
    for (int i : {1, count / 2, count - 1, 0}) {
        SCOPED_TRACE(i);
        PageImages pages(knv, fx.settings.scale);
        // Opening drew the first page and indexed the file.
        ASSERT_FALSE(pages.log().recordRuns().empty());
        const QImage indexed = pages.page(i);
        EXPECT_TRUE(indexed == wholeLike(pages.log(), knv, indexed.size()));
        // A log changed on disk is not the log shown any more: its pages
        // are refused, and opened again it is indexed anew.
        touch(knv, i + 1);
        EXPECT_THROW(pages.page(i), base::IoError);
        PageImages reopened(knv, fx.settings.scale);
        EXPECT_TRUE(indexed == reopened.page(i));
        EXPECT_FALSE(reopened.log().recordRuns().empty());
    }
}

TEST_F(RecordRuns, EveryPageOfADescribedLogMatchesAWholeReplay)
{
    // A log like a user's: descriptions that differ from interval to
    // interval, offset descriptions, notes, curves and fills. Every page,
    // turned to from the page before, is the page a replay of every record
    // draws; some, drawn first after opening the log (as by a program
    // started for that page), are the same.
    CompileFixture fx;
    useUserLogFormat(fx);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -120;
    ASSERT_EQ(fx.compile(userLogData(1200, 120)).result.errorCode, 0);
    const QString knv = fx.dir.filePath(QStringLiteral("log.knv"));
    for (const double scale : {2.0, 5.0}) {
        SCOPED_TRACE(scale);
        PageImages turned(knv, scale);
        ASSERT_GT(turned.pageCount(), 2);
        for (int i = 0; i < turned.pageCount(); ++i) {
            SCOPED_TRACE(i);
            const QImage page = turned.page(i);
            EXPECT_TRUE(page == wholeLike(turned.log(), knv, page.size()));
            if (i == 1 || i == turned.pageCount() - 1) {
                PageImages opened(knv, scale);
                EXPECT_TRUE(opened.page(i) == page);
            }
        }
    }
}

TEST_F(RecordRuns, DescriptionsBelowThePageAreNotMeasuredWhereverTheyStand)
{
    // A description column from the top of the log to its bottom, then the
    // next column, which sets its own font before its first block on the
    // page. The last descriptions stand in one run with the next column's
    // top, which is drawn: they and those of the runs passed below the page
    // shrink a font that nothing reads, so none of them is measured.
    const QString file = dir.filePath(QStringLiteral("columns.knv"));
    writeLog(file, [](plot::kerno_object& k) {
        k.WriteFont("Arial", 10, 0);
        // 1 + 4 x 2,000 records: the last block begins a run of its own.
        for (int i = 0; i < 2000; ++i) {
            const double y = -20.0 * i;
            k.WritePenColor(0x808080);
            k.WritePatternBox(1.0, y, 2.0, y - 20, 1 + i % 20, 3, 3, 1);
            k.WritePenColor(0);
            k.WriteTextBlock(0, 1, 2.2, y, 4.0, y - 20,
                             "Shale " + QByteArray::number(i) + ", dark grey, fissile, with\rpyrite nodules\r");
        }
        k.WritePenColor(0);
        k.WriteFont("Arial", 8, 0);
        for (int i = 0; i < 2000; ++i)
            k.WriteTextBlock(1, 0, 4.2, -20.0 * i, 6.0, -20.0 * i - 20, "Offset note " + QByteArray::number(i) + "\r");
    });
    // Counts the texts measured.
    struct Measuring : platform::PainterCanvas {
        using PainterCanvas::PainterCanvas;
        int measured = 0;
        platform::Size textExtent(const QString& text) override
        {
            ++measured;
            return PainterCanvas::textExtent(text);
        }
    };
    // Some 45 intervals of each column to a page of the 2,000.
    for (int page : {0, 20}) {
        SCOPED_TRACE(page);
        plot::kerno_object fresh;
        setUp(fresh, file);
        QImage drawn(PageWidth, PageHeight, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        Measuring canvas(&drawn);
        playPage(fresh, canvas, page, 45);
        EXPECT_LT(canvas.measured, 1000);
        EXPECT_TRUE(drawn == wholePage(file, page, 45));
    }
}

TEST_F(RecordRuns, RunsCoverTheirRecordsInFileOrder)
{
    CompileFixture fx;
    const QString knv = compileBigLog(fx, 2000, 20);
    ASSERT_FALSE(knv.isEmpty());
    PageImages pages(knv, fx.settings.scale);
    const plot::kerno_object& log = pages.log();
    const auto& runs = log.recordRuns();
    ASSERT_FALSE(runs.empty());
    qint64 last = 0;
    for (const plot::RecordRun& r : runs) {
        EXPECT_GE(r.start, last);
        EXPECT_GT(r.end, r.start);
        if (r.linesOnly) {
            // A line record is 4 bytes of head and a 36-byte body.
            EXPECT_EQ((r.end - r.start) % 40, 0);
            EXPECT_LE((r.end - r.start) / 40, 64);
            EXPECT_TRUE(r.lastY >= r.yMin && r.lastY <= r.yMax);
            EXPECT_TRUE(log.keptRecords(r).empty());
        }
        for (const qint64 at : log.keptRecords(r))
            EXPECT_TRUE(at >= r.start && at < r.end);
        // A run that only sets the pen, brush or font draws at no depth.
        EXPECT_TRUE(r.yMin <= r.yMax || (!r.linesOnly && r.yMin > r.yMax && r.hasLine == false));
        EXPECT_TRUE(r.finite);
        last = r.end;
    }
}
