// The header line, rectangle, picture, symbol, pattern and shift dialogs.

#include "../designfile/designfixture.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/thdrpatterndlg.h"
#include "designer/ui/theadersymdlg.h"
#include "designer/ui/thedgrxdlg.h"
#include "designer/ui/thedlindlg.h"
#include "designer/ui/tpctdlg.h"
#include "designer/ui/tshifthedlg.h"
#include "designfile/entityviews.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tpatterndlg.h"
#include "graphics/ui/tsymboldialog.h"
#include "kit/ui/tintegeredit.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/colorgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;
using designer::RunHeaderLineDlg;
using designer::RunHeaderPatternDlg;
using designer::RunHeaderPictureDlg;
using designer::RunHeaderRectDlg;
using designer::RunHeaderSymbolDlg;
using designer::THdrPatternDlg;
using designer::THeaderSymDlg;
using designer::THedGrxDlg;
using designer::THedLinDlg;
using designer::TPctDlg;
using designer::TShiftHedDlg;

class HeaderDialogs : public ::testing::Test {
protected:
    // Clears the runner so that a later test is not answered by this test's lambda.
    ~HeaderDialogs() override { designer::SetDialogRunner({}); }
    // Installs a runner that casts the dialog to Dlg, works it and returns the chosen result; a
    // failed cast fails the test and skips the work.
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

// A header line with colour 0x0000FF, thickness 3 and pen style 2 (shown as Dot), in a box from
// 18,8 to 102,52, with its direction set from the argument.
TWDComp lineBox(int direction)
{
    TWDComp b;
    b.record = testfix::headerLine(daHeader1, 0, 0, 1, 1, 0x0000FF, 3, 2);
    designfile::HeaderLineEdit(b.record).setDirection(std::uint8_t(direction));
    b.x1 = 18;
    b.y1 = 8;
    b.x2 = 102;
    b.y2 = 52;
    return b;
}

TEST_F(HeaderDialogs, LineEndsBecomeTheBoxAndTheDirection)
{
    // The same two ends, typed in all four orders; direction 1 is expected whenever the left end
    // is at the top.
    const struct {
        int x1, y1, x2, y2;
        int direction;
    } cases[] = {{100, 50, 20, 10, 1}, {20, 50, 100, 10, 0}, {20, 10, 100, 50, 1}, {100, 10, 20, 50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x1);
        TWDComp box = lineBox(0);
        // The ends shown are the box moved in by 2 on each side: 18+2=20, 102−2=100, 8+2=10 and
        // 52−2=50.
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
        // Every case gives back the same box; QRect's inclusive corner makes x2=102 and y2=52 read
        // as 101 and 51.
        EXPECT_EQ(box.rect(), QRect(QPoint(18, 8), QPoint(101, 51)));
        EXPECT_EQ(designfile::HeaderLineView(box.record).direction(), c.direction);
        // Colour grid index 12 is expected to be stored as 0xFF0000.
        EXPECT_EQ(designfile::HeaderLineView(box.record).color(), 0xFF0000);
    }
}

TEST_F(HeaderDialogs, RectangleEdgesAreOrderedAndCancelKeepsEverything)
{
    TWDComp box;
    box.record = testfix::headerRect(daHeader1, 0, 0, 1, 1);
    designfile::HeaderRectEdit(box.record).setColor(0x123456);  // not one of the sixteen
    box.x1 = 10;
    box.y1 = 10;
    box.x2 = 50;
    box.y2 = 40;
    const TDesignEntity before = box.record;
    next<THedGrxDlg>([](THedGrxDlg& d) {
        // A colour that is not in the grid shows as index 0.
        EXPECT_EQ(d.ColorGrid1->selectedIndex(), 0);
        d.Edit1->SetValue(90);
    }, QDialog::Rejected);
    EXPECT_TRUE(RunHeaderRectDlg(box));
    EXPECT_EQ(box.record, before);
    // QRect(10,10,40,30) covers x from 10 to 49 and y from 10 to 39, the box as it was.
    EXPECT_EQ(box.rect(), QRect(10, 10, 40, 30));

    next<THedGrxDlg>([](THedGrxDlg& d) {
        d.Edit1->SetValue(90);  // right of the right edge
        d.Edit4->SetValue(5);   // above the top
        d.Edit5->SetValue(4);
    });
    EXPECT_FALSE(RunHeaderRectDlg(box));
    // The left edge of 90 swaps with the right edge of 50, and Edit4, the bottom, set to 5 swaps
    // with the top of 10: x runs from 50 to 90 and y from 5 to 10, so the inclusive corner is
    // 89,9.
    EXPECT_EQ(box.rect(), QRect(QPoint(50, 5), QPoint(89, 9)));
    EXPECT_EQ(designfile::HeaderRectView(box.record).thickness(), 4);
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
    // Right set to 5, left of the left edge at 10, so they swap: x runs from 5 to 10, and the
    // picture's 40 bytes are left alone.
    EXPECT_EQ(box.rect(), QRect(QPoint(5, 20), QPoint(9, 69)));
    EXPECT_EQ(box.record.picture.size(), 40);
}

TEST_F(HeaderDialogs, ShiftDialogTakesAnyShift)
{
    // Built directly without a runner; a negative shift and a large one are both taken as typed,
    // with no beep.
    TShiftHedDlg d;
    EXPECT_EQ(d.windowTitle(), "Shift Header Items");
    d.Edit2->SetValue(-37);
    d.Edit1->SetValue(5000);
    EXPECT_EQ(d.Edit2->Value(), -37);
    EXPECT_EQ(d.Edit1->Value(), 5000);
    EXPECT_EQ(d.CheckBox1->text(), "Eliminate dead space at top");
    EXPECT_EQ(ui.beeps(), 0);
}

// Paths to the library files are joined to the PROGRAM_DIR macro when the code is compiled.
const QString ShippedSymbols = QStringLiteral(PROGRAM_DIR "/Kelvane.Sym");
const QString ShippedPatterns = QStringLiteral(PROGRAM_DIR "/Kelvane.Pat");

// Counts the pixels of exactly one colour, so the tests can tell whether a preview drew something
// in that colour.
int countOf(const QImage& img, QColor color)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == color;
    return n;
}

