// The viewer window driven as a user would, offscreen: opening, best fit,
// stretch, zoom by a rubber band and out, the readout under the mouse,
// Save As, the BMP export read back by ImageMagick, the question before a
// temporary drawing goes, damaged files, and windows opened through the
// graphics library's hook.

#include "../plotter/outsidetool.h"
#include "../viewer/viewerfixture.h"

#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "kit/ui/statusform.h"
#include "kit/ui/tricksui.h"
#include "viewer/ui/openviewerwindow.h"
#include "viewer/ui/tvistrelform.h"
#include "viewer/ui/viewerhints.h"
#include "viewer/ui/vistrelimage.h"

#include "graphics/viewerwindowhook.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <memory>

namespace {

using ProgramStartHints = viewertest::ProgramFolderTest;

// Each test starts with one shown 600 × 450 viewer window that has no file yet.
class VistrelFormTest : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        w = std::make_unique<viewer::TVistrelForm>();
        w->resize(600, 450);
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Closing is part of some tests; the rest close without a question.
        kit::AppSettings().setPromptToSave(false);
        // The window is destroyed before the base TearDown runs.
        w.reset();
        ProgramFolderTest::TearDown();
    }

    // A map-like drawing 200 wide and 100 high with dots at known points.
    QString drawing(const QString& name = QStringLiteral("map.tsy"))
    {
        // A green 200 × 100 rectangle, ten red circles of radius 5 to 41 around (100, 50), and a
        // black line of no length at (150, 30), which draws the single black dot the tests look
        // for.
        return writeGraphic(name, [](gfx::g_object& g) {
            g.WritePenColor(0x008000);
            g.WriteRectangle(0, 0, 200, 100);
            g.WritePenColor(0xFF0000);
            for (int i = 0; i < 10; ++i)
                g.WriteCircle(100, 50, 5.0 + 4.0 * i);
            g.WritePenColor(0);
            g.WriteLine3D(150, 30, 0, 150, 30, 0);
        });
    }

    void open(const QString& file)
    {
        // The queued name answers the file dialog the open command raises.
        ui.queueFileName(file);
        w->OpenOptionClick();
    }

    // The numbers of the readout label.
    QPointF readout() const
    {
        // The readout must be exactly "X = … Y = …" with six decimals and two spaces between the
        // parts; anything else fails the expectation.
        static const QRegularExpression re(QStringLiteral("^X = (-?[0-9]+\\.[0-9]{6})  Y = (-?[0-9]+\\.[0-9]{6})$"));
        const QRegularExpressionMatch m = re.match(w->CoordinateLabel->text());
        EXPECT_TRUE(m.hasMatch()) << w->CoordinateLabel->text().toStdString();
        // Without a match the captures are empty and the returned point is (0, 0).
        return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }

    std::unique_ptr<viewer::TVistrelForm> w;
};

