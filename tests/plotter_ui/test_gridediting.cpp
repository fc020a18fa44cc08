// Editing inside the data editor's grids: keys, clipboard, pickers, fills,
// appended rows, the pop-up menu, printing the data as text and the text
// view.

#include "../plotter/outsidetool.h"
#include "kit/programdirs.h"
#include "fixtures/shownbuttons.h"
#include "fixtures/smalldisk.h"

#include "platform/codepage.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/qtprompter.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/datagridview.h"
#include "plotter/ui/tfilldepthfrm.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/textsearchdlg.h"
#include "plotter/ui/ttext2kfrm.h"
#include "plotter/ui/ttextviewfrm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using plot::PageKind;

// Copies the global settings on construction and writes them back on destruction, so settings a
// test changes do not reach the next one.
struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

// An editor with the setup page and one data page per kind given, the
// first data page active.
struct Editor {
    // Member order sets destruction order: the editor goes first, while the prompter is still
    // installed, and the settings are restored last.
    SettingsGuard keep;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    plot::TLogEditorFrm w;

    // Adds each page, then clears the modified flag so only what a test does afterwards counts as
    // a change; when a data page exists the first one is made current.
    explicit Editor(std::initializer_list<std::pair<PageKind, const char*>> pages = {})
    {
        for (const auto& [kind, name] : pages)
            w.document().addDataPage(kind, QString::fromLatin1(name));
        w.document().setModified(false);
        w.RebuildPages();
        if (w.document().pageCount() > 1)
            activate(1);
    }
    void activate(int page) { w.TabPC->setCurrentIndex(page); }
    plot::DataGridView* view(int page) { return qobject_cast<plot::DataGridView*>(w.gridView(page)); }
    const plot::DataGrid& grid(int page) { return w.document().page(page).grid(); }
    // Rows are counted from 1, as in DataGrid::cell, and columns from 0: setCurrent(1, 3, 0) picks
    // model row 2 of page 1.
    void setCurrent(int page, int row, int column)
    {
        view(page)->setCurrentIndex(view(page)->model()->index(row - 1, column));
    }
    // Same row counting as setCurrent; the selection replaces any earlier one.
    void select(int page, int top, int left, int bottom, int right)
    {
        auto* m = view(page)->model();
        view(page)->selectionModel()->select(QItemSelection(m->index(top - 1, left), m->index(bottom - 1, right)),
                                             QItemSelectionModel::ClearAndSelect);
    }
};

TEST(GridEditing, PasteFromSpreadsheetWithEachRowEnd)
{
    // Each row end a spreadsheet may put on the clipboard: CR LF, LF alone and CR alone.
    for (const char* rowEnd : {"\r\n", "\n", "\r"}) {
        // The trace shows the row end in hex, for CR LF "0d0a".
        SCOPED_TRACE(QByteArray(rowEnd).toHex().constData());
        Editor e({{PageKind::Curve, "Gamma"}});
        e.setCurrent(1, 3, 0);
        const QString end = QString::fromLatin1(rowEnd);
        // Three rows pasted from row 3, the last one followed by a row end as well.
        QApplication::clipboard()->setText("100\t35.5" + end + "99.5\t40" + end + "99\t41.25" + end);
        e.w.Paste1Click();
        const plot::DataGrid& g = e.grid(1);
        EXPECT_EQ(g.cell(3, 0), "100");
        EXPECT_EQ(g.cell(3, 1), "35.5");
        EXPECT_EQ(g.cell(4, 0), "99.5");
        EXPECT_EQ(g.cell(5, 1), "41.25");
        // The trailing row end makes no row, and nothing ran into the
        // first cell of a following line.
        EXPECT_EQ(g.lastFilledRow(), 5);
        EXPECT_TRUE(e.w.document().modified());
        // Model row 4 is grid row 5: the view shows what the grid holds.
        EXPECT_EQ(e.view(1)->model()->data(e.view(1)->model()->index(4, 1)).toString(), "41.25");
        // A clean paste raises no message.
        EXPECT_TRUE(e.ui.messages().empty());
    }
}

TEST(GridEditing, PasteGrowsDataGridsOnlyAndDropsWhatDoesNotFit)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    QStringList lines;
    // 120 lines reach past the 100 rows a new page has, so the grid must grow.
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("%1\t%2\textra").arg(-i).arg(i * 2);
    QApplication::clipboard()->setText(lines.join("\r\n"));
    e.setCurrent(1, 1, 0);
    e.w.Paste1Click();
    EXPECT_EQ(e.grid(1).rowCount(), 150);  // 100 rows and one growth of 50
    EXPECT_EQ(e.view(1)->model()->rowCount(), 150);
    // Row 120 holds the last line, i = 119: -119 and 2 × 119 = 238.
    EXPECT_EQ(e.grid(1).cell(120, 0), "-119");
    EXPECT_EQ(e.grid(1).cell(120, 1), "238");

    // The setup grid does not grow: the second line is dropped.
    e.activate(0);
    e.setCurrent(0, 1, 0);
    QApplication::clipboard()->setText("10\t-20\t30\r\n1\t2\t3");
    e.w.Paste1Click();
    // Setup values are read by index: the first line's 10 and 30 went to values 0 and 2.
    EXPECT_EQ(e.w.document().setupValue(0), "10");
    EXPECT_EQ(e.w.document().setupValue(2), "30");
    EXPECT_EQ(e.grid(0).rowCount(), 1);

    // An empty clipboard warns.
    QApplication::clipboard()->clear();
    e.w.Paste1Click();
    // Exactly one message, the warning, and no other.
    ASSERT_EQ(e.ui.messages().size(), 1u);
    EXPECT_EQ(e.ui.messages()[0].text, "There is no copyable text in the clipboard.");
    EXPECT_EQ(e.ui.messages()[0].kind, platform::MessageKind::Warning);
}

