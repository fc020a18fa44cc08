// The designer's page editing with the mouse and the keys: tools and the
// rubber band, selecting, moving, resizing and snapping, the keys, copy
// and paste, and the entity list; every dialog is answered by a runner.

#include "designer/design/tentitycnt.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/pageeditor.h"
#include "designer/ui/tentlstdlg.h"
#include "designer/ui/tscrolltrack.h"
#include "designer/ui/twyvane98frm.h"
#include "designer_ui/designerparts.h"
#include "designfile/entityviews.h"
#include "kit/programdirs.h"
#include "platform/codecs/bmpio.h"
#include "platform/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <map>
#include <optional>
#include <gtest/gtest.h>

using designer::TWDComp;

namespace {

using designer::AreaPaintBox;
using designer::DesignWindowLink;
using designer::EntityBoxView;
using designer::PageEditor;
using designer::TEntLstDlg;
using designer::TScrollTrack;
using designer::TWyvane98Frm;
using testfix::DesignerParts;

class PageEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedDir = kit::ProgramDir();
        m_savedBase = kit::ExeBaseName();
        kit::SetProgramFolder(m_dir.path() + "/", QStringLiteral("Wyvn98"));
        // Every dialog is answered here: OK unless a result is queued.
        designer::SetDialogRunner([this](QDialog& d) {
            // The class name without its namespace.
            dialogs << QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
            if (!work.empty()) {
                auto f = work.front();
                work.pop_front();
                return f(d);
            }
            return int(QDialog::Accepted);
        });
        w = std::make_unique<TWyvane98Frm>();
        w->measurePrinterPage = [] { return platform::defaultPrinterPage(); };
        w->openFormatFile = [](QString&, const QString&) { return false; };
        w->FormCreate({});
        w->Editor()->openTextFile = [this](const QString& file) {
            opened << file;
            return openWorks;
        };
        w->resize(900, 700);
        w->show();
        QApplication::processEvents();
        parts.emplace(*w);
    }
    void TearDown() override
    {
        parts.reset();
        w.reset();
        designer::SetDialogRunner({});
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join("; ").toStdString();
        for (const QString& f : opened)
            QFile::remove(f);
    }

    designer::DesignState& state() { return w->state(); }
    TWDComp* entity(int i) { return state().EntityList.at(i).get(); }
    TWDComp* last() { return state().EntityList.back().get(); }
    EntityBoxView* view(TWDComp* b) { return w->viewOf(b); }

    void click(QWidget* on, QPoint p) { QTest::mouseClick(on, Qt::LeftButton, {}, p); }
    // Presses at `from` in the widget, moves by delta and lets go there.
    void drag(QWidget* on, QPoint from, QPoint delta)
    {
        const QPoint start = on->pos();
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        QTest::mouseMove(on, from + delta);
        // The widget may have moved under the mouse meanwhile.
        QTest::mouseRelease(on, Qt::LeftButton, {}, from + delta - (on->pos() - start));
    }
    void create(TDesignTool tool, QPoint at)
    {
        w->SelectTool(tool);
        click(designer::IsBodyTool(tool) ? parts->BodyPB : (parts->Header11->isChecked() ? parts->Head1PB : parts->Head2PB), at);
    }

    // The design, its widgets and its counters agree.
    void expectConsistent()
    {
        int shown = 0;
        int counts[12] = {};
        for (int area = 0; area < 4; ++area)
            for (QObject* c : w->areaPaintBox(area)->children())
                if (auto* v = qobject_cast<EntityBoxView*>(c)) {
                    ++shown;
                    EXPECT_GE(state().IndexOf(v->box()), 0);
                    EXPECT_EQ(v->geometry(), v->box()->rect());
                    EXPECT_EQ(v->box()->area, area);
                }
        EXPECT_EQ(shown, state().EntityCount());
        for (const auto& b : state().EntityList)
            ++counts[designer::CategoryOfKind(b->kind())];
        EXPECT_EQ(state().EntityCounter.Total(), state().EntityCount());
        for (int c = 0; c < 12; ++c)
            if (c != designfile::ecOther) {
                EXPECT_EQ(state().EntityCounter.Count(designfile::TEntityCategory(c)), counts[c]) << c;
            }
        if (TWDComp* s = w->SelectedEntity()) {
            EXPECT_GE(state().IndexOf(s), 0);
        }
    }

    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    // A small blue bitmap for the picture tools.
    QString writeLogo()
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString picture = m_dir.filePath("logo.bmp");
        platform::writeBmp(picture, image, 24);
        return picture;
    }

    QTemporaryDir m_dir;
    QString m_savedDir, m_savedBase;
    std::unique_ptr<TWyvane98Frm> w;
    std::optional<DesignerParts> parts;
    QStringList dialogs;
    std::deque<std::function<int(QDialog&)>> work;
    QStringList opened;
    bool openWorks = true;
};

