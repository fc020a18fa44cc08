// The plot window's work without widgets: page set-up, opening compiled
// logs, paging, printing to PDF and the page exports, on the sample log.

#include "outsidetool.h"
#include "samplelog.h"

#include "graphics/qtprinters.h"

#include "base/byteio.h"
#include "base/real6.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "plotter/render/kerno_object.h"
#include "plotter/render/plotview.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using testfix::inkCount;
using testfix::pdfPages;
using testfix::runTool;
using testfix::ToolOutput;

// Each test gets a fresh view over the shared compiled sample log, with a scripted prompter that
// records every message shown and a temporary directory for the files a test writes.
class PlotViewTest : public testfix::SampleLogSuite {
protected:
    void SetUp() override
    {
        // The base suite provides the shared sample; if it failed fatally there is nothing to copy
        // settings from, so the rest of the set-up is skipped.
        SampleLogSuite::SetUp();
        if (HasFatalFailure())
            return;
        // A per-test copy, so a test may change a setting (as the tall-header test does with
        // headerOnEveryPage) without touching the shared sample's settings.
        settings = s_log->settings;
    }

    // A view on the default page with the sample log open on page 1.
    std::unique_ptr<plot::PlotView> openView()
    {
        // The 96 given here is the screen resolution the renderer keeps as PixelsPerInch, as the
        // printing test checks after a print job.
        auto view = std::make_unique<plot::PlotView>(settings, 96);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failure here is still reported against the calling test.
        EXPECT_EQ(view->checkPageSetup(plot::defaultPrinterPage()), plot::PageSetupResult::Ready);
        EXPECT_TRUE(view->openLog(s_log->knv));
        return view;
    }

    // Passed to every view the fixture makes; openView reads it at call time, so a change made
    // earlier in the test takes effect.
    plot::TLogEdSettings settings;
    // Records each message the view puts up and hands out queued answers to its questions, so
    // tests can check that nothing was shown or that exactly one error was.
    platform::ScriptedPrompter ui;
    // Declared after ui so it is built after it and destroyed before it; it installs ui as the
    // prompter for this fixture's lifetime.
    platform::ScopedPrompter scope{ui};
    // Holds every log, PDF and image a test writes; it is removed with the fixture.
    QTemporaryDir out;
};

