// The column and body line dialogs: filled from the entity, written back
// to the record, refused at OK while an entry is wrong, nothing changed on
// Cancel.

#include "../designfile/designfixture.h"
#include "dialogscript.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/tbmpcoldlg.h"
#include "designer/ui/tdescsetupdlg.h"
#include "designer/ui/tfillcoldlg.h"
#include "designer/ui/tlithsetupdlg.h"
#include "designer/ui/tloglinedlg.h"
#include "designer/ui/ttxtcoldlg.h"
#include "designer/ui/twellconstrdlg.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/colorgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;
using testfix::workNextDialog;
using designer::RunBitmapColumnDlg;
using designer::RunBodyLineDlg;
using designer::RunDescriptionDlg;
using designer::RunFillBarDlg;
using designer::RunLithologyDlg;
using designer::RunTextColumnDlg;
using designer::RunWellColumnDlg;
using designer::TBMPColDlg;
using designer::TDescSetupDlg;
using designer::TFillColDlg;
using designer::TLithSetupDlg;
using designer::TLogLineDlg;
using designer::TTxtColDlg;
using designer::TWellConstrDlg;

// Builds a column box from x1 to x2 and 480 tall, keeping the name both in the record and in the
// box.
TWDComp column(TEntityKind kind, const QString& name, int x1, int x2)
{
    TWDComp b;
    b.record = testfix::named(kind, name, 1, 2);
    b.name = name;
    b.x1 = x1;
    b.x2 = x2;
    b.y1 = 0;
    b.y2 = 480;
    return b;
}

// Dialogs are worked by scripts while the prompter records their messages. Members are destroyed
// in reverse order, so reset clears the dialog runner last, after the prompter scope has ended.
class ColumnDialogs : public ::testing::Test {
protected:
    // The texts of the recorded messages, in the order they were shown.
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
    designer::DesignFont defaultFont;
};

TEST_F(ColumnDialogs, LithologyKindsRefuseBadEdgesAndStoreTheirFields)
{
    const struct {
        TEntityKind kind;
        const char* title;
        bool frame;
    } kinds[] = {{ekLithology, "Lithology Column Setup", false},
                 {ekPercent, "Pattern Percent Column Setup", false},
                 {ekSymbolColumn, "Symbol Column Setup", true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.title);
        ui.clear();
        TWDComp box = column(k.kind, "LITH", 40, 90);
        // The same dialog serves all three kinds, and only the symbol column shows the frame
        // checkbox.
        workNextDialog<TLithSetupDlg>([&](TLithSetupDlg& d) {
            EXPECT_EQ(d.windowTitle(), k.title);
            EXPECT_EQ(d.FrameCb->isVisibleTo(&d), k.frame);
            EXPECT_EQ(d.LithNameEd->text(), "LITH");
            EXPECT_EQ(d.LeftIe->Value(), 40);
            EXPECT_EQ(d.RightIe->Value(), 90);
            // Each wrong entry keeps the dialog open with its message.
            d.LeftIe->SetValue(120);
            d.RightIe->SetValue(80);
            d.OKBtn->click();
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_EQ(d.focusWidget(), d.LeftIe);
            d.LeftIe->SetValue(-3);
            d.OKBtn->click();
            d.LithNameEd->clear();
            d.OKBtn->click();
            EXPECT_EQ(d.focusWidget(), d.LithNameEd);
            EXPECT_EQ(d.result(), QDialog::Rejected);
            // The right edge keeps the 80 set earlier, so the box ends at 10 to 80.
            d.LithNameEd->setText("SAND");
            d.LeftIe->SetValue(10);
            d.FrameCb->setChecked(true);
            d.OKBtn->click();
        });
        EXPECT_TRUE(RunLithologyDlg(box));
        EXPECT_EQ(shown(), QStringList({"The left edge must be less than the right edge.",
                                        "The left edge must be greater than 0.", "The Entity Name can't be blank."}));
        EXPECT_EQ(box.x1, 10);
        EXPECT_EQ(box.x2, 80);
        EXPECT_EQ(box.name, "SAND");
        EXPECT_EQ(box.record.name(), "SAND");
        if (k.kind == ekSymbolColumn) {
            EXPECT_TRUE(designfile::SymbolColumnView(box.record).frame());
        }
    }
}

