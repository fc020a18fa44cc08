#include "kit/ui/tintegeredit.h"
#include "base/error.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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
        edit->setFocus();
        QApplication::processEvents();
    }
    void type(const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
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
    EXPECT_EQ(f.edit->text(), "99,999");
    EXPECT_EQ(f.edit->Value(), 99999);
    f.edit->SetValue(-1234);
    EXPECT_EQ(f.edit->text(), "-1,234");
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(TIntegerEditControl, ReadingATextThatIsNoWholeNumberIsAConversionError)
{
    // The separators go before converting, so the message shows the text
    // without them; leaving the box brings the old value back.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", ""}, {"-", "-"}, {"1-2", "1-2"}, {"1,2-3", "12-3"}, {"99,999,999,999", "99999999999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        Form f;
        f.edit->SetMaxValue(0);
        f.edit->SetValue(42);
        f.type(QString::fromLatin1(c.typed));
        try {
            f.edit->Value();
            ADD_FAILURE() << "no conversion error";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(c.shown)));
        }
        f.leave();
        EXPECT_EQ(f.edit->text(), "42");
        EXPECT_EQ(f.edit->Value(), 42);
        EXPECT_TRUE(f.edit->hasFocus());
        EXPECT_EQ(ui.beeps(), 1);
    }
}

TEST(TIntegerEditControl, SetValueClampsWithABeep)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    kit::TIntegerEdit e;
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
    f.type("1x2+-");
    EXPECT_EQ(f.edit->text(), "12+-");
    EXPECT_EQ(ui.beeps(), 1);

    f.edit->SetValue(5);
    f.edit->SetEditorEnabled(false);
    f.edit->setCursorPosition(1);
    QTest::keyClicks(f.edit, "7");
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QApplication::clipboard()->setText("333");
    QTest::keySequence(f.edit, QKeySequence::Paste);
    EXPECT_EQ(f.edit->text(), "5");
}

}  // namespace
