// The plot window driven as a user would, offscreen: opening compiled
// logs, paging, saving, the questions, printing where there is no printer
// and the export commands. Dialogs are answered through the window's
// choosers and the scripted prompter; nothing runs a modal loop.

#include "../plotter/outsidetool.h"
#include "../plotter/samplelog.h"
#include "../plotter/userlog.h"

#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "plotter/compiledlog/savedindex.h"
#include "plotter/render/compilelogfile.h"
#include "plotter/render/kerno_object.h"
#include "plotter/ui/tbmpoptionfrm.h"
#include "plotter/ui/tgotodlg.h"
#include "plotter/ui/tjpegoptsfrm.h"
#include "plotter/ui/tkernavofrm.h"
#include "plotter/ui/twmfdlg.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh plot window over the suite's sample log and its settings, plus a scripted
// prompter and a temporary folder for outputs. TearDown fails the test if the prompter recorded
// anything unexpected.
class PlotWindowTest : public testfix::SampleLogSuite {
protected:
    void SetUp() override
    {
        SampleLogSuite::SetUp();
        // A fatal failure in the suite's setup leaves no sample log to use, so the window is not
        // built.
        if (HasFatalFailure())
            return;
        // The error table of the numbered errors lives in the program folder.
        m_oldDir = kit::ProgramDir();
        m_oldExe = kit::ExeBaseName();
        kit::SetProgramFolder(QStringLiteral(PROGRAM_DIR), QStringLiteral("Kernav98"));
        m_oldSettings = plot::LogEdSettings;
        plot::LogEdSettings = s_log->settings;
        // Turned on so AskSavePlot asks its question; one test turns it off to see the window go
        // on without asking.
        plot::LogEdSettings.promptToSave = true;
        w = std::make_unique<plot::TKernavoFrm>(nullptr, false);
        // With no printer, printing takes the PDF route unless a test replaces this.
        w->printerAvailable = [] { return false; };
    }

    void TearDown() override
    {
        // The window goes first, before the settings and program folder it was built under are put
        // back.
        w.reset();
        plot::LogEdSettings = m_oldSettings;
        kit::SetProgramFolder(m_oldDir, m_oldExe);
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(" | ").toStdString();
    }

    void openSample()
    {
        // The open dialog is answered with the sample's compiled log. The assertion stops the test
        // if the window did not take it.
        ui.queueFileName(s_log->knv);
        w->Open1Click();
        ASSERT_EQ(w->outputFile(), s_log->knv);
    }

    QImage shownImage() const { return w->Image1->pixmap().toImage(); }

    // Returns the path in the temporary folder. Used for fake logs and for a user file at the
    // index's name.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // scope is built from ui, so ui is declared first and is destroyed after it.
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QTemporaryDir tmp;
    std::unique_ptr<plot::TKernavoFrm> w;

private:
    QString m_oldDir, m_oldExe;
    plot::TLogEdSettings m_oldSettings;
};

