// The designer's main window on the shipped sample format: its areas,
// entity boxes, status panel, settings, recent files and single instance.

#include "../designer/independentwdf.h"

#include "designer/design/tentitycnt.h"
#include "designer/settings/twyvanerdef.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tscrolltrack.h"
#include "designer/ui/twyvane98frm.h"
#include "designer/ui/wyvnstart.h"
#include "designer_ui/designerparts.h"
#include "designfile/designformat.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "platform/singleinstance.h"

#include <QTabBar>
#include <QTabWidget>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using designer::AreaPaintBox;
using designer::EntityBoxView;
using designer::TScrollTrack;
using designer::TWyvane98Frm;
using testfix::DesignerParts;

// Drives the designer's main window end to end through its public click handlers, scroll bars and
// tab bar, and checks the widgets, saved settings and prompts that result. Each test builds a
// window with the fixture's start(), which swaps the printer lookup and the open-file dialog for
// fixed answers. Each test runs in a temporary program folder, so the settings file one window
// writes on close is the one the next start in the same test reads. Every question or message goes
// to a scripted prompter. Answers are queued before the call that asks, and any prompt left
// unscripted fails the test at tear-down.
const QString SampleFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

class DesignerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed temporary directory would leave the program folder pointing nowhere, so the
        // test stops here.
        ASSERT_TRUE(m_dir.isValid());
        m_savedDir = kit::ProgramDir();
        m_savedBase = kit::ExeBaseName();
        // Redirects the program folder to the temporary directory, with the trailing slash the
        // settings path is built from, so the settings file lands beside the copied format and
        // vanishes with the directory.
        kit::SetProgramFolder(m_dir.path() + "/", QStringLiteral("Wyvn98"));
        m_format = m_dir.filePath("Log1.wdf");
        // Tests edit, reopen or delete this copy, never the shipped sample.
        ASSERT_TRUE(QFile::copy(SampleFormat, m_format));
    }
    void TearDown() override
    {
        // Restores the program folder before the directory goes away. Prompts the script did not
        // expect are reported here rather than where they happened.
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join("; ").toStdString();
    }

    std::unique_ptr<TWyvane98Frm> start(const QStringList& args = {}, bool ownPrinter = false)
    {
        // Each call builds a fresh window; the caller owns it, and a test may hold several over
        // its run.
        auto w = std::make_unique<TWyvane98Frm>();
        // Unless the test wants the window's own measurement, the page comes from the platform's
        // default printer page, so page widths do not depend on printers installed on the host.
        if (!ownPrinter)
            w->measurePrinterPage = [] { return platform::defaultPrinterPage(); };
        // Stands in for the open dialog: an empty m_nextOpen answers as a cancel, otherwise that
        // path is handed back as the chosen file. The value stays set until a test changes it.
        w->openFormatFile = [this](QString& name, const QString&) {
            if (m_nextOpen.isEmpty())
                return false;
            name = m_nextOpen;
            return true;
        };
        w->FormCreate(args);
        w->show();
        // Lets pending layout and show events run so sizes and positions are settled before the
        // test reads them.
        QApplication::processEvents();
        return w;
    }
    // The settings file the window reads at start and writes on close, named from the base name
    // set in SetUp.
    QString settingsPath() const { return m_dir.filePath("Wyvn98.CNF"); }

    // Declared before scope, so scope is built with a finished prompter and is destroyed before
    // it.
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QTemporaryDir m_dir;
    QString m_savedDir, m_savedBase;
    QString m_format;
    QString m_nextOpen;
};

// The entity boxes shown on an area's paint box.
std::vector<EntityBoxView*> boxesOn(const AreaPaintBox* pb)
{
    // Only direct children of the paint box count, and they come back in children() order; the
    // stacking check below relies on that order.
    std::vector<EntityBoxView*> out;
    for (QObject* c : pb->children())
        if (auto* v = qobject_cast<EntityBoxView*>(c))
            out.push_back(v);
    return out;
}

