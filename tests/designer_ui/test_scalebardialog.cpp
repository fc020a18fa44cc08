// The scale bar dialog: ticks shown by side and size, written back as
// extents, and the box sized around the bar, ticks and labels.

#include "../designfile/designfixture.h"
#include "dialogscript.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/tscalebardlg.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;
using testfix::workNextDialog;
using designer::RunScaleBarDlg;
using designer::TScaleBarDlg;

// A scale bar as the designer holds it: extents and offsets in pixels.
TWDComp scaleBarBox(double majorLeft, double majorRight, double minorLeft, double minorRight)
{
    // The fixture's scale bar (bar at 100, increments 10 and 2, one decimal) takes the four
    // extents given here in place of its own, with label offset 15 and angle 0 for every case.
    TWDComp b;
    b.record = testfix::scaleBar(false, 100, 10, 2, 1);
    designfile::ScaleBarEdit scaleBarEdit(b.record);
    scaleBarEdit.setMajorLeft(majorLeft);
    scaleBarEdit.setMajorRight(majorRight);
    scaleBarEdit.setMinorLeft(minorLeft);
    scaleBarEdit.setMinorRight(minorRight);
    scaleBarEdit.setLabelOffset(15);
    scaleBarEdit.setAngle(0);
    // Box edges are set by hand so CancelChangesNothing can check that 98 and 140 survive.
    b.x1 = 98;
    b.x2 = 140;
    b.y2 = 480;
    return b;
}

// ui records each message the dialog shows, read back by messages(); defaultFont is handed to
// RunScaleBarDlg and checked afterwards for the font chosen in the dialog.
class ScaleBarDialog : public ::testing::Test {
protected:
    testfix::DialogRunnerReset reset;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    designer::DesignFont defaultFont;
};

