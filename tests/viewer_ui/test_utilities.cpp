// The Utilities menu of the viewer window: each command asks for its values
// (the dialogs' choosers answered here), writes a new drawing and opens it
// in a new viewer window that owns it as a temporary file.

#include "../viewer/independenttsy.h"
#include "../viewer/viewerfixture.h"
#include "../kit_ui/numberboxroads.h"

#include "viewer/ui/edgespicture.h"
#include "viewer/ui/tcliptsyfrm.h"
#include "viewer/ui/tfitcoordsdlg.h"
#include "viewer/ui/tlegendfrm.h"
#include "viewer/ui/treescalefrm.h"
#include "viewer/ui/tutm2lldlg.h"
#include "viewer/ui/tvistrelform.h"
#include "viewer/ui/twmfoptsdlg.h"
#include "viewer/ui/vistrelimage.h"

#include "kit/programdirs.h"
#include "kit/ui/trealedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>

namespace {

using viewertest::IndependentTsy;

// Each test starts with one shown viewer window holding utm.tsy, a drawing in UTM metres with a
// sloping 3D line, a three-point polyline and a circle of radius 1000 at (505000, 5303000); every
// other viewer window a command opens is closed again in TearDown.
class UtilitiesTest : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // With the prompt off, closing a window that holds a temporary drawing asks no save
        // question, so no answer has to be queued for the result windows these tests open and
        // close.
        kit::AppSettings().setPromptToSave(false);
        // The drawing's extents, x from 500000 to 510000 and y from 5300000 to 5306000; the legend
        // test later checks margins against exactly these numbers.
        IndependentTsy t(500000, 510000, 5300000, 5306000);
        t.line3d(500000, 5300000, 4, 510000, 5306000, 5);
        t.polyline({{500000, 5306000}, {505000, 5300000}, {510000, 5306000}});
        t.circle(505000, 5303000, 1000);
        m_file = path(QStringLiteral("utm.tsy"));
        ASSERT_TRUE(t.save(m_file));
        w = std::make_unique<viewer::TVistrelForm>();
        w->resize(500, 400);
        w->show();
        // The queued name answers the file dialog that OpenOptionClick raises, so the window opens
        // m_file without a real chooser.
        ui.queueFileName(m_file);
        w->OpenOptionClick();
        // An assertion failing in SetUp ends the test before its body runs, so no test sees a
        // window without a drawing.
        ASSERT_TRUE(w->Drawn());
    }
    void TearDown() override
    {
        // Closing each result window deletes its temporary file, as the end of the first test
        // checks; w itself is left for the reset below.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f != w.get())
                f->close();
        // Closed windows are deleted through posted deferred deletes; flushing them here destroys
        // them before w and the program folder go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.reset();
        ProgramFolderTest::TearDown();
    }

    // The viewer window the last command opened, drawn.
    viewer::TVistrelForm* opened()
    {
        // Windows already handed out are skipped through m_seen, so each call finds only the
        // windows opened since the previous call; if several are new, the one listed last wins,
        // but all of them are marked as seen.
        viewer::TVistrelForm* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f != w.get() && !m_seen.contains(f)) {
                found = f;
                m_seen.push_back(f);
            }
        // Lets the new window handle its pending events, so it is activated and drawn before the
        // caller checks Drawn or the view.
        QCoreApplication::processEvents();
        return found;
    }

    std::unique_ptr<viewer::TVistrelForm> w;
    QString m_file;
    // QPointer entries become null when their window is deleted, so the list never holds a
    // dangling pointer to compare against.
    QList<QPointer<viewer::TVistrelForm>> m_seen;
};