TEST_F(DesignerWindow, OpensTheCommandLineFileIntoItsThreeAreas)
{
    // The format path on the command line is opened at start without going through the open
    // dialog.
    auto w = start({m_format});
    const DesignerParts p(*w);
    EXPECT_EQ(w->windowTitle(), "Wyvaner 98: " + m_format);
    EXPECT_EQ(w->CurrentDesignFile(), m_format);

    // Without a printer the default page: 8 inches of 96 pixels, as whole millimetres.
    EXPECT_EQ(w->PageWidthPixels(), 767);
    EXPECT_EQ(w->state().PrinterDpi, 96);
    const struct {
        TScrollTrack* area;
        int tag;
        int vertRange;
        bool shown;
    } areas[] = {{p.BodyScroll, 0, 225, true},
                 {p.ScrollTrack2, 1, 1008, true},
                 {p.ScrollTrack3, 2, 1008, false},  // the other header page
                 {p.FooterScroll, 3, 225, false}};
    for (const auto& a : areas) {
        SCOPED_TRACE(a.tag);
        EXPECT_EQ(a.area->Tag(), a.tag);
        EXPECT_EQ(a.area->HorzRange(), 767);
        EXPECT_EQ(a.area->VertRange(), a.vertRange);
        EXPECT_EQ(a.area->isVisible(), a.shown);
    }
    EXPECT_EQ(p.HeaderNB->count(), 2);
    EXPECT_EQ(p.HeaderNB->widget(0), p.ScrollTrack2);
    EXPECT_EQ(p.HeaderNB->widget(1), p.ScrollTrack3);
    EXPECT_EQ(p.HRuler1->width(), 767);
    EXPECT_TRUE(p.HRuler1->Inches());
    EXPECT_FALSE(p.Splitter2->isVisible());

    // Every entity of the file sits on its area at its box.
    const designfile::DesignFile file = designfile::readDesignFile(m_format);
    ASSERT_EQ(w->state().EntityCount(), int(file.entities.size()));
    // Indexed by the entity's area number, which these checks take to run from 0 to 3.
    int perArea[4] = {};
    for (const auto& e : file.entities)
        ++perArea[e.area()];
    // The sample must put entities on the body and the first header, or the per-area counts would
    // pass trivially.
    EXPECT_GT(perArea[0], 0);
    EXPECT_GT(perArea[1], 0);
    for (int area = 0; area < 4; ++area)
        EXPECT_EQ(int(boxesOn(w->areaPaintBox(area)).size()), perArea[area]) << area;
    for (const auto& box : w->state().EntityList) {
        const EntityBoxView* v = w->viewOf(box.get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->geometry(), box->rect());
        EXPECT_EQ(v->parentWidget(), w->areaPaintBox(box->area));
    }
    // Later entities lie above earlier ones.
    const auto body = boxesOn(p.BodyPB);
    // The first body box among the paint box's children must be the first body entity in the list,
    // which is how the stacking order is checked. The lambda yields a null pointer when no entity
    // is on the body.
    EXPECT_EQ(body.front()->box(), [&] {
        for (const auto& b : w->state().EntityList)
            if (b->area == designfile::daBody)
                return b.get();
        return static_cast<designer::TWDComp*>(nullptr);
    }());
    // The per-kind counter must agree with the list after loading.
    EXPECT_EQ(w->state().EntityCounter.Total(), w->state().EntityCount());

    // The status panel.
    EXPECT_EQ(p.ResPNL->text(), " 10");
    EXPECT_EQ(p.ModifiedPnl->text(), "");
    EXPECT_TRUE(p.GridBTN->isChecked());
    EXPECT_TRUE(p.SnapBTN->isChecked());
    EXPECT_TRUE(p.Header1BTN->isChecked());
    EXPECT_FALSE(p.Header2BTN->isChecked());
    EXPECT_EQ(p.XYLocationPNL->toolTip(), "Coordinates.");
    EXPECT_EQ(p.ResPNL->toolTip(), "Grid spacing.");
    EXPECT_EQ(p.PrevEntBtn->text(), "<<");
    EXPECT_EQ(p.NextEntBtn->text(), ">>");
    EXPECT_FALSE(p.Cut1->isEnabled());
    EXPECT_FALSE(p.Paste1->isEnabled());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DesignerWindow, EveryBoxOfTheSampleDrawsItself)
{
    auto w = start({m_format});
    for (const auto& box : w->state().EntityList) {
        EntityBoxView* v = w->viewOf(box.get());
        ASSERT_NE(v, nullptr);
        const QImage img = v->grab().toImage();
        // Counts pixels that are neither the white ground nor the grey of the grid dots, so a box
        // that draws only the grid shows no ink.
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += img.pixelColor(x, y) != QColor(Qt::white) && img.pixelColor(x, y) != QColor(128, 128, 128);
        // The header symbol draws from the symbol library, which the
        // library pickers bring; every other kind shows ink of its own.
        if (box->kind() != designfile::ekHeaderSymbol) {
            EXPECT_GT(inked, 0) << box->kind() << " " << box->name.toStdString();
        }
    }
}

