// Saving reads the file back and rebuilds every page while a grid of the
// old pages may hold the focus or an open cell editor.

#include "platform/scriptedprompter.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");

struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

QAction* toolButton(plot::TLogEditorFrm& w, const char* name)
{
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    return bar ? bar->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

QAction* menuSave(plot::TLogEditorFrm& w)
{
    for (QAction* a : w.FileMenu->actions())
        if (a->text() == QStringLiteral("&Save"))
            return a;
    return nullptr;
}

TEST(EditorSave, SavesWithTheFocusInEveryKindOfGrid)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    const QString copy = dir.filePath("work.dat");
    ASSERT_TRUE(QFile::copy(SamplePath, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);

    // Setup, edit-text, lithology and multi-curve grids; each through the
    // menu item and the tool button, with and without an open cell editor.
    for (int page : {0, 1, 2, 3}) {
        for (bool viaButton : {false, true}) {
            for (bool editing : {false, true}) {
                SCOPED_TRACE(testing::Message() << "page " << page << " button " << viaButton << " editing " << editing);
                plot::TLogEditorFrm w;
                w.openCommandLine({copy});
                w.show();
                QApplication::setActiveWindow(&w);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                w.TabPC->setCurrentIndex(page);
                QTableView* view = w.gridView(page);
                ASSERT_NE(view, nullptr);
                view->setFocus();
                view->setCurrentIndex(view->model()->index(0, 1));
                if (editing) {
                    view->edit(view->currentIndex());
                    QTest::keyClicks(QApplication::focusWidget(), "12");
                }
                QCoreApplication::processEvents();
                QAction* save = viaButton ? toolButton(w, "SaveTBtn") : menuSave(w);
                ASSERT_NE(save, nullptr);
                save->trigger();
                // Let deferred deletions and focus changes run.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
                EXPECT_FALSE(w.document().modified());
                // What was typed into the open cell editor went into the file.
                if (editing) {
                    EXPECT_TRUE(w.document().page(page).grid().cell(1, 1).endsWith(QStringLiteral("12")))
                        << qPrintable(w.document().page(page).grid().cell(1, 1));
                }
                EXPECT_EQ(w.statusPanel(3)->text(), QString());
                EXPECT_EQ(w.TabPC->count(), 4);
                EXPECT_EQ(w.statusPanel(0)->text().left(6), QStringLiteral("Row = "));
                // The pages shown are the new ones.
                for (int i = 0; i < w.TabPC->count(); ++i)
                    EXPECT_NE(w.gridView(i), nullptr);
                w.TabPC->setCurrentIndex(page);
                w.gridView(page)->setFocus();
                QCoreApplication::processEvents();
                w.UpdateCaptionAndStatus();
            }
        }
    }
    EXPECT_TRUE(ui.unexpected().isEmpty());
}

// Opening a file moves the current folder to its own, so a name kept
// relative leads Save, Save As and the recent list to another file. Names
// from the command line and the dialogs are kept absolute.
TEST(EditorSave, RelativeNamesAreKeptAbsolute)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("logs"));
    const QString work = dir.filePath("logs/work.dat");
    const QString other = dir.filePath("logs/other.dat");
    for (const QString& f : {work, other}) {
        ASSERT_TRUE(QFile::copy(SamplePath, f));
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    const QString savedCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        plot::TLogEditorFrm w;
        w.openCommandLine({QStringLiteral("./logs/work.dat")});
        EXPECT_EQ(w.fileName(), work);
        ui.queueFileName(std::nullopt);
        w.SaveAs1Click();
        ASSERT_EQ(ui.fileRequests().size(), 1u);
        EXPECT_EQ(ui.fileRequests()[0].initialName, work);

        // The open dialog's name, taken before the folder moves.
        ui.queueFileName(QStringLiteral("logs/other.dat"));
        EXPECT_TRUE(w.Open1Click());
        EXPECT_EQ(w.fileName(), other);
        const auto& recent = plot::LogEdSettings.recentFiles;
        EXPECT_NE(std::find(recent.begin(), recent.end(), other), recent.end());
        EXPECT_EQ(QDir::currentPath(), dir.filePath("logs"));

        // Save As to a relative name writes where the name pointed when given.
        ui.queueFileName(QStringLiteral("copy.dat"));
        w.SaveAs1Click();
        EXPECT_EQ(w.fileName(), dir.filePath("logs/copy.dat"));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("logs/copy.dat")));
    }
    QDir::setCurrent(savedCwd);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << qPrintable(ui.unexpected().join("; "));
}

}  // namespace