TEST_F(UtilitiesTest, EveryCommandOpensItsResultInANewWindow)
{
    // With a drawing open, all six commands of the menu are enabled; the message names any that is
    // not.
    for (QAction* a : {w->RescaleShift1, w->NewCoordinates1, w->UTMtoDegrees1, w->DegreestoUTM1, w->Clip1, w->Append1})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // Rescale: the remembered values are offered and kept.
    viewer::GeneralOptions().rescaleXScale = 10;
    viewer::GeneralOptions().rescaleYScale = 10;
    // The chooser stands in for the rescale dialog: it sees the values the dialog would show,
    // changes them in place, and returning true acts as OK.
    w->chooseRescale = [](viewer::RescaleChoice& c) {
        EXPECT_DOUBLE_EQ(c.xScale, 10.0);
        c.xScale = 1000;
        c.yScale = 1000;
        return true;
    };
    w->RescaleShift1Click();
    viewer::TVistrelForm* r = opened();
    ASSERT_TRUE(r);
    EXPECT_TRUE(QFileInfo(r->FileName()).fileName().startsWith(QStringLiteral("resc")));
    // The result window owns its file as a temporary one, which is what makes it delete the file
    // when closed.
    EXPECT_EQ(r->temporaryFile(), r->FileName());
    EXPECT_TRUE(r->Drawn());
    EXPECT_TRUE(r->BestFit());
    // The 10000-wide drawing comes out 10 wide at scale 1000, and the best-fit view adds half a
    // percent on each side, so the width is 10 × 1.01.
    EXPECT_NEAR(r->view().ViewXMax - r->view().ViewXMin, 10.0 * 1.01, 1e-6);
    // The scale chosen in the dialog is written back into the options, ready to be offered next
    // time.
    EXPECT_DOUBLE_EQ(viewer::GeneralOptions().rescaleXScale, 1000.0);

    // Fit: offered the extents.
    w->chooseFit = [](double& west, double& north, double& east, double& south) {
        EXPECT_DOUBLE_EQ(west, 500000);
        EXPECT_DOUBLE_EQ(north, 5306000);
        west = 0;
        east = 100;
        south = 0;
        north = 60;
        return true;
    };
    w->NewCoordinates1Click();
    viewer::TVistrelForm* f = opened();
    ASSERT_TRUE(f);
    // The new x range is 0 to 100, and the best-fit margin is 0.5 % of 100 on each side, giving
    // −0.5.
    EXPECT_NEAR(f->view().ViewXMin, -0.5, 1e-6);

    // UTM to degrees: zone 31's meridian 3 E from the options, kept after.
    viewer::GeneralOptions().utmCentralMeridian = 3;
    // The flag says which way the conversion goes; the meridian arrives from the options and the
    // hemisphere is answered as northern.
    w->chooseUtm = [](bool toDegrees, int& meridian, bool& northern) {
        EXPECT_TRUE(toDegrees);
        EXPECT_EQ(meridian, 3);
        northern = true;
        return true;
    };
    w->UTMtoDegrees1Click();
    viewer::TVistrelForm* d = opened();
    ASSERT_TRUE(d);
    EXPECT_TRUE(QFileInfo(d->FileName()).fileName().startsWith(QStringLiteral("utll")));
    // Easting 500000 lies on the central meridian, so the west edge is near 3°; northing 5300000
    // in the northern hemisphere is near 47.8°.
    EXPECT_NEAR(d->view().ViewXMin, 3.0, 0.2);
    EXPECT_NEAR(d->view().ViewYMin, 47.8, 0.2);

    // Degrees to UTM on the degrees window: the middle longitude is offered.
    d->chooseUtm = [](bool toDegrees, int& meridian, bool&) {
        EXPECT_FALSE(toDegrees);
        EXPECT_EQ(meridian, 3);
        return true;
    };
    // This runs on the degrees window d, not on w, because the command needs a drawing in degrees;
    // w's drawing is refused, as a later test shows.
    d->DegreestoUTM1Click();
    viewer::TVistrelForm* back = opened();
    ASSERT_TRUE(back);
    // Back in metres the west edge is about 500000 less the 50 m margin (0.5 % of roughly 10000);
    // the tolerance absorbs the error of the round trip.
    EXPECT_NEAR(back->view().ViewXMin, 500000 - 50, 2.0);

    // Clip: a window outside the drawing is refused and asked again.
    int asked = 0;
    // The first answer puts x from 600000 to 610000, east of the drawing, and leaves y as offered;
    // the second gives a window inside the drawing.
    w->chooseClip = [&](double& x1, double& y1, double& x2, double& y2) {
        ++asked;
        if (asked == 1) {
            x1 = 600000;
            x2 = 610000;
        } else {
            x1 = 502000;
            x2 = 508000;
            y1 = 5301000;
            y2 = 5305000;
        }
        return true;
    };
    // The message log is cleared so that only the clip command's message is counted below.
    ui.clear();
    w->Clip1Click();
    // The refused window costs one message and one more call of the chooser, then the good window
    // is taken.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Invalid clipping points."));
    viewer::TVistrelForm* c = opened();
    ASSERT_TRUE(c);
    // The clip is 6000 wide, so its best-fit margin is 0.5 % of 6000, which is 30.
    EXPECT_NEAR(c->view().ViewXMin, 502000 - 30, 1.0);

    // Append: the chosen file after a copy of this one, in a half-size window.
    ui.queueFileName(back->FileName());
    w->Append1Click();
    viewer::TVistrelForm* a = opened();
    ASSERT_TRUE(a);
    EXPECT_TRUE(QFileInfo(a->FileName()).fileName().startsWith(QStringLiteral("apnd")));
    // The window's own file is still in place after the append.
    EXPECT_TRUE(QFile::exists(m_file));

    // Closing a result window deletes its file.
    const QString temp = r->FileName();
    r->close();
    EXPECT_FALSE(QFile::exists(temp));
}