TEST(GridEditing, CutCopyPasteRoundTripBetweenPages)
{
    Editor e({{PageKind::Curve, "Gamma"}, {PageKind::Histogram, "Sand"}});
    auto* m = e.view(1)->model();
    // Written at model rows 1 and 2, which are grid rows 2 and 3 and what the selection below
    // covers.
    const char* values[2][2] = {{"5", "1.5"}, {"6", "2.5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(m->setData(m->index(r + 1, c), values[r][c]));
    e.select(1, 2, 0, 3, 1);
    e.w.Copy1Click();
    // Columns are joined by tabs and rows by CR LF, with no row end after the last.
    EXPECT_EQ(QApplication::clipboard()->text(), "5\t1.5\r\n6\t2.5");
    e.w.Cut1Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "5\t1.5\r\n6\t2.5");
    // Cut puts the same text on the clipboard and leaves no filled row behind.
    EXPECT_EQ(e.grid(1).lastFilledRow(), 0);

    e.activate(2);
    e.setCurrent(2, 1, 1);
    // Pasted at column 1 of the histogram page, the block lands one column to the right of where
    // it was cut.
    e.w.Paste1Click();
    EXPECT_EQ(e.grid(2).cell(1, 1), "5");
    EXPECT_EQ(e.grid(2).cell(1, 2), "1.5");
    EXPECT_EQ(e.grid(2).cell(2, 1), "6");
    EXPECT_EQ(e.grid(2).cell(2, 2), "2.5");

    // Select All takes the filled rectangle, and Copy gives it back.
    e.w.SelectAll1Click();
    e.w.Copy1Click();
    // The filled rectangle starts at column 0, which is empty, so each row begins with a tab.
    EXPECT_EQ(QApplication::clipboard()->text(), "\t5\t1.5\r\n\t6\t2.5");
    // Delete clears the selection.
    e.view(2)->setFocus();
    QTest::keyClick(e.view(2), Qt::Key_Delete);
    EXPECT_EQ(e.grid(2).lastFilledRow(), 0);
    // A text a cell cannot hold is refused, the rest pasted.
    e.setCurrent(2, 1, 0);
    // The middle value is one a cell cannot hold: it is left out with one message while 1 and 3 go
    // in.
    QApplication::clipboard()->setText("1\tEND-DATA:\t3");
    e.w.Paste1Click();
    EXPECT_EQ(e.grid(2).cell(1, 0), "1");
    EXPECT_EQ(e.grid(2).cell(1, 1), "");
    EXPECT_EQ(e.grid(2).cell(1, 2), "3");
    ASSERT_EQ(e.ui.messages().size(), 1u);
    // So is a character the file's code page lacks, which saving would
    // turn into "?"; one it holds ("\u00FC") is pasted.
    const QString pasted = QStringLiteral("Pr\u00FCfung \u03A9\u4E2D");
    QApplication::clipboard()->setText(pasted + QStringLiteral("\tPr\u00FCfung"));
    e.w.Paste1Click();
    EXPECT_EQ(e.grid(2).cell(1, 0), "1");
    EXPECT_EQ(e.grid(2).cell(1, 1), QStringLiteral("Pr\u00FCfung"));
    ASSERT_EQ(e.ui.messages().size(), 2u);
    // The message quotes what codePageRefusal reports for the refused text.
    EXPECT_TRUE(e.ui.messages().back().text.contains(platform::codePageRefusal(pasted))) << e.ui.messages().back().text.toStdString();
}

TEST(GridEditing, FillDepthAndIntervalWithFractionalSteps)
{
    Editor e({{PageKind::Curve, "Gamma"}, {PageKind::Histogram, "Sand"}});
    auto* setup = e.view(0)->model();
    ASSERT_TRUE(setup->setData(setup->index(0, 0), "0"));
    ASSERT_TRUE(setup->setData(setup->index(0, 1), "abc"));  // no number: -100
    QStringList words;
    plot::FillRequest seen;
    // The fill dialog stands in as a callback: it records the offered request and the word given,
    // then answers start 0, end -1, step 0.1 and 1 decimal.
    e.w.dialogs().fill = [&](plot::FillRequest& r, const QString& word) {
        words << word;
        seen = r;
        r.start = 0;
        r.end = -1;
        r.interval = 0.1;
        r.decimals = 1;
        return true;
    };
    e.setCurrent(1, 10, 0);
    e.w.FillDepthColumn1Click();
    EXPECT_EQ(seen.start, 0);
    // The dialog was offered the setup page's start and end.
    EXPECT_EQ(seen.end, -100);
    const plot::DataGrid& g = e.grid(1);
    EXPECT_EQ(g.cell(9, 0), "");
    // From 0 to -1 by 0.1 is ten steps, eleven values, written from the current row 10 down to row
    // 20 and printed with one decimal.
    EXPECT_EQ(g.cell(10, 0), "0.0");
    EXPECT_EQ(g.cell(11, 0), "-0.1");
    EXPECT_EQ(g.cell(19, 0), "-0.9");
    EXPECT_EQ(g.cell(20, 0), "-1.0");
    EXPECT_EQ(g.lastFilledRow(), 20);

    e.activate(2);
    e.setCurrent(2, 95, 0);
    // On an interval page each row takes a top and a base: row 95 holds 0.0 and -0.1, and ten
    // steps end at row 104 with -0.9 and -1.0.
    e.w.FillIntervalColumn1Click();
    const plot::DataGrid& h = e.grid(2);
    EXPECT_EQ(h.rowCount(), 200);  // grown by 100 for rows 101 to 104
    EXPECT_EQ(h.cell(95, 0), "0.0");
    EXPECT_EQ(h.cell(95, 1), "-0.1");
    EXPECT_EQ(h.cell(104, 0), "-0.9");
    EXPECT_EQ(h.cell(104, 1), "-1.0");
    EXPECT_EQ(h.lastFilledRow(), 104);
    // The word the dialog got names the column kind of each fill, in order.
    EXPECT_EQ(words, (QStringList{"Depth", "Interval"}));

    // A fill of more than a million rows asks first; No writes nothing.
    e.w.dialogs().fill = [](plot::FillRequest& r, const QString&) {
        r.start = 0;
        // 0 to -2000000 by 1 makes two million rows.
        r.end = -2000000;
        r.interval = 1;
        return true;
    };
    e.ui.queueAnswer(platform::Answer::No);
    e.setCurrent(2, 1, 0);
    e.w.FillIntervalColumn1Click();
    EXPECT_EQ(h.lastFilledRow(), 104);
    EXPECT_EQ(h.cell(1, 0), "");
    // Every queued answer used shows the question was really asked.
    EXPECT_TRUE(e.ui.allAnswersUsed());
}

TEST(GridEditing, AppendRowsAndPopupMenuFollowThePageKind)
{
    Editor e({{PageKind::Curve, "Gamma"}, {PageKind::Lith, "Lith"}, {PageKind::Percent, "Pct"},
              {PageKind::MultiCurve, ""}});
    // The append dialog answers 30, so the curve page grows from 100 to 130 rows, in grid and view
    // alike.
    e.w.dialogs().appendRows = [] { return 30; };
    e.w.AppendRows1Click();
    EXPECT_EQ(e.grid(1).rowCount(), 130);
    EXPECT_EQ(e.view(1)->model()->rowCount(), 130);

    // The enabled state each pop-up item is expected to have on one page.
    struct Case {
        int page;
        bool append, interval, depth, percent, name, del, multi;
    };
    // Page 0 is the setup page, then curve, lithology, percentage and multi-curve pages in the
    // order added.
    const Case cases[] = {
        {0, false, false, false, false, false, false, false},
        {1, true, false, true, false, true, true, false},
        {2, true, true, false, false, true, true, false},
        {3, true, true, false, true, true, true, false},
        {4, true, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        e.activate(c.page);
        // Sets the items' enabled states for the current page.
        e.w.GridPopupMnuPopup();
        // Looks an item up by its object name.
        auto on = [&](const char* name) { return e.w.GridPopupMnu->findChild<QAction*>(name)->isEnabled(); };
        EXPECT_EQ(on("AppendRows1"), c.append);
        EXPECT_EQ(on("FillIntervalColumn1"), c.interval);
        EXPECT_EQ(on("FillDepthColumn1"), c.depth);
        EXPECT_EQ(on("EditPercentageHeaders1"), c.percent);
        EXPECT_EQ(on("EditEntityName2"), c.name);
        EXPECT_EQ(on("DeleteDataPage1"), c.del);
        EXPECT_EQ(on("EditMultiColumnHeaders1"), c.multi);
    }
    // The setup grid gets no rows.
    e.activate(0);
    e.w.AppendRows1Click();
    EXPECT_EQ(e.grid(0).rowCount(), 1);
}

TEST(GridEditing, KeysStartEditingOnlyForPrintableText)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    e.w.show();
    plot::DataGridView* v = e.view(1);
    v->setFocus();
    e.setCurrent(1, 2, 1);
    // Down moves from model row 1 to row 2 without starting an edit.
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_FALSE(v->isEditing());
    EXPECT_EQ(v->currentIndex().row(), 2);
    // Backspace neither opens an editor nor changes the document.
    QTest::keyClick(v, Qt::Key_Backspace);
    EXPECT_FALSE(v->isEditing());
    EXPECT_FALSE(e.w.document().modified());
    // A printable key, also one beyond ASCII and without a key code,
    // starts the edit with itself.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(v, &press);
    EXPECT_TRUE(v->isEditing());
    // Typing alone is no change yet: Escape could still give it up.
    EXPECT_FALSE(e.w.document().modified());
    auto* editor = v->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "5");
    // Return ends the edit; the text goes to grid row 3, the row Down moved to, which the status
    // bar reports.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid stores the text once the key is done
    EXPECT_EQ(e.grid(1).cell(3, 1), QStringLiteral("é5"));
    EXPECT_TRUE(e.w.document().modified());
    EXPECT_FALSE(v->isEditing());
    EXPECT_EQ(e.w.statusPanel(0)->text(), "Row = 3");
}