TEST_F(PlotViewTest, PageSetupSizesThePageImageFromThePrinterPage)
{
    struct Case {
        const char* name;
        plot::PrinterPage printer;
        plot::PageSetupResult result;
        QSize image;
    };
    // The page image is the printable area converted to the 96 dpi screen and rounded to the
    // nearest pixel: 4800 by 6300 at 600 dpi is 8 by 10.5 inches, which is 768 by 1008, and 2330
    // by 3359 at 300 dpi gives 745.6 by 1074.9, so 746 by 1075. A zero height or zero resolution
    // leaves no image at all.
    const Case cases[] = {
        {"default page", plot::defaultPrinterPage(), plot::PageSetupResult::Ready, {768, 1008}},
        {"600 dpi printer, same page", {600, 4800, 6300}, plot::PageSetupResult::Ready, {768, 1008}},
        {"A4 less margins at 300 dpi", {300, 2330, 3359}, plot::PageSetupResult::Ready, {746, 1075}},
        {"no height", {300, 2400, 0}, plot::PageSetupResult::InvalidPage, {0, 0}},
        {"no resolution", {0, 2400, 3150}, plot::PageSetupResult::InvalidPage, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view per case, so no page made by an earlier case can be kept.
        plot::PlotView view(settings, 96);
        EXPECT_EQ(view.checkPageSetup(c.printer), c.result);
        // pageSetupNeeded stays set exactly when the check did not end in Ready.
        EXPECT_EQ(view.pageSetupNeeded(), c.result != plot::PageSetupResult::Ready);
        EXPECT_EQ(view.pageImage().size(), c.image);
    }

    // Once made, the page stays until a printer set-up asks for a new one;
    // a pending cancel request is cleared either way.
    plot::PlotView view(settings, 96);
    ASSERT_EQ(view.checkPageSetup(plot::defaultPrinterPage()), plot::PageSetupResult::Ready);
    kit::SetCancelRequested(true);
    // A page with no size is accepted here only because a page already exists and no new set-up
    // was asked for; the cancel flag raised just before is cleared anyway.
    EXPECT_EQ(view.checkPageSetup({300, 0, 0}), plot::PageSetupResult::Ready);
    EXPECT_FALSE(kit::CancelRequested());
    view.setPageSetupNeeded();
    // After setPageSetupNeeded the same empty page is checked for real and rejected.
    EXPECT_EQ(view.checkPageSetup({300, 0, 0}), plot::PageSetupResult::InvalidPage);
}

TEST_F(PlotViewTest, OpensTheSampleAndPagesThroughIt)
{
    auto view = openView();
    EXPECT_EQ(view->outputFile(), s_log->knv);
    // lastPage is a zero-based index, so 1 means the sample has two pages, matching the "Total
    // pages = 2" status line.
    EXPECT_EQ(view->lastPage(), 1);
    EXPECT_EQ(view->currentPage(), 0);
    ASSERT_NE(view->renderer(), nullptr);
    EXPECT_EQ(view->renderer()->PageHeight, 1008);
    EXPECT_EQ(view->renderer()->PageWidth, 768);
    // A deep copy keeps page 1's pixels for the comparisons below, whatever the view later draws
    // into its own image.
    const QImage first = view->pageImage().copy();
    EXPECT_GT(inkCount(first), 2000);

    view->goToPage(1);
    EXPECT_EQ(view->currentPage(), 1);
    const QImage second = view->pageImage().copy();
    EXPECT_GT(inkCount(second), 500);
    EXPECT_NE(first, second);
    // A page past the end is clamped to the last page rather than rejected.
    view->goToPage(7);  // beyond the log: its last page
    EXPECT_EQ(view->currentPage(), 1);
    view->goToPage(0);
    // Going back redraws page 1 pixel for pixel as it was first drawn.
    EXPECT_EQ(view->pageImage(), first);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PlotViewTest, AFileThatIsNoCompiledLogChangesNothing)
{
    auto view = openView();
    view->goToPage(1);
    const QImage shown = view->pageImage().copy();

    // Two files that are not compiled logs: one of plain text lines and one with no bytes at all.
    const QString text = out.filePath(QStringLiteral("notes.knv"));
    const QString empty = out.filePath(QStringLiteral("empty.knv"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    for (const QString& file : {text, empty}) {
        SCOPED_TRACE(file.toStdString());
        ui.clear();
        // A rejected file must leave the open log, the page shown, the page count and the
        // renderer's file exactly as they were, with one error message each time.
        EXPECT_FALSE(view->openLog(file));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(view->outputFile(), s_log->knv);
        EXPECT_EQ(view->currentPage(), 1);
        EXPECT_EQ(view->lastPage(), 1);
        EXPECT_EQ(view->renderer()->FileName, s_log->knv);
        EXPECT_EQ(view->pageImage(), shown);
    }
}

// A log shown is one file for as long as it is shown: another log put in
// its place (as every save does, by renaming) changes no page, and a log
// emptied or cut short fails every page that is asked for, shown, printed
// or exported, with no PDF put in place.
// Collects the status window's lines.
class StatusLines : public kit::StatusSink {
public:
    // Installs itself as the single global status sink for its lifetime and removes itself on
    // destruction, so an instance must not outlive the scope that uses it.
    StatusLines() { kit::SetStatusSink(this); }
    ~StatusLines() override { kit::SetStatusSink(nullptr); }
    // The small status window is reported, never the large one.
    bool isLarge() const override { return false; }
    void showWindow() override { shown = true; }
    void hideWindow() override { shown = false; }
    void clearLines() override {}
    // The renderer's own progress lines are not the view's.
    void appendLine(const QString& text) override
    {
        // Only the view's own lines are kept, so tests can compare them with an exact list.
        if (!text.startsWith(QLatin1String("Processing")))
            lines << text;
    }
    void setCaption(const QString&) override {}
    void setGauge(int) override {}
    void processEvents() override {}
    QStringList lines;
    bool shown = false;
};

TEST_F(PlotViewTest, EveryPageComesFromTheFileOpened)
{
    const QString log = out.filePath(QStringLiteral("shown.knv"));
    const QString header = out.filePath(QStringLiteral("header.knv"));
    QFile src(s_log->knv);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray bytes = src.readAll();
    // Another compiled log: the sample's header record alone draws nothing.
    {
        QFile h(header);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write(bytes.left(4 + 36));
    }
    enum class Change { Replaced, Emptied, CutShort };
    const std::pair<Change, const char*> changes[] = {
        {Change::Replaced, "replaced"}, {Change::Emptied, "emptied"}, {Change::CutShort, "cut short"}};
    for (const auto& [change, name] : changes) {
        SCOPED_TRACE(name);
        ui.clear();
        // The shown log is copied afresh each round, since the earlier rounds empty or cut the
        // file.
        QFile::remove(log);
        ASSERT_TRUE(QFile::copy(s_log->knv, log));
        auto view = std::make_unique<plot::PlotView>(settings, 96);
        ASSERT_EQ(view->checkPageSetup(plot::defaultPrinterPage()), plot::PageSetupResult::Ready);
        ASSERT_TRUE(view->openLog(log));
        // Both pages are drawn while the file is whole, to compare with what is drawn after it
        // changes.
        const QImage first = view->pageImage().copy();
        view->goToPage(1);
        const QImage second = view->pageImage().copy();
        ASSERT_GT(inkCount(second), 500);
        view->goToPage(0);

        const QString pdf = out.filePath(QStringLiteral("pages.pdf"));
        QFile::remove(pdf);
        switch (change) {
        case Change::Replaced: {
            const QString other = out.filePath(QStringLiteral("other.knv"));
            QFile::remove(other);
            ASSERT_TRUE(QFile::copy(header, other));
            // Renaming puts the header-only log under the shown log's name, as a save does; the
            // view is expected to go on drawing from the file it opened, so both pages and the PDF
            // match the original.
            ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(log).constData()), 0);
            view->goToPage(1);
            EXPECT_EQ(view->pageImage(), second);
            view->goToPage(0);
            EXPECT_EQ(view->pageImage(), first);
            EXPECT_EQ(view->printToPdf(pdf, 0, view->lastPage(), 1), plot::PrintResult::Printed);
            const int pages = pdfPages(pdf);
            // pdfPages gives a negative count when it cannot count, so the page count is checked
            // only when one was found.
            if (pages >= 0)
                EXPECT_EQ(pages, 2);
            EXPECT_TRUE(ui.messages().empty());
            break;
        }
        case Change::Emptied:
        case Change::CutShort:
            // Emptied to zero bytes, or cut to half the sample's size, in place under the same
            // name.
            ASSERT_TRUE(QFile::resize(log, change == Change::Emptied ? 0 : bytes.size() / 2));
            {
                // The status window the page put up goes with its failure.
                StatusLines status;
                EXPECT_THROW(view->goToPage(1), base::IoError);
                EXPECT_FALSE(status.shown);
            }
            // The print fails with the same read error, and no PDF file may be left behind.
            EXPECT_THROW(view->printToPdf(pdf, 0, view->lastPage(), 1), base::IoError);
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_TRUE(ui.messages().empty()) << "no page drawn from nothing: "
                                               << ui.messages().front().text.toStdString();
            break;
        }
    }
}

// Writes another log of the same size over the shown one, in place (the
// same file under the same name), at a moment the status window marks.
class RewriteInPlace : public StatusLines {
public:
    // Keeps the file name and the replacement bytes; nothing is written until arm is called and
    // the chosen moment comes.
    RewriteInPlace(QString file, QByteArray other) : m_file(std::move(file)), m_other(std::move(other)) {}
    enum class When { Now, BeforePrintedPage2, DuringPrintedPage2 };
    // When::Now writes at once; the other two moments wait for status calls made while printing.
    void arm(When when)
    {
        m_when = when;
        m_armed = true;
        if (when == When::Now)
            rewrite();
    }
    void appendLine(const QString& text) override
    {
        StatusLines::appendLine(text);
        // Only print lines change the flag, so the "Plotting page" lines of opening and paging
        // never trigger a rewrite; the trailing period keeps a page such as 20 from counting as
        // page 2.
        if (text.startsWith(QLatin1String("Printing page ")))
            m_onPage2 = text.startsWith(QLatin1String("Printing page 2."));
        // Rewrites when page 2's print line arrives, before that page is drawn.
        if (m_onPage2 && m_when == When::BeforePrintedPage2)
            rewrite();
    }
    void setGauge(int percent) override
    {
        // Rewrites on the first positive progress step while page 2 is printing, so the file
        // changes partway through drawing it.
        if (m_onPage2 && m_when == When::DuringPrintedPage2 && percent > 0)
            rewrite();
    }
    bool done = false;

private:
    void rewrite()
    {
        // The file is written at most once per instance, and never before arm.
        if (!m_armed || done)
            return;
        QFile f(m_file);
        // Truncating and writing the same number of bytes keeps the file and its size and changes
        // only its contents.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(m_other), m_other.size());
        done = true;
    }
    QString m_file;
    QByteArray m_other;
    When m_when = When::Now;
    bool m_armed = false;
    bool m_onPage2 = false;
};

// A log written over in place while it is shown (as "cp other.knv log.knv"
// does: same name, same file, same size) holds another log's records from
// then on: a page read after it, or a page being drawn while it happens,
// fails with the reason, and no PDF is put in place.
TEST_F(PlotViewTest, ALogWrittenOverInPlaceFailsInsteadOfMixingTwoLogs)
{
    const QString log = out.filePath(QStringLiteral("shown.knv"));
    QFile src(s_log->knv);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray bytes = src.readAll();
    // Another log of the same size: its header holds other extents.
    QByteArray other = bytes;
    // Flipping one bit of byte 8, which lies in the header's first real, gives a log of the same
    // size whose header differs.
    other[8] = char(other[8] ^ 0x10);
    using When = RewriteInPlace::When;
    const std::pair<When, const char*> moments[] = {{When::Now, "between pages shown"},
                                                    {When::BeforePrintedPage2, "between printed pages"},
                                                    {When::DuringPrintedPage2, "while the last page is drawn"}};
    for (const auto& [when, name] : moments) {
        SCOPED_TRACE(name);
        ui.clear();
        QFile::remove(log);
        ASSERT_TRUE(QFile::copy(s_log->knv, log));
        auto view = std::make_unique<plot::PlotView>(settings, 96);
        ASSERT_EQ(view->checkPageSetup(plot::defaultPrinterPage()), plot::PageSetupResult::Ready);
        ASSERT_TRUE(view->openLog(log));
        ASSERT_EQ(view->lastPage(), 1);
        const QString pdf = out.filePath(QStringLiteral("pages.pdf"));
        QFile::remove(pdf);
        RewriteInPlace hook(log, other);
        hook.arm(when);
        // The exact reason both the paging and the print failures must carry.
        const QString changed = QStringLiteral("The file %1 changed while it was being read").arg(log);
        // Only when the file was already rewritten is a page read between pages tested; the later
        // moments are reached only during the print.
        if (when == When::Now) {
            try {
                view->goToPage(1);
                ADD_FAILURE() << "the next page was drawn from the other log";
            } catch (const base::IoError& e) {
                EXPECT_EQ(e.message(), changed);
            }
        }
        // For every moment the print must fail with the reason, whether the change came before
        // printing, between its pages or during the last page.
        try {
            view->printToPdf(pdf, 0, view->lastPage(), 1);
            ADD_FAILURE() << "the pages of two logs were printed";
        } catch (const base::IoError& e) {
            EXPECT_EQ(e.message(), changed);
        }
        // Shows that the rewrite really happened at the chosen moment, so the failure is owed to
        // it.
        EXPECT_TRUE(hook.done);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    }
}

TEST_F(PlotViewTest, AHeaderTallerThanThePageIsReportedNotPaged)
{
    // The sample with its first-page header made 11 inches tall.
    QFile src(s_log->knv);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QByteArray bytes = src.readAll();
    // Record code, length, then six reals: Xmin Xmax Ymin Ymax Zmin Zmax.
    base::doubleToReal6(11.0, reinterpret_cast<std::uint8_t*>(bytes.data()) + 4 + 4 * 6);
    const QString file = out.filePath(QStringLiteral("tall.knv"));
    QFile dst(file);
    ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
    dst.write(bytes);
    dst.close();

    for (bool everyPage : {false, true}) {
        SCOPED_TRACE(everyPage ? "header on every page" : "header on the first page");
        // Read by openView below, so each view is made with this round's setting.
        settings.headerOnEveryPage = everyPage;
        auto view = openView();
        ui.clear();
        // Opened over the already shown sample, so a failure can be checked to leave the sample in
        // place.
        const bool opened = view->openLog(file);
        if (everyPage) {
            // Every page would be all header: said so, the sample stays.
            EXPECT_FALSE(opened);
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].text, plot::headerTooTallMessage());
            EXPECT_EQ(view->outputFile(), s_log->knv);
            EXPECT_EQ(view->lastPage(), 1);
        } else {
            // The header simply runs over the first page.
            EXPECT_TRUE(opened);
            EXPECT_TRUE(ui.messages().empty());
            // The tall header pushes the drawing on, so there are at least three pages instead of
            // the sample's two.
            EXPECT_GE(view->lastPage(), 2);
        }
    }
}

