/*
 * Tests the pattern and symbol library dialogs, their editors, the question dialog and the library
 * grid, each against copies of the shipped libraries made by testfix::LibraryFolder. Dialogs
 * opened through the gfx entry functions are run by a handler installed with Runner: it drives the
 * dialog's buttons directly and returns its result in place of a modal loop. ColorChoice does the
 * same for the colour chooser. A ScriptedPrompter in scope supplies file names and records
 * messages and beeps. Editor tests turn editor units into mouse pixels with cellPixel and
 * templatePixel, then read the written records back from disk with patternIn and symbolIn.
 */
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "graphics/ui/tpatterndlg.h"
#include "graphics/ui/tpatterneditorform.h"
#include "graphics/ui/tquestiondialog.h"
#include "graphics/ui/tsymboldialog.h"
#include "graphics/ui/tsymboleditorform.h"
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "libraryfolder.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs every dialog shown through the entry functions with the given
// handler instead of a modal loop.
struct Runner {
    // SetLibraryDialogRunner returns the handler it replaces; keeping it and putting it back in
    // the destructor limits this runner to the Runner's scope, which is how the question dialog
    // test swaps one runner for another.
    explicit Runner(gfx::LibraryDialogRunner r) : m_previous(gfx::SetLibraryDialogRunner(std::move(r))) {}
    ~Runner() { gfx::SetLibraryDialogRunner(m_previous); }
    gfx::LibraryDialogRunner m_previous;
};

// Installs a chooser that writes the fixed colour into its out-parameter and reports success, so
// ColorButtonClick picks that colour without showing a colour dialog; the destructor puts back the
// previous chooser.
struct ColorChoice {
    explicit ColorChoice(platform::ColorRef c)
        : m_previous(gfx::SetLibraryColorChooser([c](platform::ColorRef& out) {
              out = c;
              return true;
          }))
    {
    }
    ~ColorChoice() { gfx::SetLibraryColorChooser(m_previous); }
    gfx::LibraryColorChooser m_previous;
};

// Opens the library afresh and reads record n, so the result is what is on disk and not what an
// editor holds; a failed Open or Get is recorded as a test failure, but rec() is still returned.
gfx::TPatternRec patternIn(const QString& file, int n)
{
    gfx::TPatternLib lib;
    EXPECT_TRUE(lib.Open(file));
    EXPECT_TRUE(lib.Get(n));
    return lib.rec();
}

gfx::TSymbolRec symbolIn(const QString& file, int n)
{
    gfx::TSymbolLib lib;
    EXPECT_TRUE(lib.Open(file));
    EXPECT_TRUE(lib.Get(n));
    return lib.rec();
}

// Editor pixels of a point of the pattern unit cell (editor units).
QPoint cellPixel(int ex, int ey)
{
    // Editor x maps to pixel x + 5, and y is flipped about 145 so that editor y grows upward: (60,
    // 40) becomes pixel (65, 105).
    return {ex + 5, 145 - ey};
}

QPoint templatePixel(int ex, int ey)
{
    // The symbol template has its origin at pixel (105, 105), with y growing upward: (-100, 100)
    // becomes pixel (5, 5) and (100, -100) becomes pixel (205, 205).
    return {ex + 105, 105 - ey};
}

}  // namespace

TEST(LibraryGrids, RowsFollowTheColumnsAndTheLastRowEndsAtTheLastItem)
{
    testfix::LibraryFolder folder;
    struct Case {
        int items, columns, rows;
        std::vector<int> lastRow;
    };
    // Rows are the item count divided by the columns, rounded up. 325 items over 19 columns need
    // 18 rows; 17 full rows hold 323, so the last row shows 324 and 325. 250 over 9 needs 28 rows;
    // 27 rows hold 243, so the last row shows 244 to 250.
    for (const Case& c : {Case{325, 19, 18, {324, 325}}, Case{250, 9, 28, {244, 245, 246, 247, 248, 249, 250}}}) {
        SCOPED_TRACE(c.items);
        gfx::LibraryGrid grid(34, c.items);
        grid.setColumns(c.columns);
        EXPECT_EQ(grid.rows(), c.rows);
        std::vector<int> shown;
        // numberAt gives 0 for a cell past the last item, and such cells are left out of the
        // collected row.
        for (int col = 0; col < c.columns; ++col)
            if (const int n = grid.numberAt(col, c.rows - 1))
                shown.push_back(n);
        EXPECT_EQ(shown, c.lastRow);
    }
}