TEST(GridEditing, DoubleClickOpensThePickerOfTheColumn)
{
    Editor e({{PageKind::Lith, "Lith"}, {PageKind::SymbolColumn, "Marks"}, {PageKind::Bitmap, "Pics"},
              {PageKind::WellColumn, "Well"}, {PageKind::TextColumn, "Notes"}});
    e.w.show();
    struct Shown {
        QString keyword;
        int mode = 0;
        std::function<void(const QString&)> take;
    } shown;
    int closed = 0;
    // The selector stands in as a callback that keeps the keyword, mode and the function that
    // writes a choice back.
    e.w.dialogs().showKeySelector = [&](const QString& keyword, int mode, std::function<void(const QString&)> take) {
        shown = {keyword, mode, std::move(take)};
    };
    e.w.dialogs().closeKeySelector = [&] { ++closed; };
    auto* m = e.view(1)->model();
    // Model row 1, column 2 is grid row 2, the cell the double click opens.
    ASSERT_TRUE(m->setData(m->index(1, 2), "shale"));
    plot::DataGridView* v = e.view(1);
    const QModelIndex lithCell = m->index(1, 2);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(lithCell).center());
    EXPECT_EQ(shown.mode, 1);
    EXPECT_EQ(shown.keyword, "shale");
    ASSERT_TRUE(shown.take);
    // Calling the kept function is the user's choice: it fills the cell and moves on one column.
    shown.take("SANDSTONE");
    EXPECT_EQ(e.grid(1).cell(2, 2), "SANDSTONE");
    EXPECT_EQ(v->currentIndex().column(), 3);  // on to the description

    // The description opens the long-text editor.
    QString given;
    // The long-text dialog stands in too: it keeps the text it was given and returns a new one.
    e.w.dialogs().longText = [&](QString& text, const std::function<QString(const QString&)>&) {
        given = text;
        text = "Fine grained, well sorted";
        return true;
    };
    // Return on the description column opens the long-text dialog rather than an edit.
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(e.grid(1).cell(2, 3), "Fine grained, well sorted");
    // Leaving the lithology grid closes the selector.
    e.activate(2);
    // closeKeySelector ran once when the lithology page stopped being current.
    EXPECT_EQ(closed, 1);

    // A symbol cell without a number opens the picker on 0; a library
    // chosen there becomes the settings' library.
    auto* sm = e.view(2)->model();
    ASSERT_TRUE(sm->setData(sm->index(0, 1), "abc"));
    int asked = -1;
    e.w.dialogs().selectSymbol = [&](QString& library, int& number) {
        asked = number;
        // The picker got 0 for the cell that held no number, and its library and 17 are written
        // back.
        library = "/tmp/other.sym";
        number = 17;
        return true;
    };
    e.setCurrent(2, 1, 1);
    e.w.GRIDDblClick();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(e.grid(2).cell(1, 1), "17");
    EXPECT_EQ(plot::LogEdSettings.symbolLibrary, "/tmp/other.sym");

    // The bitmap file through the open dialog, starting at the cell's name.
    e.activate(3);
    e.setCurrent(3, 1, 2);
    e.ui.queueFileName(QStringLiteral("/data/core photo.bmp"));
    e.w.GRIDDblClick();
    EXPECT_EQ(e.grid(3).cell(1, 2), "/data/core photo.bmp");
    ASSERT_EQ(e.ui.fileRequests().size(), 1u);
    // One file request, made with the bitmap filter.
    EXPECT_EQ(e.ui.fileRequests()[0].filter, "Bitmaps (*.bmp)|*.bmp");

    // The material in material mode; other cells start an edit.
    e.activate(4);
    e.setCurrent(4, 1, 4);
    e.w.GRIDDblClick();
    EXPECT_EQ(shown.mode, 2);
    shown.take("STEEL");
    EXPECT_EQ(e.grid(4).cell(1, 4), "STEEL");
    e.setCurrent(4, 1, 0);
    e.w.GRIDDblClick();
    // Column 0 has no picker, so a double click starts an ordinary edit.
    EXPECT_TRUE(e.view(4)->isEditing());
    EXPECT_TRUE(e.ui.unexpected().isEmpty());
}

