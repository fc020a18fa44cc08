// The static and edit text dialogs: filled from the entity, written back
// on OK, nothing changed on Cancel.

#include "../designfile/designfixture.h"

#include "designer/design/designstate.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/tedtxtdlg.h"
#include "designer/ui/tstxtsetupdlg.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace designfile;
using designer::TWDComp;
using designer::RunEditTextDlg;
using designer::RunStaticTextDlg;
using designer::TEdTxtDlg;
using designer::TSTxtSetupDlg;

// A 100 by 20 box at (100, 50) in the first header around a static or edit text; the angle is set
// again through TextEdit because editText takes none, and the box name is copied from the record.
TWDComp textBox(TEntityKind kind, int angle)
{
    TWDComp b;
    b.record = kind == ekEditText ? testfix::editText(daHeader1, "Well", "Well name", 0, 0)
                                  : testfix::staticText(daHeader1, "BOREHOLE LOG", 0, 0, 12, angle);
    designfile::TextEdit(b.record).setAngle(std::int16_t(angle));
    b.name = b.record.name();
    b.area = daHeader1;
    b.x1 = 100;
    b.y1 = 50;
    b.x2 = 200;
    b.y2 = 70;
    return b;
}

class TextDialogs : public ::testing::Test {
protected:
    // Clearing the runner matters because the one installed by next captures this, which would
    // dangle in a later test.
    ~TextDialogs() override { designer::SetDialogRunner({}); }
    // The next dialog is worked by `work` and ends with `result`.
    template <class Dlg>
    void next(std::function<void(Dlg&)> work, int result = QDialog::Accepted)
    {
        // The runner stands in for showing the dialog: it checks the dialog's type, records its
        // title, lets work drive it and returns result as its outcome; on a wrong type the test
        // fails but result is still returned.
        designer::SetDialogRunner([work, result, this](QDialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (dlg) {
                seenTitle = dlg->windowTitle();
                work(*dlg);
            }
            return result;
        });
    }
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    designer::DesignState state;
    QString seenTitle;
};

TEST_F(TextDialogs, StaticTextFillsFromTheEntityAndWritesBack)
{
    TWDComp box = textBox(ekStaticText, 0);
    next<TSTxtSetupDlg>([](TSTxtSetupDlg& d) {
        EXPECT_EQ(d.Edit3->text(), "BOREHOLE LOG");
        EXPECT_EQ(d.Edit4->Value(), 0);
        EXPECT_EQ(d.Edit1->Value(), 100);
        EXPECT_EQ(d.Edit2->Value(), 50);
        // Angle entry starts at -90 and y entry stops at 1000.
        EXPECT_EQ(d.Edit4->MinValue(), -90);
        EXPECT_EQ(d.Edit2->MaxValue(), 1000);
        // Leading and trailing spaces are trimmed on the way back, giving "Site plan".
        d.Edit3->setText("  Site plan ");
        d.Edit1->SetValue(120);
        d.chooseFont = [](designer::DesignFont& f) {
            f = designer::DesignFont{"Times New Roman", 14, 1};
            return true;
        };
        // Button1Click runs chooseFont, replaced above so no real font dialog opens.
        d.Button1Click();
    });
    // RunStaticTextDlg returns false when the dialog ends accepted.
    EXPECT_FALSE(RunStaticTextDlg(box, state));
    EXPECT_EQ(seenTitle, "Static Text Setup");
    const designfile::TextView textView(box.record);
    EXPECT_EQ(textView.text(), "Site plan");
    EXPECT_EQ(textView.fontName(), "Times New Roman");
    EXPECT_EQ(textView.fontSize(), 14);
    EXPECT_EQ(textView.fontStyle(), 1);
    // x1 takes the typed 120 and y1 keeps 50; the new size is only checked to be above 30 by 10.
    EXPECT_EQ(box.x1, 120);
    EXPECT_EQ(box.y1, 50);
    EXPECT_GT(box.width(), 30);
    EXPECT_GT(box.height(), 10);
    // The font chosen becomes the font of the next new text.
    EXPECT_EQ(state.DefaultFont.name, "Times New Roman");
    EXPECT_EQ(state.DefaultFont.size, 14);
}