TEST_F(PlotViewTest, PrintsTheCountedPagesToPdf)
{
    auto view = openView();
    struct Case {
        int first, last, copies, pages;
    };
    // The PDF page count is the page span times the copies: 0..1 twice gives 2 × 2 = 4, and 0..0
    // three times gives 1 × 3 = 3.
    const Case cases[] = {{0, 1, 1, 2}, {0, 1, 2, 4}, {1, 1, 1, 1}, {0, 0, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " x" << c.copies);
        const QString pdf = out.filePath(QStringLiteral("print.pdf"));
        EXPECT_EQ(view->printToPdf(pdf, c.first, c.last, c.copies), plot::PrintResult::Printed);
        ASSERT_TRUE(QFile::exists(pdf));
        const int pages = pdfPages(pdf);
        if (pages < 0)
            GTEST_SKIP() << "pdfinfo is not installed";
        EXPECT_EQ(pages, c.pages);
    }
    // Printing puts the renderer back on the screen page.
    EXPECT_EQ(view->renderer()->PixelsPerInch, 96);
    EXPECT_EQ(view->renderer()->PageHeight, 1008);
    EXPECT_EQ(view->renderer()->Canvas, nullptr);

    const QString pdf = out.filePath(QStringLiteral("all.pdf"));
    // Both pages, once, for the text checks below.
    view->printToPdf(pdf, 0, view->lastPage(), 1);
    // pdftotext writes only the given page to standard output ("-"), once for page 1 and once for
    // page 2.
    const ToolOutput first = runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), pdf, QStringLiteral("-")});
    const ToolOutput second = runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                       QStringLiteral("2"), pdf, QStringLiteral("-")});
    // Both runs use the same tool, so checking the first run is enough to know it is present.
    if (!first.ran)
        GTEST_SKIP() << "pdftotext is not installed";
    // Collapses line breaks and spacing, so the header words are found however the PDF laid them
    // out.
    const QString page1 = QString::fromUtf8(first.out).simplified();
    for (const char* text : {"BOREHOLE LOG", "Well:", "Client:", "Location:", "Date:"})
        EXPECT_TRUE(page1.contains(QLatin1String(text))) << text << " not in: " << page1.toStdString();
    // The first page's header is not repeated on the second page.
    EXPECT_FALSE(QString::fromUtf8(second.out).contains(QStringLiteral("BOREHOLE LOG")));
}