TEST(GridEditing, PrintsTheDataAsTextToPdf)
{
    Editor e({{PageKind::Curve, "Gamma"}, {PageKind::Lith, "Lith"}});
    auto* m = e.view(1)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "1234.5"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "67.25"));
    auto* l = e.view(2)->model();
    ASSERT_TRUE(l->setData(l->index(0, 2), "SANDSTONE"));
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    ASSERT_TRUE(l->setData(l->index(0, 3), longText.trimmed()));
    // No printer: the print goes to a PDF whose name comes from the file dialog.
    e.w.dialogs().printerAvailable = [] { return false; };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("data.pdf");
    e.ui.queuePrintChoice(platform::PrintChoice{1, 1, 1});
    e.ui.queueFileName(pdf);
    e.w.Print1Click();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(e.ui.messages().empty());
    // pdftotext -layout writes the PDF's text to standard output in the page's arrangement; the
    // test skips when the tool is absent.
    const testfix::ToolOutput text = testfix::runTool("pdftotext", {"-layout", pdf, "-"});
    if (!text.ran)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString out = QString::fromUtf8(text.out);
    for (const char* want : {"SETUP:", "CURVE: Gamma", "1234.5", "67.25", "SANDSTONE", "word0", "word39", "END-LOG:"})
        EXPECT_TRUE(out.contains(QLatin1String(want))) << want << "\n" << qPrintable(out);
    // The long description was cut onto a following line, not off the page.
    const QStringList lines = out.split('\n');
    // The first line that holds a word, or -1 if none does.
    const auto at = [&](const char* w) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String(w)))
                return i;
        return -1;
    };
    // Both words must be present for this order to mean anything; the contains checks above make
    // sure they are.
    EXPECT_GT(at("word39"), at("word0"));

    // Cancel in the print dialog prints nothing.
    e.ui.queuePrintChoice(std::nullopt);
    e.w.Print1Click();
    // The print choice was asked for and taken: no answer is left unused.
    EXPECT_TRUE(e.ui.allAnswersUsed());
}

// A disk that fills up while the PDF is written: the PDF is put in place
// whole, or an error is shown and the older file stays.
TEST(GridEditing, APdfThatDoesNotFitIsNeverPutInPlace)
{
    // The test needs a small tmpfs, which only root can mount, so it skips otherwise.
    if (!testfix::canMountSmallDisks())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    Editor e({{PageKind::Curve, "Gamma"}});
    auto* m = e.view(1)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "1234.5"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "67.25"));
    e.w.dialogs().printerAvailable = [] { return false; };
    testfix::sweepFullDisk(
        [&](const QString& target) {
            // Each run clears the recorded messages, so the result reports only this run: true
            // when the print gave no error.
            e.ui.clear();
            e.ui.queuePrintChoice(platform::PrintChoice{1, 1, 1});
            e.ui.queueFileName(target);
            e.w.Print1Click();
            return e.ui.messages().empty();
        },
        testfix::wholePdf, 40, 4);
}

QStringList tempTextFiles()
{
    // Lists the D_IN_* files in kit::TempDir(); the text view tests compare it before and after to
    // show no such file is left.
    return QDir(kit::TempDir()).entryList({"D_IN_*"}, QDir::Files);
}