int cancel(QDialog&)
{
    return QDialog::Rejected;
}

}  // namespace

TEST_F(PageEditing, EveryToolCreatesItsEntity)
{
    parts->Snap1->setChecked(false);
    const QString picture = writeLogo();

    const struct {
        TDesignTool tool;
        QPoint at;
        const char* dialog;  // the dialog the new entity opens; empty for none yet
    } tools[] = {
        {dtStaticText, {20, 30}, "TSTxtSetupDlg"},   {dtEditText, {20, 80}, "TEdTxtDlg"},
        {dtHeaderLine, {200, 30}, ""},               {dtHeaderRect, {300, 30}, ""},
        {dtHeaderPicture, {400, 30}, "TPctDlg"},      {dtHeaderSymbol, {500, 30}, "THeaderSymDlg"},
        {dtHeaderPattern, {560, 30}, "THdrPatternDlg"}, {dtLithology, {10, 50}, "TLithSetupDlg"},
        {dtDescription, {80, 50}, "TDescSetupDlg"},  {dtScaleBar, {150, 50}, "TScaleBarDlg"},
        {dtCurve, {180, 50}, "TCurveDlg"},           {dtHistogram, {250, 50}, "THistoDlg"},
        {dtTextColumn, {320, 50}, "TTxtColDlg"},     {dtPercent, {390, 50}, "TLithSetupDlg"},
        {dtSymbolColumn, {460, 50}, "TLithSetupDlg"}, {dtFillBar, {530, 50}, "TFillColDlg"},
        {dtBodyLine, {560, 50}, "TLogLineDlg"},      {dtBitmapColumn, {570, 50}, "TBMPColDlg"},
        {dtWellColumn, {630, 50}, "TWellConstrDlg"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(int(t.tool));
        dialogs.clear();
        if (t.tool == dtHeaderPicture)
            ui.queueFileName(picture);
        const int before = state().EntityCount();
        create(t.tool, t.at);
        ASSERT_EQ(state().EntityCount(), before + 1);
        TWDComp* b = last();
        EXPECT_EQ(b->kind(), designer::KindOfTool(t.tool));
        EXPECT_EQ(w->SelectedEntity(), b);
        EXPECT_TRUE(view(b)->selected());
        EXPECT_EQ(b->name, QStringLiteral("entity%1").arg(before + 1));
        EXPECT_EQ(dialogs, *t.dialog ? QStringList{t.dialog} : QStringList{});
        if (designer::IsBodyTool(t.tool)) {
            EXPECT_EQ(b->area, designfile::daBody);
            EXPECT_EQ(b->y1, 4);
        } else {
            EXPECT_EQ(b->area, designfile::daHeader1);
        }
        // Back to the arrow after each entity.
        EXPECT_EQ(w->CurrentTool(), dtArrow);
        EXPECT_TRUE(parts->tool(dtArrow)->isChecked());
        EXPECT_EQ(parts->ModifiedPnl->text(), "Modified");
        expectConsistent();
    }
    EXPECT_EQ(entity(2)->rect(), QRect(198, 28, 24, 24));  // a click with the line tool
    EXPECT_EQ(entity(3)->rect(), QRect(300, 30, 20, 15));
    EXPECT_EQ(entity(4)->rect(), QRect(400, 30, 30, 20));
    EXPECT_EQ(entity(5)->rect(), QRect(500, 30, 30, 30));
    // The previous selection lost its marks.
    for (int i = 0; i + 1 < state().EntityCount(); ++i)
        EXPECT_FALSE(view(entity(i))->selected()) << i;
}

TEST_F(PageEditing, RubberBandAndSnapShapeTheNewItem)
{
    ASSERT_TRUE(parts->Snap1->isChecked());
    ASSERT_EQ(w->GridSpacing(), 10);
    w->SelectTool(dtHeaderRect);
    QTest::mousePress(parts->Head1PB, Qt::LeftButton, {}, {104, 96});
    QTest::mouseMove(parts->Head1PB, {60, 70});
    QTest::mouseMove(parts->Head1PB, {33, 41});
    EXPECT_EQ(parts->XYLocationPNL->text(), "33, 41");
    QTest::mouseRelease(parts->Head1PB, Qt::LeftButton, {}, {5, 5});  // the band ends at the last move
    ASSERT_EQ(state().EntityCount(), 1);
    EXPECT_EQ(last()->rect(), QRect(30, 40, 70, 60));

    // A body tool on the header beeps and stays armed; on the body it drops on the grid.
    w->SelectTool(dtCurve);
    click(parts->Head1PB, {50, 50});
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(state().EntityCount(), 1);
    click(parts->BodyPB, {123, 77});
    ASSERT_EQ(state().EntityCount(), 2);
    EXPECT_EQ(last()->rect(), QRect(120, 4, 65, 200));
    expectConsistent();
}

TEST_F(PageEditing, MovesSnapTheDisplacementAndColumnsMoveSideways)
{
    create(dtCurve, {100, 50});
    create(dtStaticText, {40, 40});
    TWDComp* curve = entity(0);
    TWDComp* text = entity(1);
    const struct {
        int dx, dy;
        int moved;
    } steps[] = {{14, 0, 10}, {15, 0, 20}, {25, 0, 20}, {-4, 0, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dx);
        const int x1 = curve->x1;
        drag(view(curve), {20, 100}, {s.dx, 37});
        EXPECT_EQ(curve->x1, x1 + s.moved);
        EXPECT_EQ(curve->width(), 65);
        EXPECT_EQ(curve->y1, 4);  // sideways only
        EXPECT_EQ(w->SelectedEntity(), curve);
    }
    drag(view(text), {5, 5}, {22, 18});
    EXPECT_EQ(text->rect().topLeft(), QPoint(60, 60));

    // Without snapping the box goes where the mouse went.
    w->SnapClick();
    drag(view(text), {5, 5}, {3, -7});
    EXPECT_EQ(text->rect().topLeft(), QPoint(63, 53));
    expectConsistent();

    // The scale bar's bar moves with its box.
    create(dtScaleBar, {300, 10});
    TWDComp* bar = last();
    const int barLeft = bar->x1;
    const double barX = designfile::ScaleBarView(bar->record).barX();
    drag(view(bar), {5, 50}, {17, 0});
    EXPECT_EQ(bar->x1, barLeft + 17);
    EXPECT_EQ(designfile::ScaleBarView(bar->record).barX(), barX + 17);

    // A press that moves nothing still marks the design modified.
    state().DesignSaved = true;
    click(view(text), {3, 3});
    EXPECT_FALSE(state().DesignSaved);
}

TEST_F(PageEditing, AMovedBoxKeepsTheMouseInsideItsArea)
{
    w->SnapClick();
    ASSERT_FALSE(parts->Snap1->isChecked());
    create(dtStaticText, {40, 40});
    create(dtCurve, {100, 50});
    TWDComp* text = entity(0);
    TWDComp* curve = entity(1);
    // The visible part of each area (its scroll box's whole client, beyond
    // the page too), where the mouse is held; nothing is scrolled.
    auto visible = [](const TScrollTrack* area) { return QRect(QPoint(0, 0), area->viewport()->size()); };
    const QRect header = visible(parts->ScrollTrack2);
    const QRect body = visible(parts->BodyScroll);
    ASSERT_EQ(header.topLeft(), QPoint(0, 0));
    const QRect headerOnScreen(parts->Head1PB->mapToGlobal(QPoint(0, 0)), header.size());
    // Far past the bottom right, then far past the top left: the box
    // follows the mouse to the area's edge and no further.
    drag(view(text), {5, 5}, {5000, 5000});
    EXPECT_EQ(text->rect().topLeft(), QPoint(header.right() - 5, header.bottom() - 5));
    EXPECT_TRUE(headerOnScreen.contains(QCursor::pos()));
    drag(view(text), {5, 5}, {-9000, -9000});
    EXPECT_EQ(text->rect().topLeft(), QPoint(-5, -5));
    EXPECT_TRUE(headerOnScreen.contains(QCursor::pos()));
    // A column, sideways only, to the body's right edge.
    drag(view(curve), {20, 100}, {5000, 40});
    EXPECT_EQ(curve->x1, body.right() - 20);
    EXPECT_EQ(curve->y1, 4);
    // Inside the area nothing is held back.
    drag(view(curve), {20, 100}, {-30, 0});
    EXPECT_EQ(curve->x1, body.right() - 20 - 30);
    expectConsistent();
}

// The window is wider than the page: each area's scroll box shows white
// beyond the page's right edge, and takes the mouse there as on the page.
TEST_F(PageEditing, TheAreasBeyondThePageTakeTheMouseAsThePageDoes)
{
    QWidget* body = parts->BodyScroll->viewport();
    QWidget* head = parts->ScrollTrack2->viewport();
    const int x = w->PageWidthPixels() + 23;  // on the grid
    ASSERT_GT(body->width(), x + 70);
    ASSERT_GT(head->width(), x + 70);
    // A press goes to whatever lies under the mouse at that point of the
    // scroll box, as on the screen.
    const auto under = [](QWidget* client, QPoint p) {
        QWidget* target = client->childAt(p);
        if (!target)
            target = client;
        return std::make_pair(target, target->mapFrom(client, p));
    };
    const auto clickAt = [&](QWidget* client, QPoint p) {
        const auto [target, local] = under(client, p);
        click(target, local);
    };

    // A body tool drops its column there, and the column is seen there.
    w->SelectTool(dtCurve);
    clickAt(body, {x + 3, 60});
    ASSERT_EQ(state().EntityCount(), 1);
    TWDComp* curve = last();
    EXPECT_EQ(curve->x1, x);
    EXPECT_EQ(w->CurrentTool(), dtArrow);
    EXPECT_FALSE(view(curve)->visibleRegion().isEmpty());

    // A header rectangle by its rubber band, the coordinates following the mouse.
    w->SelectTool(dtHeaderRect);
    {
        const auto [target, local] = under(head, {x + 2, 31});
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QTest::mouseMove(target, local + QPoint(59, 41));
        QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(59, 41));
    }
    EXPECT_EQ(parts->XYLocationPNL->text(), QStringLiteral("%1, 72").arg(x + 61));
    ASSERT_EQ(state().EntityCount(), 2);
    TWDComp* rect = last();
    EXPECT_EQ(rect->rect(), QRect(x, 30, 60, 40));
    EXPECT_FALSE(view(rect)->visibleRegion().isEmpty());

    // A static text by a click.
    w->SelectTool(dtStaticText);
    clickAt(head, {x + 1, 101});
    ASSERT_EQ(state().EntityCount(), 3);
    EXPECT_EQ(last()->rect().topLeft(), QPoint(x, 100));

    // Hovering there shows where the mouse is.
    QTest::mouseMove(head, {x + 5, 203});
    EXPECT_EQ(parts->XYLocationPNL->text(), QStringLiteral("%1, 203").arg(x + 5));
    QTest::mouseMove(body, {x + 40, 211});
    EXPECT_EQ(parts->XYLocationPNL->text(), QStringLiteral("%1, 211").arg(x + 40));

    // The items there are selected and moved as anywhere else.
    drag(view(rect), {5, 5}, {20, 10});
    EXPECT_EQ(w->SelectedEntity(), rect);
    EXPECT_EQ(rect->rect().topLeft(), QPoint(x + 20, 40));
    drag(view(curve), {20, 100}, {-30, 0});
    EXPECT_EQ(curve->x1, x - 30);
    expectConsistent();
}