TEST_F(DesignerWindow, ClosingKeepsGridFlagsFileAndRecentFilesForTheNextStart)
{
    const QString other = m_dir.filePath("Other.wdf");
    // A second copy gives a file distinct from the command-line one to land in the recent list.
    ASSERT_TRUE(QFile::copy(SampleFormat, other));
    {
        auto w = start({m_format});
        const DesignerParts p(*w);
        // Turns the grid and snap off, steps the spacing from 10 to 12, and turns the tutorial
        // off, each of which must come back after a restart.
        w->ShowGridClick();
        w->SnapClick();
        w->ResUDClick(true);
        w->ResUDClick(true);
        w->ShowTutorial1Click();
        m_nextOpen = other;
        // The open stub returns the second copy, so the window switches to it and it becomes the
        // only history entry.
        w->Open1Click();
        EXPECT_EQ(w->CurrentDesignFile(), other);
        EXPECT_TRUE(p.HistMnu[0]->isVisible());
        EXPECT_EQ(p.HistMnu[0]->text(), "&1 " + other);
        EXPECT_FALSE(p.HistMnu[1]->isVisible());
        // Closing is what writes the settings file read below.
        EXPECT_TRUE(w->close());
    }
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The settings file has a fixed length; a different size would mean the layout decoded below
    // no longer matches.
    ASSERT_EQ(bytes.size(), 7192);
    const designer::TDesignerSettings s = designer::decodeDesignerSettings(bytes);
    EXPECT_EQ(s.gridSpacing, 12);
    EXPECT_FALSE(s.showGrid);
    EXPECT_FALSE(s.snapToGrid);
    EXPECT_FALSE(s.showTutorial);
    EXPECT_EQ(designer::TWyvanerDef::Text(s.currentFile), other);
    EXPECT_EQ(designer::TWyvanerDef::Text(s.history[0]), other);
    EXPECT_TRUE(s.history[1].isEmpty());

    // The next start without a file on its command line takes the last one.
    auto again = start();
    const DesignerParts q(*again);
    EXPECT_EQ(again->CurrentDesignFile(), other);
    EXPECT_GT(again->state().EntityCount(), 0);
    EXPECT_EQ(again->GridSpacing(), 12);
    EXPECT_FALSE(q.ShowGrid1->isChecked());
    EXPECT_FALSE(q.GridBTN->isChecked());
    EXPECT_FALSE(q.Snap1->isChecked());
    EXPECT_FALSE(q.ShowTutorial1->isChecked());
    EXPECT_EQ(q.ResPNL->text(), " 12");
    EXPECT_TRUE(q.HistSepMnu->isVisible());
    EXPECT_EQ(q.HistMnu[0]->text(), "&1 " + other);
}

