/*
 * Drives the log editor window with a scripted prompter in place of message boxes and file
 * dialogs, so each test queues answers and reads back what was asked. A SettingsGuard restores the
 * global editor settings when a test ends, since opening files and the recent-file list write into
 * them. The tests open the bundled sample or a temporary copy of it and edit cells through the
 * grid models. They then save, read the file into a fresh document and compare it page by page and
 * cell by cell.
 */
#include "base/error.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Used read-only; tests that save work on a copy in a temporary directory.
const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");

QStringList tabCaptions(const plot::TLogEditorFrm& w)
{
    QStringList out;
    for (int i = 0; i < w.TabPC->count(); ++i)
        out << w.TabPC->tabText(i);
    return out;
}

struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

TEST(LogEditor, OpensSampleFromCommandLineWithPageCaptions)
{
    SettingsGuard keep;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEditorFrm w;
    w.openCommandLine({SamplePath});
    // Four pages. The & in a caption marks Qt's keyboard accelerator.
    EXPECT_EQ(tabCaptions(w), (QStringList{"&SETUP:", "EDIT-TEXT:", "LITH: Lithology", "MULTICURVE:"}));
    EXPECT_EQ(w.windowTitle(), "Kernavo98 - " + SamplePath);
    // Panel 3 stays empty for an unmodified document and reads MODIFIED after an edit, as the save
    // test shows.
    EXPECT_EQ(w.statusPanel(3)->text(), QString());
    EXPECT_EQ(w.TabPC->currentIndex(), 0);
    auto* setup = w.gridView(0);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->model()->data(setup->model()->index(0, 4)).toString(), "1285");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(LogEditor, CommandLineNamesMissingFileOrBatch)
{
    SettingsGuard keep;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEditorFrm w;
    w.openCommandLine({"/no/such/file.dat"});
    // A path that does not exist gives exactly one message and leaves the default name untitled.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Invalid command or filename parameter: /no/such/file.dat");
    EXPECT_EQ(w.fileName(), "untitled");
    // A file that is there but cannot be read (here: reading /proc/self/mem
    // at offset 0 fails) is not made the document's name, so that Save
    // cannot overwrite it with the empty pages.
    ui.clear();
    w.openCommandLine({"/proc/self/mem"});
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(w.fileName(), "untitled");
    EXPECT_FALSE(w.windowTitle().contains("/proc/self/mem")) << qPrintable(w.windowTitle());
    // A second window, because the batch keyword goes through the same entry point. It adds no
    // message of its own: the count stays at the one left by /proc/self/mem.
    plot::TLogEditorFrm b;
    b.openCommandLine({"batch=run.txt"});
    EXPECT_TRUE(b.batchPending());
    EXPECT_EQ(ui.messages().size(), 1u);
    // Once the window is up the batch file is run; a missing one says so.
    b.runPendingBatch();
    EXPECT_FALSE(b.batchPending());
    ASSERT_EQ(ui.messages().size(), 3u);
    // The name is taken absolute where it came in, and said so.
    EXPECT_EQ(ui.messages()[1].text,
              "I/O Error 2: Unable to find or open [" + QDir::current().absoluteFilePath("run.txt") + "].");
    EXPECT_TRUE(ui.messages()[2].text.startsWith("The command line parameters must include the Data file name."));
    // A second run finds nothing pending and says nothing more.
    b.runPendingBatch();
    EXPECT_EQ(ui.messages().size(), 3u);
}

// Grid rows are numbered from 1, so model row 0 of a view is grid row 1. The loop runs to the
// later of the two last filled rows, so extra rows on either side fail.
void expectSameCells(const plot::DataDocument& a, const plot::DataDocument& b)
{
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        const plot::DataGrid& ga = a.page(p).grid();
        const plot::DataGrid& gb = b.page(p).grid();
        EXPECT_EQ(a.page(p).caption(), b.page(p).caption());
        ASSERT_EQ(ga.columnCount(), gb.columnCount());
        const int rows = std::max(ga.lastFilledRow(), gb.lastFilledRow());
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < ga.columnCount(); ++c)
                EXPECT_EQ(ga.cell(r, c), gb.cell(r, c)) << p << " " << r << " " << c;
    }
    EXPECT_EQ(a.comments(), b.comments());
}

