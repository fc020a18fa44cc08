// The ruler's ticks and the page areas' scroll boxes.

#include "designer/ui/areapaintbox.h"
#include "designer/ui/rulerticks.h"
#include "designer/ui/tscrolltrack.h"
#include "designer/ui/windowplacement.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using designer::RulerTick;
using designer::RulerTicks;
using designer::AreaPaintBox;
using designer::TScrollTrack;

// At 96 pixels per inch a twelfth of an inch is 8 pixels, so a 200-pixel ruler gets ticks at 0, 8,
// ..., 192; the count of 25 shows no tick at the width itself.
TEST(Ruler, InchTicksEveryTwelfthWithNumbersAtWholeInches)
{
    const std::vector<RulerTick> t = RulerTicks(true, 96, 200);
    ASSERT_EQ(t.size(), 25u);  // 0, 8, ... 192
    EXPECT_EQ(t[1].x, 8);
    // Length marks the fraction of an inch: 24 at whole inches, 18 at the half, 12 at the quarters
    // (index 3 and 9), 6 at the other twelfths.
    const int lengths[] = {24, 6, 6, 12, 6, 6, 18, 6, 6, 12, 6, 6, 24};
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(t[i].length, lengths[i]) << i;
    // The zero tick has no label, so numbering starts with 1 at 96.
    EXPECT_TRUE(t[0].label.isEmpty());
    EXPECT_EQ(t[12].x, 96);
    EXPECT_EQ(t[12].label, "1");
    EXPECT_EQ(t[24].x, 192);
    EXPECT_EQ(t[24].label, "2");
}

TEST(Ruler, CentimetreTicksFallOnRealMillimetres)
{
    const std::vector<RulerTick> t = RulerTicks(false, 96, 400);
    // 96 / 25.4 = 3.78 pixels per millimetre: the whole centimetres lie at
    // 38, 76, 113, ... and not every 30 pixels.
    std::vector<std::pair<int, QString>> numbered;
    for (const RulerTick& k : t)
        if (!k.label.isEmpty())
            numbered.emplace_back(k.x, k.label);
    ASSERT_GE(numbered.size(), 10u);
    EXPECT_EQ(numbered[0], std::make_pair(38, QString("1")));
    EXPECT_EQ(numbered[2], std::make_pair(113, QString("3")));
    EXPECT_EQ(numbered[9], std::make_pair(378, QString("10")));
    // Ticks fall every millimetre: index 5, the half centimetre, is 12 long, index 10, a whole
    // centimetre, is 18, and the rest are 6.
    EXPECT_EQ(t[5].length, 12);
    EXPECT_EQ(t[10].length, 18);
    EXPECT_EQ(t[1].length, 6);
    // A resolution of zero gives an empty list.
    EXPECT_TRUE(RulerTicks(false, 0, 400).empty());
}

// A 300 by 200 track over an 800 by 1008 area, shown and with pending events processed so the
// viewport has its real size before tests read it.
struct Area {
    TScrollTrack scroll;
    AreaPaintBox* box = new AreaPaintBox;
    Area()
    {
        scroll.setWidget(box);
        scroll.SetHorzRange(800);
        scroll.SetVertRange(1008);
        scroll.resize(300, 200);
        scroll.show();
        QApplication::processEvents();
    }
};

// SetHorizPos moves the view without emitting OnHorizMove; only key presses, as in the next test,
// make the move signals fire.
TEST(ScrollTrack, SettingPositionsByCodeFiresNothing)
{
    Area a;
    QSignalSpy h(&a.scroll, &TScrollTrack::OnHorizMove);
    a.scroll.SetHorizPos(50);
    EXPECT_EQ(a.scroll.HorizPos(), 50);
    EXPECT_EQ(h.count(), 0);
    // Children are placed by their place in the visible area.
    QWidget child(a.box);
    // With the view scrolled 50 right and not down, x is 10 + 50 = 60 and y stays 4.
    a.scroll.PlaceChild(&child, 10, 4);
    EXPECT_EQ(child.pos(), QPoint(60, 4));
}

// Each arrow key moves its axis by Increment() and emits one move signal for that axis.
TEST(ScrollTrack, KeysScrollAndReport)
{
    Area a;
    QSignalSpy h(&a.scroll, &TScrollTrack::OnHorizMove);
    QSignalSpy v(&a.scroll, &TScrollTrack::OnVertMove);
    QTest::keyClick(&a.scroll, Qt::Key_Right);
    QTest::keyClick(&a.scroll, Qt::Key_Down);
    EXPECT_EQ(a.scroll.HorizPos(), a.scroll.Increment());
    EXPECT_EQ(a.scroll.VertPos(), a.scroll.Increment());
    EXPECT_EQ(h.count(), 1);
    EXPECT_EQ(v.count(), 1);
    QTest::keyClick(&a.scroll, Qt::Key_PageDown);
    // PageDown adds one viewport height to the position the Down key left.
    EXPECT_EQ(a.scroll.VertPos(), a.scroll.Increment() + a.scroll.viewport()->height());
    // Two Left presses after a single Increment stop at zero rather than going negative.
    QTest::keyClick(&a.scroll, Qt::Key_Left);
    QTest::keyClick(&a.scroll, Qt::Key_Left);
    EXPECT_EQ(a.scroll.HorizPos(), 0);

    // Home first resets the horizontal position only, then the vertical one.
    a.scroll.SetHorizPos(100);
    QTest::keyClick(&a.scroll, Qt::Key_Home);
    EXPECT_EQ(a.scroll.HorizPos(), 0);
    // The vertical position still holds the earlier Down and PageDown moves.
    EXPECT_GT(a.scroll.VertPos(), 0);
    QTest::keyClick(&a.scroll, Qt::Key_Home);
    EXPECT_EQ(a.scroll.VertPos(), 0);
    // End goes to the far right first.
    QTest::keyClick(&a.scroll, Qt::Key_End);
    // From the top left, End moves to the horizontal scroll bar's maximum and leaves the vertical
    // position at 0.
    EXPECT_EQ(a.scroll.HorizPos(), a.scroll.horizontalScrollBar()->maximum());
    EXPECT_EQ(a.scroll.VertPos(), 0);
}

TEST(WindowPlacement, AWindowOffEveryScreenComesBack)
{
    // A rectangle inside the second screen is kept; one off every screen moves to (20, 20); one
    // too wide is cut to 1280 - 20 = 1260; an empty one becomes the first screen inset 20 on each
    // side, 1240 by 984.
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
    EXPECT_EQ(designer::KeepOnScreen(QRect(1400, 100, 600, 400), screens), QRect(1400, 100, 600, 400));
    EXPECT_EQ(designer::KeepOnScreen(QRect(5000, 3000, 600, 400), screens), QRect(20, 20, 600, 400));
    EXPECT_EQ(designer::KeepOnScreen(QRect(-900, -500, 3000, 400), screens), QRect(20, 20, 1260, 400));
    EXPECT_EQ(designer::KeepOnScreen(QRect(0, 0, 0, 0), screens), QRect(20, 20, 1240, 984));
}

}  // namespace