TEST_F(PlotViewTest, CancelWhilePrintingStopsAfterConfirmation)
{
    auto view = openView();
    const QString pdf = out.filePath(QStringLiteral("cancelled.pdf"));
    // The cancel request is raised before the job starts, and the queued Yes answers the
    // confirmation question.
    kit::SetCancelRequested(true);
    ui.queueAnswer(platform::Answer::Yes);
    EXPECT_EQ(view->printToPdf(pdf, 0, 1, 3), plot::PrintResult::Cancelled);
    // Exactly the one queued answer was asked for.
    EXPECT_TRUE(ui.allAnswersUsed());
    // The count is kept to tell, in the second half as well, whether a page counter is present.
    const int pages = pdfPages(pdf);
    if (pages >= 0) {
        EXPECT_LE(pages, 1);  // nothing printed: at most the empty first sheet
    }

    // Answered No, the job goes on.
    kit::SetCancelRequested(true);
    ui.queueAnswer(platform::Answer::No);
    // With No the three-sheet request of the first half is replaced by a single copy of both
    // pages, two pages in all.
    EXPECT_EQ(view->printToPdf(pdf, 0, 1, 1), plot::PrintResult::Printed);
    if (pages >= 0) {
        EXPECT_EQ(pdfPages(pdf), 2);
    }
}