TEST(LogEditor, EditedCellsSaveAndReadBack)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    const QString copy = dir.filePath("work.dat");
    ASSERT_TRUE(QFile::copy(SamplePath, copy));
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEditorFrm w;
    w.openCommandLine({copy});
    // Page 2 is the lithology page; its first four columns take the values written below.
    auto* m = w.gridView(2)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "10"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "20"));
    ASSERT_TRUE(m->setData(m->index(0, 2), "Sandstone"));
    ASSERT_TRUE(m->setData(m->index(0, 3), "fine grained, grey"));
    EXPECT_EQ(w.statusPanel(3)->text(), "MODIFIED");
    // A tab in a cell would break the file: refused with a message.
    EXPECT_FALSE(m->setData(m->index(1, 0), "a\tb"));
    EXPECT_EQ(ui.messages().size(), 1u);

    // The refused tab edit is not in the document, so the save writes only the four accepted
    // cells.
    w.Save1Click();
    EXPECT_FALSE(w.document().modified());
    EXPECT_EQ(w.statusPanel(3)->text(), QString());
    plot::DataDocument back;
    // Reading the saved file into a fresh document must give back every cell, caption and the
    // comments.
    plot::ReadDataFile(back, copy);
    expectSameCells(w.document(), back);
    // Model row 0, column 2 landed in grid row 1, column 2.
    EXPECT_EQ(w.document().page(2).grid().cell(1, 2), "Sandstone");

    // Save As under a new name: the file and the caption follow.
    const QString other = dir.filePath("other.dat");
    ui.queueFileName(other);
    w.SaveAs1Click();
    EXPECT_EQ(w.fileName(), other);
    EXPECT_EQ(w.windowTitle(), "Kernavo98 - " + other);
    plot::DataDocument back2;
    plot::ReadDataFile(back2, other);
    expectSameCells(w.document(), back2);
    // Every queued answer, here the Save As file name, was consumed.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST(LogEditor, SaveQuestionGuardsNewOpenAndHistory)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    const QString copy = dir.filePath("work.dat");
    ASSERT_TRUE(QFile::copy(SamplePath, copy));
    // Emptied so that the opened file becomes entry 0 of both the recent list and the History
    // menu.
    plot::LogEdSettings.recentFiles = {};
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TLogEditorFrm w;
    ui.queueFileName(copy);
    w.Open1Click();
    EXPECT_EQ(w.fileName(), copy);
    EXPECT_EQ(plot::LogEdSettings.recentFiles[0], copy);
    EXPECT_TRUE(w.HistoryItems[0]->isVisible());
    EXPECT_EQ(w.HistoryItems[0]->text(), "&1 " + copy);

    auto* m = w.gridView(0)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "5"));
    // While the document is modified, New, Open and a History pick each ask this question first.
    const QString question = "Save modifications to [" + copy + "]?";
    // Cancel keeps everything, on each of the three roads.
    ui.queueAnswer(platform::Answer::Cancel);
    w.New1Click();
    ui.queueAnswer(platform::Answer::Cancel);
    w.Open1Click();
    ui.queueAnswer(platform::Answer::Cancel);
    w.HistMnuClick(0);
    ASSERT_EQ(ui.messages().size(), 3u);
    for (const auto& msg : ui.messages())
        EXPECT_EQ(msg.text, question);
    // Cancel stops Open before its file dialog is shown.
    EXPECT_EQ(ui.fileRequests().size(), 1u);  // only the first Open
    EXPECT_EQ(w.document().setupValue(0), "5");
    EXPECT_EQ(w.TabPC->count(), 4);

    // No: the history entry reopens the file as it is on disk.
    ui.queueAnswer(platform::Answer::No);
    w.HistMnuClick(0);
    // Answering No discards the edit to 5; the file on disk holds 0.
    EXPECT_EQ(w.document().setupValue(0), "0");
    EXPECT_FALSE(w.document().modified());

    // A file that cannot be read leaves the pages and the name.
    ui.queueFileName(dir.filePath("missing.dat"));
    // The document is unmodified after the reopen, so Open goes straight to the file dialog; no
    // answer is queued for a question.
    w.Open1Click();
    EXPECT_EQ(w.fileName(), copy);
    EXPECT_EQ(w.TabPC->count(), 4);

    ASSERT_TRUE(m = w.gridView(0)->model());
    ASSERT_TRUE(m->setData(m->index(0, 0), "7"));
    ui.queueAnswer(platform::Answer::No);
    // No discards the edit of 7. New then leaves a single setup page under the name untitled.
    w.New1Click();
    EXPECT_EQ(w.fileName(), "untitled");
    EXPECT_EQ(w.TabPC->count(), 1);
    EXPECT_EQ(w.TabPC->tabText(0), "&SETUP:");
}

TEST(LogEditor, RecentFilesKeepFourAndDropTheOldest)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    QStringList names;
    // Five empty files, so each name exists on disk.
    for (int i = 0; i < 5; ++i) {
        names << dir.filePath(QStringLiteral("f%1.dat").arg(i));
        QFile f(names.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    plot::LogEdSettings.recentFiles = {};
    for (int i = 0; i < 4; ++i)
        plot::TLogEditorFrm::addRecentFile(names[i]);
    // Adding a name that is already listed leaves it at index 2.
    plot::TLogEditorFrm::addRecentFile(names[2]);
    EXPECT_EQ(plot::LogEdSettings.recentFiles[2], names[2]);
    // The fifth name takes index 0 and f0 moves to index 1. With four kept, one earlier entry
    // falls off the end.
    plot::TLogEditorFrm::addRecentFile(names[4]);
    EXPECT_EQ(plot::LogEdSettings.recentFiles[0], names[4]);
    EXPECT_EQ(plot::LogEdSettings.recentFiles[1], names[0]);
    EXPECT_EQ(plot::LogEdSettings.recentFiles[3], names[2]);
}

}  // namespace