// The legend is built for the whole drawing with its margin, whatever part
// of it is on show: a zoomed view becomes the whole drawing again (without
// being drawn again) before the dialog sees it.
TEST_F(UtilitiesTest, TheLegendIsBuiltForTheWholeDrawingEvenWhenZoomedIn)
{
    // Resets the general options to their defaults, so values left by other tests do not change
    // the legend's margin or its summary.
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    // A 40-pixel band dragged around the circle's centre with the zoom tool zooms far into the
    // drawing.
    w->ZoomButton->trigger();
    const QPoint centre = w->view().pixelOf(505000, 5303000).toPoint();
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, centre - QPoint(20, 20));
    QTest::mouseMove(w->Image1, centre + QPoint(20, 20));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, centre + QPoint(20, 20));
    // The zoom took effect: the view's west edge has moved well inside the drawing.
    ASSERT_GT(w->view().ViewXMin, 501000.0);
    // The zoomed picture and scale are kept to show later that the legend command does not draw
    // again.
    const QImage zoomed = w->Image1->image();
    const double zoomedScale = w->view().ViewXScale;

    QString summary;
    viewer::LegendExtents seen{};
    // A real legend dialog is built from what the command passes in, its summary text is read, and
    // OK is clicked; the chooser returns whether the dialog ended accepted.
    w->chooseLegend = [&](const QString& file, double xmin, double xmax, double ymin, double ymax) {
        seen = {xmin, xmax, ymin, ymax};
        viewer::TLegendFrm f(file, viewer::LegendExtents{xmin, xmax, ymin, ymax});
        summary = f.MapSumMe->toPlainText();
        f.show();
        QTest::mouseClick(f.OKBtn, Qt::LeftButton);
        return f.result() == QDialog::Accepted;
    };
    w->Legend1->trigger();
    // Half a percent of the x extent (10000) on every side.
    EXPECT_DOUBLE_EQ(seen.xmin, 499950.0);
    EXPECT_DOUBLE_EQ(seen.xmax, 510050.0);
    EXPECT_DOUBLE_EQ(seen.ymin, 5299950.0);
    EXPECT_DOUBLE_EQ(seen.ymax, 5306050.0);
    // The map width, 10100, is 510050 − 499950, the drawing's width with both margins.
    EXPECT_TRUE(summary.contains(QStringLiteral("Map Width  = 10100.000000"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Minimum X  = 499950.000000"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Maximum Y  = 5306050.000000"))) << summary.toStdString();
    // The view's extents are those of the whole drawing with its margin, while the picture and the
    // scale stay those of the zoom.
    EXPECT_DOUBLE_EQ(w->view().ViewXMin, 499950.0);
    EXPECT_DOUBLE_EQ(w->view().ViewYMax, 5306050.0);
    EXPECT_EQ(w->Image1->image(), zoomed);
    EXPECT_DOUBLE_EQ(w->view().ViewXScale, zoomedScale);

    viewer::TVistrelForm* r = opened();
    ASSERT_TRUE(r);
    // The drawing with its legend opens in a new window under an "apnd" name.
    EXPECT_TRUE(QFileInfo(r->FileName()).fileName().startsWith(QStringLiteral("apnd")));
    // The legend stands one hundredth of the view's width right of it.
    EXPECT_GT(r->view().ViewXMax, 510050.0 + 101.0);
    // No file whose name starts with LGND is left in the program folder.
    EXPECT_TRUE(QDir(path(QString())).entryList({QStringLiteral("LGND*")}).isEmpty());
}