// Moving the mouse over an entity box shows the area's coordinates under
// it, the scroll positions included, as over the bare page.
TEST_F(PageEditing, HoveringOverABoxShowsTheCoordinatesUnderIt)
{
    w->SnapClick();
    create(dtCurve, {100, 50});
    create(dtStaticText, {40, 40});
    TWDComp* curve = entity(0);
    TWDComp* text = entity(1);
    w->resize(500, 700);
    QApplication::processEvents();
    parts->BodyScroll->horizontalScrollBar()->setValue(40);
    QApplication::processEvents();
    ASSERT_EQ(parts->ScrollTrack2->HorizPos(), 40);

    QTest::mouseMove(parts->BodyPB, {300, 150});
    EXPECT_EQ(parts->XYLocationPNL->text(), "300, 150");
    const struct {
        TWDComp* box;
        QPoint at;  // in the box
    } hovers[] = {{curve, {10, 20}}, {curve, {60, 190}}, {text, {3, 4}}};
    for (const auto& h : hovers) {
        SCOPED_TRACE(h.box->name.toStdString());
        QTest::mouseMove(view(h.box), h.at);
        const QPoint expected = h.box->rect().topLeft() + h.at;
        EXPECT_EQ(parts->XYLocationPNL->text(), QStringLiteral("%1, %2").arg(expected.x()).arg(expected.y()));
    }
    // Hovering changes nothing.
    EXPECT_EQ(curve->rect(), QRect(100, 4, 65, 200));
    EXPECT_EQ(w->CurrentTool(), dtArrow);
    expectConsistent();
}