TEST(TextView, RoundTripEditsThePagesAndSavesCrLfText)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    auto* m = e.view(1)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "10"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "35.5"));
    ASSERT_TRUE(m->setData(m->index(1, 0), "9"));
    ASSERT_TRUE(m->setData(m->index(1, 1), "°API"));
    e.w.document().setModified(false);
    const QStringList before = tempTextFiles();
    QString shownText, caption;
    // The text view stands in as a callback: it records caption and text, changes one value and
    // returns true as if OK were pressed.
    e.w.dialogs().textView = [&](plot::TTextViewFrm& v) {
        caption = v.windowTitle();
        shownText = v.text();
        QString t = v.text();
        t.replace("10\t35.5", "10\t36.75");
        v.TextEdit->setPlainText(t);
        return true;
    };
    e.w.TextView1Click();
    EXPECT_EQ(caption, "Text View - untitled");
    // The text view has plain LF line ends; the saved file below turns them into CR LF.
    EXPECT_TRUE(shownText.contains("CURVE: Gamma\n10\t35.5\n9\t°API\nEND-DATA:")) << qPrintable(shownText);
    EXPECT_EQ(e.w.document().page(1).grid().cell(1, 1), "36.75");
    EXPECT_EQ(e.w.document().page(1).grid().cell(2, 1), "°API");
    // Reading back the changed text marks the document modified and keeps page 1 current.
    EXPECT_TRUE(e.w.document().modified());
    EXPECT_EQ(e.w.statusPanel(3)->text(), "MODIFIED");
    EXPECT_EQ(e.w.TabPC->currentIndex(), 1);
    EXPECT_EQ(tempTextFiles(), before);

    // Saved, the file is what a text editor expects: CR LF line ends and
    // the code page of the data files.
    QTemporaryDir dir;
    const QString file = dir.filePath("edited.dat");
    e.ui.queueFileName(file);
    e.w.SaveAs1Click();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The degree sign is written as a single byte of the data files' code page, not as UTF-8.
    EXPECT_TRUE(bytes.contains("CURVE: Gamma\r\n10\t36.75\r\n9\t\xb0" "API\r\nEND-DATA:\r\n"));
    // Every LF in the file is part of a CR LF.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("END-LOG:\r\n"));
}

TEST(TextView, BadLineReportsItAndKeepsThePages)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    auto* m = e.view(1)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "10"));
    const QStringList before = tempTextFiles();
    int shows = 0;
    QString secondText;
    int secondLine = 0;
    bool secondModified = false;
    // The first show adds an unreadable line and changes 10 to 11; the second records what the
    // view shows and cancels.
    e.w.dialogs().textView = [&](plot::TTextViewFrm& v) {
        if (++shows == 1) {
            QString t = v.text();
            t.replace("END-LOG:", "NOT A LINE OF A DATA FILE\nEND-LOG:");
            t.replace("10\t", "11\t");
            v.TextEdit->setPlainText(t);
            return true;
        }
        // Back in the text view: the typed text is all there.
        secondText = v.text();
        secondLine = v.TextEdit->textCursor().blockNumber() + 1;
        secondModified = v.modified();
        return false;
    };
    // Retry answers the question after the bad line, which brings the text view back once.
    e.ui.queueAnswer(platform::Answer::Retry);
    e.w.TextView1Click();
    EXPECT_EQ(shows, 2);
    ASSERT_EQ(e.ui.messages().size(), 1u);
    const QString question = e.ui.messages()[0].text;
    EXPECT_EQ(e.ui.messages()[0].buttons, platform::Buttons::CancelRetryIgnore);
    EXPECT_TRUE(question.endsWith("Cancel changes, return to the text view, or continue?"));
    // The bad line's number is counted from the text itself, from 1.
    const int badLine = secondText.split('\n').indexOf("NOT A LINE OF A DATA FILE") + 1;
    EXPECT_TRUE(question.startsWith(QStringLiteral("Line %1 of the text could not be read.").arg(badLine)))
        << qPrintable(question);
    // The view came back with its cursor on the bad line.
    EXPECT_EQ(secondLine, badLine);
    EXPECT_TRUE(secondText.contains("11\t"));
    EXPECT_TRUE(secondModified);
    // Cancelled in the end: the pages and the editor's modified flag stay.
    EXPECT_EQ(e.w.document().page(1).grid().cell(1, 0), "10");
    EXPECT_TRUE(e.w.document().modified());

    // Ignore keeps what could be read.
    e.w.document().setModified(false);
    shows = 0;
    e.ui.queueAnswer(platform::Answer::Ignore);
    e.w.TextView1Click();
    // Ignore shows the view once and takes what was read, so the 11 goes in.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(e.w.document().page(1).grid().cell(1, 0), "11");
    EXPECT_TRUE(e.w.document().modified());
    EXPECT_EQ(tempTextFiles(), before);
    EXPECT_TRUE(e.ui.allAnswersUsed());
}

