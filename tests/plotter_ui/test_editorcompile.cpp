// The data editor's compile road, page commands, template builder, designer
// start and the single-instance rule of the program's start.

#include "../designfile/designfixture.h"
#include "../kit_ui/numberboxroads.h"
#include "fixtures/shownbuttons.h"

#include "base/byteio.h"
#include "kit/programdirs.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/qtprompter.h"
#include "platform/singleinstance.h"
#include "plotter/compiledlog/savedindex.h"
#include "plotter/compiler/compileerrors.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/interactivefiles.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/pagegeometry.h"
#include "plotter/ui/kernavstart.h"
#include "plotter/ui/tdepthdlg.h"
#include "plotter/ui/tkernavofrm.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QImage>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Hands the depth dialog to act once the command has shown it: it runs
// modal, so only a timer reaches it.
void whenDepthDialogShows(std::function<void(plot::TDepthDLG&)> act, int delay = 0)
{
    QTimer::singleShot(delay, [act] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<plot::TDepthDLG*>(top); d && d->isVisible()) {
                act(*d);
                return;
            }
        whenDepthDialogShows(act, 10);
    });
}

const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");

// Stands in for the plot window: records what the compile asked of it.
struct FakePlotWindow : plot::PlotWindowLink {
    bool pageOk = true;
    bool saveOk = true;
    QStringList calls;
    bool dataFileAtCheck = false;
    QByteArray shown;

    bool checkPrinterAndPage() override
    {
        calls << "check";
        dataFileAtCheck = QFile::exists(plot::InteractiveDataFile());
        return pageOk;
    }
    bool askSavePlot() override
    {
        calls << "ask";
        return saveOk;
    }
    void showCompiledLog(const QString& outputFile) override
    {
        calls << "show";
        EXPECT_EQ(outputFile, plot::InteractiveOutputFile());
        QFile f(outputFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        shown = f.readAll();
    }
    void compileFailed() override { calls << "failed"; }
};

QStringList tabCaptions(const plot::TLogEditorFrm& w)
{
    QStringList out;
    for (int i = 0; i < w.TabPC->count(); ++i)
        out << w.TabPC->tabText(i);
    return out;
}

// Each test runs in a program folder of its own (the settings land there;
// the compile's work files go to the run's work folder) with the shipped
// keyword file and libraries, and every dialog answered by the test.
class EditorRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        kit::SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
        plot::LogEdSettings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        plot::LogEdSettings.showTutorial = false;
    }
    void TearDown() override
    {
        plot::LogEdSettings = m_savedSettings;
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        plot::UseInstanceTag(QString());
    }

    // An editor on fileName whose depth dialog says OK and counts its calls.
    std::unique_ptr<plot::TLogEditorFrm> editor(const QString& fileName = QString())
    {
        auto w = std::make_unique<plot::TLogEditorFrm>();
        w->setPlotWindowLink(&plotWindow);
        w->dialogs().depth = [this](int helpContext) {
            depthHelp << helpContext;
            return true;
        };
        w->dialogs().options = [this](int page) {
            optionPages << page;
            return false;
        };
        if (!fileName.isEmpty())
            w->openCommandLine({fileName});
        return w;
    }

    QString writeFile(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }

    QString writeFormat(const QString& name, const std::vector<designfile::TDesignEntity>& entities)
    {
        designfile::DesignFile d;
        d.entities = entities;
        const QString path = m_dir.filePath(name);
        designfile::writeDesignFile(path, d);
        return path;
    }

    plot::TLogEdSettings m_savedSettings = plot::LogEdSettings;
    QString m_savedDir = kit::ProgramDir();
    QString m_savedBase = kit::ExeBaseName();
    QTemporaryDir m_dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    FakePlotWindow plotWindow;
    QList<int> depthHelp;
    QList<int> optionPages;
};