TEST_F(VistrelFormTest, OpensAFileAndFitsStretchesAndZooms)
{
    // Before any file is open the title is untitled, and printing and Save As are disabled.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vistrel - (Untitled)"));
    EXPECT_FALSE(w->PrintButton->isEnabled());
    EXPECT_FALSE(w->SaveAsOption->isEnabled());

    const QString file = drawing();
    open(file);
    // Opening asked for exactly one file, with the drawings' filter and a "*.tsy" name.
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].filter, QStringLiteral("Quarvex (*.tsy)|*.tsy|All files (*.*)|*.*"));
    EXPECT_EQ(ui.fileRequests()[0].initialName, QStringLiteral("*.tsy"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Vistrel - ") + file);
    ASSERT_TRUE(w->Drawn());
    EXPECT_TRUE(w->BestFit());
    for (QAction* a : {w->SaveAsOption, w->PrintOption, w->PrintButton, w->DXF1, w->WMF1, w->BMP1, w->OpenDXF1,
                       w->Copy1, w->BestFitButton, w->FitToWindowButton, w->ZoomButton, w->ZoomOutButton,
                       w->OpenDLG1, w->QGL1, w->Annotate1, w->Legend1})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    const QImage opened = w->Image1->image();
    EXPECT_EQ(opened.size(), w->Image1->size());
    // Opened with its own header: the drawing starts at the left and bottom edges.
    const QRect ink = viewertest::inkBox(opened);
    // Ink in column 1 and on the last row means the drawing touches the picture's left and bottom
    // edges.
    EXPECT_EQ(ink.left(), 1);
    EXPECT_EQ(ink.bottom(), opened.height() - 1);

    // Best fit leaves a margin on every side and uses one scale for both axes.
    w->BestFit1Click();
    const QRect fitted = viewertest::inkBox(w->Image1->image());
    EXPECT_GT(fitted.left(), 1);
    EXPECT_LT(fitted.bottom(), opened.height() - 1);
    EXPECT_DOUBLE_EQ(w->view().ViewXScale, w->view().ViewYScale);

    // Stretching ends best fit; the drawing then fills more of the height while keeping the same
    // margin.
    w->FitToWindowOptionClick();
    EXPECT_FALSE(w->BestFit());
    const QRect stretched = viewertest::inkBox(w->Image1->image());
    EXPECT_NEAR(stretched.top(), fitted.left(), 2);  // the margin on every side
    EXPECT_GT(stretched.height(), fitted.height());

    // Zoom in: press the button, then drag a band around the dot at (150, 30)
    // with the real mouse events of the image.
    const double fullScale = w->view().ViewXScale;
    w->Zoom1Click();
    EXPECT_TRUE(w->ZoomMode());
    EXPECT_TRUE(w->ZoomButton->isChecked());
    // The program's own magnifying-glass cursor, hot in the glass's middle.
    EXPECT_EQ(w->Image1->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w->Image1->cursor().hotSpot(), QPoint(12, 12));
    EXPECT_EQ(w->Image1->cursor().bitmap().toImage().pixelColor(12, 4), QColor(Qt::black));
    // pixelOf turns drawing coordinates into the picture's pixel coordinates.
    const QPoint dot = w->view().pixelOf(150, 30).toPoint();
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, dot - QPoint(30, 20));
    // The press alone starts the rubber band.
    EXPECT_TRUE(w->Dragging());
    QTest::mouseMove(w->Image1, dot + QPoint(10, 5));
    QTest::mouseMove(w->Image1, dot + QPoint(30, 20));
    // Releasing the button zooms to the band, leaves zoom mode, drops the window's own cursor and
    // pops the zoom button out.
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, dot + QPoint(30, 20));
    EXPECT_FALSE(w->ZoomMode());
    EXPECT_FALSE(w->Image1->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(w->Dragging());
    EXPECT_FALSE(w->ZoomButton->isChecked());
    EXPECT_LT(w->view().ViewXScale, fullScale / 4);
    EXPECT_LT(w->view().ViewXMin, 150.0);
    EXPECT_GT(w->view().ViewXMax, 150.0);

    // A band of no height leaves the view as it is and zoom mode off.
    const double zoomedScale = w->view().ViewXScale;
    w->Zoom1Click();
    // The handlers are called directly; both points share y = 60, so the band has no height.
    w->Image1MouseDown(QPoint(40, 60));
    w->Image1MouseUp(QPoint(90, 60));
    EXPECT_FALSE(w->ZoomMode());
    EXPECT_DOUBLE_EQ(w->view().ViewXScale, zoomedScale);

    // Zooming out shows the whole drawing again: 0 to 200 plus the 0.5 % margin of 1 on each side.
    w->ZoomOutButtonClick();
    EXPECT_DOUBLE_EQ(w->view().ViewXMin, -1.0);
    EXPECT_DOUBLE_EQ(w->view().ViewXMax, 201.0);
    // Drawn with the file's header again, stretched as chosen last.
    EXPECT_EQ(viewertest::inkBox(w->Image1->image()).left(), 1);
    EXPECT_EQ(viewertest::inkBox(w->Image1->image()).bottom(), opened.height() - 1);
}

TEST_F(VistrelFormTest, TheReadoutGivesTheDrawingCoordinatesUnderThePointer)
{
    open(drawing());
    // The readout is checked on the opened view, after best fit, and after a zoom around the dot.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step == 1)
            w->BestFit1Click();
        if (step == 2) {
            w->Zoom1Click();
            const QPoint dot = w->view().pixelOf(150, 30).toPoint();
            w->Image1MouseDown(dot - QPoint(40, 40));
            w->Image1MouseUp(dot + QPoint(40, 40));
        }
        // The dot's pixel is the one black pixel of the image.
        const QImage img = w->Image1->image();
        QPoint black(-1, -1);
        // Every pixel is scanned, ignoring alpha; the last black pixel found is kept.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0)
                    black = QPoint(x, y);
        ASSERT_NE(black, QPoint(-1, -1));
        QTest::mouseMove(w->Image1, black);
        const QPointF r = readout();
        // The tolerance follows the view's scale, so it shrinks along with the zoom.
        EXPECT_NEAR(r.x(), 150.0, w->view().ViewXScale / 96);
        EXPECT_NEAR(r.y(), 30.0, w->view().ViewYScale / 96);
    }
}