// A design path that the settings file cannot hold as it is is left out
// of it, said once, and never stored as another path ("?" for "Ω").
TEST_F(DesignerWindow, APathTheSettingsFileCannotHoldIsLeftOutAndSaidOnce)
{
    QString deep = m_dir.path();
    for (int i = 0; i < 5; ++i)
        deep += QLatin1Char('/') + QString(200, QLatin1Char(char('a' + i)));
    struct Case {
        const char* name;
        QString folder;
        QString fileName;
        QString said;
    };
    const Case cases[] = {
        {"a character outside the code page", m_dir.filePath(QStringLiteral("\u03A9mega")),
         QStringLiteral("Bohrung\u4E2D2.wdf"), QStringLiteral("\"\u03A9\"")},
        {"a path longer than a field", deep, QStringLiteral("Bohrung2.wdf"), QStringLiteral("1023 characters")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no settings file and an empty script, so its messages and stored
        // paths are its own.
        ui.clear();
        QFile::remove(settingsPath());
        ASSERT_TRUE(QDir().mkpath(c.folder));
        const QString unheld = c.folder + QLatin1Char('/') + c.fileName;
        ASSERT_TRUE(QFile::copy(SampleFormat, unheld));
        {
            // A first session opens the sample copy and closes, leaving it as the one stored path.
            auto w = start();
            m_nextOpen = m_format;
            w->Open1Click();
            EXPECT_TRUE(w->close());
        }
        {
            auto w = start();
            m_nextOpen = unheld;
            // The path is opened twice in the same session, yet the test expects a single warning.
            w->Open1Click();
            w->Open1Click();
            EXPECT_EQ(w->CurrentDesignFile(), unheld);
            EXPECT_TRUE(w->close());
        }
        // The one message must name the path, the settings file and the reason, and must be a
        // warning, not a question.
        ASSERT_EQ(ui.messages().size(), 1u);
        const QString text = ui.messages()[0].text;
        EXPECT_TRUE(text.contains(unheld) && text.contains(settingsPath()) && text.contains(c.said)) << text.toStdString();
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);

        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const designer::TDesignerSettings s = designer::decodeDesignerSettings(f.readAll());
        // The path the file cannot hold leaves the current file empty and does not replace the
        // earlier history entry.
        EXPECT_TRUE(s.currentFile.isEmpty());
        EXPECT_EQ(designer::TWyvanerDef::Text(s.history[0]), m_format);
        EXPECT_TRUE(s.history[1].isEmpty());

        // The next start opens no other file in its place, and offers the one it kept.
        ui.clear();
        auto again = start();
        const DesignerParts q(*again);
        // With an empty stored file the start falls to Untitled rather than reopening the sample
        // copy, and no warning is repeated.
        EXPECT_EQ(again->CurrentDesignFile(), "Untitled");
        EXPECT_EQ(q.HistMnu[0]->text(), "&1 " + m_format);
        EXPECT_FALSE(q.HistMnu[1]->isVisible());
        EXPECT_TRUE(ui.messages().empty());
        again->close();
    }
}

