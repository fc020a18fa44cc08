// Saving reads the file back and rebuilds every page while a grid of the
// old pages may hold the focus or an open cell editor.

#include "platform/scriptedprompter.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");

struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

QAction* toolButton(TLogEditorFrm& w, const char* name)
{
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    return bar ? bar->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

QAction* menuSave(TLogEditorFrm& w)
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
                TLogEditorFrm w;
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

}  // namespace