TEST_F(PlotViewTest, StatusLinesNameThePageCountAndEachPrintedPage)
{
    StatusLines status;
    auto view = openView();
    // Opening reports the page count, then draws page 1; mid keeps the check to the first four
    // lines.
    EXPECT_EQ(status.lines.mid(0, 4),
              (QStringList{"Calculating the number of pages...", "Total pages = 2", "Plotting page ...",
                           "Done plotting page."}));
    status.lines.clear();
    view->printToPdf(out.filePath(QStringLiteral("status.pdf")), 0, 1, 2);
    // Copies are collated: every page of copy 1, then every page of copy 2.
    EXPECT_EQ(status.lines, (QStringList{"Printing page 1. Copy #1", "Printing page 2. Copy #1",
                                         "Printing page 1. Copy #2", "Printing page 2. Copy #2"}));
}

TEST_F(PlotViewTest, BitmapExportsKeepTheirDepthAndThePage)
{
    auto view = openView();
    const QImage page = view->pageImage();
    // A black and a white pixel of the page, to probe the files with.
    QPoint black(-1, -1);
    // Finds the first pure black pixel; the inner break ends the row and the outer condition then
    // stops the scan.
    for (int y = 0; y < page.height() && black.x() < 0; ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) == 0) {
                black = QPoint(x, y);
                break;
            }
    ASSERT_GE(black.x(), 0);
    const QPoint white(5, 5);  // left of the header box
    ASSERT_EQ(page.pixel(white) & 0xFFFFFF, 0xFFFFFFu);

    for (const plot::BitmapDepth& d : plot::BitmapDepths) {
        SCOPED_TRACE(d.caption);
        const QString file = out.filePath(QStringLiteral("page.bmp"));
        // Each depth is written to the same file name, overwriting the previous export.
        view->exportBitmap(file, d.bitsPerPixel);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        base::ByteReader r(bytes);
        // Skips the 14-byte BMP file header and the 4-byte info-header size, then reads width,
        // height, planes and bits per pixel.
        r.skip(18);
        EXPECT_EQ(r.i32(), 768);
        EXPECT_EQ(r.i32(), 1008);
        r.u16();
        EXPECT_EQ(r.u16(), d.bitsPerPixel);
        const QImage back = platform::decodeBmp(bytes);
        // 16 bits per pixel keeps five bits a channel: white is not quite 255.
        EXPECT_LT(qGray(back.pixel(black)), 16);
        EXPECT_GT(qGray(back.pixel(white)), 240);
        // Dark drawing stays dark and paper stays light at every depth.
        int dark = 0, kept = 0, light = 0, clean = 0;
        // Every second pixel in each direction, a quarter of the page, is compared.
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2) {
                const int before = qGray(page.pixel(x, y));
                const int after = qGray(back.pixel(x, y));
                if (before < 64) {
                    ++dark;
                    kept += after < 128;
                } else if (before > 250) {
                    ++light;
                    clean += after > 200;
                }
            }
        EXPECT_GT(dark, 1000);
        // At least 98 percent of dark and of light samples must keep their side of the threshold
        // at every depth.
        EXPECT_GE(kept, dark * 98 / 100);
        EXPECT_GE(clean, light * 98 / 100);
    }
}