// The question after text that could not be read offers its buttons in the
// order it names them: Cancel, Retry, Ignore, Cancel being what Enter and
// Escape answer, so that a quick key never keeps a half-read text.
TEST(TextView, TheUnreadTextQuestionOffersCancelRetryIgnoreInThatOrder)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    // Every show adds a line the reader cannot take, so the question is asked; Cancel is queued to
    // end it.
    e.w.dialogs().textView = [&](plot::TTextViewFrm& v) {
        v.TextEdit->setPlainText(v.text().replace("END-LOG:", "NOT A LINE OF A DATA FILE\nEND-LOG:"));
        return true;
    };
    e.ui.queueAnswer(platform::Answer::Cancel);
    e.w.TextView1Click();
    ASSERT_EQ(e.ui.messages().size(), 1u);
    // The recorded question is rebuilt below as a real message box once per way.
    const platform::RecordedMessage q = e.ui.messages()[0];

    using platform::Answer;
    using platform::QtPrompter;
    const struct {
        const char* way;
        int button;  // the button clicked, -1 for a key
        Qt::Key key;
        Answer answer;
    } ways[] = {{"Cancel", 0, Qt::Key_unknown, Answer::Cancel},  {"Retry", 1, Qt::Key_unknown, Answer::Retry},
                {"Ignore", 2, Qt::Key_unknown, Answer::Ignore},  {"Enter", -1, Qt::Key_Return, Answer::Cancel},
                {"Escape", -1, Qt::Key_Escape, Answer::Cancel}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Each box is built anew, owned by the unique_ptr and destroyed at the end of the pass.
        const std::unique_ptr<QMessageBox> box = QtPrompter::buildMessageBox(q.kind, q.title, q.text, q.buttons, nullptr);
        box->show();
        QApplication::processEvents();
        // The buttons in the order they are shown.
        const QList<QAbstractButton*> buttons = testfix::shownButtons(*box);
        ASSERT_EQ(testfix::buttonTexts(buttons),
                  QStringList({QStringLiteral("Cancel"), QStringLiteral("Retry"), QStringLiteral("Ignore")}));
        EXPECT_EQ(box->defaultButton(), buttons[0]);
        EXPECT_EQ(box->escapeButton(), buttons[0]);
        if (w.button >= 0)
            QTest::mouseClick(buttons[w.button], Qt::LeftButton);
        else
            QTest::keyClick(box.get(), w.key);
        QApplication::processEvents();
        EXPECT_FALSE(box->isVisible());
        // answerOf turns the box's result back into the answer a caller receives.
        EXPECT_EQ(QtPrompter::answerOf(*box, box->result(), q.buttons), w.answer);
    }
}

