/*
 * Tests the editor's small dialogs each on its own: a test builds the dialog, fills its fields,
 * calls its OK handler and reads result() together with the warning that came back. Prompts
 * installs a scripted prompter for the whole test, so warnings are recorded in its message list,
 * where lastWarning reads the newest. Only the brace test shows a window and sends real key and
 * mouse events, since Enter and the OK button are reached through event handling that a direct
 * call skips.
 */
#include "kit/ui/trealedit.h"
#include "plotter/ui/tappendrowsdlg.h"
#include "plotter/ui/tentnamefrm.h"
#include "plotter/ui/tfilldepthfrm.h"
#include "plotter/ui/tmulticolf.h"
#include "plotter/ui/tpatpercfrm.h"
#include "plotter/ui/ttext2kfrm.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// ui is declared before scope, which takes it, so it is built first and destroyed last;
// lastWarning returns an empty string when nothing was recorded rather than reading an empty list.
struct Prompts {
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QString lastWarning() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
};

TEST(EditorDialogs, EntityNameRefusesColonAndBlank)
{
    Prompts p;
    plot::TEntNameFrm dlg;
    dlg.NameEd->setText(QStringLiteral("GR:1"));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(p.lastWarning(), QStringLiteral("The entity name cannot have a colon in it."));
    dlg.NameEd->setText(QString());
    dlg.OKBtnClick();
    EXPECT_EQ(p.lastWarning(), QStringLiteral("The entity name cannot be blank."));
    dlg.NameEd->setText(QStringLiteral("Gamma"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The field holds at most 20 characters.
    dlg.NameEd->setText(QString(30, QLatin1Char('x')));
    EXPECT_EQ(dlg.NameEd->text().size(), 20);
}

// A "{" in a name would hide the rest of the block's heading from the
// compiler: OK and Enter refuse it alike, keeping the typing in the field.
TEST(EditorDialogs, EntityNameRefusesABraceThroughOkAndEnter)
{
    // Each way carries a name for SCOPED_TRACE; the OK way clicks every push button whose text is
    // exactly "OK".
    const std::pair<const char*, std::function<void(plot::TEntNameFrm&)>> ways[] = {
        {"Enter", [](plot::TEntNameFrm& d) { QTest::keyClick(d.NameEd, Qt::Key_Return); }},
        {"OK",
         [](plot::TEntNameFrm& d) {
             for (QPushButton* b : d.findChildren<QPushButton*>())
                 if (b->text() == QStringLiteral("OK"))
                     QTest::mouseClick(b, Qt::LeftButton);
         }},
    };
    // A fresh prompter and dialog per way keep each pass's count of one message its own.
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        Prompts p;
        plot::TEntNameFrm dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        // Key and mouse events need the window shown and active; the assertion ends the pass if
        // activation never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.NameEd->setFocus();
        QTest::keyClicks(dlg.NameEd, QStringLiteral("Sand {old}"));
        press(dlg);
        QApplication::processEvents();
        // Exactly one message: the refusal, and nothing else.
        ASSERT_EQ(p.ui.messages().size(), 1u);
        EXPECT_EQ(p.ui.messages()[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(p.lastWarning(), QStringLiteral("The entity name cannot have a \"{\" in it: in a data file it starts a "
                                                  "comment, which hides the rest of the line."));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.NameEd->text(), QStringLiteral("Sand {old}"));

        // Mended, the same key or button takes it.
        dlg.NameEd->setText(QStringLiteral("Sand (old)"));
        press(dlg);
        QApplication::processEvents();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // Still one: the mended name passed without another warning.
        EXPECT_EQ(p.ui.messages().size(), 1u);
    }
}

TEST(EditorDialogs, FillDialogChecksAndDefaults)
{
    Prompts p;
    plot::TFillDepthFrm dlg(QStringLiteral("Depth"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Fill Depth Column"));
    EXPECT_EQ(dlg.IntervalRe->text(), QStringLiteral("5.0"));
    EXPECT_EQ(dlg.DecimalsSe->maximum(), 10);
    // Start 0 below end 100 is refused: the start must be the larger value.
    dlg.StartRe->SetValue(QStringLiteral("0"));
    dlg.EndRe->SetValue(QStringLiteral("100"));
    dlg.OKBtnClick();
    EXPECT_EQ(p.lastWarning(), QStringLiteral("The starting value must be greater than the ending value."));
    dlg.StartRe->SetValue(QStringLiteral("100"));
    dlg.EndRe->SetValue(QStringLiteral("0"));
    // A negative interval passes the check and stays in the field as typed.
    dlg.IntervalRe->SetValue(QStringLiteral("-3"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.IntervalRe->numericValue(), -3);  // the runner returns its absolute value
}

TEST(EditorDialogs, MultiColumnEditorMakesColumnsUpToTheLastName)
{
    Prompts p;
    plot::TMultiColF dlg(false);
    EXPECT_EQ(dlg.HeaderGrd->rowCount(), 40);
    EXPECT_EQ(dlg.HeaderGrd->horizontalHeaderItem(1)->text(), QStringLiteral("Curve Name"));
    // Blanks among the names still count: columns run to the last name, so GR, SP, two blanks and
    // RES give 5.
    dlg.setNames({QStringLiteral("GR"), QStringLiteral("SP"), QString(), QString(), QStringLiteral("RES")});
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.columns(), 5);

    plot::TMultiColF tooLong(true);
    tooLong.setNames({QStringLiteral("A"), QString(21, QLatin1Char('n'))});
    tooLong.OKBtnClick();
    EXPECT_NE(tooLong.result(), QDialog::Accepted);
    EXPECT_EQ(p.lastWarning(), QStringLiteral("The header name on line 2 is longer than 20 characters."));
    EXPECT_EQ(tooLong.HeaderGrd->currentRow(), 1);

    // A list opening with DEPTH gives 1; one with Top and Base gives 2.
    EXPECT_EQ(plot::fixedColumnCount({QStringLiteral("DEPTH"), QStringLiteral("GR")}), 1);
    EXPECT_EQ(plot::fixedColumnCount({QStringLiteral("Top"), QStringLiteral("Base")}), 2);
}

TEST(EditorDialogs, LongTextLimit)
{
    Prompts p;
    plot::TText2KFrm dlg;
    // 2049 is one over the limit and is refused, 2048 is accepted: the bound is inclusive.
    dlg.TextEditMem->setPlainText(QString(2049, QLatin1Char('a')));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(p.lastWarning(), QStringLiteral("There are more than 2048 characters in this description."));
    dlg.TextEditMem->setPlainText(QString(2048, QLatin1Char('a')));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(EditorDialogs, PercentListOrderAndLimit)
{
    Prompts p;
    plot::TPatPercFrm dlg;
    for (int i = 0; i < 25; ++i)
        dlg.addKeyword(QStringLiteral("K%1").arg(i));
    EXPECT_EQ(dlg.keywords().size(), 20);
    dlg.moveItem(0, 20);  // below the last item: to the end
    EXPECT_EQ(dlg.keywords().last(), QStringLiteral("K0"));
    // K0, now at index 19, moves back up to index 1.
    dlg.moveItem(19, 1);
    EXPECT_EQ(dlg.keywords().at(1), QStringLiteral("K0"));
    // deleteSelected removes the current row, here K0, leaving 19.
    dlg.PercentLb->setCurrentRow(1);
    dlg.deleteSelected();
    EXPECT_EQ(dlg.keywords().size(), 19);
    EXPECT_FALSE(dlg.keywords().contains(QStringLiteral("K0")));
}

TEST(EditorDialogs, AppendRowsStartsAtFifty)
{
    plot::TAppendRowsDlg dlg;
    EXPECT_EQ(dlg.RowsSe->value(), 50);
    EXPECT_EQ(dlg.RowsSe->singleStep(), 10);
}

}  // namespace