TEST_F(EditorRoad, SampleCompilesAndGoesToThePlotWindow)
{
    // An installed program: its folder takes no work file.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), readOnly));
    auto w = editor(SamplePath);
    ASSERT_EQ(w->document().setupValue(1), "-500");
    plot::LogEdSettings.topDepth = 99;  // the setup page's depths win
    w->Compile1Click();
    EXPECT_EQ(depthHelp, QList<int>{250});
    EXPECT_EQ(plot::LogEdSettings.topDepth, 0.0f);
    EXPECT_EQ(plot::LogEdSettings.bottomDepth, -500.0f);
    EXPECT_EQ(plotWindow.calls, (QStringList{"check", "ask", "show"}));
    EXPECT_TRUE(plotWindow.dataFileAtCheck);
    EXPECT_FALSE(QFile::exists(plot::InteractiveDataFile()));
    EXPECT_TRUE(plot::InteractiveOutputFile().startsWith(kit::TempDir()));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QFile::setPermissions(m_dir.path(), readOnly | QFileDevice::WriteOwner);
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);

    // A finished log: its header carries the extents of the whole body,
    // the depth labels centred on the top and bottom ticks included.
    base::ByteReader r(plotWindow.shown);
    ASSERT_GT(r.remaining(), 4 + plot::knv::Header::size);
    ASSERT_EQ(r.u16(), plot::KnvHeader);
    r.u16();
    const plot::knv::Header h = base::readFields<plot::knv::Header>(r);
    EXPECT_GT(h.Ymax, 0.0);
    EXPECT_LT(h.Ymax, 5.0);
    EXPECT_LT(h.Ymin, -500.0);
    EXPECT_GT(h.Ymin, -505.0);
    EXPECT_GT(r.remaining(), 10000);
    // The compile did not change the pages.
    EXPECT_FALSE(w->document().modified());
}

// The whole road in real windows: the sample data file in the editor, a
// compile with the shipped format, page 1 drawn in the plot window.
// The depth dialog itself, as the compile and the template builder show
// it: its Help opens the topic of the command that asked. The dialog is
// modal; the test answers it from inside its own loop (Help, then Cancel).
TEST_F(EditorRoad, DepthDialogHelpNamesTheTopicOfItsCommand)
{
    auto w = editor(SamplePath);
    w->dialogs().depth = [](int helpContext) { return plot::RunDepthDialog(helpContext); };
    w->dialogs().formatFile = [](QString& fileName, int) {
        fileName = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");
        return true;
    };
    int answered = 0;
    const auto answer = [&](plot::TDepthDLG& shown) {
        ++answered;
        QTest::mouseClick(shown.HelpBtn, Qt::LeftButton);
        shown.reject();
    };
    const std::pair<const char*, int> commands[] = {{"compile", 250}, {"template", 54}};
    for (const auto& [command, topic] : commands) {
        SCOPED_TRACE(command);
        ui.clear();
        whenDepthDialogShows(answer);
        if (topic == 250)
            w->Compile1Click();
        else
            w->SelectFormat1Click();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral("No help file is installed with this program (help topic %1).").arg(topic));
    }
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(plotWindow.calls.isEmpty()) << "Cancel ends the command";
}

// A typo in the depth dialog's bottom is put right as "0.0" with one beep
// on every way out: OK does not go on with it, so nothing is compiled.
TEST_F(EditorRoad, ATypoInTheDepthDialogsBottomCompilesNothing)
{
    auto w = editor(SamplePath);
    w->dialogs().depth = [](int helpContext) { return plot::RunDepthDialog(helpContext); };
    for (const testfix::NumberBoxRoad& road : testfix::realNumberBoxRoads()) {
        SCOPED_TRACE(road.name);
        ui.clear();
        int answered = 0;
        whenDepthDialogShows([&](plot::TDepthDLG& dialog) {
            plot::TDepthDLG* shown = &dialog;
            ++answered;
            QAbstractButton* ok = testfix::buttonCaptioned(*shown, QStringLiteral("OK"));
            ASSERT_NE(ok, nullptr);
            testfix::typeIntoShownBox(*shown, shown->BottomRE, QStringLiteral("-500-"));
            road.take(shown->BottomRE, ok, shown->TopRE);
            QApplication::processEvents();
            EXPECT_TRUE(shown->isVisible());
            EXPECT_TRUE(shown->BottomRE->hasFocus());
            EXPECT_EQ(shown->BottomRE->selectedText(), QStringLiteral("0.0"));
            if (shown->isVisible())
                shown->reject();
        });
        w->Compile1Click();
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(ui.beeps(), 1);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_TRUE(plotWindow.calls.isEmpty());
    }
}