TEST_F(PageEditing, EachToolShowsItsOwnCursorOnItsArea)
{
    const QString picture = writeLogo();
    const struct {
        TDesignTool tool;
        const char* cursor;  // on its area; "cross" for the system's cross
        const char* footer;  // of a header tool, on the footer
    } tools[] = {
        {dtStaticText, "STCURS", "STCURS"},   {dtEditText, "ETCURS", "STCURS"},  {dtHeaderLine, "cross", "cross"},
        {dtHeaderRect, "cross", "cross"},     {dtHeaderPicture, "PICTCURS", "PICTCURS"},
        {dtLithology, "LITHCURS", ""},        {dtDescription, "DESCCURS", ""},    {dtScaleBar, "SCALCURS", ""},
        {dtCurve, "CURVCURS", ""},            {dtHistogram, "HISTCURS", ""},      {dtTextColumn, "TCOLCURS", ""},
        {dtPercent, "PATPCURS", ""},          {dtSymbolColumn, "SYMCURS", ""},    {dtFillBar, "FILCCURS", ""},
        {dtBodyLine, "cross", ""},            {dtBitmapColumn, "PICTCURS", ""},   {dtWellColumn, "WELLCURS", ""},
        {dtHeaderSymbol, "SYMCURS", "SYMCURS"}, {dtHeaderPattern, "LITHCURS", "LITHCURS"},
    };
    // Each name is one picture, and no two names share one.
    std::map<QString, QImage> pictures;
    auto expectCursor = [&](QWidget* area, const QString& name) {
        const QCursor c = area->cursor();
        if (name.isEmpty()) {
            EXPECT_FALSE(area->testAttribute(Qt::WA_SetCursor));
        } else if (name == "cross") {
            EXPECT_EQ(c.shape(), Qt::CrossCursor);
        } else {
            ASSERT_EQ(c.shape(), Qt::BitmapCursor) << name.toStdString();
            const QImage shown = c.pixmap().toImage();
            auto it = pictures.find(name);
            if (it == pictures.end()) {
                for (const auto& [other, image] : pictures)
                    EXPECT_NE(image, shown) << name.toStdString() << " looks like " << other.toStdString();
                pictures.emplace(name, shown);
            } else {
                EXPECT_EQ(it->second, shown) << name.toStdString();
            }
        }
    };
    QWidget* footer = w->areaPaintBox(designfile::daFooter);
    for (int page : {0, 1}) {
        w->HeaderPageClick(page);
        QWidget* shown = w->areaPaintBox(page + 1);
        QWidget* hidden = w->areaPaintBox(2 - page);
        for (const auto& t : tools) {
            SCOPED_TRACE(int(t.tool));
            if (t.tool == dtHeaderPicture)
                ui.queueFileName(picture);
            // The real tool bar button.
            QTest::mouseClick(parts->toolButton(t.tool), Qt::LeftButton);
            ASSERT_EQ(w->CurrentTool(), t.tool);
            const bool header = designer::IsHeaderTool(t.tool);
            expectCursor(shown, header ? t.cursor : "");
            expectCursor(footer, header ? t.footer : "");
            expectCursor(hidden, "");
            expectCursor(parts->BodyPB, header ? "" : t.cursor);
        }
    }
    EXPECT_EQ(pictures.size(), 13u);
    // The arrow gives every area the default cursor back.
    QTest::mouseClick(parts->toolButton(dtArrow), Qt::LeftButton);
    for (int area = 0; area < 4; ++area)
        expectCursor(w->areaPaintBox(area), "");
}

