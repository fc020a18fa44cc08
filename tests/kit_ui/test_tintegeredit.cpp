/*
 * Checks TIntegerEdit as a user meets it. The box starts at zero within 0..100, clamps an
 * out-of-range value with one beep when the focus leaves it, and shows thousands separators.
 * Reading a text that is no whole number throws the conversion error; leaving the box shows that
 * error in a message and takes the focus back. The box also refuses letters with a beep and
 * ignores all input while its editor is disabled. The Form helper pairs the box with a second line
 * edit, so leaving means moving the focus there and running the events. A last test shows that
 * Enter in either number box reaches the dialog's default button.
 */
#include "kit/ui/tintegeredit.h"
#include "base/error.h"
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

// A shown, active window holding the box and a second line edit. The second edit gives the focus
// somewhere to go.
struct Form {
    QWidget window;
    kit::TIntegerEdit* edit;
    QLineEdit* other;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new kit::TIntegerEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        // The events run after setFocus so the box has its focus-in before anything is typed.
        edit->setFocus();
        QApplication::processEvents();
    }
    // Clears first, so the typed text replaces whatever the box held.
    void type(const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Running the events lets the box's focus-out handling happen before the test looks at it.
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

TEST(TIntegerEditControl, StartsAtZeroWithTheDefaultBounds)
{
    kit::TIntegerEdit e;
    EXPECT_EQ(e.text(), "0");
    EXPECT_EQ(e.Value(), 0);
    EXPECT_EQ(e.MinValue(), 0);
    EXPECT_EQ(e.MaxValue(), 100);
    EXPECT_TRUE(e.EditorEnabled());
}

TEST(TIntegerEditControl, LeavingShowsSeparatorsOrClampsWithOneBeep)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    f.edit->SetMinValue(-90);
    f.edit->SetMaxValue(90);
    // 120 lies above the bound of 90. Leaving clamps it with one beep, selects the value and keeps
    // the focus in the box.
    f.type("120");
    f.leave();
    EXPECT_EQ(f.edit->text(), "90");
    EXPECT_EQ(f.edit->selectedText(), "90");
    EXPECT_TRUE(f.edit->hasFocus());
    EXPECT_EQ(ui.beeps(), 1);

    // Unbounded when both bounds are equal.
    f.edit->SetMinValue(0);
    f.edit->SetMaxValue(0);
    f.type("99999");
    f.leave();
    // With both bounds at 0 nothing is clamped, so 99999 stays and is shown with a separator.
    EXPECT_EQ(f.edit->text(), "99,999");
    EXPECT_EQ(f.edit->Value(), 99999);
    f.edit->SetValue(-1234);
    EXPECT_EQ(f.edit->text(), "-1,234");
    // Neither the unbounded text nor SetValue added a beep.
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(TIntegerEditControl, ReadingATextThatIsNoWholeNumberIsAConversionError)
{
    // The separators go before converting, so the message shows the text
    // without them. Leaving the box reads it: the conversion error in a
    // message box, the box takes the focus back and keeps the typing.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", ""}, {"-", "-"}, {"1-2", "1-2"}, {"1,2-3", "12-3"}, {"99,999,999,999", "99999999999"}};
    const std::pair<const char*, std::function<void(Form&)>> ways[] = {
        {"Tab", [](Form& f) { QTest::keyClick(f.edit, Qt::Key_Tab); }},
        {"click elsewhere", [](Form& f) { QTest::mouseClick(f.other, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(testing::Message() << c.typed << " / " << way);
            platform::ScriptedPrompter ui;
            platform::ScopedPrompter scope(ui);
            Form f;
            // Max 0 with min 0 makes the box unbounded, so every refusal here comes from the
            // conversion and none from clamping.
            f.edit->SetMaxValue(0);
            f.edit->SetValue(42);
            f.type(QString::fromLatin1(c.typed));
            const QString message = QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(c.shown));
            try {
                // Value() throws base::Error itself while the text is bad; the message is compared
                // with the same words shown on leaving.
                f.edit->Value();
                ADD_FAILURE() << "no conversion error";
            } catch (const base::Error& e) {
                EXPECT_EQ(e.message(), message);
            }
            leave(f);
            QApplication::processEvents();
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
            EXPECT_EQ(ui.messages()[0].text, message);
            EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(f.edit->selectedText(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(f.edit->hasFocus());
            // A bad text is reported by a message, never by a beep.
            EXPECT_EQ(ui.beeps(), 0);

            // Mended, the same way out takes it.
            f.type(QStringLiteral("1234"));
            leave(f);
            QApplication::processEvents();
            EXPECT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(f.edit->text(), QStringLiteral("1,234"));
            EXPECT_FALSE(f.edit->hasFocus());
        }
    }
}

TEST(TIntegerEditControl, SetValueClampsWithABeep)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    kit::TIntegerEdit e;
    // The default bounds are 0..100: 250 becomes 100 and -3 becomes 0, one beep each.
    e.SetValue(250);
    EXPECT_EQ(e.Value(), 100);
    e.SetValue(-3);
    EXPECT_EQ(e.Value(), 0);
    EXPECT_EQ(ui.beeps(), 2);
}

TEST(TIntegerEditControl, LettersBeepSignsPassAndADisabledEditorTakesNothing)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    Form f;
    f.edit->SetMaxValue(0);
    // Only the letter is refused, with one beep; the signs pass while typing and are judged only
    // when the text is read.
    f.type("1x2+-");
    EXPECT_EQ(f.edit->text(), "12+-");
    EXPECT_EQ(ui.beeps(), 1);

    f.edit->SetValue(5);
    f.edit->SetEditorEnabled(false);
    // The cursor is set where typing would go. Typing, Backspace and Paste all leave "5".
    f.edit->setCursorPosition(1);
    QTest::keyClicks(f.edit, "7");
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QApplication::clipboard()->setText("333");
    QTest::keySequence(f.edit, QKeySequence::Paste);
    EXPECT_EQ(f.edit->text(), "5");
}

// Enter is never typed into a number box, and the box does not swallow it
// either: it confirms the dialog as it does from a text box.
TEST(NumberEditEnter, PressesTheDialogsDefaultButton)
{
    const std::pair<const char*, std::function<QLineEdit*(QWidget*)>> boxes[] = {
        {"whole number", [](QWidget* p) { return new kit::TIntegerEdit(p); }},
        {"real number", [](QWidget* p) { return new kit::TRealEdit(p); }},
    };
    for (const auto& [name, make] : boxes) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(testing::Message() << name << " / " << key);
            platform::ScriptedPrompter ui;
            platform::ScopedPrompter scope(ui);
            QDialog dialog;
            auto* layout = new QVBoxLayout(&dialog);
            QLineEdit* box = make(&dialog);
            auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
            ok->setDefault(true);
            QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
            layout->addWidget(box);
            layout->addWidget(ok);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            box->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(box, "12");
            const QString typed = box->text();
            // The keypad Enter key arrives with KeypadModifier, as a real keyboard sends it.
            QTest::keyClick(box, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.isVisible());
            // Nothing typed; the real-number box shows its decimal part
            // once the closing dialog has taken the focus from it.
            EXPECT_TRUE(box->text().startsWith(typed)) << box->text().toStdString();
            EXPECT_FALSE(box->text().contains(QLatin1Char('\r')));
            EXPECT_EQ(ui.beeps(), 0);
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

}  // namespace
