// The curve and histogram dialogs with their grid and symbol dialogs, and
// the logarithmic range rules as the user meets them.

#include "../designfile/designfixture.h"
#include "dialogscript.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/lograngeedits.h"
#include "designer/ui/tcurvedlg.h"
#include "designer/ui/tcurvesymbolfrm.h"
#include "designer/ui/thgdlg.h"
#include "designer/ui/thistodlg.h"
#include "designer/ui/tvgdlg.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/colorgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;
using testfix::workNextDialog;
using designer::RunCurveDlg;
using designer::RunCurveSymbolDlg;
using designer::RunDepthGridDlg;
using designer::RunHistogramDlg;
using designer::RunValueGridDlg;
using designer::TCurveDlg;
using designer::TCurveSymbolFrm;
using designer::THGDlg;
using designer::THistoDlg;
using designer::TVGDlg;

TWDComp curveBox(double minimum, double maximum, bool linear)
{
    TWDComp b;
    b.record = testfix::curve("GR", 1, 2, minimum, maximum, linear, testfix::valueGrid(linear, 4, 20),
                              testfix::depthGrid(1, 10));
    b.name = "GR";
    b.x1 = 100;
    b.x2 = 300;
    b.y2 = 480;
    return b;
}

TWDComp histogramBox(double minimum, double maximum, bool linear)
{
    TWDComp b;
    b.record = testfix::histogram("POR", 1, 2, minimum, maximum, linear, testfix::valueGrid(linear, 5, 10, false),
                                  testfix::depthGrid(2, 20, false));
    b.name = "POR";
    b.x1 = 50;
    b.x2 = 150;
    b.y2 = 480;
    return b;
}

class CurveDialogs : public ::testing::Test {
protected:
    QStringList shown() const
    {
        QStringList t;
        for (const auto& m : ui.messages())
            t << m.text;
        return t;
    }
    testfix::DialogRunnerReset reset;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
};