TEST_F(VistrelFormTest, SaveAsCopiesAndRemovesOnlyATemporaryFile)
{
    const QString named = drawing(QStringLiteral("named.tsy"));
    open(named);
    const QString copy = path(QStringLiteral("copy"));
    // The name is given without an extension, and ".Tsy" is added to it.
    ui.queueFileName(copy);
    w->SaveAsOptionClick();
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Quarvex Utilities (*.tsy)|*.tsy|All files (*.*)|*.*"));
    EXPECT_EQ(ui.fileRequests().back().initialName, QStringLiteral("*.tsy"));
    EXPECT_TRUE(QFile::exists(copy + QStringLiteral(".Tsy")));
    EXPECT_TRUE(QFile::exists(named));
    EXPECT_EQ(w->FileName(), copy + QStringLiteral(".Tsy"));
    // After Save As the title is the new file name alone.
    EXPECT_EQ(w->windowTitle(), copy + QStringLiteral(".Tsy"));

    // A temporary file goes once its copy is safe, whatever its name.
    viewer::TVistrelForm t;
    const QString temp = drawing(QStringLiteral("resc1.tmp"));
    // The second argument marks the file as the window's temporary file; FormActivate then draws
    // it.
    t.setFile(temp, true);
    t.show();
    t.FormActivate();
    ASSERT_TRUE(t.Drawn());
    const QString kept = path(QStringLiteral("kept.tsy"));
    ui.queueFileName(kept);
    t.SaveAsOptionClick();
    EXPECT_TRUE(QFile::exists(kept));
    // Once copied, the temporary file is deleted and the window no longer owns a temporary.
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(t.temporaryFile().isEmpty());

    // A copy that fails says so and changes nothing.
    ui.queueFileName(path(QStringLiteral("no/such/folder/x.tsy")));
    t.SaveAsOptionClick();
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown()[0].startsWith(QStringLiteral("Error copying file.  Error number = ")));
    // The failed copy leaves the window on the file it already had.
    EXPECT_EQ(t.FileName(), kept);
    // Set here because t is destroyed at the end of the test, before TearDown sets it.
    kit::AppSettings().setPromptToSave(false);
}

TEST_F(VistrelFormTest, TheBitmapExportWritesTheDrawingShown)
{
    // Without a file the export says so.
    w->BMP1Click();
    // Exporting without a file beeps once and shows a single warning.
    EXPECT_EQ(ui.beeps(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No Vistrel file has been loaded."));
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);

    open(drawing(QStringLiteral("river.tsy")));
    const QString bmp = path(QStringLiteral("river.bmp"));
    ui.queueFileName(bmp);
    w->BMP1Click();
    // The offered name is the drawing's name with ".bmp".
    EXPECT_EQ(ui.fileRequests().back().initialName, QStringLiteral("river.bmp"));
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Windows bitmap (*.bmp)|*.bmp|All files (*.*)|*.*"));
    ASSERT_TRUE(QFile::exists(bmp));
    // The file is checked only if ImageMagick's identify can be run.
    if (!testfix::haveTool(QStringLiteral("identify")))
        GTEST_SKIP() << "ImageMagick identify is not installed";
    const testfix::ToolOutput id =
        testfix::runTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), bmp});
    ASSERT_TRUE(id.ran);
    const QSize s = w->Image1->image().size();
    const QStringList parts = QString::fromLatin1(id.out).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 3);
    // identify may name a BMP variant, so only the start of the type is compared.
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("BMP"))) << parts[0].toStdString();
    EXPECT_EQ(parts[1].toInt(), s.width());
    EXPECT_EQ(parts[2].toInt(), s.height());

    // Copy puts the same picture on the clipboard.
    w->Copy1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), s);
}