TEST_F(PageEditing, TheHandleResizes)
{
    create(dtCurve, {100, 50});
    create(dtHeaderRect, {50, 50});
    create(dtStaticText, {300, 50});
    TWDComp* curve = entity(0);
    TWDComp* rect = entity(1);
    TWDComp* text = entity(2);
    // Columns grow in width only.
    click(view(curve), {5, 5});
    drag(view(curve), {62, 197}, {30, 50});
    EXPECT_EQ(curve->rect(), QRect(100, 4, 92, 200));
    // Header items in both directions.
    drag(view(rect), {rect->width() - 2, rect->height() - 2}, {40, 25});
    EXPECT_EQ(rect->rect(), QRect(50, 50, 58, 38));
    // Below 2 pixels it beeps and keeps 2.
    drag(view(rect), {rect->width() - 2, rect->height() - 2}, {-200, -200});
    EXPECT_EQ(rect->width(), 2);
    EXPECT_EQ(rect->height(), 2);
    EXPECT_GE(ui.beeps(), 1);
    // The corner of a text starts a move, not a resize.
    const QSize size = text->rect().size();
    drag(view(text), {size.width() - 2, size.height() - 2}, {20, 0});
    EXPECT_EQ(text->rect().size(), size);
    EXPECT_EQ(text->x1, 320);
    expectConsistent();
}

TEST_F(PageEditing, KeysStepEditAndDelete)
{
    w->SelectTool(dtArrow);
    QTest::keyClick(w.get(), ']');  // an empty design: nothing happens
    EXPECT_EQ(w->SelectedEntity(), nullptr);
    create(dtLithology, {10, 50});
    create(dtBitmapColumn, {100, 50});
    create(dtStaticText, {10, 10});
    QTest::keyClick(w.get(), ']');  // after the last: the first
    EXPECT_EQ(w->SelectedEntity(), entity(0));
    QTest::keyClick(w.get(), '[');  // before the first: the last
    EXPECT_EQ(w->SelectedEntity(), entity(2));
    EXPECT_FALSE(view(entity(0))->selected());
    parts->PrevEntBtn->click();
    EXPECT_EQ(w->SelectedEntity(), entity(1));

    dialogs.clear();
    QTest::keyClick(w.get(), Qt::Key_Return);
    QTest::keyClick(w.get(), '[');
    QTest::keyClick(w.get(), '[');
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(dialogs, (QStringList{"TBMPColDlg", "TSTxtSetupDlg"}));

    // Deleting the bitmap column frees its counter.
    parts->PrevEntBtn->click();
    ASSERT_EQ(w->SelectedEntity()->kind(), designfile::ekBitmapColumn);
    state().DesignSaved = true;
    QTest::keyClick(w.get(), Qt::Key_Backspace);
    EXPECT_EQ(state().EntityCount(), 2);
    EXPECT_EQ(state().EntityCounter.Count(designfile::ecBitmapColumn), 0);
    EXPECT_EQ(w->SelectedEntity(), nullptr);
    EXPECT_FALSE(state().DesignSaved);
    EXPECT_FALSE(parts->Copy2->isEnabled());
    expectConsistent();
    QTest::keyClick(w.get(), ']');
    parts->Delete1->trigger();
    EXPECT_EQ(state().EntityCount(), 1);
    expectConsistent();
}