TEST(PatternPicker, ReturnsPatternDensityAndColourThroughPickPattern)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    ColorChoice red(0x0000FF);
    // The user switches to another library in the picker: the caller gets
    // its name with the pattern.
    const QString other = folder.path("Other.Pat");
    // The copy is the second library; Open1Click switches to it by taking the file name queued
    // next.
    ASSERT_TRUE(QFile::copy(folder.path("Kelvane.Pat"), other));
    prompter.queueFileName(other);
    Runner runner([](QDialog& d) {
        auto& dlg = dynamic_cast<gfx::TPatternDlg&>(d);
        // The picker opens on the pattern number passed to PickPattern.
        EXPECT_EQ(dlg.pattern(), 5);
        dlg.Open1Click();
        EXPECT_EQ(dlg.DensityEdit->text(), QStringLiteral("2.0"));
        // Both the grid's current cell and the selection signal are set, the way a click on cell 7
        // would set them.
        dlg.Grid->setCurrent(7);
        emit dlg.Grid->cellSelected(7);
        dlg.DensitySpinUpClick();  // 2.5
        dlg.ColorButtonClick();
        dlg.OkButtonClick();
        return dlg.result();
    });
    std::int16_t pattern = 5;
    double density = 2.0;
    platform::ColorRef color = 0;
    QString library = folder.path("Kelvane.Pat");
    // library, pattern, density and color are in/out arguments; on acceptance all four come back
    // changed.
    ASSERT_TRUE(gfx::PickPattern(library, pattern, density, 0, 0, 50, 50, true, nullptr, color));
    EXPECT_EQ(library, other);
    EXPECT_EQ(pattern, 7);
    EXPECT_DOUBLE_EQ(density, 2.5);
    EXPECT_EQ(color, 0x0000FFu);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST(PatternPicker, DensityOutsideItsRangeKeepsTheDialogOpen)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    gfx::TPatternDlg dlg;
    dlg.openLibrary(folder.path("Kelvane.Pat"));
    // One value below the lower bound, one above the upper bound and one that is not a number:
    // each keeps the dialog from being accepted and beeps, giving three beeps.
    for (const char* text : {"0.05", "10.5", "abc"}) {
        SCOPED_TRACE(text);
        dlg.DensityEdit->setText(QLatin1String(text));
        dlg.OkButtonClick();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(prompter.beeps(), 3);
    // A spin step past a bound clamps to it and beeps: 9.8 up stops at 10.0 and 0.3 down stops at
    // 0.1, bringing the beeps from 3 to 5.
    dlg.setDensity(9.8);
    dlg.DensitySpinUpClick();
    EXPECT_DOUBLE_EQ(dlg.density(), 10.0);
    dlg.setDensity(0.3);
    dlg.DensitySpinDownClick();
    EXPECT_DOUBLE_EQ(dlg.density(), 0.1);
    EXPECT_EQ(prompter.beeps(), 5);
    // The edit's hint: the unit as its short part, the explanation as its long one.
    const QString hint = dlg.DensityEdit->toolTip();
    // The tooltip is split at its first colon into the unit and the explanation.
    EXPECT_EQ(hint.section(QLatin1Char(':'), 0, 0), QStringLiteral("1/50th\""));
    EXPECT_EQ(hint.section(QLatin1Char(':'), 1), QStringLiteral("Density units = 1/50th of an inch."));
}

TEST(PatternPicker, SaveAsOntoTheOpenFileLeavesItAndAFailedCopyIsReported)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QByteArray before = folder.bytes("Kelvane.Pat");
    gfx::TPatternDlg dlg;
    dlg.openLibrary(folder.path("Kelvane.Pat"));
    // "./Kelvane.Pat" names the open file by another path; saving onto it leaves the bytes as they
    // were, keeps the library open and shows nothing.
    prompter.queueFileName(folder.path("./Kelvane.Pat"));
    dlg.SaveAs1Click();
    EXPECT_EQ(folder.bytes("Kelvane.Pat"), before);
    EXPECT_TRUE(dlg.libraryOpen());
    EXPECT_TRUE(prompter.messages().empty());

    // The target folder does not exist, so the copy fails with a single error naming the file, and
    // the dialog stays on the original library.
    prompter.queueFileName(folder.path("no such folder/Copy.pat"));
    dlg.SaveAs1Click();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QStringLiteral("Copy.pat")));
    EXPECT_EQ(dlg.libraryFile(), folder.path("Kelvane.Pat"));
    EXPECT_TRUE(dlg.libraryOpen());

    // A valid target receives a byte-for-byte copy and becomes the dialog's library.
    prompter.queueFileName(folder.path("Copy.pat"));
    dlg.SaveAs1Click();
    EXPECT_EQ(folder.bytes("Copy.pat"), before);
    EXPECT_EQ(dlg.libraryFile(), folder.path("Copy.pat"));
}