TEST(TextView, SearchReplaceGoToLineAndClosing)
{
    SettingsGuard keep;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TTextViewFrm v("well.dat");
    v.loadText("SETUP:\t0\t-100\nCURVE: Gamma\n0\t10\n-5\t10\nEND-DATA:\n");
    EXPECT_EQ(v.statusPanel(0)->text(), "1:1");
    EXPECT_EQ(v.statusPanel(2)->text(), "6");
    EXPECT_EQ(v.statusPanel(3)->text(), "Insert");
    // Without flags the search ignores case; with FindCaseSensitively it fails and names the
    // string.
    EXPECT_TRUE(v.findText("gamma", {}));
    EXPECT_EQ(v.TextEdit->textCursor().selectedText(), "Gamma");
    EXPECT_FALSE(v.findText("gamma", QTextDocument::FindCaseSensitively));
    EXPECT_EQ(ui.messages().back().text, "Search string [gamma] not found.");

    // Yes replaces, No skips, Cancel stops.
    v.TextEdit->moveCursor(QTextCursor::Start);
    ui.queueAnswer(platform::Answer::No);
    ui.queueAnswer(platform::Answer::Yes);
    // Two whole-word 10s exist, in 0\t10 and -5\t10; No skips the first and Yes replaces the
    // second, so one replacement.
    EXPECT_EQ(v.replaceText("10", "12", QTextDocument::FindWholeWords, false), 1);
    EXPECT_TRUE(v.text().contains("0\t10\n-5\t12\n"));
    EXPECT_EQ(v.statusPanel(1)->text(), "Modified");
    v.TextEdit->moveCursor(QTextCursor::Start);
    // Replace all asks nothing: -100, -5 and END-DATA each lose their minus.
    EXPECT_EQ(v.replaceText("-", "+", {}, true), 3);  // "END+DATA:" too
    EXPECT_TRUE(v.text().startsWith("SETUP:\t0\t+100\n"));

    v.inputBox = [](const QString& title, const QString& prompt, const QString& initial) {
        EXPECT_EQ(title, "Go to Line Number");
        EXPECT_EQ(prompt, "Enter Line Number (1 to 6)");
        EXPECT_EQ(initial, "1");
        // The prompt ranges over the six lines and starts at the current line.
        return std::optional<QString>("4");
    };
    v.GoToLine1Click();
    EXPECT_EQ(v.statusPanel(0)->text(), "4:1");
    v.inputBox = [](const QString&, const QString&, const QString&) { return std::optional<QString>("x"); };
    v.GoToLine1Click();
    // A text that is no number leaves the cursor where it was.
    EXPECT_EQ(v.statusPanel(0)->text(), "4:1");

    // Closing changed text asks; Cancel keeps the window.
    v.show();
    ui.clear();
    ui.queueAnswer(platform::Answer::Cancel);
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(ui.messages().back().text, "Do you want to save the changes to [well.dat].");
    ui.queueAnswer(platform::Answer::Yes);
    v.close();
    EXPECT_FALSE(v.isVisible());
    // Yes closes the window with Accepted.
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace

namespace {

// Waits for the window system to settle focus and activation.
void settle()
{
    // Five rounds of event processing, each with a 10 ms wait, about 50 ms in all.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

}  // namespace

TEST(GridEditing, ARefusedCharacterKeepsTheCellEditorOpenWithTheTyping)
{
    struct Case {
        PageKind kind;
        int column;
        const char* typed;
        const char* named;  // in the message
    };
    // Three texts a cell refuses, on three kinds of page, each with the part the message should
    // name.
    for (const Case& c : {Case{PageKind::Lith, 3, " with caret ^ inside", "\"^\""},
                          Case{PageKind::Curve, 1, "12{5", "\"{\""},
                          Case{PageKind::TextColumn, 1, "see END-DATA: below", "\"END-DATA:\""}}) {
        SCOPED_TRACE(c.typed);
        Editor e({{c.kind, "Page"}});
        e.w.show();
        plot::DataGridView* v = e.view(1);
        auto* m = v->model();
        ASSERT_TRUE(m->setData(m->index(0, c.column), "old"));
        v->setFocus();
        e.setCurrent(1, 1, c.column);
        v->edit(v->currentIndex());
        auto* editor = v->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(c.typed));
        // Neither Return nor Tab closes the editor: the typing stays, and each key gives its own
        // warning, so two in all.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            QTest::keyClick(editor, key);
            QCoreApplication::processEvents();
            EXPECT_TRUE(v->isEditing());
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
        }
        // The cell keeps the old value the test put there.
        EXPECT_EQ(e.grid(1).cell(1, c.column), "old");
        ASSERT_EQ(e.ui.messages().size(), 2u);
        EXPECT_TRUE(e.ui.messages()[0].text.contains(QLatin1String(c.named))) << qPrintable(e.ui.messages()[0].text);
        EXPECT_EQ(e.ui.messages()[0].kind, platform::MessageKind::Warning);
        // Mended, the text goes in.
        editor->setText(QStringLiteral("fine"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.grid(1).cell(1, c.column), "fine");
    }
}

TEST(GridEditing, TheDescriptionEditorRefusesWhatTheCellCannotHoldWhileOpen)
{
    Editor e({{PageKind::Lith, "Lith"}});
    // The editor hands its dialog the cell's refusal.
    QString refusal;
    // The long-text dialog receives the cell's refusal as a function: non-empty text for what the
    // cell refuses, empty for what it takes.
    e.w.dialogs().longText = [&](QString& text, const std::function<QString(const QString&)>& refuses) {
        refusal = refuses(QStringLiteral("with caret ^ inside"));
        EXPECT_TRUE(refuses(QStringLiteral("plain")).isEmpty());
        text = QStringLiteral("plain");
        return true;
    };
    e.setCurrent(1, 1, 3);
    e.w.GRIDDblClick();
    EXPECT_TRUE(refusal.contains(QLatin1String("\"^\""))) << qPrintable(refusal);
    EXPECT_EQ(e.grid(1).cell(1, 3), "plain");

    // The dialog keeps itself open on OK with the text as typed.
    plot::TText2KFrm dlg;
    // Hooked to the document's refusal for grid row 1, column 3, the dialog checks its own text on
    // OK.
    dlg.refusal = [&](const QString& t) { return e.w.document().cellRefusal(1, 3, t); };
    dlg.TextEditMem->setPlainText(QStringLiteral("first line\nwith caret ^ inside"));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.TextEditMem->toPlainText(), QStringLiteral("first line\nwith caret ^ inside"));
    ASSERT_FALSE(e.ui.messages().empty());
    EXPECT_TRUE(e.ui.messages().back().text.contains(QLatin1String("\"^\"")));
    dlg.TextEditMem->setPlainText(QStringLiteral("first line\nwithout it"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(GridEditing, AfterTypingAndTabEnterOnTheLithologyOpensTheSelectorAtOnce)
{
    Editor e({{PageKind::Lith, "Lith"}});
    e.w.show();
    int shown = 0;
    e.w.dialogs().showKeySelector = [&](const QString&, int mode, std::function<void(const QString&)>) {
        EXPECT_EQ(mode, 1);
        ++shown;
    };
    plot::DataGridView* v = e.view(1);
    v->setFocus();
    e.setCurrent(1, 1, 0);
    // Typed as a user types: the first key opens the cell's editor, the
    // rest go into it.
    auto type = [&](const char* digits) {
        // keyClick with a char sends that character as the key.
        QTest::keyClick(v, digits[0]);
        ASSERT_TRUE(v->isEditing());
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : v->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;  // a closed editor lingers until deleted
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, digits + 1);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    type("10");
    // Tab ended the first edit and moved on, so the view is no longer editing.
    EXPECT_FALSE(v->isEditing());
    type("20");
    QCoreApplication::processEvents();
    // Two Tabs from column 0 end in column 2, with 10 and 20 stored.
    EXPECT_EQ(v->currentIndex().column(), 2);
    EXPECT_EQ(e.grid(1).cell(1, 0), "10");
    EXPECT_EQ(e.grid(1).cell(1, 1), "20");
    QTest::keyClick(v, Qt::Key_Return);
    // Return on column 2 opens the selector straight away, exactly once.
    EXPECT_EQ(shown, 1);
}

TEST(GridEditing, AKeywordPickedGivesTheGridTheFocusBack)
{
    Editor e({{PageKind::Lith, "Lith"}});
    e.w.show();
    QWidget selector;  // stands in for the selector window
    std::function<void(const QString&)> take;
    e.w.dialogs().showKeySelector = [&](const QString&, int, std::function<void(const QString&)> t) {
        take = std::move(t);
        selector.show();
        selector.activateWindow();
    };
    e.setCurrent(1, 1, 2);
    e.w.GRIDDblClick();
    settle();
    ASSERT_EQ(QApplication::activeWindow(), &selector);
    ASSERT_TRUE(take);
    take(QStringLiteral("SANDSTONE"));
    settle();
    // After the choice the editor is active again, its grid has the focus and the current cell
    // moved on to column 3.
    EXPECT_EQ(QApplication::activeWindow(), &e.w);
    EXPECT_EQ(QApplication::focusWidget(), e.view(1));
    EXPECT_EQ(e.view(1)->currentIndex().column(), 3);
}

TEST(GridEditing, APasteNamesEachValueItLeftOutAndWhy)
{
    Editor e({{PageKind::Histogram, "Sand"}});
    // Pasted from row 4, column 0 of a histogram page, four lines over rows 4 to 7.
    e.setCurrent(1, 4, 0);
    QApplication::clipboard()->setText(
        QStringLiteral("1\tEND-DATA:\t3\r\n2\tx\x01y\t{4}\r\n:6\t-7 0\tHistogram:\r\n9\t-10\t11"));
    e.w.Paste1Click();
    EXPECT_EQ(e.grid(1).cell(4, 0), "1");
    EXPECT_EQ(e.grid(1).cell(5, 0), "2");
    // ":6" is refused, so row 6 keeps its first cell empty; the last line fills through to row 7.
    EXPECT_EQ(e.grid(1).cell(6, 0), "");
    EXPECT_EQ(e.grid(1).cell(7, 2), "11");
    ASSERT_EQ(e.ui.messages().size(), 1u);
    const QString text = e.ui.messages()[0].text;
    // The message counts the left-out values and names each by row and 1-based column, some with
    // the column's header in brackets: model column 1 of row 4 is Row 4, column 2.
    for (const char* want : {"6 pasted value(s)", "Row 4, column 2", "\"END-DATA:\"", "Row 5, column 2",
                             "control character with code 1", "Row 5, column 3", "\"{\"", "Row 6, column 1 (Top)",
                             "\":\"", "Row 6, column 2 (Base)", "blank", "Row 6, column 3", "\"HISTOGRAM:\""})
        EXPECT_TRUE(text.contains(QLatin1String(want))) << want << "\n" << qPrintable(text);
}

TEST(GridEditing, PrinterFontIsTheSettingsFontForPrinting)
{
    Editor e;
    QAction* item = nullptr;
    for (QAction* a : e.w.FileMenu->actions())
        if (a->text() == QStringLiteral("Printer &Font"))
            item = a;
    // The item is found by its menu text, with its ampersand.
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    plot::LogEdSettings.printFontName = QStringLiteral("Courier New");
    plot::LogEdSettings.printFontSize = 10;
    QString shownFace;
    int shownSize = 0;
    e.w.dialogs().printerFont = [&](QString& face, int& points) {
        shownFace = face;
        shownSize = points;
        face = QString(70, QLatin1Char('F'));
        points = 12;
        return true;
    };
    // The dialog was shown the settings' face and size, and its choice is kept: 70 Fs cut to 63,
    // size 12.
    item->trigger();
    EXPECT_EQ(shownFace, "Courier New");
    EXPECT_EQ(shownSize, 10);
    EXPECT_EQ(plot::LogEdSettings.printFontName, QString(63, QLatin1Char('F')));  // the settings' room
    EXPECT_EQ(plot::LogEdSettings.printFontSize, 12);
    e.w.dialogs().printerFont = [](QString& face, int&) {
        face = "Times New Roman";
        // Returning false is the Cancel of the font dialog.
        return false;
    };
    item->trigger();
    EXPECT_EQ(plot::LogEdSettings.printFontSize, 12);  // Cancel changes nothing
}

TEST(GridEditing, PrintsInTheSettingsFontWithItsTabStopsOnThePaperOfPrintSetup)
{
    Editor e({{PageKind::Curve, "Gamma"}});
    e.view(1)->setFont(QFont(QStringLiteral("Liberation Sans"), 30));  // the screen's font plays no part
    auto* m = e.view(1)->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "1234.5"));
    ASSERT_TRUE(m->setData(m->index(0, 1), "67.25"));
    plot::LogEdSettings.printFontName = QStringLiteral("Courier New");
    plot::LogEdSettings.printFontSize = 10;
    e.w.dialogs().printerAvailable = [] { return false; };
    // Print setup stands in as a callback giving A4 portrait with quarter-inch margins.
    e.w.dialogs().printPageLayout = [] {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                           QPageLayout::Inch);
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("data.pdf");
    e.ui.queuePrintChoice(platform::PrintChoice{1, 1, 1});
    e.ui.queueFileName(pdf);
    e.w.Print1Click();
    ASSERT_TRUE(QFile::exists(pdf));
    const testfix::ToolOutput info = testfix::runTool("pdfinfo", {pdf});
    const testfix::ToolOutput fonts = testfix::runTool("pdffonts", {pdf});
    const testfix::ToolOutput boxes = testfix::runTool("pdftotext", {"-bbox", pdf, "-"});
    // pdfinfo, pdffonts and pdftotext come with poppler-utils; without them the test skips after
    // writing the PDF.
    if (!info.ran || !fonts.ran || !boxes.ran)
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QLatin1String("(A4)"))) << info.out.constData();
    // The paper is A4 as print setup gave, and the text's font is a monospaced one,
    // LiberationMono.
    EXPECT_TRUE(QString::fromUtf8(fonts.out).contains(QLatin1String("LiberationMono"))) << fonts.out.constData();
    // The curve's line: its second value stands at the first tab stop,
    // eight characters of 6 points from the line's start.
    const QString html = QString::fromUtf8(boxes.out);
    auto xMin = [&](const QString& word) {
        // The bbox output gives each word as an element with its xMin; the pattern catches the
        // xMin of the element whose text is exactly the word.
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(word) + "<");
        const QRegularExpressionMatch match = re.match(html);
        return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
    };
    ASSERT_GE(xMin("1234.5"), 0) << qPrintable(html);
    ASSERT_GE(xMin("67.25"), 0) << qPrintable(html);
    EXPECT_NEAR(xMin("67.25") - xMin("1234.5"), 48.0, 0.6);
}

TEST(TextView, TheFindDialogOpensWithItsLastTextSelected)
{
    // Built with SHALE as the last searched text.
    plot::TextSearchDlg dlg(false, QStringLiteral("SHALE"), QString(), {});
    dlg.show();
    settle();
    // The text is selected on showing, so typing replaces it: SAND is all that remains.
    EXPECT_EQ(dlg.findEdit()->selectedText(), QStringLiteral("SHALE"));
    QTest::keyClicks(dlg.findEdit(), "SAND");
    EXPECT_EQ(dlg.what(), QStringLiteral("SAND"));
}