TEST_F(PageEditing, SendToBackAndThePopUpMenu)
{
    create(dtLithology, {10, 50});
    create(dtCurve, {100, 50});
    create(dtFillBar, {200, 50});
    TWDComp* a = entity(0);
    TWDComp* b = entity(1);
    TWDComp* c = entity(2);
    QTest::mouseClick(view(c), Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(w->SelectedEntity(), c);
    EXPECT_TRUE(w->Editor()->EntityPopupMnu->isVisible());
    w->Editor()->SendToBack2->trigger();
    w->Editor()->EntityPopupMnu->hide();
    EXPECT_EQ(entity(0), c);
    EXPECT_EQ(entity(1), a);
    EXPECT_EQ(entity(2), b);
    EXPECT_EQ(w->SelectedEntity(), b);  // the one that lay just below it
    EXPECT_FALSE(view(c)->selected());
    // At the bottom already: the list stays and the entity stays selected.
    w->Editor()->StepSelection(1);
    ASSERT_EQ(w->SelectedEntity(), c);
    parts->SendToBack1->trigger();
    EXPECT_EQ(entity(0), c);
    EXPECT_EQ(w->SelectedEntity(), c);

    dialogs.clear();
    QTest::mouseClick(view(a), Qt::RightButton, {}, {5, 5});
    w->Editor()->DeleteEntity1->trigger();
    w->Editor()->EntityPopupMnu->hide();
    EXPECT_EQ(state().IndexOf(a), -1);
    expectConsistent();
}

TEST_F(PageEditing, CancelledDialogsDropTheNewEntity)
{
    create(dtStaticText, {10, 10});
    ASSERT_EQ(state().EntityCount(), 1);
    work.push_back(cancel);
    create(dtEditText, {10, 60});
    EXPECT_EQ(state().EntityCount(), 1);
    EXPECT_EQ(state().EntityCounter.Count(designfile::ecEditText), 0);
    EXPECT_EQ(w->SelectedEntity(), entity(0));
    expectConsistent();

    // A picture that gives nothing to show is never created.
    const QString bad = m_dir.filePath("empty.bmp");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(20, 'x'));
    f.close();
    ui.queueFileName(bad);
    create(dtHeaderPicture, {100, 100});
    EXPECT_EQ(state().EntityCount(), 1);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, "Invalid graphics format in " + bad + ".");
    EXPECT_EQ(w->CurrentTool(), dtArrow);
    // Cancelling the file choice keeps the arrow.
    ui.queueFileName(std::nullopt);
    w->SelectTool(dtHeaderPicture);
    EXPECT_EQ(w->CurrentTool(), dtArrow);
    EXPECT_TRUE(parts->tool(dtArrow)->isChecked());
    expectConsistent();
}

