/*
 * Checks TRealEdit: leaving the box formats the number with separators and one decimal, while
 * Value() gives it without separators. A letter or an empty box is refused with a beep, and a
 * disabled editor takes no typing or paste but still takes SetValue. NumberDialog types the bad
 * text "5-" and lets OK accept only when ConfirmNumberBoxes agrees. With a hand-moved clock, the
 * burst test shows that the first press puts the box right to "0.0" with one beep. Every later
 * press that comes within a double-click interval of the one before it is refused, and a press
 * after a full interval goes on. The last test ends that wait early by typing into the box or by
 * leaving it.
 */
#include "numberboxroads.h"

#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Form {
    QWidget window;
    kit::TRealEdit* edit;
    QLineEdit* other;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new kit::TRealEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QApplication::processEvents();
    }
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

TEST(TRealEditControl, TypingAndLeavingFormats)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    EXPECT_EQ(f.edit->text(), QStringLiteral("0.0"));
    f.edit->clear();
    QTest::keyClicks(f.edit, QStringLiteral("1234"));
    f.leave();
    EXPECT_EQ(f.edit->text(), QStringLiteral("1,234.0"));
    // Value() gives the number without the separator that the shown text has.
    EXPECT_EQ(f.edit->Value(), QStringLiteral("1234.0"));
    EXPECT_EQ(ui.beeps(), 0);
}

TEST(TRealEditControl, LetterBeepsAndChangesNothing)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    f.edit->SetValue(QStringLiteral("12"));
    f.edit->setCursorPosition(f.edit->text().size());
    QTest::keyClicks(f.edit, QStringLiteral("x"));
    // A letter at the end of "12.0" is refused with a beep and leaves the text as it was.
    EXPECT_EQ(f.edit->text(), QStringLiteral("12.0"));
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(TRealEditControl, EmptyFieldIsRefusedOnLeaving)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    f.edit->clear();
    f.leave();
    // An empty box is put back to "0.0" with a beep, and the focus stays in the box.
    EXPECT_EQ(f.edit->text(), QStringLiteral("0.0"));
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(f.edit->hasFocus());
}

TEST(TRealEditControl, DisabledEditorRefusesTypingAndPaste)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    f.edit->SetEditorEnabled(false);
    f.edit->SetValue(QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("99"));
    f.edit->setCursorPosition(0);
    QTest::keyClicks(f.edit, QStringLiteral("7"));
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QTest::keySequence(f.edit, QKeySequence::Paste);
    EXPECT_EQ(f.edit->text(), QStringLiteral("5.0"));
    // Disabling the editor stops only the user; SetValue still changes and formats the text.
    f.edit->SetValue(QStringLiteral("8"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("8.0"));
}

// A dialog whose OK goes on only when its number boxes allow it.
struct NumberDialog {
    QDialog dialog;
    kit::TRealEdit* box;
    QLineEdit* other;
    QPushButton* ok;
    NumberDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        box = new kit::TRealEdit(&dialog);
        other = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(ok);
        // OK accepts only when ConfirmNumberBoxes agrees, so a refused press leaves result()
        // unaccepted.
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] {
            if (kit::ConfirmNumberBoxes(dialog))
                dialog.accept();
        });
        // "5-" is no number, so the first OK press must put it right.
        testfix::typeIntoShownBox(dialog, box, QStringLiteral("5-"));
    }
    void click() { QTest::mouseClick(ok, Qt::LeftButton); }
    // Enter goes to whatever holds the focus; after the put-right that is the box.
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
};

// A double-click, a burst of clicks or Enter pressed twice puts the typo
// right with its first press and is refused to its last, however long the
// burst; a press made a double-click interval after the last one goes on
// with the "0.0" the user has now seen.
TEST(TRealEditControl, AQuickBurstOnOKNeverGoesOnWithThePutRightValue)
{
    const qint64 interval = QApplication::doubleClickInterval();
    struct Burst {
        const char* name;
        int presses;
        qint64 apart;
        bool byEnter;
    };
    const Burst bursts[] = {
        {"double-click", 2, 80, false},
        {"slow double-click", 2, interval - 1, false},
        {"five clicks", 5, 120, false},
        {"Enter twice", 2, 100, true},
        {"Enter held down", 12, 40, true},
    };
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.name);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        testfix::HandClock clock;
        NumberDialog d;
        for (int i = 0; i < b.presses; ++i) {
            // The first press keeps the clock's start time; each later press moves it on by the
            // burst's gap.
            if (i > 0)
                clock.now += b.apart;
            b.byEnter ? d.enter() : d.click();
            QApplication::processEvents();
            ASSERT_NE(d.dialog.result(), QDialog::Accepted) << "press " << i + 1;
        }
        // The whole burst costs one beep, from the first press's put-right, and leaves the box
        // focused with "0.0" selected.
        EXPECT_EQ(ui.beeps(), 1);
        EXPECT_TRUE(d.box->hasFocus());
        EXPECT_EQ(d.box->selectedText(), QStringLiteral("0.0"));

        // A full interval after the last press, OK goes on with the shown "0.0" and no further
        // beep.
        clock.now += interval;
        b.byEnter ? d.enter() : d.click();
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(d.box->Value(), QStringLiteral("0.0"));
        EXPECT_EQ(ui.beeps(), 1);
    }
}

// The user who types into the box or leaves it has seen it: OK goes on at
// once, the clock standing still.
TEST(TRealEditControl, ChangingOrLeavingThePutRightBoxEndsTheWait)
{
    struct Way {
        const char* name;
        std::function<void(NumberDialog&)> act;
        const char* value;
    };
    const Way ways[] = {
        {"typing", [](NumberDialog& d) { QTest::keyClicks(d.box, QStringLiteral("7")); }, "7.0"},
        {"Tab", [](NumberDialog& d) { QTest::keyClick(d.box, Qt::Key_Tab); }, "0.0"},
        {"a click in another box", [](NumberDialog& d) { QTest::mouseClick(d.other, Qt::LeftButton); }, "0.0"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        testfix::HandClock clock;
        NumberDialog d;
        // One Enter starts the wait; the click that follows goes on without the clock moving.
        d.enter();
        ASSERT_NE(d.dialog.result(), QDialog::Accepted);
        w.act(d);
        d.click();
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(d.box->Value(), QString::fromLatin1(w.value));
        EXPECT_EQ(ui.beeps(), 1);
    }
}

}  // namespace