TEST_F(PlotWindowTest, OpensALogAndPagesForwardBackAndToAPage)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - UNTITLED"));
    EXPECT_FALSE(w->CopyBtn->isEnabled());
    EXPECT_FALSE(w->Print1->isEnabled());

    openSample();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, QStringLiteral("Open a Compiled Log"));
    EXPECT_EQ(ui.fileRequests()[0].initialName, QStringLiteral("*.knv"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - ") + s_log->knv);
    // The sample fills two pages.
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(w->plotSaved());
    // 768 × 1008 is a Letter page at 96 pixels per inch (816 × 1056), less quarter-inch margins of
    // 24 pixels on each side.
    EXPECT_EQ(shownImage().size(), QSize(768, 1008));
    // More than 2000 inked pixels shows the page was drawn.
    EXPECT_GT(testfix::inkCount(shownImage()), 2000);
    EXPECT_TRUE(w->CopyBtn->isEnabled());
    EXPECT_TRUE(w->PageDownBtn->isEnabled());
    EXPECT_FALSE(w->PageUpBtn->isEnabled());
    EXPECT_TRUE(w->PageNumBtn->isEnabled());
    const QImage first = shownImage();

    w->PageDownBTNClick();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
    EXPECT_FALSE(w->PageDownBtn->isEnabled());
    EXPECT_TRUE(w->PageUpBtn->isEnabled());
    const QImage second = shownImage();
    EXPECT_NE(second, first);
    w->PageDownBTNClick();  // already on the last page
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));

    w->PageUpBTNClick();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(shownImage(), first);

    // The chooser is offered zero-based pages, current 0 and last 1 for page 1 of 2. Returning 1
    // goes to the second page.
    int offeredCurrent = -1, offeredLast = -1;
    w->chooseGotoPage = [&](int current, int last) -> std::optional<int> {
        offeredCurrent = current;
        offeredLast = last;
        return 1;
    };
    w->PageNumBTNClick();
    EXPECT_EQ(offeredCurrent, 0);
    EXPECT_EQ(offeredLast, 1);
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(shownImage(), second);
    // An empty answer stands for a cancelled dialog: the page stays where it is.
    w->chooseGotoPage = [](int, int) -> std::optional<int> { return std::nullopt; };
    w->PageNumBTNClick();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PlotWindowTest, OpeningANonLogGives1033AndLeavesTheWindowAsItWas)
{
    // Plain text under a .knv name.
    const QString junk = writeFile(QStringLiteral("junk.knv"), "this is no compiled log");

    // Nothing shown yet.
    ui.queueFileName(junk);
    w->Open1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
    // The window keeps its untitled state, with printing off and no page panel text.
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Not a graphics file"))) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - UNTITLED"));
    EXPECT_FALSE(w->Print1->isEnabled());
    EXPECT_TRUE(w->PagePNL->text().isEmpty());

    // A log shown on its second page.
    openSample();
    w->PageDownBTNClick();
    const QImage before = shownImage();
    // Cleared so the count below covers only the second failed open.
    ui.clear();
    ui.queueFileName(junk);
    w->Open1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Not a graphics file")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - ") + s_log->knv);
    EXPECT_EQ(w->outputFile(), s_log->knv);
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(shownImage(), before);
    EXPECT_TRUE(w->Print1->isEnabled());
    // And the log is still drawn from its own file.
    w->PageUpBTNClick();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(PlotWindowTest, SaveAsTakesTheNewNameOnlyWhenTheCopySucceeded)
{
    // The sample's bytes, used both as the scratch log and to compare the saved copies.
    const QByteArray content = [] {
        QFile f(s_log->knv);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A compile hands the window its scratch log, not yet saved.
    const QString scratch = writeFile(QStringLiteral("~Kernav.lp$"), content);
    // A scratch log is shown untitled and unsaved until Save As gives it a name.
    w->showCompiledLog(scratch);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - UNTITLED"));
    EXPECT_FALSE(w->plotSaved());
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("1 of 2"));

    // Into a folder that does not exist: said why, nothing changes.
    ui.queueFileName(tmp.filePath(QStringLiteral("no/such/dir/well.knv")));
    w->SaveAs1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
    // The message names the file that could not be written.
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("well.knv")));
    EXPECT_EQ(w->outputFile(), scratch);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - UNTITLED"));
    EXPECT_FALSE(w->plotSaved());
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, QStringLiteral("Save Compiled Log As..."));
    // Filters are given as description|pattern pairs joined by |.
    EXPECT_EQ(ui.fileRequests()[0].filter, QStringLiteral("Kernavo (*.knv)|*.knv|All Files (*.*)|*.*"));

    // A name without extension is stored as .knv.
    ui.clear();
    ui.queueFileName(tmp.filePath(QStringLiteral("well")));
    w->SaveAs1Click();
    const QString saved = tmp.filePath(QStringLiteral("well.knv"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(w->outputFile(), saved);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kernavo98 - ") + saved);
    EXPECT_TRUE(w->plotSaved());
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);

    // Onto the file shown: it keeps its bytes.
    w->setPlotSaved(false);
    ui.queueFileName(saved);
    // Saving onto the file shown must not empty it first. The bytes read back are unchanged and
    // the log still pages from it.
    w->SaveAs1Click();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(w->plotSaved());
    QFile again(saved);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), content);
    w->PageDownBTNClick();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
}