TEST_F(EditorRoad, SamplePageOneAppearsInThePlotWindow)
{
    plot::TKernavoFrm plot(nullptr, false);
    plot.printerAvailable = [] { return false; };  // a Letter page at screen resolution
    auto w = editor(SamplePath);
    w->setPlotWindowLink(&plot);
    w->setPlotWindow(&plot, [&plot](const QRect& g) { plot.placeBelowEditor(g); });
    w->show();
    EXPECT_EQ(tabCaptions(*w), (QStringList{"&SETUP:", "EDIT-TEXT:", "LITH: Lithology", "MULTICURVE:"}));
    EXPECT_FALSE(plot.isVisible());

    w->Compile1Click();
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
    ASSERT_TRUE(plot.isVisible());
    EXPECT_EQ(plot.windowTitle(), "Kernavo98 - UNTITLED");
    EXPECT_EQ(plot.geometry().topLeft(), w->geometry().topLeft() + QPoint(25, 25));
    EXPECT_EQ(plot.view().currentPage(), 0);
    EXPECT_EQ(plot.view().lastPage(), 1);  // 500 depth units at 50 per inch: two pages
    EXPECT_EQ(plot.PagePNL->text(), plot::pagePanelText(0, 1));
    EXPECT_FALSE(plot.plotSaved());

    const QImage page = plot.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const int ppi = plot.view().screenPpi();
    ASSERT_EQ(page.size(), QSize(8 * ppi, qRound(10.5 * ppi)));
    // Drawing in the header band (the top inch) and all down the body.
    auto inkIn = [&](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkIn(0, ppi), ppi);
    for (int band = 2; band < 10; ++band)
        EXPECT_GT(inkIn(band * ppi, (band + 1) * ppi), ppi / 2) << "inch " << band;
    const int all = inkIn(0, page.height());
    EXPECT_LT(all, page.width() * page.height() / 2) << "the page is mostly ink";

    // The next compile asks the plot window's save question; Cancel keeps
    // the log shown and leaves no temporary data file behind.
    ui.queueAnswer(platform::Answer::Cancel);
    w->Compile1Click();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(plot.view().hasLog());
    EXPECT_FALSE(QFile::exists(plot::InteractiveDataFile()));
    EXPECT_TRUE(ui.allAnswersUsed());
    plot.setPlotSaved(true);
}