TEST_F(TextDialogs, CancelChangesNothing)
{
    TWDComp box = textBox(ekEditText, 0);
    const TDesignEntity before = box.record;
    next<TEdTxtDlg>([](TEdTxtDlg& d) { d.Edit4->setText("changed"); }, QDialog::Rejected);
    // The call returns true for the rejected dialog; the box keeps 100 by 20 at (100, 50) and the
    // default font keeps its starting name.
    EXPECT_TRUE(RunEditTextDlg(box, state));
    EXPECT_EQ(box.record, before);
    EXPECT_EQ(box.rect(), QRect(100, 50, 100, 20));
    EXPECT_EQ(state.DefaultFont.name, "Courier New");
}

// OK with nothing changed must not move a turned text: after the first round the top is still 50,
// and two more rounds leave the rectangle exactly the same.
TEST_F(TextDialogs, ATurnedTextStaysWhereItWasOnOkWithoutChanges)
{
    TWDComp box = textBox(ekStaticText, 30);
    // Doing nothing lets the dialog end with next's default Accepted result.
    next<TSTxtSetupDlg>([](TSTxtSetupDlg&) {});
    RunStaticTextDlg(box, state);
    const QRect first = box.rect();
    EXPECT_EQ(first.top(), 50);
    RunStaticTextDlg(box, state);
    RunStaticTextDlg(box, state);
    EXPECT_EQ(box.rect(), first);
}

TEST_F(TextDialogs, TheRequiredTextMustNotBeBlank)
{
    TWDComp edit = textBox(ekEditText, 0);
    next<TEdTxtDlg>([this](TEdTxtDlg& d) {
        EXPECT_EQ(d.Edit3->text(), "Well");
        EXPECT_EQ(d.Edit4->text(), "Well name");
        // Text of spaces only counts as blank.
        d.Edit3->setText("   ");
        d.OKBtnClick();
        // A result of 0 means neither accepted nor rejected, so the dialog is still open after the
        // refusal.
        EXPECT_EQ(d.QDialog::result(), 0);  // still open
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "The Entity Name can't be blank.");
        d.Edit3->setText("Client");
        d.OKBtnClick();
        EXPECT_EQ(d.QDialog::result(), int(QDialog::Accepted));
    });
    EXPECT_FALSE(RunEditTextDlg(edit, state));
    EXPECT_EQ(seenTitle, "Edit Text Setup");
    // The accepted name is written to the box's name.
    EXPECT_EQ(edit.name, "Client");
}

}  // namespace

// For each font the dialog is really shown, and every line edit in a visible group box must hold
// text, be at least one line of its own font tall, and have more than 20 pixels darker than gray
// level 96.
TEST(FontDialog, ShowsItsSampleInEveryFontWithoutTheEffects)
{
    const designer::DesignFont fonts[] = {
        {QStringLiteral("Courier New"), 10, 0}, {QStringLiteral("Arial"), 8, 2}, {QStringLiteral("Times New Roman"), 18, 1}};
    for (designer::DesignFont font : fonts) {
        SCOPED_TRACE(font.name.toStdString());
        int checked = 0;
        designer::SetDialogRunner([&](QDialog& d) {
            d.show();
            QApplication::processEvents();
            for (QGroupBox* group : d.findChildren<QGroupBox*>()) {
                if (!group->isVisible())
                    continue;
                for (QLineEdit* sample : group->findChildren<QLineEdit*>()) {
                    ++checked;
                    EXPECT_FALSE(sample->text().isEmpty());
                    // Tall enough for a line of its own font, and something drawn in it.
                    EXPECT_GE(sample->height(), QFontMetrics(sample->font()).height());
                    const QImage shown = sample->grab().toImage();
                    int dark = 0;
                    for (int y = 0; y < shown.height(); ++y)
                        for (int x = 0; x < shown.width(); ++x)
                            dark += qGray(shown.pixel(x, y)) < 96;
                    EXPECT_GT(dark, 20);
                }
            }
            // Rejecting makes ChooseDesignFont return false.
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(designer::ChooseDesignFont(font, nullptr));
        // The runner captures checked, which ends with this loop pass, so it is cleared before the
        // next one.
        designer::SetDialogRunner({});
        // Exactly one sample field is visible across all the group boxes.
        EXPECT_EQ(checked, 1);
    }
}