TWDComp libraryBox(const TDesignEntity& e)
{
    TWDComp b;
    b.record = e;
    b.x1 = 10;
    b.y1 = 20;
    b.x2 = 70;
    b.y2 = 80;
    return b;
}

// The library pickers answered by a function instead of a user.
struct LibraryRunnerReset {
    // The picker runners capture the test's locals by reference, so they are cleared at the end of
    // the scope before those locals go away.
    ~LibraryRunnerReset() { gfx::SetLibraryDialogRunner({}); }
};

TEST_F(HeaderDialogs, SymbolDialogPicksFromTheLibraryAndWritesBackOnOkOnly)
{
    LibraryRunnerReset reset;
    QTemporaryDir dir;
    const QString other = dir.filePath("Other.sym");
    // A copy under another name, so that switching library in the picker can be seen in the
    // settings.
    ASSERT_TRUE(QFile::copy(ShippedSymbols, other));
    designer::DesignState state;
    state.DesignerDef.Settings.symbolLibrary = designer::TWyvanerDef::FieldText(ShippedSymbols);
    // Each pass accepts the picker, and only the outer dialog's answer differs: once accepted,
    // once cancelled.
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        SCOPED_TRACE(result);
        TWDComp box = libraryBox(testfix::headerSymbol(daHeader1, 131, false, 0, 0, 1, 1));
        const TWDComp before = box;
        gfx::SetLibraryDialogRunner([&](QDialog& d) {
            auto& picker = dynamic_cast<gfx::TSymbolDialog&>(d);
            EXPECT_EQ(picker.symbol(), 131);
            EXPECT_FALSE(picker.ColorButton->isVisibleTo(&picker));
            picker.openLibrary(other);
            picker.setSymbol(42);
            return int(QDialog::Accepted);
        });
        next<THeaderSymDlg>(
            [&](THeaderSymDlg& d) {
                EXPECT_EQ(d.windowTitle(), "Header Symbol Setup");
                EXPECT_EQ(d.Edit1->Value(), 10);
                EXPECT_EQ(d.Edit2->Value(), 20);
                EXPECT_EQ(d.Edit3->Value(), 70);
                EXPECT_EQ(d.Edit4->Value(), 80);
                EXPECT_FALSE(d.SymFrameCb->isChecked());
                EXPECT_EQ(d.Symbol, 131);
                // The preview shows the symbol in its colour.
                EXPECT_GT(countOf(d.Preview(), QColor(255, 0, 0)), 30);
                const QImage shown = d.Preview();
                d.SymbolBtn->click();
                EXPECT_EQ(d.Symbol, 42);
                EXPECT_NE(d.Preview(), shown);
                d.SymFrameCb->setChecked(true);
                // The frame draws a black pixel at the left edge.
                EXPECT_EQ(d.Preview().pixelColor(0, 40), QColor(Qt::black));
                d.Edit3->SetValue(5);  // right of the left edge: swapped
            },
            result);
        const bool cancelled = RunHeaderSymbolDlg(box, state);
        // The library switched to in the picker stays the designer's.
        EXPECT_EQ(designer::TWyvanerDef::Text(state.DesignerDef.Settings.symbolLibrary), other);
        // Restored so that the cancelled pass starts from the shipped library again.
        state.DesignerDef.Settings.symbolLibrary = designer::TWyvanerDef::FieldText(ShippedSymbols);
        if (result == QDialog::Rejected) {
            EXPECT_TRUE(cancelled);
            EXPECT_EQ(box.rect(), before.rect());
            // On cancel the record's bytes are unchanged, even though the picker picked 42.
            EXPECT_EQ(box.record.bytes(), before.record.bytes());
            continue;
        }
        EXPECT_FALSE(cancelled);
        // Right set to 5 swaps with the left of 10: x runs from 5 to 10, and y keeps 20 to 80
        // (inclusive corner 79).
        EXPECT_EQ(box.rect(), QRect(QPoint(5, 20), QPoint(9, 79)));
        const designfile::HeaderSymbolView headerSymbolView(box.record);
        EXPECT_EQ(headerSymbolView.symbol(), 42);
        EXPECT_TRUE(headerSymbolView.frame());
        // Picking a symbol leaves the stored colour alone.
        EXPECT_EQ(headerSymbolView.color(), 0x0000FF);
    }
}