TEST_F(EditorRoad, TemporaryDataFileGoesOnEveryPath)
{
    struct Case {
        const char* what;
        bool pageOk, saveOk, badValue;
        QStringList calls;
    };
    const Case cases[] = {
        {"page set-up fails", false, true, false, {"check"}},
        {"save question cancelled", true, false, false, {"check", "ask"}},
        {"compile error", true, true, true, {"check", "ask", "failed"}},
        {"success", true, true, false, {"check", "ask", "show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plotWindow = FakePlotWindow{};
        plotWindow.pageOk = c.pageOk;
        plotWindow.saveOk = c.saveOk;
        ui.clear();
        auto w = editor(SamplePath);
        if (c.badValue) {
            const int lith = *w->document().findDataPage("LITH: Lithology");
            w->document().setCell(lith, 1, 0, "deep");
        }
        w->Compile1Click();
        EXPECT_EQ(plotWindow.calls, c.calls);
        EXPECT_TRUE(plotWindow.dataFileAtCheck);
        EXPECT_FALSE(QFile::exists(plot::InteractiveDataFile()));
        EXPECT_EQ(ui.messages().size(), c.badValue ? 1u : 0u);
        EXPECT_FALSE(ui.busy());
    }
}

TEST_F(EditorRoad, CompileErrorShowsTheFailingPageAndRow)
{
    using namespace testfix;
    plot::LogEdSettings.formatFile =
        writeFormat("gamma.wdf", {curve("Gamma", 1, 3, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false)),
                                  editText(1, "Client", "", 1, 1)});
    const QByteArray setup = "SETUP:\t0\t-100\t0\t0\t0\r\n\r\n";
    struct Case {
        const char* what;
        QByteArray data;
        QString page;
        int code;
        int row;  // selected row of the page's grid (1 = first data row)
        std::vector<platform::Answer> answers;
        std::function<void(plot::TLogEditorFrm&)> edit;  // changes made in the editor before the compile
    };
    const Case cases[] = {
        {"bad depth in a curve block", setup + "CURVE: Gamma\r\n0\t10\r\n-10\t20\r\nabc\t30\r\n-30\t5\r\nEND-DATA:\r\n\r\nEND-LOG:\r\n",
         "CURVE: Gamma", plot::ceDepthColumn, 3, {}, {}},
        {"an edit text without text", setup + "EDIT-TEXT: Other\r\nx\r\n\r\nEDIT-TEXT: Client\r\n\r\n\r\nEND-LOG:\r\n",
         "EDIT-TEXT:", plot::ceEditTextNoData, 2, {platform::Answer::Abort}, {}},
        // A multi-curve page made here carries a name its block heading does not.
        {"bad depth in a new multi-curve page", setup + "END-LOG:\r\n", "MULTICURVE: Multi-Curve", plot::ceDepthColumn, 2, {},
         [](plot::TLogEditorFrm& w) {
             w.InsertANewpage(plot::PageKind::MultiCurve);
             w.document().setColumnHeaders(1, {"Depth", "Gamma"});
             w.document().setCell(1, 1, 0, "0");
             w.document().setCell(1, 1, 1, "5");
             w.document().setCell(1, 2, 0, "deep");
             w.document().setCell(1, 2, 1, "6");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        plotWindow = FakePlotWindow{};
        for (platform::Answer a : c.answers)
            ui.queueAnswer(a);
        auto w = editor(writeFile("bad.dat", c.data));
        if (c.edit)
            c.edit(*w);
        w->Compile1Click();
        // The compiler's own question (if any), then the error.
        ASSERT_EQ(ui.messages().size(), c.answers.size() + 1);
        EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Error);
        EXPECT_EQ(ui.messages().back().text, plot::compileErrorText(c.code));
        EXPECT_EQ(ui.beeps(), 1);
        EXPECT_EQ(plotWindow.calls.last(), "failed");
        EXPECT_EQ(w->TabPC->tabText(w->TabPC->currentIndex()), c.page);
        QTableView* v = w->gridView(w->TabPC->currentIndex());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->currentIndex().row(), c.row - 1);
        EXPECT_TRUE(v->selectionModel()->isSelected(v->currentIndex()));
        EXPECT_EQ(w->statusPanel(0)->text(), QStringLiteral("Row = %1").arg(c.row));
        EXPECT_FALSE(QFile::exists(plot::InteractiveDataFile()));
    }
}

// The compiler's questions offer their buttons in the order they name
// them, the way out of the compile first: it is also what Enter and
// Escape answer.
TEST_F(EditorRoad, CompilerQuestionsOfferAbortBeforeIgnore)
{
    // The buttons of the box the program shows for a question, left to
    // right, by their texts.
    const auto shown = testfix::shownButtons;
    const auto texts = testfix::buttonTexts;
    using platform::Answer;
    using platform::QtPrompter;
    const QByteArray setup = "SETUP:\t0\t-100\t0\t0\t0\r\n\r\n";
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"inverted interval", setup + "LITH: Nowhere\r\n-10\t0\tSAND^\r\nEND-DATA:\r\n\r\nEND-LOG:\r\n"},
    };
    // A heading read as a block's row never reaches the compiler from the
    // editor: the check before the compile names its cell.
    {
        ui.clear();
        plotWindow = FakePlotWindow{};
        auto w = editor(writeFile("ask.dat", setup + "CURVE: Nowhere\r\n0\t1\r\nLITH: Other\r\nEND-DATA:\r\n\r\nEND-LOG:\r\n"));
        w->Compile1Click();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("\"LITH:\""))) << qPrintable(ui.messages()[0].text);
        EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Row 2"))) << qPrintable(ui.messages()[0].text);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        plotWindow = FakePlotWindow{};
        ui.queueAnswer(Answer::Abort);
        auto w = editor(writeFile("ask.dat", c.data));
        w->Compile1Click();
        ASSERT_EQ(ui.messages().size(), 2u);
        const platform::RecordedMessage q = ui.messages()[0];
        EXPECT_EQ(q.buttons, platform::Buttons::AbortIgnore);

        // The box the program shows for the recorded question, answered by
        // each of its ways out.
        const std::pair<const char*, Answer> ways[] = {{"first button", Answer::Abort}, {"second button", Answer::Ignore},
                                                       {"Enter", Answer::Abort}, {"Escape", Answer::Abort}};
        for (const auto& [way, answer] : ways) {
            SCOPED_TRACE(way);
            const std::unique_ptr<QMessageBox> box = QtPrompter::buildMessageBox(q.kind, q.title, q.text, q.buttons, nullptr);
            box->show();
            QApplication::processEvents();
            const QList<QAbstractButton*> buttons = shown(*box);
            ASSERT_EQ(texts(buttons), QStringList({QStringLiteral("Abort"), QStringLiteral("Ignore")}));
            EXPECT_EQ(box->defaultButton(), buttons[0]);
            EXPECT_EQ(box->escapeButton(), buttons[0]);
            const QString how = QLatin1String(way);
            if (how == QLatin1String("first button"))
                QTest::mouseClick(buttons[0], Qt::LeftButton);
            else if (how == QLatin1String("second button"))
                QTest::mouseClick(buttons[1], Qt::LeftButton);
            else
                QTest::keyClick(box.get(), how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(QtPrompter::answerOf(*box, box->result(), q.buttons), answer);
        }
    }

    // The bitmap block's Cancel and Ignore alike.
    const std::unique_ptr<QMessageBox> box = QtPrompter::buildMessageBox(
        platform::MessageKind::Error, QString(), QStringLiteral("The Top of this interval [1.00] is lower than the Bottom [2.00]. "),
        platform::Buttons::CancelIgnore, nullptr);
    box->show();
    QApplication::processEvents();
    const QList<QAbstractButton*> buttons = shown(*box);
    ASSERT_EQ(texts(buttons), QStringList({QStringLiteral("Cancel"), QStringLiteral("Ignore")}));
    EXPECT_EQ(box->defaultButton(), buttons[0]);
    EXPECT_EQ(box->escapeButton(), buttons[0]);
    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_EQ(QtPrompter::answerOf(*box, box->result(), platform::Buttons::CancelIgnore), Answer::Cancel);
}

