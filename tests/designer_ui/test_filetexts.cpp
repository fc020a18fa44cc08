// Every text a designer dialog stores in the format file is single-byte
// Windows-1252: a character the file cannot hold is refused where it was
// typed, on every way out of the dialog, and never saved as "?".

#include "../designfile/designfixture.h"
#include "dialogscript.h"

#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/tbmpcoldlg.h"
#include "designer/ui/tcurvedlg.h"
#include "designer/ui/tdescsetupdlg.h"
#include "designer/ui/tedtxtdlg.h"
#include "designer/ui/tfillcoldlg.h"
#include "designer/ui/thistodlg.h"
#include "designer/ui/tlithsetupdlg.h"
#include "designer/ui/tstxtsetupdlg.h"
#include "designer/ui/ttxtcoldlg.h"
#include "designer/ui/twellconstrdlg.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "platform/codepage.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace designfile;
using designer::TWDComp;

// "ü" is in the code page; "Ω" and "中" are not.
const QString Pasted = QStringLiteral("Pr\u00FCfung \u03A9\u4E2D");
// The pasted text with the space and the two characters the code page lacks cut off; it is what
// the test types back in.
const QString Corrected = QStringLiteral("Pr\u00FCfung");

// Record kinds that are known and ordered at or before ekHeaderPicture go to the header area
// daHeader1, and all others to the body; this relies on the order of the entity-kind values.
TWDComp boxOf(const TDesignEntity& e, int x1, int y1, int x2, int y2)
{
    TWDComp b;
    b.record = e;
    b.name = e.name();
    b.area = isKnownEntityKind(e.kind()) && e.kind() <= ekHeaderPicture ? daHeader1 : daBody;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    return b;
}

// A well column with a maximum diameter of 12 set before the dialog opens.
TDesignEntity wellColumn()
{
    TDesignEntity e = testfix::named(ekWellColumn, "Well", 1, 2);
    WellColumnEdit(e).setMaxDiameter(12);
    return e;
}

// One case for each dialog: a label for SCOPED_TRACE, the record to open it on, and a call that
// runs it on a box with the shared design state.
struct TextDialog {
    const char* name;
    TDesignEntity record;
    std::function<void(TWDComp&, designer::DesignState&)> run;
};

std::vector<TextDialog> dialogsWithTexts()
{
    const TValueGrid vg = testfix::valueGrid(true, 4, 2, false);
    const TDepthGrid dg = testfix::depthGrid(10, 50, false);
    // plain fits runners that take a box and a parent into the common call, passing no parent;
    // fonted does the same but also passes the state's DefaultFont.
    auto plain = [](bool (*run)(TWDComp&, QWidget*)) {
        return [run](TWDComp& b, designer::DesignState&) { run(b, nullptr); };
    };
    auto fonted = [](bool (*run)(TWDComp&, designer::DesignFont&, QWidget*)) {
        return [run](TWDComp& b, designer::DesignState& s) { run(b, s.DefaultFont, nullptr); };
    };
    return {
        {"static text", testfix::staticText(daHeader1, "BOREHOLE", 0, 0),
         [](TWDComp& b, designer::DesignState& s) { designer::RunStaticTextDlg(b, s); }},
        {"edit text", testfix::editText(daHeader1, "Well", "Well name", 0, 0),
         [](TWDComp& b, designer::DesignState& s) { designer::RunEditTextDlg(b, s); }},
        {"lithology", testfix::named(ekLithology, "Lith", 1, 2), plain(designer::RunLithologyDlg)},
        {"percent", testfix::named(ekPercent, "Pct", 1, 2), plain(designer::RunLithologyDlg)},
        {"symbol column", testfix::named(ekSymbolColumn, "Sym", 1, 2), plain(designer::RunLithologyDlg)},
        {"description", testfix::named(ekDescription, "Desc", 1, 2), fonted(designer::RunDescriptionDlg)},
        {"text column", testfix::named(ekTextColumn, "Txt", 1, 2), fonted(designer::RunTextColumnDlg)},
        {"fill bar", testfix::named(ekFillBar, "Fill", 1, 2), plain(designer::RunFillBarDlg)},
        {"bitmap column", testfix::named(ekBitmapColumn, "Bmp", 1, 2), plain(designer::RunBitmapColumnDlg)},
        {"well construction", wellColumn(), plain(designer::RunWellColumnDlg)},
        {"curve", testfix::curve("GR", 1, 2, 0, 150, true, vg, dg), plain(designer::RunCurveDlg)},
        {"histogram", testfix::histogram("Hist", 1, 2, 0, 30, true, vg, dg), plain(designer::RunHistogramDlg)},
    };
}