TEST_F(DesignerWindow, MissingFilesFallBackToTheStoredOneAndThenToUntitled)
{
    {
        auto w = start({m_format});
        // This close stores the sample copy as the current file for the next two starts.
        w->close();
    }
    // A command-line file that does not exist falls back to the stored one without any prompt.
    auto fallback = start({m_dir.filePath("nowhere.wdf")});
    EXPECT_EQ(fallback->CurrentDesignFile(), m_format);
    fallback->close();
    QFile::remove(m_format);
    // With both the command-line file and the stored file missing, the window opens empty as
    // Untitled.
    auto untitled = start({m_dir.filePath("nowhere.wdf")});
    EXPECT_EQ(untitled->CurrentDesignFile(), "Untitled");
    EXPECT_EQ(untitled->windowTitle(), "Wyvaner 98: Untitled");
    EXPECT_EQ(untitled->state().EntityCount(), 0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DesignerWindow, SettingsOutOfRangeAreHeldInBounds)
{
    designer::TWyvanerDef def;
    // Loads the settings this fixture starts with, so only the three fields set below are out of
    // range.
    def.Load();
    def.Settings.gridSpacing = 0;
    def.Settings.left = 30000;
    def.Settings.top = -20000;
    def.Save();
    auto w = start();
    const DesignerParts p(*w);
    // A spacing of 0 is raised to 4, the same floor the stepping test below reaches.
    EXPECT_EQ(w->GridSpacing(), 4);
    EXPECT_EQ(p.ResPNL->text(), " 4");
    // Both coordinates far off screen put the window at 20, 20.
    EXPECT_EQ(w->geometry().topLeft(), QPoint(20, 20));
}

TEST_F(DesignerWindow, GridSpacingStepsRepaintAndBeepAtTheBounds)
{
    auto w = start();
    const DesignerParts p(*w);
    auto pixel = [&](int x, int y) { return p.Head1PB->grab().toImage().pixelColor(x, y); };
    // At the starting spacing of 10 a grid dot sits at 10, 10 and 11, 11 is blank; after one step
    // to 11 they swap. This shows the paint box repaints on each step.
    EXPECT_EQ(pixel(10, 10), QColor(128, 128, 128));
    EXPECT_EQ(pixel(11, 11), QColor(Qt::white));
    w->ResUDClick(true);
    EXPECT_EQ(pixel(11, 11), QColor(128, 128, 128));
    EXPECT_EQ(pixel(10, 10), QColor(Qt::white));
    for (int i = 0; i < 30; ++i)
        w->ResUDClick(true);
    EXPECT_EQ(w->GridSpacing(), 25);
    // Thirteen quiet clicks carry the spacing from 11 to 24, leaving 17 of the 30 that beep.
    EXPECT_EQ(ui.beeps(), 17);  // 11 to 24 are quiet, every click from 25 on beeps
    for (int i = 0; i < 30; ++i)
        w->ResUDClick(false);
    EXPECT_EQ(w->GridSpacing(), 4);
    EXPECT_EQ(p.ResPNL->text(), " 4");
    // Without the grid nothing is drawn.
    w->ShowGridClick();
    EXPECT_FALSE(p.ShowGrid1->isChecked());
    // At spacing 4 a dot would sit at 4, 4, so white there shows the grid is not drawn.
    EXPECT_EQ(pixel(4, 4), QColor(Qt::white));
    // Ctrl+S is the snap toggle; Save has no shortcut.
    EXPECT_EQ(p.Snap1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(p.Save1->shortcut().isEmpty());
}

TEST_F(DesignerWindow, AllAreasAndTheRulerScrollTogether)
{
    auto w = start({m_format});
    const DesignerParts p(*w);
    // Narrower than the 767-pixel page, so the body has a horizontal range to scroll.
    w->resize(500, 600);
    QApplication::processEvents();
    const int rulerAtZero = p.HRuler1->x();
    // Moving only the body's bar must carry every other area to the same position, including the
    // hidden header page.
    p.BodyScroll->horizontalScrollBar()->setValue(40);
    for (TScrollTrack* a : {p.ScrollTrack2, p.ScrollTrack3, p.FooterScroll, p.BodyScroll})
        EXPECT_EQ(a->HorizPos(), 40);
    EXPECT_EQ(p.ScrollTrack3->horizontalScrollBar()->value(), 40);
    // The ruler moves by the scrolled amount instead of being scrolled inside a viewport.
    EXPECT_EQ(p.HRuler1->x(), rulerAtZero - 40);
    // Boxes keep their place on the page.
    const auto& first = w->state().EntityList.front();
    // Box positions stay in page coordinates; scrolling moves the paint box, not the boxes on it.
    EXPECT_EQ(w->viewOf(first.get())->pos(), first->rect().topLeft());
}

// The ruler, the header pages and the body share one origin: half an inch
// on the ruler, a header rectangle's left edge and a body line at half an
// inch all land on the same column of the window, on both header pages.
TEST_F(DesignerWindow, HeaderPagesBodyAndRulerShareTheirOrigin)
{
    using indep::Record;
    QByteArray f = indep::header(3, 60, 60);
    f += Record(3).box(48, 20, 100, 60).u8(25, 1).i16(26, 1).bytes();   // header 1 rectangle at 0.5 in
    f += Record(3).box(48, 20, 100, 60).u8(25, 2).i16(26, 1).bytes();   // header 2 the same
    f += Record(14).box(47, 0, 50, 200).real(25, 0.5).i16(31, 1).bytes();  // body line drawn at 0.5 in
    QFile file(m_dir.filePath("origin.wdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(f);
    file.close();
    // Half an inch is 48 pixels at 96 per inch, the offset each record below is checked against.
    auto w = start({file.fileName()});
    const DesignerParts p(*w);
    w->resize(700, 700);
    QApplication::processEvents();
    // Ruler and body must start on the same window column before any drawing is compared.
    ASSERT_EQ(p.HRuler1->mapTo(w.get(), QPoint(0, 0)).x(), p.BodyPB->mapTo(w.get(), QPoint(0, 0)).x());

    // The first dark column of the window's picture in a row, from x on.
    const auto darkFrom = [](const QImage& img, int y, int x) {
        // Any pixel with gray below 64 counts as dark, which leaves out the grey grid dots and
        // white ground.
        for (; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 64)
                return x;
        return -1;
    };
    const auto rowOf = [&](const QWidget* area, int y) { return area->mapTo(w.get(), QPoint(0, y)).y(); };
    const int origin = p.BodyPB->mapTo(w.get(), QPoint(0, 0)).x();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        p.HeaderNB->setCurrentIndex(page);
        QApplication::processEvents();
        const QWidget* head = page == 0 ? static_cast<QWidget*>(p.Head1PB) : static_cast<QWidget*>(p.Head2PB);
        const QImage shot = w->grab().toImage();
        // The ruler's half-inch tick is 18 pixels long; the twelfths are 6.
        const int tick = darkFrom(shot, rowOf(p.HRuler1, 15), origin + 24);
        EXPECT_EQ(tick, origin + 48);
        // The header rectangle's left edge and the body line must fall on the ruler tick's column.
        EXPECT_EQ(darkFrom(shot, rowOf(head, 40), origin + 24), tick);
        EXPECT_EQ(darkFrom(shot, rowOf(p.BodyPB, 100), origin + 24), tick);
    }

    // The body scrolled while one header page is shown: the other page,
    // switched to afterwards by its tab, stands at the same place under the
    // ruler, in either order. The window is made narrower first, while that
    // page is hidden and keeps its old size.
    const auto originOf = [&](const QWidget* pageBox) { return pageBox->mapTo(w.get(), QPoint(0, 0)).x(); };
    QTabBar* tabs = p.HeaderNB->tabBar();
    int far = 0;
    for (int from : {0, 1}) {
        SCOPED_TRACE(from);
        const int to = 1 - from;
        // Clicking the tab goes through the tab bar, the path the user takes, rather than setting
        // the index directly.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(from).center());
        QApplication::processEvents();
        ASSERT_EQ(p.HeaderNB->currentIndex(), from);
        // Shrinking while the other page is hidden leaves that page at its old size, so the body's
        // range and the hidden page's differ when it is switched to.
        w->resize(w->width() - 60, w->height());
        QApplication::processEvents();
        far = p.BodyScroll->horizontalScrollBar()->maximum();
        ASSERT_GT(far, 20);
        // Setting 0 before far makes the bar change value even if it already stood at far from the
        // previous round.
        for (int pos : {0, far}) {
            p.BodyScroll->horizontalScrollBar()->setValue(pos);
            QApplication::processEvents();
        }
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(to).center());
        QApplication::processEvents();
        ASSERT_EQ(p.HeaderNB->currentIndex(), to);
        const QWidget* shown = to == 0 ? static_cast<QWidget*>(p.Head1PB) : static_cast<QWidget*>(p.Head2PB);
        // After the switch the shown page is moved to the body's position, not the body to the
        // page's.
        EXPECT_EQ(p.BodyScroll->HorizPos(), far);
        EXPECT_EQ(originOf(p.BodyPB), origin - far);
        EXPECT_EQ(originOf(p.HRuler1), origin - far);
        EXPECT_EQ(originOf(shown), origin - far);
    }

    // The header page, narrower by its vertical bar, scrolled to its end
    // takes the body and the ruler all the way with it.
    ASSERT_EQ(p.HeaderNB->currentIndex(), 0);
    QScrollBar* headerBar = p.ScrollTrack2->horizontalScrollBar();
    // Starts from 0 so the move to the maximum is a real change of value.
    headerBar->setValue(0);
    headerBar->setValue(headerBar->maximum());
    QApplication::processEvents();
    // The header page's bar reaches at least as far as the body's did, its viewport being narrower
    // by its vertical bar.
    EXPECT_GE(headerBar->maximum(), far);
    EXPECT_EQ(p.BodyScroll->HorizPos(), headerBar->maximum());
    EXPECT_EQ(originOf(p.BodyPB), originOf(p.Head1PB));
    EXPECT_EQ(originOf(p.HRuler1), originOf(p.Head1PB));
}

TEST_F(DesignerWindow, PrintSetupWithoutAPrinterChoosesThePdfPaper)
{
    // The test expects the window's no-printer page and a Letter default, which only hold on a
    // host without printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up here";
    // Passing true keeps the window's own printer measurement instead of the fixture's default
    // page.
    auto w = start({m_format}, true);
    const DesignerParts p(*w);
    EXPECT_EQ(w->PageWidthPixels(), 767);  // Letter
    // Scrolled before the change so the reset to 0 after it can be seen.
    p.BodyScroll->horizontalScrollBar()->setValue(30);
    ui.queuePageChoice(platform::PageChoice{QPageSize::A4, QPageLayout::Landscape});
    w->PrintSetup1Click();
    ASSERT_EQ(ui.pageSetupRequests().size(), 1u);
    // The dialog is offered the current paper, Letter, and the queued choice A4 landscape is
    // applied.
    EXPECT_EQ(ui.pageSetupRequests()[0].paper, QPageSize::Letter);
    // 297 mm less half an inch of margins, as whole millimetres.
    EXPECT_EQ(w->PageWidthPixels(), 1073);
    EXPECT_EQ(p.BodyScroll->HorzRange(), 1073);
    EXPECT_EQ(p.HRuler1->width(), 1073);
    EXPECT_EQ(p.BodyScroll->HorizPos(), 0);
    // Cancel keeps the paper.
    ui.queuePageChoice(std::nullopt);
    w->PrintSetup1Click();
    EXPECT_EQ(w->PageWidthPixels(), 1073);
}

TEST_F(DesignerWindow, HeaderPagesSwitchFromMenuAndButtons)
{
    auto w = start();
    const DesignerParts p(*w);
    // The menu handler, the buttons and the tab bar must all keep the notebook, both menu items
    // and both buttons in step.
    w->HeaderPageClick(1);
    EXPECT_EQ(p.HeaderNB->currentIndex(), 1);
    EXPECT_TRUE(p.Header21->isChecked());
    EXPECT_FALSE(p.Header11->isChecked());
    EXPECT_TRUE(p.Header2BTN->isChecked());
    p.Header1BTN->click();
    EXPECT_EQ(p.HeaderNB->currentIndex(), 0);
    EXPECT_TRUE(p.Header11->isChecked());

    // The notebook shows its tabs, and a tab switches the page like the menu.
    QTabBar* tabs = p.HeaderNB->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Header 1");
    EXPECT_EQ(tabs->tabText(1), "Header 2");
    EXPECT_TRUE(tabs->isVisible());
    tabs->setCurrentIndex(1);
    EXPECT_EQ(p.HeaderNB->currentIndex(), 1);
    EXPECT_TRUE(p.Header21->isChecked());
    EXPECT_FALSE(p.Header11->isChecked());
    EXPECT_TRUE(p.Header2BTN->isChecked());
}

TEST_F(DesignerWindow, UnsavedChangesAreAskedAboutBeforeNewAndClose)
{
    auto w = start({m_format});
    const DesignerParts p(*w);
    // Marks the design unsaved by hand; UpdateEditState is what shows it on the panel.
    w->state().DesignSaved = false;
    w->UpdateEditState();
    EXPECT_EQ(p.ModifiedPnl->text(), "Modified");
    // Cancel on the save question stops New, leaving the loaded file in place.
    ui.queueAnswer(platform::Answer::Cancel);
    w->New1Click();
    EXPECT_EQ(w->CurrentDesignFile(), m_format);
    ui.queueAnswer(platform::Answer::Cancel);
    // Cancel also refuses the close, and since the close did not happen no settings file is
    // written.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(QFile::exists(settingsPath()));
    // No discards the changes, and New empties the design, its counter and the body.
    ui.queueAnswer(platform::Answer::No);
    w->New1Click();
    EXPECT_EQ(w->CurrentDesignFile(), "Untitled");
    EXPECT_EQ(w->state().EntityCount(), 0);
    EXPECT_EQ(w->state().EntityCounter.Total(), 0);
    EXPECT_TRUE(boxesOn(p.BodyPB).empty());
    EXPECT_EQ(p.ModifiedPnl->text(), "");
    // The same save question was asked for each of the three calls above.
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text, "The current file has not been saved. Save it now ?");
    EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNoCancel);
}