TEST_F(EditorRoad, MissingFormatFileAsksForOptions)
{
    plot::LogEdSettings.formatFile = m_dir.filePath("gone.wdf");
    auto w = editor(SamplePath);
    // Cancel in the options dialog ends the command before anything is written.
    w->Compile1Click();
    EXPECT_EQ(optionPages, QList<int>{0});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, plot::compileErrorText(plot::ceFormatFileMissing));
    EXPECT_TRUE(plotWindow.calls.isEmpty());

    // OK after choosing a format file goes on with the compile.
    ui.clear();
    w->dialogs().options = [](int) {
        plot::LogEdSettings.formatFile = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");
        return true;
    };
    w->Compile1Click();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(plotWindow.calls, (QStringList{"check", "ask", "show"}));
    EXPECT_EQ(w->statusPanel(4)->text(), plot::LogEdSettings.formatFile);
}

TEST_F(EditorRoad, StatusBarDoubleClickOpensTheOptions)
{
    auto w = editor();
    w->dialogs().options = [this](int page) {
        optionPages << page;
        plot::LogEdSettings.headerOnEveryPage = true;
        plot::LogEdSettings.scale = 100;
        return true;
    };
    QLabel* scale = w->statusPanel(1);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), scale->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scale, &click);
    EXPECT_EQ(optionPages, QList<int>{0});
    // OK brings the status bar up to date.
    EXPECT_EQ(scale->text(), "100.00 per in. ");
    EXPECT_EQ(w->statusPanel(2)->text(), "MULTI");
}