TEST_F(HeaderDialogs, PatternDialogCarriesNumberDensityAndColour)
{
    LibraryRunnerReset reset;
    QTemporaryDir dir;
    const QString other = dir.filePath("Other.Pat");
    ASSERT_TRUE(QFile::copy(ShippedPatterns, other));
    designer::DesignState state;
    state.DesignerDef.Settings.patternLibrary = designer::TWyvanerDef::FieldText(ShippedPatterns);
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        SCOPED_TRACE(result);
        TDesignEntity e = testfix::headerPattern(daHeader1, 5, true, 0, 0, 1, 1);
        designfile::HeaderPatternEdit pattern(e);
        pattern.setPattern(0x00070005);  // only the low 16 bits are the number
        pattern.setDensity(2.5f);
        TWDComp box = libraryBox(e);
        const TWDComp before = box;
        gfx::SetLibraryDialogRunner([&](QDialog& d) {
            auto& picker = dynamic_cast<gfx::TPatternDlg&>(d);
            EXPECT_EQ(picker.pattern(), 5);
            EXPECT_DOUBLE_EQ(picker.density(), 2.5);
            EXPECT_EQ(picker.color(), 0x00FF00u);
            // The picker is handed the pattern's number, density, colour and background mode from
            // the record.
            EXPECT_TRUE(picker.whiteBackground);
            picker.openLibrary(other);
            picker.setPattern(9);
            picker.setDensity(4.5);
            picker.setColor(0x123456);
            return int(QDialog::Accepted);
        });
        next<THdrPatternDlg>(
            [&](THdrPatternDlg& d) {
                EXPECT_EQ(d.windowTitle(), "Header Pattern Setup");
                EXPECT_EQ(d.Edit4->Value(), 80);
                EXPECT_TRUE(d.PatFrameCb->isChecked());
                EXPECT_EQ(d.Pattern, 5);
                EXPECT_GT(countOf(d.Preview(), QColor(0, 255, 0)), 20);
                EXPECT_EQ(d.Preview().pixelColor(0, 40), QColor(Qt::black));
                d.PatternBtn->click();
                EXPECT_EQ(d.Pattern, 9);
                // The new colour 0x123456 draws with its bytes in reverse order, and the old green
                // is gone.
                EXPECT_EQ(countOf(d.Preview(), QColor(0, 255, 0)), 0);
                EXPECT_GT(countOf(d.Preview(), QColor(0x56, 0x34, 0x12)), 20);
                d.PatFrameCb->setChecked(false);
                EXPECT_NE(d.Preview().pixelColor(0, 40), QColor(Qt::black));
                // Edit2, the top, is set to 90, below the bottom at 80, so the two swap: y runs
                // from 80 to 90.
                d.Edit2->SetValue(90);  // below the bottom: swapped
            },
            result);
        const bool cancelled = RunHeaderPatternDlg(box, state);
        // The library switched to in the picker stays the designer's.
        EXPECT_EQ(designer::TWyvanerDef::Text(state.DesignerDef.Settings.patternLibrary), other);
        state.DesignerDef.Settings.patternLibrary = designer::TWyvanerDef::FieldText(ShippedPatterns);
        if (result == QDialog::Rejected) {
            EXPECT_TRUE(cancelled);
            EXPECT_EQ(box.rect(), before.rect());
            EXPECT_EQ(box.record.bytes(), before.record.bytes());
            continue;
        }
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(box.rect(), QRect(QPoint(10, 80), QPoint(69, 89)));
        const designfile::HeaderPatternView headerPatternView(box.record);
        EXPECT_EQ(headerPatternView.pattern(), 9);
        EXPECT_FLOAT_EQ(headerPatternView.density(), 4.5f);
        EXPECT_EQ(headerPatternView.color(), 0x123456);
        EXPECT_EQ(headerPatternView.frame(), 0);
        // The frame is saved as 0 once unticked, while the colour mode stays set.
        EXPECT_TRUE(headerPatternView.colorMode());
    }
}

}  // namespace