// An installed program may not write to its own folder: every command still
// writes its result, into the run's own work folder.
TEST_F(UtilitiesTest, AReadOnlyProgramFolderTakesNoResult)
{
    const QString folder = path(QString());
    // Hidden entries are listed too, so any file the commands might write into the folder shows up
    // in the comparison at the end.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only read and execute remain for the owner, so nothing can be created in the program folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The comma expression sets both scales to 2 and then returns true.
    w->chooseRescale = [](viewer::RescaleChoice& c) { return c.xScale = c.yScale = 2, true; };
    w->chooseFit = [](double& west, double& north, double& east, double& south) {
        west = south = 0;
        east = north = 10;
        return true;
    };
    w->chooseUtm = [](bool, int& meridian, bool& northern) { return meridian = 3, northern = true, true; };
    w->chooseClip = [](double& x1, double& y1, double& x2, double& y2) {
        x1 = 502000, x2 = 508000, y1 = 5301000, y2 = 5305000;
        return true;
    };
    // Each command is named for SCOPED_TRACE, so a failure says which command it came from.
    struct Command {
        const char* name;
        std::function<void()> run;
    } commands[] = {{"rescale", [&] { w->RescaleShift1Click(); }},
                    {"fit", [&] { w->NewCoordinates1Click(); }},
                    {"utm to degrees", [&] { w->UTMtoDegrees1Click(); }},
                    {"clip", [&] { w->Clip1Click(); }},
                    {"append", [&] {
                         // Append asks for its file through the file dialog, so the name has to be
                         // queued before every run.
                         ui.queueFileName(m_file);
                         w->Append1Click();
                     }}};
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        c.run();
        viewer::TVistrelForm* result = opened();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->Drawn());
        // kit::TempDir is compared with a trailing slash added to the result's folder, so it is
        // taken to end in '/'.
        EXPECT_EQ(QFileInfo(result->FileName()).absolutePath() + '/', kit::TempDir());
        // Any message shown during the command fails the test; clearing the log afterwards keeps
        // each command's messages to itself.
        for (const auto& m : ui.messages())
            ADD_FAILURE() << qPrintable(m.text);
        ui.clear();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // Write permission is given back to the program folder before the fixture tears down.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(UtilitiesTest, CancelledDialogsWriteNothing)
{
    // Each chooser answers false, as Cancel would.
    w->chooseRescale = [](viewer::RescaleChoice&) { return false; };
    w->chooseFit = [](double&, double&, double&, double&) { return false; };
    w->chooseUtm = [](bool, int&, bool&) { return false; };
    w->chooseClip = [](double&, double&, double&, double&) { return false; };
    w->chooseLegend = [](const QString&, double, double, double, double) { return false; };
    w->Legend1Click();
    w->RescaleShift1Click();
    w->NewCoordinates1Click();
    w->UTMtoDegrees1Click();
    w->DegreestoUTM1Click();
    w->Clip1Click();
    // No file name at all stands for a cancelled file dialog.
    ui.queueFileName(std::nullopt);
    w->Append1Click();
    // None of the commands opened a window.
    EXPECT_EQ(opened(), nullptr);
    // No temporary file is left behind, neither in the program folder nor in the work folder.
    for (const QString& folder : {path(QString()), kit::TempDir()}) {
        const QStringList left = QDir(folder).entryList({QStringLiteral("*.tmp")});
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
}

TEST_F(UtilitiesTest, DegreesToUtmRefusesADrawingNotInDegrees)
{
    // The drawing is in UTM metres already: no zone to propose, no dialog.
    bool asked = false;
    // The assignment both records the call and returns true.
    w->chooseUtm = [&](bool, int&, bool&) { return asked = true; };
    ui.clear();
    w->DegreestoUTM1Click();
    EXPECT_FALSE(asked);
    EXPECT_EQ(opened(), nullptr);
    ASSERT_EQ(ui.messages().size(), 1u);
    // The drawing's coordinates are in metres, so the command says so in a single message instead
    // of offering a zone.
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("are not degrees of longitude and latitude")))
        << ui.messages()[0].text.toStdString();
}