TEST_F(PageEditing, CopyCutAndPasteAcrossHeaderPages)
{
    EXPECT_FALSE(parts->Copy2->isEnabled());
    w->Editor()->Copy2Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().text, "Nothing selected to copy or cut.");
    EXPECT_FALSE(parts->Paste1->isEnabled());

    w->SelectTool(dtHeaderRect);
    drag(parts->Head1PB, {100, 100}, {40, 20});
    TWDComp* original = last();
    ASSERT_EQ(original->rect(), QRect(100, 100, 40, 20));
    original->name = "frame";
    parts->Copy2->trigger();
    EXPECT_TRUE(parts->Paste1->isEnabled());

    // Pasted twice on header 1: 10 right and down each time, with a new name.
    parts->Paste1->trigger();
    EXPECT_EQ(last()->rect(), QRect(110, 110, 40, 20));
    EXPECT_EQ(last()->name, "entity2");
    EXPECT_EQ(w->SelectedEntity(), last());
    parts->Paste1->trigger();
    EXPECT_EQ(last()->rect(), QRect(110, 110, 40, 20));
    EXPECT_EQ(last()->name, "entity3");

    // Header 2 shown: the same place and the same name, on header 2.
    w->HeaderPageClick(1);
    parts->Paste1->trigger();
    EXPECT_EQ(last()->area, designfile::daHeader2);
    EXPECT_EQ(last()->rect(), QRect(100, 100, 40, 20));
    EXPECT_EQ(last()->name, "frame");
    EXPECT_EQ(view(last())->parentWidget(), parts->Head2PB);
    expectConsistent();

    // Cut the original and paste it on header 2, which holds "frame" now:
    // the name stays, so the compiler fills both items of that name.
    w->HeaderPageClick(0);
    w->Editor()->StepSelection(1);
    ASSERT_EQ(w->SelectedEntity(), original);
    parts->Cut1->trigger();
    EXPECT_EQ(state().EntityCount(), 3);
    w->HeaderPageClick(1);
    parts->Paste1->trigger();
    EXPECT_EQ(last()->area, designfile::daHeader2);
    EXPECT_EQ(last()->rect(), QRect(100, 100, 40, 20));
    EXPECT_EQ(last()->name, "frame");
    // And from there to header 1, where no "frame" is left.
    w->HeaderPageClick(0);
    parts->Paste1->trigger();
    EXPECT_EQ(last()->area, designfile::daHeader1);
    EXPECT_EQ(last()->rect(), QRect(100, 100, 40, 20));
    EXPECT_EQ(last()->name, "frame");
    expectConsistent();

    // An edit text that the compiler fills by name keeps it on the other
    // page, also when that page already has an item of that name.
    for (int page : {0, 1}) {
        w->HeaderPageClick(page);
        create(dtEditText, {20, 300});
        last()->name = "Well Name";
        last()->record.setName("Well Name");
    }
    TWDComp* wellName = entity(state().EntityCount() - 2);
    w->HeaderPageClick(0);
    w->Editor()->StepSelection(0);
    while (w->SelectedEntity() != wellName)
        w->Editor()->StepSelection(1);
    parts->Copy2->trigger();
    w->HeaderPageClick(1);
    parts->Paste1->trigger();
    EXPECT_EQ(last()->area, designfile::daHeader2);
    EXPECT_EQ(last()->name, "Well Name");
    EXPECT_EQ(last()->record.name(), "Well Name");
    expectConsistent();

    // A body column moves 10 right; a cancelled paste leaves the counts.
    create(dtCurve, {50, 50});
    parts->Copy2->trigger();
    parts->Paste1->trigger();
    EXPECT_EQ(last()->rect(), QRect(60, 4, 65, 200));
    EXPECT_EQ(state().EntityCounter.Count(designfile::ecCurve), 2);
    // Only kinds with a dialog can be cancelled: paste a text.
    create(dtStaticText, {10, 10});
    const int count = state().EntityCount();
    parts->Copy2->trigger();
    work.push_back(cancel);
    parts->Paste1->trigger();
    EXPECT_EQ(state().EntityCount(), count);
    EXPECT_EQ(state().EntityCounter.Total(), count);
    expectConsistent();
}