TEST_F(ScaleBarDialog, TicksShowAsSideAndSize)
{
    // Extents map to a side and a size: 0 to 10 is right-only Medium, -15 to 15 both sides Large,
    // -2.5 to 2.5 both Small, and a major length of 4 matches no preset, so the combo shows Other
    // with the length written as "4.00".
    const struct {
        double majorLeft, majorRight, minorLeft, minorRight;
        const char *majorSide, *majorSize, *minorSide, *minorSize;
        const char* majorSizeText;
    } cases[] = {
        {0, 10, 0, 5, "right", "Medium", "right", "Medium", "10.0"},  // a new scale bar
        {-15, 15, -2.5, 2.5, "both", "Large", "both", "Small", "15.0"},
        {-4, 0, -7.5, 0, "left", "Other", "left", "Large", "4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.majorSize);
        TWDComp box = scaleBarBox(c.majorLeft, c.majorRight, c.minorLeft, c.minorRight);
        workNextDialog<TScaleBarDlg>([&](TScaleBarDlg& d) {
            // The right-only button is never read: any state with neither left nor both checked
            // counts as "right".
            const auto side = [](QRadioButton* l, QRadioButton* b) {
                return l->isChecked() ? "left" : b->isChecked() ? "both" : "right";
            };
            EXPECT_STREQ(side(d.MajLeftRb, d.MajBothRb), c.majorSide);
            EXPECT_STREQ(side(d.MinLeftRb, d.MinBothRb), c.minorSide);
            EXPECT_EQ(d.MajorTickCmb->currentText(), c.majorSize);
            EXPECT_EQ(d.MinorTickCmb->currentText(), c.minorSize);
            EXPECT_EQ(d.MajorTickSzRe->text(), c.majorSizeText);
            EXPECT_EQ(d.MajorTickSzRe->isEnabled(), QString(c.majorSize) == "Other");
            EXPECT_EQ(d.focusWidget(), d.Edit1);
        }, QDialog::Rejected);
        // RunScaleBarDlg returns true when the dialog ends rejected and false after OK.
        EXPECT_TRUE(RunScaleBarDlg(box, defaultFont, 96));
    }
}

TEST_F(ScaleBarDialog, WritesEveryFieldAndSizesTheBox)
{
    TWDComp box = scaleBarBox(0, 10, 0, 5);
    workNextDialog<TScaleBarDlg>([](TScaleBarDlg& d) {
        // The opening values come from the fixture record: bar x 100, increments 10 and 2, one
        // decimal, a depth rather than elevation bar, and the fixture's font name.
        EXPECT_EQ(d.Edit1->Value(), 100);
        EXPECT_DOUBLE_EQ(d.Edit6->numericValue(), 10);
        EXPECT_DOUBLE_EQ(d.Edit7->numericValue(), 2);
        EXPECT_EQ(d.Edit9->Value(), 1);
        EXPECT_TRUE(d.DepthRb->isChecked());
        EXPECT_EQ(d.font.name, "Arial");
        // "Both" with "Large" major ticks, labels 40 pixels left of the bar.
        d.MajBothRb->setChecked(true);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to run the dialog's response to the combo.
        d.MajorTickCmb->setCurrentIndex(2);
        emit d.MajorTickCmb->activated(2);
        d.MinLeftRb->setChecked(true);
        // Index 3 is Other, which enables the minor size field; a size of 3 on the left side is
        // written as minorLeft -3 and minorRight 0.
        d.MinorTickCmb->setCurrentIndex(3);
        emit d.MinorTickCmb->activated(3);
        EXPECT_TRUE(d.MinorTickSzRe->isEnabled());
        d.MinorTickSzRe->SetValue("3");
        d.Edit1->SetValue(200);
        d.Edit6->SetValue("50");
        d.Edit7->SetValue("10");
        d.Edit8->SetValue("-40");
        d.Edit9->SetValue(2);
        d.Edit10->SetValue(-90);
        d.ElevationRb->setChecked(true);
        d.CheckBox1->setChecked(true);
        d.chooseFont = [](designer::DesignFont& f) {
            f = {"Courier New", 12, 1};
            return true;
        };
        // Button1 calls chooseFont, replaced above so no real font dialog opens.
        d.Button1->click();
        // An angle typed past its bounds is refused at OK.
        d.Edit10->setText("-100");
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // The refused OK keeps the dialog open with focus on the bad angle, and the corrected
        // value is then accepted.
        EXPECT_EQ(d.focusWidget(), d.Edit10);
        d.Edit10->SetValue(-90);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunScaleBarDlg(box, defaultFont, 96));
    const auto& r = box.record;
    const designfile::ScaleBarView scaleBarView(r);
    EXPECT_EQ(scaleBarView.barX(), 200);
    // Large major ticks on both sides give 15 on each side, hence -15 and 15.
    EXPECT_EQ(scaleBarView.majorLeft(), -15);
    EXPECT_EQ(scaleBarView.majorRight(), 15);
    EXPECT_EQ(scaleBarView.minorLeft(), -3);
    EXPECT_EQ(scaleBarView.minorRight(), 0);
    EXPECT_EQ(scaleBarView.majorIncrement(), 50);
    EXPECT_EQ(scaleBarView.minorIncrement(), 10);
    EXPECT_EQ(scaleBarView.labelOffset(), -40);
    EXPECT_EQ(scaleBarView.decimals(), 2);
    EXPECT_EQ(scaleBarView.angle(), -90);
    EXPECT_TRUE(scaleBarView.elevation());
    EXPECT_TRUE(scaleBarView.absolute());
    EXPECT_EQ(scaleBarView.fontName(), "Courier New");
    EXPECT_EQ(scaleBarView.fontSize(), 12);
    EXPECT_EQ(scaleBarView.fontStyle(), 1);
    // The chosen font also becomes the caller's default font.
    EXPECT_EQ(defaultFont.size, 12);
    // Labels left of the bar, turned: the box starts a font height (16 px)
    // left of them and ends past the right major ticks.
    EXPECT_EQ(box.x1, 200 - 40 - 16);
    EXPECT_EQ(box.x2, 200 + 2 + 15);
    // One message is shown over the whole run, from the first OK that refused the angle.
    EXPECT_EQ(ui.messages().size(), 1u);
}

// Edits made inside a rejected dialog must leave the record, the box edges and the default font
// exactly as they were.
TEST_F(ScaleBarDialog, CancelChangesNothing)
{
    TWDComp box = scaleBarBox(0, 10, 0, 5);
    const TDesignEntity before = box.record;
    workNextDialog<TScaleBarDlg>([](TScaleBarDlg& d) {
        d.Edit1->SetValue(5);
        d.MajLeftRb->setChecked(true);
    }, QDialog::Rejected);
    EXPECT_TRUE(RunScaleBarDlg(box, defaultFont, 96));
    EXPECT_EQ(box.record, before);
    EXPECT_EQ(box.x1, 98);
    EXPECT_EQ(box.x2, 140);
    EXPECT_EQ(defaultFont.name, designer::DesignFont().name);
}

}  // namespace