TEST_F(EditorRoad, NonNumericEndingDepthCompilesToZero)
{
    auto w = editor(SamplePath);
    w->document().setCell(0, 1, 1, "bottom");
    plotWindow.pageOk = false;  // stop after the depths were taken
    w->Compile1Click();
    EXPECT_EQ(plot::LogEdSettings.topDepth, 0.0f);
    EXPECT_EQ(plot::LogEdSettings.bottomDepth, 0.0f);
}

TEST_F(EditorRoad, NewRenameAndDeletePages)
{
    auto w = editor();
    QStringList names{"Gamma", "gamma", "Sonic"};
    QStringList captions;
    w->dialogs().entityName = [&](QString& name, const QString& caption) {
        captions << caption + "=" + name;
        if (names.isEmpty())
            return false;
        name = names.takeFirst();
        return true;
    };
    w->InsertANewpage(plot::PageKind::Curve);
    EXPECT_TRUE(w->document().modified());
    EXPECT_EQ(w->statusPanel(3)->text(), "MODIFIED");
    // The same name in other letters: the existing page comes forward.
    w->InsertANewpage(plot::PageKind::Curve);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(ui.messages()[0].text, "A data entity already named [CURVE: gamma] already exists.");
    w->InsertANewpage(plot::PageKind::MultiCurve);  // no name asked
    w->InsertANewpage(plot::PageKind::FillBar);
    EXPECT_EQ(captions, (QStringList{"New Curve Name=Curve", "New Curve Name=Curve", "New Fill Bar Name=Fill Bar"}));
    EXPECT_EQ(tabCaptions(*w), (QStringList{"&SETUP:", "CURVE: Gamma", "MULTICURVE: Multi-Curve", "FILLBAR: Sonic"}));
    EXPECT_EQ(w->TabPC->currentIndex(), 3);

    // Rename and delete are offered where they apply.
    struct MenuCase {
        int page;
        bool rename, remove;
    };
    for (const MenuCase& m : {MenuCase{0, false, false}, MenuCase{1, true, true}, MenuCase{2, false, true}}) {
        w->TabPC->setCurrentIndex(m.page);
        emit w->DataMenu->aboutToShow();
        EXPECT_EQ(w->EditEntityNameItem->isEnabled(), m.rename) << m.page;
        EXPECT_EQ(w->DeletePageItem->isEnabled(), m.remove) << m.page;
    }

    // Rename: the part after the colon.
    w->TabPC->setCurrentIndex(1);
    names = {"  Neutron "};
    w->EditEntityNameClick();
    EXPECT_EQ(captions.last(), "Edit the Entity Name=Gamma");
    EXPECT_EQ(w->TabPC->tabText(1), "CURVE: Neutron");
    EXPECT_EQ(w->document().page(1).caption(), "CURVE: Neutron");

    // Edit texts gather on one page.
    names = {"Client", "Driller"};
    w->AddanEditText1Click();
    w->AddanEditText1Click();
    EXPECT_EQ(w->TabPC->tabText(1), "EDIT-TEXT:");
    EXPECT_EQ(w->document().editTextCount(), 2);

    // Delete asks; No keeps the page, Yes removes it and shows the one before.
    w->TabPC->setCurrentIndex(2);
    const QString question = "Do you really want to delete the [CURVE: Neutron] spreadsheet and data? ";
    ui.queueAnswer(platform::Answer::No);
    w->DeleteCurrPage();
    EXPECT_EQ(w->TabPC->count(), 5);
    ui.queueAnswer(platform::Answer::Yes);
    w->DeleteCurrPage();
    EXPECT_EQ(ui.messages().back().text, question);
    EXPECT_EQ(tabCaptions(*w), (QStringList{"&SETUP:", "EDIT-TEXT:", "MULTICURVE: Multi-Curve", "FILLBAR: Sonic"}));
    EXPECT_EQ(w->TabPC->currentIndex(), 1);
    // The setup page cannot be deleted.
    w->TabPC->setCurrentIndex(0);
    w->DeleteCurrPage();
    EXPECT_EQ(w->TabPC->count(), 4);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

TEST_F(EditorRoad, TemplateFromFormatFile)
{
    using namespace testfix;
    const QString format = writeFormat(
        "tmpl.wdf", {named(ekFillBar, "Porosity", 1, 2), curve("Gamma", 1, 3, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false)),
                     editText(1, "Client", "Acme Drilling", 1, 1), named(ekLithology, "Rock", 3, 4),
                     curve("GAMMA", 4, 5, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false)),
                     named(ekDescription, "rock", 5, 6), headerPicture(1, 1, fakePicture('B', 40), 0, 0, 1, 1),
                     named(ekSymbolColumn, "Fossils", 6, 7)});
    const QString damaged = writeFile("cut.wdf", [&] {
        QFile f(format);
        f.open(QIODevice::ReadOnly);
        return f.readAll().left(14 + 161 * 2 + 20);
    }());
    const QString before = plot::LogEdSettings.formatFile;

    auto w = editor(SamplePath);
    QList<int> helpContexts;
    QStringList picks{damaged, format};
    w->dialogs().formatFile = [&](QString& fileName, int helpContext) {
        helpContexts << helpContext;
        EXPECT_EQ(fileName, before);  // the dialog starts at the current format
        fileName = picks.takeFirst();
        return true;
    };
    plot::LogEdSettings.topDepth = 10;
    plot::LogEdSettings.bottomDepth = -250;

    // A damaged file is refused before it becomes the current format.
    w->SelectFormat1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "\"" + damaged + "\" is not a valid Kernavo format file.");
    EXPECT_EQ(plot::LogEdSettings.formatFile, before);
    EXPECT_EQ(w->TabPC->count(), 4);
    EXPECT_EQ(w->fileName(), SamplePath);

    w->SelectFormat1Click();
    EXPECT_EQ(helpContexts, (QList<int>{222, 222}));
    EXPECT_EQ(depthHelp, QList<int>{54});
    EXPECT_EQ(plot::LogEdSettings.formatFile, format);
    EXPECT_EQ(tabCaptions(*w), (QStringList{"&SETUP:", "EDIT-TEXT:", "FILLBAR: Porosity", "SYMBOL-COLUMN: Fossils",
                                            "CURVE: Gamma", "LITH: Rock"}));
    EXPECT_EQ(w->document().editTextText(1), "Acme Drilling");
    EXPECT_EQ(w->fileName(), "untitled");
    EXPECT_TRUE(w->document().modified());
    EXPECT_EQ(w->TabPC->currentIndex(), 0);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(w->document().setupValue(c), (QStringList{"10", "-250", "0", "0", "0"}[c]));
    EXPECT_EQ(w->gridView(0)->currentIndex().column(), 2);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(EditorRoad, DesignerGetsTheFormatFileAsOneArgument)
{
    plot::LogEdSettings.formatFile = m_dir.filePath("my \"odd\" format; rm -rf x.wdf");
    auto w = editor();
    // No designer in the program folder: said plainly.
    w->ViewtheCurrentFormat1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Was unable to start Wyvane. Error 2");

    const QString record = m_dir.filePath("args.txt");
    const QString designer = writeFile(
        "Wyvn98", QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                      .arg(record)
                      .toUtf8());
    QFile::setPermissions(designer, QFile::permissions(designer) | QFileDevice::ExeOwner);
    w->ViewtheCurrentFormat1Click();
    EXPECT_EQ(ui.messages().size(), 1u);
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "1\n" + plot::LogEdSettings.formatFile + "\n");
}