// The dialog's own text entries: line edits that are no number boxes.
std::vector<QLineEdit*> textEntries(QDialog& d)
{
    // Only widgets whose exact class is QLineEdit count: comparing meta-objects leaves out
    // subclasses such as number boxes, and hidden entries are skipped.
    std::vector<QLineEdit*> out;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (e->metaObject() == &QLineEdit::staticMetaObject && e->isVisible())
            out.push_back(e);
    return out;
}

// The button whose text, with the & mnemonic marks removed, reads OK, or null when there is none.
QPushButton* okButton(QDialog& d)
{
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            return b;
    return nullptr;
}

class FileTexts : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so scope goes before ui, which it refers to.
    testfix::DialogRunnerReset reset;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    designer::DesignState state;
};

TEST_F(FileTexts, APastedCharacterTheFileCannotHoldIsRefusedOnEveryWayOut)
{
    // The expected warning is built from the same text; the assert makes sure it names Ω, the
    // first character the code page cannot hold.
    const QString message = platform::codePageRefusal(Pasted);
    ASSERT_TRUE(message.contains(QStringLiteral("\"\u03A9\""))) << message.toStdString();
    for (const TextDialog& t : dialogsWithTexts()) {
        SCOPED_TRACE(t.name);
        // Messages are cleared for each dialog so that the counts below start from zero.
        ui.clear();
        TWDComp box = boxOf(t.record, 100, 0, 160, 480);
        int entries = 0;
        // The runner stands in for the modal run: it shows and activates the dialog so that focus
        // and key events reach it, then hands back its result.
        designer::SetDialogRunner([&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            const std::vector<QLineEdit*> edits = textEntries(d);
            entries = int(edits.size());
            for (QLineEdit* edit : edits) {
                edit->setFocus();
                // Pasting through the clipboard over a full selection, as a user would, replaces
                // the entry's text.
                QApplication::clipboard()->setText(Pasted);
                edit->selectAll();
                QTest::keySequence(edit, QKeySequence::Paste);
                EXPECT_EQ(edit->text(), Pasted);
                // After each attempt there must be exactly one more Warning, carrying the refusal
                // text; the dialog stays open and unaccepted, focus returns to the entry, the text
                // is kept, and the first bad character is selected.
                const auto expectRefused = [&](size_t messages) {
                    QApplication::processEvents();
                    ASSERT_EQ(ui.messages().size(), messages);
                    EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Warning);
                    EXPECT_EQ(ui.messages().back().text, message);
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_NE(d.result(), QDialog::Accepted);
                    EXPECT_TRUE(edit->hasFocus());
                    EXPECT_EQ(edit->text(), Pasted);  // kept for correcting
                    EXPECT_EQ(edit->selectedText(), QStringLiteral("\u03A9"));
                };
                const size_t before = ui.messages().size();
                QPushButton* ok = okButton(d);
                EXPECT_NE(ok, nullptr);
                if (ok)
                    QTest::mouseClick(ok, Qt::LeftButton);
                // Both ways out, the OK button and the Return key, are refused in turn.
                expectRefused(before + 1);
                QTest::keyClick(edit, Qt::Key_Return);
                expectRefused(before + 2);
                // Once corrected, the next entry's checks and the final accept can go through.
                edit->setText(Corrected);
            }
            // Corrected, the text goes into the record as it reads.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            const int result = d.result();
            d.hide();
            return result;
        });
        t.run(box, state);
        EXPECT_GE(entries, 1);
        // Two refusals per entry, so no other message was raised.
        EXPECT_EQ(ui.messages().size(), size_t(2 * entries));
        // The record as it is saved holds the text as corrected.
        const TDesignEntity saved = designer::RecordOfBox(box, 96, 16);
        // Static and edit text keep the typed text in their text field; every kind except static
        // text also keeps it as the name.
        if (box.kind() == ekStaticText || box.kind() == ekEditText) {
            EXPECT_EQ(TextView(saved).text(), Corrected);
        }
        if (box.kind() != ekStaticText) {
            EXPECT_EQ(saved.name(), Corrected);
        }
    }
}

}  // namespace