TEST(PatternEditor, StrokesDrawnWithTheMouseAreWhatTheLibraryHoldsAfterOk)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QString lib = folder.path("Kelvane.Pat");
    // Record 13 is read before editing so the test can check that writing record 12 leaves its
    // neighbour unchanged.
    const gfx::TPatternRec neighbour = patternIn(lib, 13);
    gfx::TPatternEditorForm form;
    ASSERT_TRUE(form.load(lib, 12));
    // Clearing first means only the strokes drawn below remain.
    form.ClearButtonClick();
    // A drag ends where the mouse is let go, snapped to the grid.
    form.UCellMouseDown(cellPixel(0, 0) + QPoint(2, -3));
    form.UCellMouseMove(cellPixel(30, 30));
    form.UCellMouseUp(cellPixel(60, 40) + QPoint(-4, 4));
    form.UCellMouseDown(cellPixel(20, 10));
    form.UCellMouseUp(cellPixel(20, 10));  // a dot
    form.UCellMouseDown(cellPixel(10, 10));
    form.UCellMouseUp(cellPixel(50, 10));
    form.UndoButtonClick();  // deletes the last one
    using S = gfx::TPatternEditorForm::EditStroke;
    EXPECT_EQ(form.strokes(), (std::vector<S>{{0, 0, 60, 40}, {20, 10, 20, 10}}));
    form.OkButtonClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // The record holds editor units divided by ten: the drag (0, 0)-(60, 40) becomes (0, 0, 6, 4),
    // and the dot at (20, 10) becomes (2, 1, 2, 1).
    const gfx::TPatternRec rec = patternIn(lib, 12);
    EXPECT_EQ(rec.count, 2);
    EXPECT_EQ(rec.cellWidth, 6);
    EXPECT_EQ(rec.cellHeight, 4);
    EXPECT_EQ(rec.strokes[0], (gfx::Stroke{0, 0, 6, 4}));
    EXPECT_EQ(rec.strokes[1], (gfx::Stroke{2, 1, 2, 1}));
    // Slots past count are empty strokes.
    EXPECT_EQ(rec.strokes[2], gfx::Stroke{});
    EXPECT_EQ(patternIn(lib, 13), neighbour);
}

TEST(PatternEditor, TheFiftyFirstStrokeIsRefusedAndUndoThenTakesTheFiftieth)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    gfx::TPatternEditorForm form;
    ASSERT_TRUE(form.load(folder.path("Kelvane.Pat"), 3));
    form.ClearButtonClick();
    // Stroke i ends at (10·(i mod 15), 10·(i div 15)). Stroke i = 50 is the 51st and is refused
    // with one message.
    for (int i = 0; i < 51; ++i) {
        form.UCellMouseDown(cellPixel(0, 0));
        form.UCellMouseUp(cellPixel(10 * (i % 15), 10 * (i / 15)));
    }
    EXPECT_EQ(form.strokes().size(), 50u);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("The maximum number of pattern segments [50] has been exceeded."));
    form.UndoButtonClick();
    ASSERT_EQ(form.strokes().size(), 49u);
    // Undo removes stroke 49, which ends at (40, 30), leaving stroke 48 at (10·3, 10·3) = (30,
    // 30).
    EXPECT_EQ(form.strokes().back(), (gfx::TPatternEditorForm::EditStroke{0, 0, 30, 30}));
}

TEST(PatternEditor, StrokesThatAllLieOnTheAxesStillPreview)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    gfx::TPatternEditorForm form;
    ASSERT_TRUE(form.load(folder.path("Kelvane.Pat"), 3));
    form.ClearButtonClick();
    form.UCellMouseDown(cellPixel(0, 0));
    form.UCellMouseUp(cellPixel(0, 0));
    const QImage& img = form.previewImage();
    int black = 0;
    // The scan skips a one-pixel border, so only the preview's content is counted.
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            black += img.pixelColor(x, y) == Qt::black;
    // One dot per step of 10 pixels across and down inside the frame.
    EXPECT_GT(black, 50);
}