TEST_F(VistrelFormTest, ATemporaryDrawingIsOfferedForSavingAndDeletedWhenItsWindowCloses)
{
    // Each case sets the prompt, the queued answers and save name, and states whether the close
    // succeeds and whether a copy is saved.
    struct Case {
        const char* name;
        bool prompt;
        std::vector<platform::Answer> answers;
        std::optional<QString> saveAs;  // file name given to the save dialog
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"prompt on, No", true, {platform::Answer::No}, std::nullopt, true, false},
        {"prompt on, Cancel", true, {platform::Answer::Cancel}, std::nullopt, false, false},
        {"prompt on, Yes, saved", true, {platform::Answer::Yes}, QStringLiteral("saved.tsy"), true, true},
        {"prompt on, Yes, dialog cancelled", true, {platform::Answer::Yes}, QString(), false, false},
        {"prompt off", false, {}, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        kit::AppSettings().setPromptToSave(c.prompt);
        const QString temp = drawing(QStringLiteral("clip1.tmp"));
        auto t = std::make_unique<viewer::TVistrelForm>();
        t->setFile(temp, true);
        t->show();
        t->FormActivate();
        for (platform::Answer a : c.answers)
            ui.queueAnswer(a);
        if (c.saveAs)
            ui.queueFileName(c.saveAs->isEmpty() ? std::optional<QString>() : path(*c.saveAs));
        // close returns false when the user cancels, either at the question or in the save dialog.
        EXPECT_EQ(t->close(), c.closes);
        // Every queued answer was asked for, so the question came exactly as often as expected.
        EXPECT_TRUE(ui.allAnswersUsed());
        if (c.prompt) {
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Vistrel - (Untitled) has not been saved.\r\n\r\nDo you want to save?"));
            EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        // The temporary file is deleted exactly when the window closes.
        EXPECT_EQ(QFile::exists(temp), !c.closes);
        if (c.saved) {
            EXPECT_TRUE(QFile::exists(path(*c.saveAs)));
        }
        // With the prompt off, destroying a window still open after a cancel asks nothing; the
        // leftover file is removed so the next case writes it afresh.
        kit::AppSettings().setPromptToSave(false);
        t.reset();
        QFile::remove(temp);
    }
    // A file the user opened is never deleted.
    kit::AppSettings().setPromptToSave(true);
    const QString named = drawing(QStringLiteral("own.tsy"));
    open(named);
    // A file the user opened closes with no question even with the prompt on, and stays on disk.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(QFile::exists(named));
}

TEST_F(VistrelFormTest, AFileThatIsNoDrawingOrIsDamagedIsReportedOnceAndTheWindowStaysUsable)
{
    const QString notes = path(QStringLiteral("notes.tsy"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text, not a drawing.
        f.write("These are notes.");
    }
    open(notes);
    EXPECT_EQ(errorsShown().size(), 1);
    EXPECT_FALSE(w->Drawn());
    EXPECT_FALSE(w->SaveAsOption->isEnabled());

    const QString cut = drawing(QStringLiteral("cut.tsy"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The last four bytes are cut off, damaging an otherwise valid drawing.
        f.resize(f.size() - 4);
    }
    open(cut);
    EXPECT_EQ(errorsShown().size(), 2);
    EXPECT_FALSE(w->Drawn());
    // After the failure the window shows no picture at all.
    EXPECT_TRUE(w->Image1->image().isNull());

    // A good file still opens and draws, and no further error is shown.
    open(drawing());
    EXPECT_TRUE(w->Drawn());
    EXPECT_EQ(errorsShown().size(), 2);
}

TEST_F(VistrelFormTest, PrintingAtScaleIsShownForTheFileAndItsFit)
{
    QString shownFile;
    bool shownFit = false;
    // The hook records what printing at scale would be shown for, in place of the real form.
    w->showPrinterScaling = [&](const QString& f, bool fit) {
        shownFile = f;
        shownFit = fit;
    };
    const QString file = drawing();
    open(file);
    w->PrintOptionClick();
    EXPECT_EQ(shownFile, file);
    EXPECT_TRUE(shownFit);
}

TEST_F(VistrelFormTest, OptionsThatCannotBeSavedAreReportedOnceAndTheWindowCloses)
{
    QFile::remove(path(QStringLiteral("Vistrl.CN1")));
    // A folder in place of the settings file makes saving the settings fail.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("Vistrl.CN1")));
    kit::AppSettings().setPromptToSave(false);
    // Called before and after the close, so the state it clears does not pass between tests.
    kit::ForgetSettingsNotSaved();
    EXPECT_TRUE(w->close());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("The settings cannot be saved: ")));
    kit::ForgetSettingsNotSaved();
}

TEST_F(VistrelFormTest, TheGraphicsHookOpensATemporaryDrawingInANewWindow)
{
    kit::AppSettings().setPromptToSave(false);
    // The hook refuses while no viewer window opener is installed.
    EXPECT_FALSE(gfx::OpenInViewerWindow(QStringLiteral("x.tsy"), true, 0.5, 0.95, true));
    viewer::InstallViewerWindows();
    const QString index = drawing(QStringLiteral("SYMI1.tmp"));
    // The width and height arguments are fractions of the primary screen, as checked below.
    ASSERT_TRUE(gfx::OpenInViewerWindow(index, true, 0.5, 0.95, true));
    QPointer<viewer::TVistrelForm> opened;
    // The window the hook opened is the only viewer window other than w.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f != w.get())
            opened = f;
    ASSERT_TRUE(opened);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened->Activated());
    EXPECT_TRUE(opened->Drawn());
    EXPECT_TRUE(opened->BestFit());
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Vistrel - (Untitled)"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(opened->width(), qRound(screen.width() * 0.5));
    EXPECT_EQ(opened->height(), qRound(screen.height() * 0.95));
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer is null once the deferred delete has run, showing that closing destroyed the
    // window; its temporary file went with it.
    EXPECT_FALSE(opened);
    EXPECT_FALSE(QFile::exists(index));
    // The opener is cleared so later tests start with none installed.
    gfx::SetViewerWindowOpener({});
}