TEST_F(EditorRoad, TutorialNeedsItsPlayerAndItsFile)
{
    auto w = editor();
    w->Tutorial1Click();
    writeFile("demo.exe", "");  // found in any letter case
    w->Tutorial1Click();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Tutorial file missing [Demo.exe].");
    EXPECT_EQ(ui.messages()[1].text, "Tutorial file missing [Kernav98.dbd].");
    EXPECT_EQ(ui.messages()[1].kind, platform::MessageKind::Error);
}

TEST_F(EditorRoad, HelpFollowsTheActivePage)
{
    auto w = editor(SamplePath);
    const QList<int> expected{63, 66, 69, 70};  // setup, edit texts, lithology, multi-curve
    for (int page = 0; page < w->TabPC->count(); ++page) {
        w->TabPC->setCurrentIndex(page);
        EXPECT_EQ(w->activeHelpContext(), expected.value(page)) << page;
    }
    w->HelpTBtnClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains("70")) << qPrintable(ui.messages()[0].text);
}

TEST_F(EditorRoad, CloseAsksAndRemovesTheCompiledLog)
{
    auto w = editor(SamplePath);
    w->Compile1Click();
    ASSERT_TRUE(QFile::exists(plot::InteractiveOutputFile()));
    // As a long log's first page leaves it (an index begins with its mark).
    {
        QFile index(plot::SavedIndexFile(plot::InteractiveOutputFile()));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        ASSERT_EQ(index.write("KNVINDEX"), 8);
    }
    w->document().setCell(0, 1, 0, "3");
    ui.clear();
    ui.queueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Save modifications to [" + SamplePath + "]?");
    EXPECT_TRUE(QFile::exists(plot::InteractiveOutputFile()));
    ui.queueAnswer(platform::Answer::No);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(QFile::exists(plot::InteractiveOutputFile()));
    EXPECT_FALSE(QFile::exists(plot::SavedIndexFile(plot::InteractiveOutputFile())));
    EXPECT_TRUE(QFile::exists(plot::logEdSettingsPath(kit::ProgramDir())));
}