TEST_F(ColumnDialogs, DescriptionAndTextColumnsSwapEdgesAndTakeTheFont)
{
    TWDComp desc = column(ekDescription, "DESC", 0, 10);
    workNextDialog<TDescSetupDlg>([](TDescSetupDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Description Column Setup");
        d.Edit1->SetValue(120);
        // Edges typed the wrong way round are not refused: they are stored swapped, as x1 80 and
        // x2 120.
        d.Edit2->SetValue(80);
        d.Edit3->setText("  ");
        emit d.Edit3->editingFinished();  // the name edit is left: blanks count as empty
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.Edit3->setText("Remarks");
        d.CheckBox1->setChecked(true);
        // Replaces the font chooser, so Button1 takes this font without opening a dialog. The
        // chosen font is also written into defaultFont.
        d.chooseFont = [](designer::DesignFont& f) {
            f = {"Times New Roman", 9, 2};
            return true;
        };
        d.Button1->click();
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunDescriptionDlg(desc, defaultFont));
    EXPECT_EQ(desc.x1, 80);
    EXPECT_EQ(desc.x2, 120);
    EXPECT_EQ(desc.record.name(), "Remarks");
    EXPECT_TRUE(designfile::DescriptionView(desc.record).offset());
    const designfile::EntityFontView descFont(desc.record);
    EXPECT_EQ(descFont.name(), "Times New Roman");
    EXPECT_EQ(descFont.size(), 9);
    EXPECT_EQ(descFont.style(), 2);
    EXPECT_EQ(defaultFont.name, "Times New Roman");

    TWDComp text = column(ekTextColumn, "NOTES", 10, 60);
    designfile::EntityFontEdit font(text.record);
    font.setName("Arial");
    font.setSize(12);
    workNextDialog<TTxtColDlg>([](TTxtColDlg& d) {
        // The dialog starts from the font stored in the record, and accepting it makes that font
        // the default.
        EXPECT_EQ(d.font.name, "Arial");
        EXPECT_EQ(d.font.size, 12);
        d.CheckBox1->setChecked(true);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunTextColumnDlg(text, defaultFont));
    EXPECT_TRUE(designfile::TextColumnView(text.record).frame());
    EXPECT_EQ(designfile::EntityFontView(text.record).name(), "Arial");
    EXPECT_EQ(defaultFont.name, "Arial");
}

TEST_F(ColumnDialogs, FillBarSwatchesFollowTheBrushStyle)
{
    TWDComp box = column(ekFillBar, "FILL", 10, 40);
    designfile::FillBarEdit bar(box.record);
    bar.setColor(0x00FF00);
    bar.setBrushStyle(6);  // cross
    workNextDialog<TFillColDlg>([](TFillColDlg& d) {
        // Stored brush style 6 is shown as swatch 4, and colour 0x00FF00 as grid index 10.
        EXPECT_EQ(d.PaintBox1->swatch(), 4);
        EXPECT_EQ(d.ColorGrid1->selectedIndex(), 10);  // lime
        // swatchAt maps an x position in the paint box to a swatch: 0 gives 1, 29 gives 2 and 170
        // gives 7.
        EXPECT_EQ(d.PaintBox1->swatchAt(0), 1);
        EXPECT_EQ(d.PaintBox1->swatchAt(29), 2);
        EXPECT_EQ(d.PaintBox1->swatchAt(170), 7);
        d.PaintBox1->setSwatch(6);  // horizontal
        d.ColorGrid1->setSelectedIndex(12);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunFillBarDlg(box));
    // Swatch 6 is stored as brush style 2, and grid index 12 as 0xFF0000.
    EXPECT_EQ(designfile::FillBarView(box.record).brushStyle(), 2);
    EXPECT_EQ(designfile::FillBarView(box.record).color(), 0xFF0000);

    // A swatch beyond the eighth keeps the style.
    workNextDialog<TFillColDlg>([](TFillColDlg& d) {
        // Swatch 9 is beyond the eighth, so the brush style stays 2.
        d.PaintBox1->setSwatch(9);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunFillBarDlg(box));
    EXPECT_EQ(designfile::FillBarView(box.record).brushStyle(), 2);
}

TEST_F(ColumnDialogs, BitmapColumnFlags)
{
    TWDComp box = column(ekBitmapColumn, "CORE", 10, 40);
    workNextDialog<TBMPColDlg>([](TBMPColDlg& d) {
        EXPECT_FALSE(d.StretchCB->isChecked());
        d.StretchCB->setChecked(true);
        d.BorderCB->setChecked(true);
        // With Edit2 at 5 the box ends at x1 5 and x2 10.
        d.Edit2->SetValue(5);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunBitmapColumnDlg(box));
    EXPECT_EQ(designfile::BitmapColumnView(box.record).stretch(), 1);
    EXPECT_EQ(designfile::BitmapColumnView(box.record).border(), 1);
    EXPECT_EQ(box.x1, 5);
    EXPECT_EQ(box.x2, 10);
}

TEST_F(ColumnDialogs, WellConstructionNeedsADiameter)
{
    TWDComp box = column(ekWellColumn, "WELL", 10, 40);
    designfile::WellColumnEdit(box.record).setMaxDiameter(8.0f);
    workNextDialog<TWellConstrDlg>([](TWellConstrDlg& d) {
        EXPECT_DOUBLE_EQ(d.WidthRe->numericValue(), 8.0);
        // A diameter of 0 is refused with a message and the focus on the width entry; 0.5 is then
        // accepted, and the frame checkbox is stored as the border.
        d.WidthRe->SetValue("0");
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.focusWidget(), d.WidthRe);
        d.WidthRe->SetValue("0.5");
        d.FrameCb->setChecked(true);
        d.OKBtn->click();
    });
    EXPECT_TRUE(RunWellColumnDlg(box));
    EXPECT_EQ(shown(), QStringList{"The diagram width must be greater than 0."});
    EXPECT_FLOAT_EQ(designfile::WellColumnView(box.record).maxDiameter(), 0.5f);
    EXPECT_TRUE(designfile::WellColumnView(box.record).border());
}

TEST_F(ColumnDialogs, BodyLineBoxLiesAroundTheLine)
{
    TWDComp box = column(ekBodyLine, "", 99, 102);
    box.record = testfix::bodyLine(1.0, 0x0000FF, 2);
    workNextDialog<TLogLineDlg>([](TLogLineDlg& d) {
        // The 99..102 box is shown as position 100 and thickness 2, and colour 0x0000FF as grid
        // index 9.
        EXPECT_EQ(d.Edit1->Value(), 100);
        EXPECT_EQ(d.Edit2->Value(), 2);
        EXPECT_EQ(d.ColorGrid1->selectedIndex(), 9);
        // Typed past the bounds: refused at OK, never stored.
        d.Edit2->setText("12");
        d.OKBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.focusWidget(), d.Edit2);
        d.Edit2->SetValue(3);
        d.Edit1->SetValue(300);
        d.OKBtn->click();
    });
    EXPECT_FALSE(RunBodyLineDlg(box));
    EXPECT_EQ(shown(), QStringList{"Error in entry: 12"});
    // Position 300 gives a box from 299 to 302, starting one pixel left of the line like the
    // original 99..102 around 100.
    EXPECT_EQ(box.x1, 299);
    EXPECT_EQ(box.x2, 302);
    EXPECT_EQ(designfile::BodyLineView(box.record).thickness(), 3);
}

TEST_F(ColumnDialogs, CancelChangesNothing)
{
    TWDComp lith = column(ekLithology, "LITH", 40, 90);
    TWDComp well = column(ekWellColumn, "WELL", 40, 90);
    TWDComp fill = column(ekFillBar, "FILL", 40, 90);
    TWDComp desc = column(ekDescription, "DESC", 40, 90);
    const TDesignEntity before[] = {lith.record, well.record, fill.record, desc.record};
    // Each script changes a field and then forces Rejected. The records, edges and default font
    // must stay as before, and each Run's return on Cancel is pinned as it stands.
    workNextDialog<TLithSetupDlg>([](TLithSetupDlg& d) { d.LeftIe->SetValue(1); }, QDialog::Rejected);
    EXPECT_FALSE(RunLithologyDlg(lith));
    workNextDialog<TWellConstrDlg>([](TWellConstrDlg& d) { d.LeftEd->SetValue(1); }, QDialog::Rejected);
    EXPECT_FALSE(RunWellColumnDlg(well));
    workNextDialog<TFillColDlg>([](TFillColDlg& d) { d.PaintBox1->setSwatch(3); }, QDialog::Rejected);
    EXPECT_TRUE(RunFillBarDlg(fill));
    workNextDialog<TDescSetupDlg>([](TDescSetupDlg& d) { d.Edit1->SetValue(1); }, QDialog::Rejected);
    EXPECT_TRUE(RunDescriptionDlg(desc, defaultFont));
    int i = 0;
    for (const TWDComp* b : {&lith, &well, &fill, &desc}) {
        EXPECT_EQ(b->x1, 40);
        EXPECT_EQ(b->x2, 90);
        EXPECT_EQ(b->record, before[i++]);
    }
    EXPECT_EQ(defaultFont.name, designer::DesignFont().name);
}

}  // namespace

TEST(DialogCaptions, SmallDialogsAreWideEnoughForTheirWholeCaption)
{
    // The title bar's text in a bold font, with room for its buttons.
    auto needed = [](const QDialog& d) {
        QFont bold = d.font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 100;
    };
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<TLithSetupDlg>(designfile::ekPercent));
    dialogs.push_back(std::make_unique<TLithSetupDlg>(designfile::ekSymbolColumn));
    dialogs.push_back(std::make_unique<TLogLineDlg>());
    dialogs.push_back(std::make_unique<TWellConstrDlg>());
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        // The dialog is shown and events are processed so that its width is the one the layout
        // settles on.
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), needed(*d));
        d->hide();
    }
    EXPECT_EQ(dialogs[0]->windowTitle(), "Pattern Percent Column Setup");
}