// The hint setting of the program-wide settings holds while viewer windows
// are open: their tool buttons' hints show only when hints are on, cut at
// the ':' unless they are verbose. The program's start applies the settings
// file before any viewer window exists.
TEST_F(ProgramStartHints, HoldForViewerWindows)
{
    // hints is the program's hint setting; shown is the text the tooltip must contain.
    struct Case {
        const char* name;
        std::int32_t hints;
        bool verbose;
        const char* shown;  // nullptr: no hint
    };
    const Case cases[] = {
        {"hints off", 0, true, nullptr},
        {"hints off, short hints", 0, false, nullptr},
        {"hints on, short hints", 1, false, "Stretch"},
        {"hints on, verbose", 1, true, "Independently enlarge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::TAppSettings settings = kit::TAppSettings::Defaults();
        settings.setHints(c.hints);
        settings.setVerboseHints(c.verbose);
        kit::AppSettings() = settings;
        // The settings file is saved, then the start is run so that it applies that file before
        // any viewer window exists.
        kit::SaveAppSettings();
        kit::InstallTricksUi();
        kit::StartTricks();
        ASSERT_EQ(kit::AppSettings().hints(), c.hints);

        viewer::TVistrelForm viewerWindow;
        viewerWindow.show();
        QWidget* button = viewerWindow.Panel1->widgetForAction(viewerWindow.FitToWindowButton);
        ASSERT_NE(button, nullptr);
        QToolTip::hideText();
        QCoreApplication::processEvents();
        const QPoint at(4, 4);
        // A tooltip event at (4, 4) on the stretch button stands in for the mouse resting there.
        QHelpEvent hover(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &hover);
        EXPECT_EQ(QToolTip::isVisible(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_TRUE(QToolTip::text().contains(QLatin1String(c.shown))) << QToolTip::text().toStdString();
            EXPECT_EQ(QToolTip::text().contains(QLatin1String("Independently")), c.verbose);
        }
        QToolTip::hideText();
    }
    // Hints are switched back on and the start and status window are undone, so other tests are
    // left unchanged.
    kit::ApplyHintSettings(1, kit::AppSettings().hintColor());
    kit::SetTricksUiStart({});
    kit::DestroyStatusWindow();
}

TEST(ViewerHints, ColonsCutHintsUnlessTheyAreVerbose)
{
    // Without verbose the hint is cut at the colon; a leading colon is dropped even when verbose,
    // and a hint with no colon stays as it is.
    EXPECT_EQ(viewer::viewerHintText(QStringLiteral("Stretch: enlarge"), false), QStringLiteral("Stretch"));
    EXPECT_EQ(viewer::viewerHintText(QStringLiteral("Stretch: enlarge"), true), QStringLiteral("Stretch: enlarge"));
    EXPECT_EQ(viewer::viewerHintText(QStringLiteral(":Zoom in."), true), QStringLiteral("Zoom in."));
    EXPECT_EQ(viewer::viewerHintText(QStringLiteral("Zoom in."), false), QStringLiteral("Zoom in."));
}

}  // namespace