TEST_F(PlotViewTest, JpegExportsFollowQualityAndPixelFormat)
{
    auto view = openView();
    const QString color = out.filePath(QStringLiteral("color.jpg"));
    const QString gray = out.filePath(QStringLiteral("gray.jpg"));
    const QString rough = out.filePath(QStringLiteral("rough.jpg"));
    view->exportJpeg(color, 80, false);
    view->exportJpeg(gray, 80, true);
    // Quality 5 against 80 must give a smaller file for the same page.
    view->exportJpeg(rough, 5, false);
    EXPECT_LT(QFile(rough).size(), QFile(color).size());

    const QImage page = view->pageImage();
    for (const QString& file : {color, gray}) {
        SCOPED_TRACE(file.toStdString());
        const QImage back = platform::readJpeg(file);
        ASSERT_EQ(back.size(), page.size());
        // Lossy, but the page's drawing is where it was.
        EXPECT_GT(inkCount(back), inkCount(page) / 2);
        EXPECT_GT(qGray(back.pixel(5, 5)), 240);
    }
    // The grayscale export is read back with one channel.
    EXPECT_EQ(platform::readJpeg(gray).format(), QImage::Format_Grayscale8);

    struct Case {
        QString file;
        QByteArray magic;  // djpeg writes PGM for one component, PPM for three
    };
    for (const Case& c : {Case{color, "P6"}, Case{gray, "P5"}}) {
        const ToolOutput d = runTool(QStringLiteral("djpeg"), {c.file});
        if (!d.ran)
            GTEST_SKIP() << "djpeg is not installed";
        // The header gives the component count through its type, then the size, which must be the
        // 768 by 1008 page.
        EXPECT_TRUE(d.out.startsWith(c.magic + "\n768 1008\n")) << d.out.left(20).toStdString();
    }
}

TEST(PlotViewTexts, DialogFiguresFromThePage)
{
    // The same maximum length in inches and in centimetres: 86.70 cm is 34.13 in times 2.54,
    // rounded to two places.
    EXPECT_EQ(plot::metafileMaxLengthText(true, 96), QStringLiteral("The maximum length is 34.13 in."));
    EXPECT_EQ(plot::metafileMaxLengthText(false, 96), QStringLiteral("The maximum length is 86.70 cm."));
    // The size is given in kilobytes and inserted as is; lines in the question are separated by
    // carriage returns.
    EXPECT_EQ(plot::largeBitmapQuestion(3024),
              QStringLiteral("The saved bitmap will be larger than 1 Megabyte. Bitmap size = 3024 kb\r"
                             "Do you want to create this bitmap?\r\r"
                             "To reduce the size you can reduce the number of colors used."));
}

}  // namespace