TEST_F(CurveDialogs, CurveFillsFromTheRecordAndWritesEveryFieldBack)
{
    // A linear curve ranging 0 to 150, so each field the dialog shows can be matched against known
    // numbers and every edit traced back into the record.
    TWDComp box = curveBox(0, 150, true);
    auto& r = box.record;
    designfile::CurveEdit curveEdit(r);
    curveEdit.setPenStyle(2);
    curveEdit.setStyle(1);
    curveEdit.setOutOfRange(1);
    curveEdit.setSymbol(7);  // not a shape: shown as the square
    // A symbol size of 0 is expected to reach the dialog, and then the record, as 2.
    curveEdit.setSymbolSize(0);
    curveEdit.setSymbolColor(0x008000);
    // The lambda works the next dialog opened, which is the one RunCurveDlg below opens; clicking
    // OK inside it ends that run.
    workNextDialog<TCurveDlg>([](TCurveDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Curve Column Setup");
        EXPECT_EQ(d.Edit3->text(), "GR");
        EXPECT_EQ(d.LeftIe->Value(), 100);
        EXPECT_EQ(d.RightIe->Value(), 300);
        EXPECT_EQ(d.Edit4->Value(), 1);
        EXPECT_EQ(d.ComboBox1->currentText(), "Dot");
        // Index 9 is where the colour stored by the fixture is expected to land in the colour
        // grid.
        EXPECT_EQ(d.ColorGrid1->selectedIndex(), 9);
        EXPECT_TRUE(d.LinearScaleRb->isChecked());
        EXPECT_DOUBLE_EQ(d.Edit6->numericValue(), 150);
        // The decade spinner only appears under logarithmic scaling, so a linear curve hides it.
        EXPECT_FALSE(d.CyclesSb->isVisibleTo(&d));
        EXPECT_TRUE(d.stLineSymRb->isChecked());
        EXPECT_TRUE(d.wrTruncRb->isChecked());
        EXPECT_TRUE(d.SymbolPnl->isEnabled());
        EXPECT_EQ(d.symbolShape, 0);
        EXPECT_EQ(d.symbolSize, 2);
        EXPECT_EQ(d.SymSizeLbl->text(), "Size = 2%");
        EXPECT_TRUE(d.ValueGridBtn->isEnabled());
        // Focus starts on the name entry.
        EXPECT_EQ(d.focusWidget(), d.Edit3);

        d.Edit3->setText("SP");
        d.LeftIe->SetValue(400);  // right of the right edge: the edges swap
        d.Edit4->SetValue(3);
        d.ComboBox1->setCurrentIndex(1);
        d.ColorGrid1->setSelectedIndex(12);
        // Edit5 is the minimum and Edit6 the maximum, as the checks on minimum() and maximum()
        // show; a negative minimum is accepted because the scale stays linear.
        d.Edit5->SetValue("-20");
        d.Edit6->SetValue("20");
        // Block style is stored as style 3 and ten-times wrapping as out-of-range mode 3.
        d.stBlockRb->click();
        d.wrTenXRb->click();
        // Unticking the value grid only clears its plot flag: the division counts (4) are still
        // written back.
        d.ValueGridCB->setChecked(false);
        // The symbol colour is set on the dialog member directly, without opening the symbol
        // dialog.
        d.symbolColor = 0x00FFFF;
        d.OKBtn->click();
    });
    // RunCurveDlg returns false when the dialog was accepted and true when it was cancelled.
    EXPECT_FALSE(RunCurveDlg(box));
    // Left was set to 400 while the right edge was 300, so the edges swap: x1 becomes 300 and x2
    // becomes 400.
    EXPECT_EQ(box.x1, 300);
    EXPECT_EQ(box.x2, 400);
    EXPECT_EQ(box.name, "SP");
    EXPECT_EQ(r.name(), "SP");
    const designfile::CurveView curveView(r);
    EXPECT_EQ(curveView.thickness(), 3);
    EXPECT_EQ(curveView.penStyle(), 1);
    // Colour grid index 12 is expected to be stored as 0xFF0000.
    EXPECT_EQ(curveView.color(), 0xFF0000);
    EXPECT_EQ(curveView.minimum(), -20);
    EXPECT_EQ(curveView.maximum(), 20);
    EXPECT_TRUE(curveView.linear());
    EXPECT_EQ(curveView.style(), 3);
    EXPECT_EQ(curveView.outOfRange(), 3);
    // The out-of-range symbol settings come back normalised: size 0 as 2, and shape 7 as 0.
    EXPECT_EQ(curveView.symbolSize(), 2);
    EXPECT_EQ(curveView.symbol(), 0);
    EXPECT_EQ(curveView.symbolColor(), 0x00FFFF);
    EXPECT_EQ(curveView.valueGrid().plot, 0);
    EXPECT_EQ(curveView.valueGrid().majorDivisions, 4);
    EXPECT_EQ(curveView.depthGrid().plot, 1);
    // The filled flag is cleared whenever the style buttons are written back.
    EXPECT_EQ(curveView.filled(), 0);
}