TEST(PatternEditor, ImportTakesAnotherPatternsStrokesButKeepsItsNumber)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QString lib = folder.path("Kelvane.Pat");
    // The title says Symbol even in the pattern editor. The answer starts as the pattern being
    // edited, 20; replying 2 imports pattern 2.
    Runner runner([](QDialog& d) {
        auto& q = dynamic_cast<gfx::TQuestionDialog&>(d);
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Import Existing Symbol"));
        EXPECT_EQ(q.Answer->text(), QStringLiteral("20"));
        q.Answer->setText(QStringLiteral("2"));
        return int(QDialog::Accepted);
    });
    gfx::TPatternEditorForm form;
    ASSERT_TRUE(form.load(lib, 20));
    form.ImportButtonClick();
    form.OkButtonClick();
    // Pattern 20 now holds pattern 2's count and strokes, while staying at number 20 in the
    // library.
    const gfx::TPatternRec two = patternIn(lib, 2), twenty = patternIn(lib, 20);
    EXPECT_EQ(twenty.count, two.count);
    EXPECT_EQ(twenty.strokes, two.strokes);
}

TEST(SymbolPicker, EntryFunctionsReturnNumberColourAndLibrary)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    ColorChoice green(0x00FF00);
    bool colourShown = false;
    Runner runner([&](QDialog& d) {
        auto& dlg = dynamic_cast<gfx::TSymbolDialog&>(d);
        // Records on each run whether the colour button is visible.
        colourShown = !dlg.ColorButton->isHidden();
        emit dlg.Grid->cellSelected(42);
        dlg.ColorButtonClick();
        dlg.OkBTN->click();
        return dlg.result();
    });
    QString lib = folder.path("Kelvane.Sym");
    int symbol = 3;
    platform::ColorRef color = 0;
    // Passing true shows the colour button; the handler's choices come back as symbol 42 and
    // green, and the library name is unchanged.
    ASSERT_TRUE(gfx::SelectSymbol(lib, symbol, color, true));
    EXPECT_TRUE(colourShown);
    EXPECT_EQ(symbol, 42);
    EXPECT_EQ(color, 0x00FF00u);
    EXPECT_EQ(lib, folder.path("Kelvane.Sym"));

    symbol = 1;
    // PickSymbol takes no library and is passed false, so the colour button is hidden; the handler
    // again selects 42.
    ASSERT_TRUE(gfx::PickSymbol(symbol, color, false));
    EXPECT_FALSE(colourShown);
    EXPECT_EQ(symbol, 42);

    QString missing = folder.path("gone.sym");
    // A library name that does not exist still lets the call succeed, and the name comes back as
    // the shipped Kelvane.Sym.
    ASSERT_TRUE(gfx::SelectSymbolLibrary(missing));
    EXPECT_EQ(QFileInfo(missing).fileName(), QStringLiteral("Kelvane.Sym"));
}

TEST(SymbolEditor, AddsMovesAndDeletesStrokesAndWritesExactlyThose)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QString lib = folder.path("Kelvane.Sym");
    gfx::TSymbolEditorForm form;
    ASSERT_TRUE(form.load(lib, 300));
    form.CleanButtonClick();
    // Template units are stored divided by ten: the drag (-100, 100)-(100, -100) becomes (-10, 10,
    // 10, -10). The dot at (30, 40), offset by (3, -2) pixels, is stored as (3, 4). The third
    // stroke is undone.
    form.UCellMouseDown(templatePixel(-100, 100));
    form.UCellMouseMove(templatePixel(0, 0));
    form.UCellMouseUp(templatePixel(100, -100));
    form.UCellMouseDown(templatePixel(30, 40));
    form.UCellMouseUp(templatePixel(30, 40) + QPoint(3, -2));
    form.UCellMouseDown(templatePixel(0, 0));
    form.UCellMouseUp(templatePixel(50, 0));
    form.UndoButtonClick();
    form.OkButtonClick();
    const gfx::TSymbolRec rec = symbolIn(lib, 300);
    ASSERT_EQ(rec.count, 2);
    EXPECT_EQ(rec.strokes[0], (gfx::Stroke{-10, 10, 10, -10}));
    EXPECT_EQ(rec.strokes[1], (gfx::Stroke{3, 4, 3, 4}));
    EXPECT_EQ(rec.strokes[2], gfx::Stroke{});
}

