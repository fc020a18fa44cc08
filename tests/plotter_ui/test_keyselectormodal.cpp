// The keyword selector used as a user uses it: clicks go through the window
// system, so a window that a modal dialog blocks does not get them.
#define QTEST_QPA_MOUSE_HANDLING

#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tkeyselectfrm.h"
#include "plotter/ui/tpatpercfrm.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a keyword record from a word and a pattern number. Every other field keeps the value a
// default-constructed TKeyRec gives it.
plot::TKeyRec key(const QString& word, std::int16_t pattern)
{
    plot::TKeyRec r;
    r.keyword = word;
    r.pattern = pattern;
    return r;
}

// Each test gets a program folder inside a temporary directory, holding a copy of the pattern
// library and a keyword file of three keywords. A scripted prompter takes the place of message
// boxes.
class ModalPicking : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope{prompter};
    // These three initialisers run before SetUp changes the globals, so they hold the values that
    // TearDown puts back.
    plot::TLogEdSettings saved = plot::LogEdSettings;
    QString savedDir = kit::ProgramDir();
    QString savedBase = kit::ExeBaseName();

    void SetUp() override
    {
        kit::SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), dir.filePath("Kelvane.Pat"));
        plot::LogEdSettings.patternLibrary = dir.filePath("Kelvane.Pat");
        plot::LogEdSettings.keywordFile = dir.filePath("Kernavo.Key");
        // Written in this order and shown unsorted, so row 1 is LIMESTONE and row 2 is SANDSTONE;
        // the picks below rely on that.
        plot::writeKeyFile(dir.filePath("Kernavo.Key"), {key("SHALE", 3), key("LIMESTONE", 5), key("SANDSTONE", 2)});
    }
    void TearDown() override
    {
        plot::LogEdSettings = saved;
        kit::SetProgramFolder(savedDir, savedBase);
    }
    static void clickItem(QListWidget* list, int row, bool twice)
    {
        // The click lands at the centre of the row's rectangle on the viewport, which is the
        // widget that receives an item view's mouse events.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(ModalPicking, TheOpenPercentEditorTakesEachKeywordPicked)
{
    QWidget editor;  // the window the selector lives beside
    editor.resize(600, 400);
    editor.show();
    // The selector is a child of the editor window, not of the modal percent editor, so it
    // outlives that dialog.
    auto* selector = new plot::TKeySelectFrm(&editor);
    {
        plot::TPatPercFrm percent(&editor);
        percent.addKeyword(QStringLiteral("COAL"));
        percent.setWindowModality(Qt::ApplicationModal);
        percent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&percent));
        selector->ShowKeySelector(QString(), &percent);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
        ASSERT_EQ(selector->KeyViewLb->count(), 3);

        // A single click followed by the Select button picks LIMESTONE. On row 2 the single click
        // only selects and the double click picks, so SANDSTONE appears once.
        clickItem(selector->KeyViewLb, 1, false);
        QTest::mouseClick(selector->SelectBtn, Qt::LeftButton);
        clickItem(selector->KeyViewLb, 2, false);
        clickItem(selector->KeyViewLb, 2, true);
        EXPECT_EQ(percent.keywords(), QStringList({"COAL", "LIMESTONE", "SANDSTONE"}));
        EXPECT_TRUE(prompter.messages().empty());

        // Closing the editor closes the selector, which stays the editor
        // window's and lives on.
        percent.reject();
        EXPECT_FALSE(selector->isVisible());
        EXPECT_EQ(selector->parentWidget(), &editor);
    }
    // Checked again after the percent editor's destructor has run at the end of the block.
    EXPECT_EQ(selector->parentWidget(), &editor);
    // Picked for a grid afterwards, it works as before.
    int taken = 0;
    // The callback form of ShowKeySelector: each pick adds one to taken.
    selector->ShowKeySelector(QStringLiteral("SHALE"), &editor, [&](const QString&) { ++taken; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
    QTest::mouseClick(selector->SelectBtn, Qt::LeftButton);
    EXPECT_EQ(taken, 1);
    delete selector;
}

TEST_F(ModalPicking, APercentEditorDestroyedOpenLeavesTheSelectorAlive)
{
    QWidget editor;
    auto* selector = new plot::TKeySelectFrm(&editor);
    auto* percent = new plot::TPatPercFrm(&editor);
    percent->show();
    selector->ShowKeySelector(QString(), percent);
    // Destroying the dialog while the selector serves it hides the selector without taking it from
    // its parent.
    delete percent;
    EXPECT_EQ(selector->parentWidget(), &editor);
    EXPECT_FALSE(selector->isVisible());
    delete selector;
}

}  // namespace