TEST_F(DesignerWindow, ARecentFileThatIsGoneIsAskedAbout)
{
    designer::TWyvanerDef def;
    def.Load();
    // The gone file is stored first and the sample copy second, so both indices of the history are
    // exercised.
    def.Settings.history[0] = designer::TWyvanerDef::FieldText(m_dir.filePath("gone.wdf"));
    def.Settings.history[1] = designer::TWyvanerDef::FieldText(m_format);
    def.Save();
    auto w = start();
    EXPECT_EQ(w->History().Entries().size(), 2);
    // Loading an existing history entry opens it without a prompt.
    w->HistoryListLoad(1);
    EXPECT_EQ(w->CurrentDesignFile(), m_format);
    EXPECT_GT(w->state().EntityCount(), 0);
    ui.queueAnswer(platform::Answer::Cancel);
    // The missing entry asks whether to open another; Cancel leaves the loaded file and the
    // history of two entries unchanged.
    w->HistoryListLoad(0);
    EXPECT_EQ(w->CurrentDesignFile(), m_format);
    EXPECT_EQ(w->History().Entries().size(), 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Format file [" + m_dir.filePath("gone.wdf") + "] is no longer available. Open another?");
    EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::OkCancel);
}

TEST_F(DesignerWindow, HelpSaysThatNoHelpFileShips)
{
    auto w = start();
    EXPECT_EQ(w->HelpFile(), kit::ProgramDir() + "Wyvn98.hlp");
    // Asking for the contents gives a single message naming the help file.
    w->ContentsClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains("Kernav98.hlp"));
}

