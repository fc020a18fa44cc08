#include "kit/ui/tintegeredit.h"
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
    TIntegerEdit* edit;
    QLineEdit* other;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TIntegerEdit(&window);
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
    TIntegerEdit e;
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

TEST(TIntegerEditControl, EmptyOrMalformedTextKeepsTheOldValue)
{
    for (const char* text : {"", "-", "1-2"}) {
        SCOPED_TRACE(text);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        Form f;
        f.edit->SetValue(42);
        f.type(QString::fromLatin1(text));
        EXPECT_EQ(f.edit->Value(), 42);  // never an error
        f.leave();
        EXPECT_EQ(f.edit->text(), "42");
        EXPECT_TRUE(f.edit->hasFocus());
        EXPECT_EQ(ui.beeps(), 1);
    }
}

TEST(TIntegerEditControl, SetValueClampsWithABeep)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    TIntegerEdit e;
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