TEST_F(PageEditing, EntityListListsDeletesLoadsAndWrites)
{
    // Empty: a count of 0, and Load Item says there is nothing.
    work.push_back([](QDialog& d) {
        auto& list = dynamic_cast<TEntLstDlg&>(d);
        EXPECT_EQ(list.Label1->text(), "Number of Recs = 0");
        EXPECT_EQ(list.ChosenEntity(), nullptr);
        list.LoadBTN->click();
        return list.result();
    });
    parts->ViewEntityList1->trigger();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().text, "There are no items in the current design to load.");

    create(dtLithology, {10, 50});
    create(dtCurve, {100, 50});
    create(dtStaticText, {30, 20});
    create(dtCurve, {200, 50});
    TWDComp* selected = w->SelectedEntity();
    ASSERT_EQ(selected, entity(3));

    // Delete the selected curve from the list, write the listing where the
    // save dialog says, exit.
    const QString listingFile = m_dir.filePath("listing.txt");
    ui.queueFileName(listingFile);
    QStringList shown;
    work.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TEntLstDlg&>(d);
        EXPECT_EQ(list.Label1->text(), "Number of Recs = 4");
        for (int r = 0; r < list.ListBox1->count(); ++r)
            shown << list.ListBox1->item(r)->text();
        list.ListBox1->setCurrentRow(1);
        EXPECT_EQ(list.ChosenEntity(), selected);
        QTest::keyClick(list.ListBox1, Qt::Key_Delete);
        EXPECT_EQ(list.Label1->text(), "Number of Recs = 3");
        list.BiewBtn->click();
        list.OKBtn->click();
        return list.result();
    });
    parts->ViewEntityList1->trigger();
    EXPECT_EQ(shown, (QStringList{"Curve: entity2,  100,4,165,204", "Curve: entity4,  200,4,265,204",
                                  "Lithology: entity1,  10,4,75,204",
                                  QStringLiteral("Static Text: Static Text,  30,20,%1,%2").arg(entity(2)->x2).arg(entity(2)->y2)}));
    EXPECT_EQ(state().EntityCount(), 3);
    EXPECT_EQ(state().EntityCounter.Count(designfile::ecCurve), 1);
    EXPECT_EQ(w->SelectedEntity(), nullptr);  // no dangling selection
    EXPECT_FALSE(parts->Cut1->isEnabled());
    EXPECT_FALSE(state().DesignSaved);
    expectConsistent();

    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].initialName, "Entity.txt");
    EXPECT_EQ(ui.fileRequests()[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_TRUE(ui.fileRequests()[0].overwritePrompt);
    ASSERT_EQ(opened, QStringList{listingFile});
    QFile listing(listingFile);
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_EQ(listing.readAll(), "Kernavo Entity List\n-------------------\n"
                                 "Entity Type: Entity Name (optional), x1, y1, x2, y2\n\n"
                                 "Curve: entity2,  100,4,165,204\n"
                                 "Lithology: entity1,  10,4,75,204\n"
                                 + QStringLiteral("Static Text: Static Text,  30,20,%1,%2\n").arg(entity(2)->x2).arg(entity(2)->y2).toLatin1());

    // Load Item opens the highlighted entity's dialog and selects it.
    dialogs.clear();
    openWorks = false;
    const QString second = m_dir.filePath("second.txt");
    ui.queueFileName(second);
    ui.queueFileName(std::nullopt);
    work.push_back([](QDialog& d) {
        auto& list = dynamic_cast<TEntLstDlg&>(d);
        list.ListBox1->setCurrentRow(2);
        list.BiewBtn->click();  // the viewer does not start
        list.BiewBtn->click();  // the save dialog is cancelled
        list.LoadBTN->click();
        return list.result();
    });
    const size_t before = ui.messages().size();
    parts->ViewEntityList1->trigger();
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_EQ(ui.messages().back().text, "Unable to open the file.\n\nThe entity list was written to "
                                             + QDir::toNativeSeparators(second) + ".");
    EXPECT_EQ(dialogs, (QStringList{"TEntLstDlg", "TSTxtSetupDlg"}));
    EXPECT_EQ(w->SelectedEntity(), entity(2));
    EXPECT_EQ(opened, (QStringList{listingFile, second}));
    EXPECT_TRUE(QFileInfo(second).size() > 0);
}

// The editor needs no main window: a stand-in link with four bare areas
// takes its selection, copy and delete, and sees only the calls of the link.
TEST(PageEditorLink, AStandInWindowTakesTheEditorsWork)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);

    struct StandIn : DesignWindowLink {
        QWidget window;
        AreaPaintBox* areas[4] = {};
        std::map<const TWDComp*, EntityBoxView*> views;
        designer::DesignState* state = nullptr;
        int updates = 0;
        QStringList calls;

        QWidget* linkWidget() override { return &window; }
        AreaPaintBox* areaPaintBox(int area) const override { return areas[area]; }
        EntityBoxView* viewOf(const TWDComp* box) const override
        {
            const auto it = views.find(box);
            return it == views.end() ? nullptr : it->second;
        }
        EntityBoxView* showEntity(TWDComp* box) override
        {
            calls << QStringLiteral("show");
            return views[box] = new EntityBoxView(box, *state, areas[box->area]);
        }
        void dropEntityView(const TWDComp* box) override
        {
            calls << QStringLiteral("drop");
            delete views[box];
            views.erase(box);
        }
        void PlaceEntity(TWDComp*) override { calls << QStringLiteral("place"); }
        void UpdateEditState() override { ++updates; }
        int headerPage() const override { return 1; }
        bool snapping() const override { return false; }
        void showLocation(QPoint) override {}
        void showTool(TDesignTool) override {}
        QString workFolder() const override { return QString(); }
    };

    designer::DesignState state;
    designer::EditState edit;
    StandIn link;
    link.state = &state;
    for (auto*& area : link.areas)
        area = new AreaPaintBox(&link.window);
    for (int i = 0; i < 2; ++i) {
        auto box = std::make_unique<TWDComp>();
        box->record = designfile::TDesignEntity(designfile::ekLithology);
        box->area = designfile::daBody;
        box->x2 = 60;
        box->y2 = 200;
        link.views[box.get()] = new EntityBoxView(box.get(), state, link.areas[0]);
        state.EntityList.push_back(std::move(box));
    }
    PageEditor editor(link, state, edit);

    editor.StepSelection(1);
    EXPECT_EQ(edit.Selected, state.EntityList[0].get());
    editor.StepSelection(1);
    EXPECT_EQ(edit.Selected, state.EntityList[1].get());
    EXPECT_EQ(edit.PreviousSelection, state.EntityList[0].get());

    editor.Copy2Click();
    EXPECT_TRUE(edit.CopyBuffer.full);
    editor.DeleteSelectedEntity();
    EXPECT_EQ(state.EntityCount(), 1);
    EXPECT_EQ(edit.Selected, nullptr);
    EXPECT_EQ(edit.PreviousSelection, nullptr);
    EXPECT_FALSE(state.DesignSaved);
    EXPECT_EQ(link.calls, QStringList{QStringLiteral("drop")});
    EXPECT_EQ(link.updates, 4);
}