TEST_F(DesignerWindow, MainToolBarButtonsShowTheImagesOfTheirRoles)
{
    auto w = start();
    const std::pair<const char*, const char*> buttons[] = {
        {"NewFileBtn", "document-new"}, {"OpenFileBtn", "document-open"}, {"SaveFileBtn", "document-save"},
        {"CopyTb", "edit-copy"},        {"CutTb", "edit-cut"},            {"PasteTb", "edit-paste"},
        {"HelpBtn", "help-contents"},   {"ExitBtn", "application-exit"},
    };
    for (const auto& [name, image] : buttons) {
        SCOPED_TRACE(name);
        // Actions are found by object name; the icon's name is a theme name, so this checks which
        // theme image each action asked for.
        auto* a = w->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->icon().name(), QLatin1String(image));
    }
}

TEST_F(DesignerWindow, ASecondStartAsksAndOnYesActivatesTheFirst)
{
    // A fresh name per run keeps this test from meeting a designer or another run already holding
    // the usual name.
    const QString cls = QStringLiteral("TTestWyvane") + QUuid::createUuid().toString(QUuid::Id128);
    platform::SingleInstance first(cls);
    // The first holder settles without any prompt and may go on.
    ASSERT_TRUE(designer::SettleInstance(first));
    EXPECT_TRUE(ui.messages().empty());
    auto w = start();
    int raised = 0;
    QObject::connect(&first, &platform::SingleInstance::activationRequested, [&] { ++raised; });

    platform::SingleInstance second(cls);
    ui.queueAnswer(platform::Answer::Yes);
    // The second start is asked, and on Yes it does not go on itself but asks the first to come
    // forward.
    EXPECT_FALSE(designer::SettleInstance(second));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Wyvane98 is already running.\rSwitch to running program?");
    EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNo);
    // The request to the first arrives through event processing, so events are pumped for up to 3
    // seconds until it is seen.
    QDeadlineTimer deadline(3000);
    while (raised == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(raised, 1);

    // No starts a second designer beside the first.
    platform::SingleInstance third(cls);
    ui.queueAnswer(platform::Answer::No);
    // Answering No lets the third start go on beside the first.
    EXPECT_TRUE(designer::SettleInstance(third));
}

}  // namespace