TEST_F(UtilitiesTest, TheDialogsShowAndReadBackTheirValues)
{
    viewer::TReScaleFrm rescale;
    viewer::RescaleChoice c;
    // With x inactive and a y scale of 0, the dialog disables the x origin box, keeps the y scale
    // box usable, and refuses OK with one message until y gets a scale.
    c.xActive = false;
    c.yScale = 0;
    rescale.load(c);
    EXPECT_FALSE(rescale.OriginXRe->isEnabled());
    EXPECT_TRUE(rescale.ScaleYRe->isEnabled());
    rescale.OKBtnClick();  // a zero scale is refused
    EXPECT_EQ(rescale.result(), QDialog::Rejected);
    EXPECT_EQ(ui.messages().size(), 1u);
    rescale.ScaleYRe->setNumericValue(4);
    rescale.OKBtnClick();
    EXPECT_EQ(rescale.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(rescale.values().xScale, 1.0);  // inactive: scale 1, origin 0
    EXPECT_DOUBLE_EQ(rescale.values().yScale, 4.0);

    viewer::TFitCoordsDlg fit;
    // OK refuses these four values, and the west box keeps showing its value with eight decimals.
    fit.load(1, 2, 1, 0);
    fit.OKBtnClick();
    EXPECT_EQ(fit.result(), QDialog::Rejected);
    EXPECT_EQ(fit.WestRe->Value(), QStringLiteral("1.00000000"));

    viewer::TUTM2LLDlg utm;
    // One row for each of the 60 zones, zone 1 first; row 30 is zone 31, whose meridian is 3° E.
    EXPECT_EQ(utm.ZoneLb->count(), 60);
    EXPECT_EQ(utm.ZoneLb->item(0)->text(), QStringLiteral("177W\u00B0 - Zone  1: 180W\u00B0 to 174W\u00B0"));
    EXPECT_EQ(utm.ZoneLb->item(30)->text(), QStringLiteral("  3E\u00B0 - Zone 31:   6E\u00B0 to   0E\u00B0"));
    utm.setMode(false);
    // The hemisphere choice is hidden when converting degrees to UTM (mode false), and the title
    // names the direction once the mode is true.
    EXPECT_TRUE(utm.Hemisphere->isHidden());
    utm.load(14, false);  // no zone's meridian: zone 32
    // Row 31 holds zone 32, whose meridian is 9.
    EXPECT_EQ(utm.ZoneLb->currentRow(), 31);
    EXPECT_EQ(utm.centralMeridian(), 9);
    EXPECT_FALSE(utm.northern());
    utm.setMode(true);
    EXPECT_EQ(utm.windowTitle(), QStringLiteral("TSY Graphics - UTM to Degrees"));

    viewer::TClipTSYFrm clip;
    // The fourth value given to load appears in the y max box.
    clip.load(1, 2, 3, 4);
    EXPECT_EQ(clip.YMaxRe->Value(), QStringLiteral("4.00000000"));
    EXPECT_EQ(clip.windowTitle(), QStringLiteral("Clip TSY Graphics"));
}

// The fit and clip dialogs picture their rectangle between the four edge
// boxes, each box on the side of the edge it names, and the picture draws
// the rectangle's sides.
TEST(ViewerEdgeDialogs, ThePictureStandsBetweenTheFourEdgeBoxes)
{
    viewer::TFitCoordsDlg fit;
    viewer::TClipTSYFrm clip;
    struct Dialog {
        const char* name;
        QDialog* dialog;
        kit::TRealEdit *north, *west, *east, *south;
    };
    // For each dialog, the boxes are listed for the sides they stand on: north, west, east, south.
    const Dialog dialogs[] = {
        {"Fit", &fit, fit.NorthRe, fit.WestRe, fit.EastRe, fit.SouthRe},
        {"Clip", &clip, clip.YMaxRe, clip.XMinRe, clip.XMaxRe, clip.YMinRe},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        d.dialog->show();
        // Events are processed so the dialog is laid out before any geometry is read.
        QApplication::processEvents();
        const auto pictures = d.dialog->findChildren<viewer::EdgesPicture*>();
        ASSERT_EQ(pictures.size(), 1);
        const viewer::EdgesPicture* p = pictures[0];
        ASSERT_TRUE(p->isVisible());
        // Maps a widget's rectangle into the dialog's coordinates, so widgets with different
        // parents can be compared.
        auto in = [&](const QWidget* w) { return QRect(w->mapTo(d.dialog, QPoint(0, 0)), w->size()); };
        const QRect pic = in(p);
        // The picture must lie below the north box, above the south box, right of the west box and
        // left of the east box, and be at least 60 by 40 pixels.
        EXPECT_GE(pic.top(), in(d.north).bottom());
        EXPECT_LE(pic.bottom(), in(d.south).top());
        EXPECT_GE(pic.left(), in(d.west).right());
        EXPECT_LE(pic.right(), in(d.east).left());
        EXPECT_GT(pic.width(), 60);
        EXPECT_GT(pic.height(), 40);
        // Each side of the rectangle is drawn dark at its middle.
        const QImage shot = const_cast<viewer::EdgesPicture*>(p)->grab().toImage();
        const QRect r = p->edges();
        const QPoint sides[] = {{r.center().x(), r.top()}, {r.center().x(), r.bottom()},
                                {r.left(), r.center().y()}, {r.right(), r.center().y()}};
        for (const QPoint& at : sides)
            EXPECT_LT(qGray(shot.pixel(at)), 100) << at.x() << "," << at.y();
        d.dialog->hide();
    }
}

// A typo in a real-number box of the viewer's dialogs is put right as
// "0.0" with one beep on every way out, and OK does not go on with it.
TEST(ViewerNumberBoxes, ATypoIsPutRightBeforeOKGoesOn)
{
    struct Dialog {
        const char* name;
        // open builds a dialog and points box at the number box under test and elsewhere at
        // another widget the focus can move to.
        std::function<std::unique_ptr<QDialog>(kit::TRealEdit*& box, QWidget*& elsewhere)> open;
    };
    const Dialog dialogs[] = {
        {"Fit Coordinates",
         [](kit::TRealEdit*& box, QWidget*& elsewhere) {
             auto d = std::make_unique<viewer::TFitCoordsDlg>();
             d->load(0, 10, 10, 0);
             box = d->WestRe;
             elsewhere = d->EastRe;
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"Clip",
         [](kit::TRealEdit*& box, QWidget*& elsewhere) {
             auto d = std::make_unique<viewer::TClipTSYFrm>();
             d->load(1, 2, 3, 4);
             box = d->XMinRe;
             elsewhere = d->YMinRe;
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        {"Legend",
         [](kit::TRealEdit*& box, QWidget*& elsewhere) {
             auto d = std::make_unique<viewer::TLegendFrm>(QString(), viewer::LegendExtents{0, 1000, 0, 500});
             box = d->ArrowSzRe;
             elsewhere = d->NorthAngleSe;
             return std::unique_ptr<QDialog>(std::move(d));
         }},
        // Clicking "Other..." again takes the focus and gives it back.
        {"WMF Options",
         [](kit::TRealEdit*& box, QWidget*& elsewhere) {
             auto d = std::make_unique<viewer::TWMFOptsDlg>();
             d->load(0.75);
             box = d->OtherDensityEDIT;
             // In the WMF dialog the other widget is the fourth of its Items.
             elsewhere = d->Items[3];
             return std::unique_ptr<QDialog>(std::move(d));
         }},
    };
    for (const Dialog& dialog : dialogs) {
        // Every way of leaving a number box is tried on every dialog, each with a fresh dialog.
        for (const testfix::NumberBoxRoad& road : testfix::realNumberBoxRoads()) {
            SCOPED_TRACE(testing::Message() << dialog.name << " / " << road.name);
            // Each run gets its own scripted prompter, so beeps and messages are counted for that
            // run alone.
            platform::ScriptedPrompter ui;
            platform::ScopedPrompter scope(ui);
            kit::TRealEdit* box = nullptr;
            QWidget* elsewhere = nullptr;
            const std::unique_ptr<QDialog> d = dialog.open(box, elsewhere);
            QAbstractButton* ok = testfix::buttonCaptioned(*d, QStringLiteral("OK"));
            ASSERT_NE(ok, nullptr);
            // "5-" is not a number, so leaving the box in any way must put it right.
            testfix::typeIntoShownBox(*d, box, QStringLiteral("5-"));
            road.take(box, ok, elsewhere);
            QApplication::processEvents();
            // Exactly one beep and no message box; the dialog stays open and not accepted, with
            // the focus back in the box and "0.0" selected.
            EXPECT_EQ(ui.beeps(), 1);
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_TRUE(d->isVisible());
            EXPECT_NE(d->result(), QDialog::Accepted);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->selectedText(), QStringLiteral("0.0"));
        }
    }
}

}  // namespace
