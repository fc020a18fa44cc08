#include "kit/ui/trealedit.h"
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
    f.edit->SetValue(QStringLiteral("8"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("8.0"));
}

}  // namespace
