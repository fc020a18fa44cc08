// The header line, rectangle, picture and shift dialogs.

#include "../designfile/designfixture.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/thedgrxdlg.h"
#include "designer/ui/thedlindlg.h"
#include "designer/ui/tpctdlg.h"
#include "designer/ui/tshifthedlg.h"
#include "kit/ui/tintegeredit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/colorgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using namespace design;
using designer::TWDComp;

class HeaderDialogs : public ::testing::Test {
protected:
    ~HeaderDialogs() override { designer::SetDialogRunner({}); }
    template <class Dlg>
    void next(std::function<void(Dlg&)> work, int result = QDialog::Accepted)
    {
        designer::SetDialogRunner([work, result](QDialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                work(*dlg);
            return result;
        });
    }
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
};

TWDComp lineBox(int direction)
{
    TWDComp b;
    b.record = testfix::headerLine(daHeader1, 0, 0, 1, 1, 0x0000FF, 3, 2);
    b.record.setU8(off::headerline::Direction, std::uint8_t(direction));
    b.x1 = 18;
    b.y1 = 8;
    b.x2 = 102;
    b.y2 = 52;
    return b;
}

TEST_F(HeaderDialogs, LineEndsBecomeTheBoxAndTheDirection)
{
    const struct {
        int x1, y1, x2, y2;
        int direction;
    } cases[] = {{100, 50, 20, 10, 1}, {20, 50, 100, 10, 0}, {20, 10, 100, 50, 1}, {100, 10, 20, 50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x1);
        TWDComp box = lineBox(0);
        next<THedLinDlg>([&](THedLinDlg& d) {
            // Direction 0 shows the left end at the bottom of the box.
            EXPECT_EQ(d.Edit1->Value(), 20);
            EXPECT_EQ(d.Edit2->Value(), 50);
            EXPECT_EQ(d.Edit3->Value(), 100);
            EXPECT_EQ(d.Edit4->Value(), 10);
            EXPECT_EQ(d.Edit5->Value(), 3);
            EXPECT_EQ(d.ComboBox1->currentText(), "Dot");
            EXPECT_EQ(d.ColorGrid1->selectedIndex(), 9);  // red
            d.Edit1->SetValue(c.x1);
            d.Edit2->SetValue(c.y1);
            d.Edit3->SetValue(c.x2);
            d.Edit4->SetValue(c.y2);
            d.ColorGrid1->setSelectedIndex(12);
        });
        EXPECT_FALSE(RunHeaderLineDlg(box));
        EXPECT_EQ(box.rect(), QRect(QPoint(18, 8), QPoint(101, 51)));
        EXPECT_EQ(box.record.u8(off::headerline::Direction), c.direction);
        EXPECT_EQ(box.record.i32(off::headerline::Color), 0xFF0000);
    }
}

TEST_F(HeaderDialogs, RectangleEdgesAreOrderedAndCancelKeepsEverything)
{
    TWDComp box;
    box.record = testfix::headerRect(daHeader1, 0, 0, 1, 1);
    box.record.setI32(off::headerrect::Color, 0x123456);  // not one of the sixteen
    box.x1 = 10;
    box.y1 = 10;
    box.x2 = 50;
    box.y2 = 40;
    const TDesignEntity before = box.record;
    next<THedGrxDlg>([](THedGrxDlg& d) {
        EXPECT_EQ(d.ColorGrid1->selectedIndex(), 0);
        d.Edit1->SetValue(90);
    }, QDialog::Rejected);
    EXPECT_TRUE(RunHeaderRectDlg(box));
    EXPECT_EQ(box.record, before);
    EXPECT_EQ(box.rect(), QRect(10, 10, 40, 30));

    next<THedGrxDlg>([](THedGrxDlg& d) {
        d.Edit1->SetValue(90);  // right of the right edge
        d.Edit4->SetValue(5);   // above the top
        d.Edit5->SetValue(4);
    });
    EXPECT_FALSE(RunHeaderRectDlg(box));
    EXPECT_EQ(box.rect(), QRect(QPoint(50, 5), QPoint(89, 9)));
    EXPECT_EQ(box.record.i16(off::headerrect::Thickness), 4);
}

TEST_F(HeaderDialogs, PictureTakesNewEdgesOnly)
{
    TWDComp box;
    box.record = testfix::headerPicture(daHeader1, 0, testfix::fakePicture('B', 40), 0, 0, 1, 1);
    box.x1 = 10;
    box.y1 = 20;
    box.x2 = 110;
    box.y2 = 70;
    next<TPctDlg>([](TPctDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Header Graphic Setup");
        EXPECT_EQ(d.Edit3->Value(), 110);
        d.Edit3->SetValue(5);
    });
    EXPECT_FALSE(RunHeaderPictureDlg(box));
    EXPECT_EQ(box.rect(), QRect(QPoint(5, 20), QPoint(9, 69)));
    EXPECT_EQ(box.record.picture.size(), 40);
}

TEST_F(HeaderDialogs, ShiftDialogTakesAnyShift)
{
    TShiftHedDlg d;
    EXPECT_EQ(d.windowTitle(), "Shift Header Items");
    d.Edit2->SetValue(-37);
    d.Edit1->SetValue(5000);
    EXPECT_EQ(d.Edit2->Value(), -37);
    EXPECT_EQ(d.Edit1->Value(), 5000);
    EXPECT_EQ(d.CheckBox1->text(), "Eliminate dead space at top");
    EXPECT_EQ(ui.beeps(), 0);
}

}  // namespace