TEST(SymbolEditor, UndoOnNothingAndOkWriteAnEmptySymbol)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QString lib = folder.path("Kelvane.Sym");
    gfx::TSymbolEditorForm form;
    ASSERT_TRUE(form.load(lib, 65));
    form.CleanButtonClick();
    // Undo with no strokes leaves the list empty, and OK then writes a symbol with a count of
    // zero.
    form.UndoButtonClick();
    EXPECT_TRUE(form.strokes().empty());
    form.OkButtonClick();
    EXPECT_EQ(symbolIn(lib, 65).count, 0);
}

TEST(SymbolEditor, AMissingLibraryIsReportedAndTheDefaultOneIsLeftAlone)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    const QByteArray before = folder.bytes("Kelvane.Sym");
    bool shown = false;
    Runner runner([&](QDialog&) {
        shown = true;
        return int(QDialog::Accepted);
    });
    // With a missing library no dialog is shown, one message names the file, the default library's
    // bytes stay the same and the missing file is not created.
    gfx::ShowSymbolEditor(5, folder.path("Missing.sym"));
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QStringLiteral("Missing.sym")));
    EXPECT_EQ(folder.bytes("Kelvane.Sym"), before);
    EXPECT_FALSE(QFile::exists(folder.path("Missing.sym")));
}

TEST(QuestionDialog, AnswerComesBackOnlyAfterOk)
{
    QString answer = QStringLiteral("7");
    {
        // A rejected dialog leaves the caller's answer at "7" even though the edit was changed to
        // "9".
        Runner runner([](QDialog& d) {
            dynamic_cast<gfx::TQuestionDialog&>(d).Answer->setText(QStringLiteral("9"));
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(gfx::AskQuestion(QStringLiteral("C"), QStringLiteral("Q"), answer));
    }
    EXPECT_EQ(answer, QStringLiteral("7"));
    Runner runner([](QDialog& d) {
        dynamic_cast<gfx::TQuestionDialog&>(d).Answer->setText(QStringLiteral("9"));
        return int(QDialog::Accepted);
    });
    // An accepted dialog copies the edit into the answer; a 100-character caption is accepted as
    // well.
    EXPECT_TRUE(gfx::AskQuestion(QString(100, QLatin1Char('c')), QStringLiteral("Q"), answer));
    EXPECT_EQ(answer, QStringLiteral("9"));
}

TEST(PatternPicker, OpensWithTheFirstRowShownInFullAndTheCurrentRowInView)
{
    testfix::LibraryFolder folder;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter use(prompter);
    for (int number : {1, 5, 120, 250}) {
        SCOPED_TRACE(number);
        Runner runner([number](QDialog& d) {
            auto& dlg = dynamic_cast<gfx::TPatternDlg&>(d);
            // Shown so that the grid and viewport have their real sizes before they are measured.
            dlg.show();
            gfx::LibraryGrid* grid = dlg.Grid;
            // A row takes one cell plus one pixel. Pattern n sits in row (n - 1) / columns; with 9
            // columns, pattern 120 is in row 13.
            const int pitch = grid->cellSize() + 1;
            const int scroll = grid->verticalScrollBar()->value();
            // A scroll value that is a multiple of the row pitch means no row is cut at the top.
            EXPECT_EQ(scroll % pitch, 0) << "the first row shown is cut";
            const int top = (number - 1) / grid->columns() * pitch - scroll;
            EXPECT_GE(top, 0);
            EXPECT_LE(top + pitch, grid->viewport()->height() + pitch);  // the current row's top is in view
            EXPECT_LT(top, grid->viewport()->height());
            // When pattern n lies within the rows fully visible on the first screen, the grid must
            // not scroll at all.
            if (number <= grid->columns() * (grid->viewport()->height() / pitch))
                EXPECT_EQ(scroll, 0);  // a pattern of the first screen leaves the grid at its top
            dlg.reject();
            return dlg.result();
        });
        std::int16_t pattern = std::int16_t(number);
        double density = 2.0;
        platform::ColorRef color = 0;
        QString library = folder.path("Kelvane.Pat");
        gfx::PickPattern(library, pattern, density, 0, 0, 50, 50, true, nullptr, color);
    }
}