// A failed compile leaves the compiled log of the last good one whole (the
// plot window may still read it), and the working files go when the
// program ends, however it ends.
TEST_F(EditorRoad, FailedCompileKeepsTheLastLogAndTheEndRemovesTheWorkFiles)
{
    const QString output = plot::InteractiveOutputFile();
    {
        auto w = editor(SamplePath);
        w->Compile1Click();
        ASSERT_TRUE(QFile::exists(output));
        QFile f(output);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        f.close();

        plot::LogEdSettings.keywordFile = m_dir.filePath("missing.key");
        ui.clear();
        w->Compile1Click();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Error);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), good);
        f.close();
        EXPECT_EQ(QDir(kit::TempDir()).entryList({"~Kernav*"}, QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(output).fileName()});
        // The event loop told to quit ends the program without closing the window.
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(plot::InteractiveDataFile()));
}

TEST_F(EditorRoad, SecondStartSwitchesOrRunsBeside)
{
    const QString cls = QStringLiteral("TTestEditor") + QUuid::createUuid().toString(QUuid::Id128);
    platform::SingleInstance first(cls);
    // The first start listens and keeps the shared names.
    ASSERT_TRUE(plot::SettleInstance(first));
    EXPECT_TRUE(first.isListening());
    EXPECT_TRUE(ui.messages().empty());
    const QString shared = plot::InteractiveDataFile();
    EXPECT_TRUE(shared.endsWith("/~Kernav.da$"));
    int requests = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++requests; });

    // Yes: the running program comes forward and this start ends.
    platform::SingleInstance second(cls);
    ui.queueAnswer(platform::Answer::Yes);
    EXPECT_FALSE(plot::SettleInstance(second));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, plot::AlreadyRunningQuestion);
    QDeadlineTimer deadline(3000);
    while (requests == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(requests, 1);

    // No: a second instance with temporary names of its own.
    platform::SingleInstance third(cls);
    ui.queueAnswer(platform::Answer::No);
    EXPECT_TRUE(plot::SettleInstance(third));
    EXPECT_NE(plot::InteractiveDataFile(), shared);
    EXPECT_NE(plot::InteractiveOutputFile(), plot::InteractiveDataFile());
    EXPECT_TRUE(plot::InteractiveDataFile().startsWith(kit::TempDir()));
}

}  // namespace