TEST_F(CurveDialogs, StyleRulesFollowTheButtons)
{
    TWDComp box = curveBox(0, 100, true);
    designfile::CurveEdit curveEdit(box.record);
    curveEdit.setFilled(1);  // an older file's filled curve
    // Out-of-range mode 2 is the wrap choice that a filled curve may not keep.
    curveEdit.setOutOfRange(2);
    workNextDialog<TCurveDlg>([](TCurveDlg& d) {
        EXPECT_TRUE(d.stFilledRb->isChecked());
        // Filled: no wrapping, and "Wrap" fell back to "None".
        EXPECT_FALSE(d.wrTwoXRb->isEnabled());
        EXPECT_TRUE(d.wrNoneRb->isChecked());
        EXPECT_FALSE(d.SymbolPnl->isEnabled());
        // Going back to a plain line enables the wrap choices again.
        d.stLineRb->click();
        EXPECT_TRUE(d.wrTenXRb->isEnabled());
        d.wrTruncRb->click();
        // Symbol style disables two-times wrapping but keeps the Truncate choice made just before
        // it.
        d.stSymbolRb->click();
        EXPECT_FALSE(d.wrTwoXRb->isEnabled());
        EXPECT_TRUE(d.wrTruncRb->isChecked());
        EXPECT_TRUE(d.SymbolPnl->isEnabled());
        d.DepthGridCB->setChecked(false);
        EXPECT_FALSE(d.DepthGridBtn->isEnabled());
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunCurveDlg(box));
    const designfile::CurveView curveView(box.record);
    // Symbol style is stored as 2 and Truncate as out-of-range mode 1, while the older filled flag
    // is dropped.
    EXPECT_EQ(curveView.style(), 2);
    EXPECT_EQ(curveView.outOfRange(), 1);
    EXPECT_EQ(curveView.filled(), 0);
    // Unticking the depth grid disables its button and saves plot as 0.
    EXPECT_EQ(curveView.depthGrid().plot, 0);
}

TEST_F(CurveDialogs, LogarithmicRangeRules)
{
    TWDComp box = curveBox(0, 100, true);
    workNextDialog<TCurveDlg>([](TCurveDlg& d) {
        // With a minimum of 0, switching to logarithmic forces the minimum to 1; the maximum entry
        // is then disabled and moves only with the decade buttons.
        d.LogScaleRb->click();
        EXPECT_EQ(d.Edit5->text(), "1");
        EXPECT_EQ(d.Edit6->text(), "100.0");
        EXPECT_FALSE(d.Edit6->isEnabled());
        EXPECT_TRUE(d.CyclesSb->isVisibleTo(&d));
        // Min 5 with one decade: up gives 500.0, two downs give 5.0.
        d.Edit5->setText("5");
        d.LinearScaleRb->click();
        // The maximum can only be typed while the scale is linear; back on logarithmic, 50 over 5
        // is one decade.
        d.Edit6->SetValue("50");
        d.LogScaleRb->click();
        EXPECT_EQ(d.Edit6->text(), "50.0");
        d.CyclesUpBtn->click();
        EXPECT_EQ(d.Edit6->text(), "500.0");
        d.CyclesDownBtn->click();
        d.CyclesDownBtn->click();
        EXPECT_EQ(d.Edit6->text(), "5.0");
        // Back to one decade (50.0) before the minimum is retyped.
        d.CyclesUpBtn->click();
        // Typing a new minimum keeps the decades.
        d.Edit5->setText("");
        QTest::keyClicks(d.Edit5, "2");
        // Retyping the minimum as 2 keeps the one decade, so the maximum becomes 2 × 10 = 20.0.
        EXPECT_EQ(d.Edit6->text(), "20.0");
        // Leaving the minimum at 0 makes it 1.
        d.Edit5->setText("0");
        // sendEvent delivers the focus-out at once, and processEvents lets anything it posted run
        // before the texts are read.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d.Edit5, &out);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Edit5->text(), "1");
        // The minimum of 0 becomes 1, and with one decade the maximum becomes 10.0.
        EXPECT_EQ(d.Edit6->text(), "10.0");
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunCurveDlg(box));
    const designfile::CurveView curveView(box.record);
    EXPECT_FALSE(curveView.linear());
    // The value grid's linear flag follows the column's scale.
    EXPECT_EQ(curveView.valueGrid().linear, 0);
    EXPECT_EQ(curveView.minimum(), 1);
    EXPECT_EQ(curveView.maximum(), 10);

    // A file's logarithmic curve with a bad minimum is mended on showing.
    TWDComp bad = curveBox(-3, 1000, false);
    workNextDialog<TCurveDlg>([](TCurveDlg& d) {
        // A stored minimum of −3 is shown as 1, while the maximum of 1000 is kept.
        EXPECT_EQ(d.Edit5->text(), "1");
        EXPECT_EQ(d.Edit6->text(), "1000.0");
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunCurveDlg(bad));
    // The minimum mended on showing is what OK saves.
    EXPECT_EQ(designfile::CurveView(bad.record).minimum(), 1);
}

TEST_F(CurveDialogs, HistogramWithANegativeMinimumIsRefusedWhileLogarithmic)
{
    TWDComp box = histogramBox(0, 30, true);
    workNextDialog<THistoDlg>([](THistoDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Histogram Setup");
        // CheckBox1 is the logarithmic switch: it starts unticked for this linear histogram, and
        // clicking it makes the saved histogram logarithmic.
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_EQ(d.HistFillPb->swatch(), 3);  // forward diagonal
        EXPECT_FALSE(d.Button1->isEnabled());
        d.CheckBox1->click();
        d.Edit4->setText("-5");  // typed, not yet left
        // OK with a negative minimum is refused: the dialog is not accepted, and focus goes back
        // to the minimum entry.
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.focusWidget(), d.Edit4);
        d.Edit4->setText("0.1");
        // Comparisons below use tolerances because 0.1 and its powers of ten are not exact in
        // binary floating point.
        d.CyclesUpBtn->click();
        // Swatch 8 is expected to be stored as brush style 1.
        d.HistFillPb->setSwatch(8);  // clear
        // Colour grid index 4 is expected to be stored as 0x800000.
        d.ColorGrid1->setSelectedIndex(4);
        d.PlotDepthGridCB->setChecked(true);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunHistogramDlg(box));
    // Only the refused OK raised a message, so the list holds exactly one text.
    EXPECT_EQ(shown(), QStringList{"The Minimum Value must be greater than 0 with Logarithmic Scaling"});
    auto& r = box.record;
    const designfile::HistogramView histogramView(r);
    EXPECT_FALSE(histogramView.linear());
    EXPECT_NEAR(histogramView.minimum(), 0.1, 1e-12);
    EXPECT_NEAR(histogramView.maximum(), 100, 1e-9);
    EXPECT_EQ(histogramView.brushStyle(), 1);
    EXPECT_EQ(histogramView.fillColor(), 0x800000);
    EXPECT_EQ(histogramView.depthGrid().plot, 1);
    EXPECT_EQ(histogramView.valueGrid().linear, 0);
}

TEST_F(CurveDialogs, CancelChangesNothing)
{
    TWDComp curve = curveBox(1, 100, false);
    TWDComp histo = histogramBox(0, 30, true);
    // Copies taken before the runs, so equality afterwards proves that no field changed.
    const TDesignEntity curveBefore = curve.record;
    const TDesignEntity histoBefore = histo.record;
    workNextDialog<TCurveDlg>([](TCurveDlg& d) {
        d.CyclesUpBtn->click();
        d.LeftIe->SetValue(5);
        d.ValueGridCB->setChecked(false);
    }, QDialog::Rejected);
    EXPECT_TRUE(RunCurveDlg(curve));
    workNextDialog<THistoDlg>([](THistoDlg& d) { d.CheckBox1->click(); }, QDialog::Rejected);
    EXPECT_TRUE(RunHistogramDlg(histo));
    EXPECT_EQ(curve.record, curveBefore);
    EXPECT_EQ(histo.record, histoBefore);
    // The box edge is kept as well: the left edge typed as 5 is discarded.
    EXPECT_EQ(curve.x1, 100);
}

TEST_F(CurveDialogs, ValueGridDivisionsMustBeWholeNumbers)
{
    designfile::TValueGrid grid = testfix::valueGrid(true, 4, 20);
    workNextDialog<THGDlg>([](THGDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Value Grid Setup");
        EXPECT_EQ(d.Edit1->text(), "4");
        EXPECT_EQ(d.Edit2->text(), "20");
        EXPECT_TRUE(d.Edit1->isVisibleTo(&d));
        // Text that is not a number is refused with "Error in entry: x", and the dialog stays
        // open.
        d.Edit1->setText("x");
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Spaces around a number are accepted: the 5 is what majorDivisions ends up holding.
        d.Edit1->setText(" 5 ");
        // A negative count is refused in the same way.
        d.Edit2->setText("-1");
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.Edit2->setText("50");
        // ComboBox2 is expected to set minorPenStyle, and colour grid index 1 to become majorColor
        // 0x000080.
        d.ComboBox2->setCurrentIndex(3);
        d.ColorGrid1->setSelectedIndex(1);
        d.OKBtn->click();
    });
    // Unlike the column dialogs, RunValueGridDlg returns true on OK; the second argument is the
    // linear flag.
    EXPECT_TRUE(RunValueGridDlg(grid, true, 59));
    EXPECT_EQ(shown(), QStringList({"Error in entry: x", "Error in entry: -1"}));
    // A refused entry is an error with the single button Retry.
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.kind, platform::MessageKind::Error);
        EXPECT_EQ(m.buttons, platform::Buttons::Retry);
    }
    EXPECT_EQ(grid.majorDivisions, 5);
    EXPECT_EQ(grid.minorDivisions, 50);
    EXPECT_EQ(grid.minorPenStyle, 3);
    EXPECT_EQ(grid.majorColor, 0x000080);

    // A logarithmic column hides the counts and keeps them.
    workNextDialog<THGDlg>([](THGDlg& d) {
        // With the flag false the count entries are hidden, so the junk text typed into one is
        // neither checked nor saved, and majorDivisions stays 5.
        EXPECT_FALSE(d.Edit1->isVisibleTo(&d));
        d.Edit1->setText("x");
        d.OKBtn->click();
    });
    EXPECT_TRUE(RunValueGridDlg(grid, false, 59));
    EXPECT_EQ(grid.majorDivisions, 5);
}

TEST_F(CurveDialogs, DepthGridIntervals)
{
    designfile::TDepthGrid grid = testfix::depthGrid(1, 10);
    workNextDialog<TVGDlg>([](TVGDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Depth Grid Setup");
        // Edit1 holds the major interval (10) and Edit2 the minor interval (1).
        EXPECT_DOUBLE_EQ(d.Edit1->numericValue(), 10);
        EXPECT_DOUBLE_EQ(d.Edit2->numericValue(), 1);
        d.Edit1->SetValue("50");
        // A fractional minor interval is accepted.
        d.Edit2->SetValue("2.5");
        d.ComboBox1->setCurrentIndex(4);
        d.OKBtn->click();
    });
    // RunDepthGridDlg also returns true on OK.
    EXPECT_TRUE(RunDepthGridDlg(grid, 61));
    EXPECT_EQ(grid.majorInterval, 50);
    EXPECT_EQ(grid.minorInterval, 2.5);
    EXPECT_EQ(grid.majorPenStyle, 4);
    EXPECT_EQ(grid.plot, 1);  // the column dialog's to set
}

TEST_F(CurveDialogs, CurveSymbolShapeSizeAndColour)
{
    // Shape 1 is expected to show as Diamond and size 3 as Large.
    int shape = 1;
    std::uint32_t colour = 0x0000FF;
    int size = 3;
    workNextDialog<TCurveSymbolFrm>([](TCurveSymbolFrm& d) {
        EXPECT_TRUE(d.DiamondRb->isChecked());
        EXPECT_TRUE(d.LargeRb->isChecked());
        // Choosing Small sets the size entry to 1.
        d.SmallRb->click();
        EXPECT_EQ(d.SymSizeIe->Value(), 1);
        // setText does not emit textEdited, so the signal is emitted by hand to act like typing; a
        // typed size selects Other.
        d.SymSizeIe->setText("7");
        emit d.SymSizeIe->textEdited("7");
        EXPECT_TRUE(d.OtherRb->isChecked());
        // A click just below three quarters of the picture's height picks the triangle, which is
        // saved as shape 3.
        d.pictureClicked(d.Image1->height() * 3 / 4 + 1);
        EXPECT_TRUE(d.TriangleRb->isChecked());
        // Colour grid index 2 is expected to come back as 0x008000.
        d.SymbolColGrd->setSelectedIndex(2);
        d.OKBtn->click();
    });
    // RunCurveSymbolDlg returns true on OK and writes shape, colour and size through its reference
    // arguments.
    EXPECT_TRUE(RunCurveSymbolDlg(shape, colour, size));
    EXPECT_EQ(shape, 3);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(colour, 0x008000u);
}

}  // namespace