TEST_F(PlotWindowTest, TheSaveQuestionDecidesWhetherToGoOn)
{
    // For saveAs, nullopt means no Save As dialog is expected, an empty string means the Save As
    // is cancelled, and a name is the file to save to.
    struct Case {
        const char* name;
        platform::Answer answer;
        std::optional<QString> saveAs;  // the name given to Save As, if asked
        bool goOn;
        bool savedAfter;
    };
    // No goes on and also marks the plot saved. Yes goes on only if Save As writes the file.
    const Case cases[] = {
        {"Cancel", platform::Answer::Cancel, std::nullopt, false, false},
        {"No", platform::Answer::No, std::nullopt, true, true},
        {"Yes, then Save As cancelled", platform::Answer::Yes, QString(), false, false},
        {"Yes, saved", platform::Answer::Yes, QStringLiteral("kept.knv"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // Showing the log anew leaves it unsaved; the Save As cancelled case shows this, coming
        // after No had marked the plot saved and still being asked.
        w->showCompiledLog(s_log->knv);
        ui.queueAnswer(c.answer);
        if (c.saveAs) {
            if (c.saveAs->isEmpty())
                ui.queueFileName(std::nullopt);
            else
                ui.queueFileName(tmp.filePath(*c.saveAs));
        }
        EXPECT_EQ(w->AskSavePlot(), c.goOn);
        EXPECT_EQ(w->plotSaved(), c.savedAfter);
        ASSERT_GE(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Do you want to save the current plot?"));
        EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_TRUE(ui.allAnswersUsed());
    }
    // Saved plots, and users who asked not to be asked, go on at once.
    ui.clear();
    // The last case saved the plot, so no question is asked.
    EXPECT_TRUE(w->AskSavePlot());
    w->setPlotSaved(false);
    plot::LogEdSettings.promptToSave = false;
    EXPECT_TRUE(w->AskSavePlot());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PlotWindowTest, AFailedCompileDisablesTheLogCommandsUntilALogIsShown)
{
    openSample();
    w->compileFailed();
    // Each of these actions is disabled after a failed compile; the message names any that is not.
    for (QAction* a : {w->SaveAs1, w->Print1, w->BMP1, w->JPEG1, w->WMF1, w->Copy1, w->PageDownBtn, w->PageNumBtn})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Run anyway (a shortcut, a stale button): nothing is asked or written.
    w->BMP1Click();
    w->Print1Click();
    w->SaveAs1Click();
    w->PageDownBTNClick();
    // Only the open from openSample asked for a file. The direct calls returned before any dialog.
    EXPECT_TRUE(ui.fileRequests().size() == 1u);  // the open only

    w->showCompiledLog(s_log->knv);
    for (QAction* a : {w->SaveAs1, w->Print1, w->BMP1, w->JPEG1, w->WMF1, w->Copy1, w->PageDownBtn, w->PageNumBtn})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// Without a printer the pages go to a PDF file: the print dialog first
// (pages and copies, through the prompter), then the file name.
TEST_F(PlotWindowTest, PrintsToAPdfFileWithoutAPrinter)
{
    openSample();
    // Must not be called: with no printer, the prompter's print dialog is used instead.
    w->choosePrint = [](QPrinter&, int, int) -> std::optional<plot::TKernavoFrm::PrintChoice> {
        ADD_FAILURE() << "no printer: the printer's own dialog has nothing to show";
        return std::nullopt;
    };
    const QString pdf = tmp.filePath(QStringLiteral("plot"));
    // One-based pages: from page 2 to page 2, three copies, so three PDF pages.
    ui.queuePrintChoice(platform::PrintChoice{2, 2, 3});
    // Given without extension; the file appears as plot.pdf.
    ui.queueFileName(pdf);
    w->Print1Click();
    ASSERT_EQ(ui.printRequests().size(), 1u);
    EXPECT_EQ(ui.printRequests()[0].printerName, QStringLiteral("PDF file"));
    // The dialog is offered pages 1 to 2 and one copy.
    EXPECT_EQ(ui.printRequests()[0].minPage, 1);
    EXPECT_EQ(ui.printRequests()[0].maxPage, 2);
    EXPECT_EQ(ui.printRequests()[0].copies, 1);
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Print to PDF File"));
    ASSERT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    EXPECT_TRUE(ui.messages().empty());
    if (testfix::haveTool(QStringLiteral("pdfinfo"))) {
        EXPECT_EQ(testfix::pdfPages(pdf + QStringLiteral(".pdf")), 3);  // page 2, three times
        const QSizeF size = testfix::pdfPageSize(pdf + QStringLiteral(".pdf"));
        EXPECT_NEAR(size.width(), 612, 0.5);  // Letter until Print Setup says otherwise
        EXPECT_NEAR(size.height(), 792, 0.5);
    }

    // Cancelled in the print dialog: no file name asked, nothing printed.
    const size_t fileDialogs = ui.fileRequests().size();
    ui.queuePrintChoice(std::nullopt);
    w->Print1Click();
    EXPECT_EQ(ui.fileRequests().size(), fileDialogs);

    // Cancelled while printing and confirmed: said so after the document ended.
    ui.queuePrintChoice(platform::PrintChoice{1, 2, 1});
    ui.queueFileName(tmp.filePath(QStringLiteral("cancelled.pdf")));
    ui.queueAnswer(platform::Answer::Yes);
    // Cancel is set before printing and the prompter answers Yes to confirm it. The warning comes
    // after that question, as the second message.
    kit::SetCancelRequested(true);
    w->Print1Click();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Print job aborted."));
    EXPECT_EQ(ui.messages()[1].kind, platform::MessageKind::Warning);

    // The file dialog cancelled: nothing printed, nothing said.
    ui.clear();
    ui.queuePrintChoice(platform::PrintChoice{1, 2, 1});
    ui.queueFileName(std::nullopt);
    w->Print1Click();
    EXPECT_TRUE(ui.messages().empty());
}

// Print Setup without a printer chooses the PDF paper and orientation; the
// log shown is paged again on that page at once, and printing follows it.
TEST_F(PlotWindowTest, PrintSetupChoosesThePdfPaperAndThePagesFollow)
{
    openSample();
    ASSERT_EQ(shownImage().size(), QSize(768, 1008));  // Letter less the margins
    ASSERT_EQ(w->PagePNL->text(), QStringLiteral("1 of 2"));

    // Cancel changes nothing.
    ui.queuePageChoice(std::nullopt);
    w->PrintSetup1Click();
    EXPECT_EQ(shownImage().size(), QSize(768, 1008));

    struct Case {
        const char* what;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        QSize image;       // the page at 96 pixels per inch, less quarter-inch margins
        QSizeF pdfPoints;  // the whole sheet
        int pages;
    };
    // Sizes follow the Letter example. A4 portrait, 8.27 × 11.69 inches, is about 794 × 1123
    // pixels, less 48 gives 746 × 1074. PDF sizes are the whole sheet in points at 72 per inch, so
    // Letter landscape is 792 × 612.
    const Case cases[] = {
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape, {1074, 746}, {841.89, 595.28}, 2},
        {"A5 landscape", QPageSize::A5, QPageLayout::Landscape, {746, 512}, {595.28, 419.53}, 3},
        {"A4 portrait", QPageSize::A4, QPageLayout::Portrait, {746, 1074}, {595.28, 841.89}, 2},
        {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape, {1008, 768}, {792, 612}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        ui.queuePageChoice(platform::PageChoice{c.paper, c.orientation});
        w->PrintSetup1Click();
        ASSERT_EQ(ui.pageSetupRequests().size(), 1u);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(shownImage().size(), c.image);
        // The renderer pages on the new sheet; a short one holds less of the log.
        const int pages = w->view().lastPage() + 1;
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(w->PagePNL->text(), QStringLiteral("1 of %1").arg(pages));
        EXPECT_EQ(w->view().renderer()->PageHeight, c.image.height());
        EXPECT_EQ(w->view().renderer()->PageWidth, c.image.width());
        EXPECT_GT(testfix::inkCount(shownImage()), 1000);

        const QString pdf = tmp.filePath(QStringLiteral("setup.pdf"));
        // Every page once, so the PDF has as many pages as the view.
        ui.queuePrintChoice(platform::PrintChoice{1, pages, 1});
        ui.queueFileName(pdf);
        w->Print1Click();
        EXPECT_EQ(ui.printRequests().back().maxPage, pages);
        if (testfix::haveTool(QStringLiteral("pdfinfo"))) {
            EXPECT_EQ(testfix::pdfPages(pdf), pages);
            const QSizeF size = testfix::pdfPageSize(pdf);
            EXPECT_NEAR(size.width(), c.pdfPoints.width(), 0.5);
            EXPECT_NEAR(size.height(), c.pdfPoints.height(), 0.5);
        }
    }
    // The dialog starts from the last choice.
    ui.queuePageChoice(std::nullopt);
    w->PrintSetup1Click();
    EXPECT_EQ(ui.pageSetupRequests().back().paper, QPageSize::Letter);
    EXPECT_EQ(ui.pageSetupRequests().back().orientation, QPageLayout::Landscape);
}

TEST_F(PlotWindowTest, PrintsThePagesAndCopiesChosenInThePrintDialog)
{
    // A printer that writes PDF, so the test never reaches a real one.
    w->printerAvailable = [] { return true; };
    openSample();
    const QString pdf = tmp.filePath(QStringLiteral("printer.pdf"));
    int offeredLast = -1, offeredCopies = -1;
    // Offered the zero-based last page and the copy count. Pointing the QPrinter at a PDF file
    // keeps the output off any device.
    w->choosePrint = [&](QPrinter& p, int lastPage, int copies) -> std::optional<plot::TKernavoFrm::PrintChoice> {
        offeredLast = lastPage;
        offeredCopies = copies;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        // This choice is zero-based, unlike the prompter's: index 1 to 1 is the second page, with
        // two copies.
        return plot::TKernavoFrm::PrintChoice{1, 1, 2};
    };
    w->Print1Click();
    EXPECT_EQ(offeredLast, 1);
    EXPECT_EQ(offeredCopies, 1);
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_TRUE(QFile::exists(pdf));
    if (!testfix::haveTool(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(testfix::pdfPages(pdf), 2);  // page 2, twice

    // Cancelled in the dialog: nothing printed.
    QFile::remove(pdf);
    w->choosePrint = [](QPrinter&, int, int) -> std::optional<plot::TKernavoFrm::PrintChoice> { return std::nullopt; };
    w->Print1Click();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PlotWindowTest, ExportsThePageAsBitmapAndJpeg)
{
    openSample();
    w->PageDownBTNClick();

    // True colour is over 1000 kb: declined, the options come back; 256
    // colours is small enough to go without the question.
    std::vector<int> offered;
    // The first pick, row 4, is 3024 kb, over the limit; the question is cancelled and the options
    // come back starting at row 4. The second pick, row 2 at 756 kb, goes on without a question.
    std::vector<int> picks = {4, 2};
    w->chooseBitmapDepth = [&](int index) -> std::optional<int> {
        offered.push_back(index);
        const int pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    };
    ui.queueAnswer(platform::Answer::Cancel);
    ui.queueFileName(tmp.filePath(QStringLiteral("page2")));
    w->BMP1Click();
    // Row 1, the default, is offered first, then the declined row 4.
    EXPECT_EQ(offered, (std::vector<int>{1, 4}));
    ASSERT_EQ(ui.messages().size(), 1u);
    // 3024 kb is 768 × 1008 pixels × 4 bytes ÷ 1024.
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Bitmap size = 3024 kb")));
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Save Compiled Log As Bitmap"));
    const QImage bmp = platform::readBmp(tmp.filePath(QStringLiteral("page2.bmp")));
    EXPECT_EQ(bmp.size(), QSize(768, 1008));
    // Row 2 is 8 bits per pixel, written as an indexed image.
    EXPECT_EQ(bmp.format(), QImage::Format_Indexed8);
    EXPECT_GT(testfix::inkCount(bmp), testfix::inkCount(shownImage()) / 2);

    plot::JpegOptions offeredJpeg;
    w->chooseJpegOptions = [&](const plot::JpegOptions& start) -> std::optional<plot::JpegOptions> {
        offeredJpeg = start;
        // Grayscale at quality 50, so the file reads back as an 8-bit grey image.
        return plot::JpegOptions{true, 50};
    };
    ui.queueFileName(tmp.filePath(QStringLiteral("page2.jpg")));
    w->JPEG1Click();
    EXPECT_FALSE(offeredJpeg.grayscale);
    EXPECT_EQ(offeredJpeg.quality, 80);
    EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Save Compiled Log As JPEG"));
    const QImage jpg = platform::readJpeg(tmp.filePath(QStringLiteral("page2.jpg")));
    EXPECT_EQ(jpg.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(jpg.size(), QSize(768, 1008));
    // The JPEG export asked nothing; the only message recorded is the bitmap question.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(PlotWindowTest, ExportsThePageOrTheLogAsAMetafile)
{
    openSample();
    w->PageDownBTNClick();
    // An empty choice stands for the options dialog being cancelled.
    w->chooseMetafileMode = [] { return std::optional<int>(); };
    w->WMF1Click();
    EXPECT_EQ(ui.fileRequests().size(), 1u);  // cancelled before the file dialog

    for (int mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(plot::MetafileChoices[mode]);
        // Each of the four metafile modes writes name.wmf.
        w->chooseMetafileMode = [mode] { return std::optional<int>(mode); };
        const QString name = tmp.filePath(QStringLiteral("export%1").arg(mode));
        ui.queueFileName(name);
        w->WMF1Click();
        EXPECT_EQ(ui.fileRequests().back().title, QStringLiteral("Save Compiled Log As Metfile"));
        EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Metafile (*.wmf)|*.wmf|All Files (*.*)|*.*"));
        QFile f(name + QStringLiteral(".wmf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("d7cdc69a")));  // placeable header
        EXPECT_GT(bytes.size(), 2000);
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The window pages through the log it opened, whatever is put under its
// name meanwhile, and says so when that log can no longer be read.
TEST_F(PlotWindowTest, PagesComeFromTheLogOpenedAndAnEmptiedLogIsSaidSo)
{
    // A copy, so the test can replace it and empty it without touching the sample.
    const QString log = tmp.filePath(QStringLiteral("shown.knv"));
    ASSERT_TRUE(QFile::copy(s_log->knv, log));
    ui.queueFileName(log);
    w->Open1Click();
    ASSERT_EQ(w->outputFile(), log);
    const QImage first = shownImage();
    w->PageDownBtn->trigger();
    const QImage second = shownImage();
    w->PageUpBtn->trigger();
    ASSERT_EQ(shownImage(), first);

    // Another log saved under its name: the header record alone.
    QFile src(s_log->knv);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    // The first 40 bytes of the sample, written under another name and then renamed over the log
    // shown.
    const QString other = writeFile(QStringLiteral("other.knv"), src.read(4 + 36));
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(log).constData()), 0);
    w->PageDownBtn->trigger();
    EXPECT_EQ(w->PagePNL->text(), QStringLiteral("2 of 2"));
    // The second page is still the one drawn before the swap.
    EXPECT_EQ(shownImage(), second);
    const QString wmf = tmp.filePath(QStringLiteral("page2.wmf"));
    w->chooseMetafileMode = [] { return std::optional<int>(0); };
    ui.queueFileName(wmf);
    w->WMF1Click();
    QFile exported(wmf);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_GT(exported.size(), 2000) << "the metafile holds the page shown, not the header-only log";
    EXPECT_TRUE(ui.messages().empty());

    // A log emptied under the window.
    const QString emptied = tmp.filePath(QStringLiteral("emptied.knv"));
    ASSERT_TRUE(QFile::copy(s_log->knv, emptied));
    ui.queueFileName(emptied);
    w->Open1Click();
    ASSERT_EQ(w->outputFile(), emptied);
    // Truncated to zero bytes after opening. The next page turn must report this rather than draw.
    ASSERT_TRUE(QFile::resize(emptied, 0));
    w->PageDownBtn->trigger();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("cut short"))) << ui.messages()[0].text.toStdString();
}

// A long log keeps its page index beside it only where the name is free
// or holds an index: a user's file of that name stays as it is, and the
// log is shown all the same, read for its pages each time.
TEST_F(PlotWindowTest, OpeningALongLogLeavesAUsersFileAtItsIndexName)
{
    testfix::CompileFixture fx;
    testfix::useUserLogFormat(fx);
    // The log compiled over depths 0 to -200 must reach SavedIndexLeast bytes, the size from which
    // an index is kept beside it, and must run to more than two pages.
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -200;
    const QString knv = tmp.filePath(QStringLiteral("long.knv"));
    plot::CompileResult result;
    plot::CompileLogFile(fx.settings, fx.writeData(testfix::userLogData(2000, 200)), knv, 96, result);
    ASSERT_TRUE(result.ok()) << result.text().toStdString();
    ASSERT_GE(QFileInfo(knv).size(), plot::SavedIndexLeast);
    // The index's name is the path written just below, so the user's notes sit exactly where an
    // index would go.
    const QString idx = plot::SavedIndexFile(knv);
    const QByteArray notes("notes on the well, not an index\n");
    writeFile(QStringLiteral("long.knv.idx"), notes);
    auto contents = [&] {
        QFile f(idx);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Opened twice: the notes must survive a repeat open as well as the first.
    for (int open = 0; open < 2; ++open) {
        ui.queueFileName(knv);
        w->Open1Click();
        ASSERT_EQ(w->outputFile(), knv);
        EXPECT_GT(w->view().lastPage(), 1);
        EXPECT_EQ(contents(), notes);
    }
    // The name free, the index is kept.
    ASSERT_TRUE(QFile::remove(idx));
    ui.queueFileName(knv);
    w->Open1Click();
    // With the name free, the open writes an index that begins with KNVINDEX.
    EXPECT_TRUE(contents().startsWith("KNVINDEX"));
}

TEST_F(PlotWindowTest, OptionDialogsShowTheirFigures)
{
    openSample();
    // The dialog gets each depth's size from the view as width × height × bits ÷ 8 ÷ 1024,
    // truncated, so rows 0 to 4 are 1, 4, 8, 16 and 32 bits. For example, 768 × 1008 × 1 ÷ 8 ÷
    // 1024 = 94.5, shown as 94.
    plot::TBMPOptionFrm bmp([this](int bits) { return w->view().bitmapSizeKb(bits); }, plot::DefaultBitmapDepthIndex);
    EXPECT_EQ(bmp.windowTitle(), QStringLiteral("BMP Options"));
    EXPECT_EQ(bmp.DepthLB->currentItem()->text(), QStringLiteral("16 Colors (4bits/pixel)"));
    const std::pair<int, const char*> sizes[] = {
        {0, "Bitmap size = 94 kb"}, {1, "Bitmap size = 378 kb"}, {2, "Bitmap size = 756 kb"},
        {3, "Bitmap size = 1512 kb"}, {4, "Bitmap size = 3024 kb"}};
    for (const auto& [row, text] : sizes) {
        bmp.DepthLB->setCurrentRow(row);
        EXPECT_EQ(bmp.SizeLBL->text(), QLatin1String(text));
    }

    plot::TJPEGOptsFrm jpeg;
    EXPECT_EQ(jpeg.windowTitle(), QStringLiteral("JPEG Options"));
    EXPECT_TRUE(jpeg.ColorRB->isChecked());
    // Colour is checked and quality starts at 80, the same values the JPEG export offers.
    EXPECT_EQ(jpeg.QualityLBL->text(), QStringLiteral("Compression Quality = 80"));
    jpeg.QualitySB->setValue(35);
    jpeg.GrayRB->setChecked(true);
    EXPECT_EQ(jpeg.QualityLBL->text(), QStringLiteral("Compression Quality = 35"));
    EXPECT_TRUE(jpeg.options().grayscale);
    EXPECT_EQ(jpeg.options().quality, 35);

    plot::TWMFDlg wmf(false, 96);
    EXPECT_EQ(wmf.windowTitle(), QStringLiteral("WMF Output Options"));
    EXPECT_EQ(wmf.LengthLBL->text(), QStringLiteral("The maximum length is 86.70 cm."));
    // Mode 0 is chosen when the dialog opens.
    EXPECT_EQ(wmf.choice(), 0);
    wmf.ChoiceRB[3]->setChecked(true);
    EXPECT_EQ(wmf.choice(), 3);

    // Built from zero-based pages, current 1 and last 4, it shows 2 in a range of 1 to 5.
    // chosenPage maps 5 back to 4.
    plot::TGotoDLG go(1, 4);
    EXPECT_EQ(go.windowTitle(), QStringLiteral("Kernavo: Page"));
    EXPECT_EQ(go.PageSE->minimum(), 1);
    EXPECT_EQ(go.PageSE->maximum(), 5);
    EXPECT_EQ(go.PageSE->value(), 2);
    go.PageSE->setValue(5);
    EXPECT_EQ(go.chosenPage(), 4);
}

}  // namespace
