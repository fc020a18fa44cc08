// The editing inside the data editor's grids: keys, the clipboard, the
// pickers a double click opens, the fill commands, appending rows, the
// pop-up menu and the header editors.

#include "plotter/ui/tlogeditorfrm.h"

#include "base/error.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "plotter/datafile/fillcolumn.h"
#include "plotter/datafile/gridtext.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/datagridview.h"
#include "plotter/ui/symbolcelldelegate.h"
#include "plotter/ui/tfilldepthfrm.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot {

namespace {

// When a paste reaches past the last row of a data page, rows are added 50 at a time until the
// target row exists. A fill instead rounds its shortfall up to a multiple of 100. For example, a
// grid of 120 rows and a fill ending at row 250 is 130 rows short, so (130 + 99) / 100 = 2 blocks,
// and 200 rows are appended to give 320.
constexpr int PasteGrowRows = 50;
constexpr int FillGrowRows = 100;
// A paste of a whole sheet may refuse hundreds of values; the message
// names the first ones.
constexpr int PasteRefusalsShown = 10;

// Every page kind except Setup and EditText counts as data. Only data pages grow when a paste runs
// past their end, and only they enable Append Rows.
bool isDataKind(PageKind kind)
{
    return kind != PageKind::Setup && kind != PageKind::EditText;
}

// Parses the trimmed text and falls back when it is not a number or is infinite or NaN. For
// example, " 12.5 " gives 12.5, while "abc" or "inf" gives the fallback.
double numberOr(const QString& text, double fallback)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

}  // namespace

// Each action's object name is the key that GridPopupMnuPopup passes to findChild to enable or
// disable it, so a renamed action would silently stay enabled.
void TLogEditorFrm::buildGridPopup()
{
    GridPopupMnu = new QMenu(this);
    GridPopupMnu->setObjectName(QStringLiteral("GridPopupMnu"));
    auto item = [this](const char* name, const QString& caption, std::function<void()> handler) {
        QAction* a = GridPopupMnu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connectCommand(a, std::move(handler));
        return a;
    };
    item("Cut2", tr("Cu&t"), [this] { Cut1Click(); });
    item("Copy2", tr("&Copy"), [this] { Copy1Click(); });
    item("Paste2", tr("&Paste"), [this] { Paste1Click(); });
    GridPopupMnu->addSeparator();
    item("FillDepthColumn1", tr("Fill &Depth Column..."), [this] { FillDepthColumn1Click(); });
    item("FillIntervalColumn1", tr("Fill &Interval Column..."), [this] { FillIntervalColumn1Click(); });
    GridPopupMnu->addSeparator();
    item("EditEntityName2", tr("Edit Entity &Name..."), [this] { EditEntityNameClick(); });
    item("EditPercentageHeaders1", tr("&Edit Percentage Headers..."), [this] { EditPercentageHeaders1Click(); });
    item("EditMultiColumnHeaders1", tr("Edit &Multi-Column Headers..."), [this] { EditMultiColumnHeaders1Click(); });
    item("AppendRows1", tr("&Append Rows,,,"), [this] { AppendRows1Click(); });
    GridPopupMnu->addSeparator();
    item("DeleteDataPage1", tr("&Delete Data Page..."), [this] { DeleteCurrPage(); });
    // The enabled state is worked out again for the current page each time, just before the menu
    // shows.
    connect(GridPopupMnu, &QMenu::aboutToShow, this, [this] { GridPopupMnuPopup(); });
}

// Only DataGridView tables are wired. Any other table is left without the Delete key, double-click
// pickers, pop-up menu or refusal-checking delegates.
void TLogEditorFrm::connectGrid(QTableView* table, int pageIndex)
{
    auto* view = qobject_cast<plot::DataGridView*>(table);
    if (!view)
        return;
    view->deletePressed = [this] { GridDeleteKey(); };
    view->cellActivated = [this] { GRIDDblClick(); };
    // Typing alone changes nothing: the cell's text marks the document
    // modified once it is stored (Escape stores nothing).
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& pos) {
        // The click that asked for the menu has left the cell, unless its
        // editor holds a refused text; the user has been told so then.
        if (!view->isEditing())
            GridPopupMnu->popup(view->viewport()->mapToGlobal(pos));
    });
    // Every column gets a delegate that checks typed text against the page's refusal rules. Column
    // 1 of a symbol page also draws symbols, but only while the drawSymbol hook is set.
    const plot::DataPage& page = m_doc.page(pageIndex);
    view->setItemDelegate(new plot::CheckedCellDelegate(cellRefusal(pageIndex), view));
    if (page.kind() == PageKind::SymbolColumn) {
        view->setItemDelegateForColumn(
            1, new plot::SymbolCellDelegate(
                   [this](QPainter& painter, const QRect& rect, int number) {
                       if (m_dialogs.drawSymbol)
                           m_dialogs.drawSymbol(painter, rect, plot::LogEdSettings.symbolLibrary, number);
                   },
                   cellRefusal(pageIndex), view));
    }
}

// The callable captures the page index, not the page. A delegate that outlives a removed page
// therefore gets an empty refusal, meaning no objection, instead of an out-of-range lookup.
plot::CellRefusal TLogEditorFrm::cellRefusal(int pageIndex)
{
    return [this, pageIndex](int column, const QString& text) {
        return pageIndex < m_doc.pageCount() ? m_doc.cellRefusal(pageIndex, column, text) : QString();
    };
}

// While the pages are being rebuilt, there is no active grid, so every command that needs one does
// nothing.
QTableView* TLogEditorFrm::activeGrid() const
{
    return m_rebuilding ? nullptr : gridView(TabPC->currentIndex());
}

void TLogEditorFrm::refreshGrid(int pageIndex)
{
    if (QTableView* view = gridView(pageIndex))
        if (auto* model = qobject_cast<plot::DataGridModel*>(view->model()))
            model->refresh();
}

// An empty refusal means the text is accepted. A refused text is dropped without a message, and
// the caller only sees false.
bool TLogEditorFrm::storeCell(int pageIndex, int row, int column, const QString& text)
{
    const QString refusal = m_doc.cellRefusal(pageIndex, column, text);
    if (!refusal.isEmpty())
        return false;
    m_doc.setCell(pageIndex, row, column, text);
    return true;
}

// Rows come out 1-based, as the document counts them (model row + 1), and columns stay 0-based.
// For example, selected model cells (2,1) and (4,3) give top 3, bottom 5, left 1, right 3. With
// nothing selected, the current cell alone is the rectangle. The method fails on an empty model or
// when there is no current cell.
bool TLogEditorFrm::selectionRect(QTableView* view, int& top, int& left, int& bottom, int& right) const
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0 || model->columnCount() == 0)
        return false;
    const QModelIndexList selected = view->selectionModel() ? view->selectionModel()->selectedIndexes()
                                                            : QModelIndexList();
    if (selected.isEmpty()) {
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return false;
        top = bottom = current.row() + 1;
        left = right = current.column();
        return true;
    }
    // The grid's selection is one rectangle: its bounds.
    top = left = std::numeric_limits<int>::max();
    bottom = right = -1;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row() + 1);
        bottom = std::max(bottom, i.row() + 1);
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    return true;
}

// Returns the rectangle's text as built by cellsText. With clear set, every cell in the rectangle
// is emptied through setCell without a refusal check, and the page is marked modified. Without a
// grid or selection, it returns an empty string and changes nothing.
QString TLogEditorFrm::gridSelectionText(bool clear)
{
    QTableView* view = activeGrid();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!view || !selectionRect(view, top, left, bottom, right))
        return QString();
    const int page = TabPC->currentIndex();
    const QString text = plot::cellsText(m_doc.page(page).grid(), top, left, bottom, right);
    if (clear) {
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                m_doc.setCell(page, r, c, QString());
        refreshGrid(page);
        markModified();
    }
    return text;
}

// The comments memo wins when it has focus. Otherwise, a cell still being typed in must be stored
// first; if its text is refused, the copy is abandoned.
void TLogEditorFrm::Copy1Click()
{
    if (CommentsMem && CommentsMem->hasFocus()) {
        CommentsMem->copy();
        return;
    }
    if (!finishCellEditing())
        return;
    if (!activeGrid())
        return;
    QApplication::clipboard()->setText(gridSelectionText(false));
}

// Works like copy, but the grid's editing mode is switched off before the selected cells are
// emptied.
void TLogEditorFrm::Cut1Click()
{
    if (CommentsMem && CommentsMem->hasFocus()) {
        CommentsMem->cut();
        return;
    }
    if (!finishCellEditing())
        return;
    if (auto* view = qobject_cast<plot::DataGridView*>(activeGrid()))
        view->setEditingMode(false);
    if (!activeGrid())
        return;
    QApplication::clipboard()->setText(gridSelectionText(true));
}

// Clears the selection as cut does, but leaves the clipboard untouched.
void TLogEditorFrm::GridDeleteKey()
{
    if (!finishCellEditing())
        return;
    if (activeGrid())
        gridSelectionText(true);
}

// The clipboard is checked before the memo's focus, so the warning also appears when pasting into
// the comments memo.
void TLogEditorFrm::Paste1Click()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText()) {
        platform::prompter().warning(QStringLiteral("There is no copyable text in the clipboard."));
        return;
    }
    if (CommentsMem && CommentsMem->hasFocus()) {
        CommentsMem->paste();
        return;
    }
    if (!finishCellEditing())
        return;
    QTableView* view = activeGrid();
    if (!view)
        return;
    const int page = TabPC->currentIndex();
    const QModelIndex current = view->currentIndex();
    // Pasting starts at the current cell, or at row 1, column 0 when no cell is current.
    const int startRow = current.isValid() ? current.row() + 1 : 1;
    const int startColumn = current.isValid() ? current.column() : 0;
    const QString text = mime->text();
    std::vector<QStringList> rows = plot::pastedRows(text);
    // A TAB as the very last character ends the last value; it starts no
    // empty one.
    if (!rows.empty() && text.endsWith(QLatin1Char('\t')) && rows.back().size() > 1)
        rows.back().removeLast();
    // On Setup and EditText pages, rows past the last one are dropped by the break below. For
    // example, a data page of 100 rows with a 10-row paste at row 95 grows to 150 when row 101 is
    // reached.
    const bool grows = isDataKind(m_doc.page(page).kind());
    // Each value a cell cannot hold, with its place and the reason.
    QStringList refused;
    int refusedCount = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = startRow + int(i);
        while (grows && row > m_doc.page(page).grid().rowCount())
            m_doc.appendRows(page, PasteGrowRows);
        if (row > m_doc.page(page).grid().rowCount())
            break;
        // Values beyond the last column are dropped without being counted as refused.
        const int columns = m_doc.page(page).grid().columnCount();
        for (int j = 0; j < rows[i].size(); ++j) {
            const int column = startColumn + j;
            if (column >= columns)
                break;
            // A refused value is skipped, and the rest of the row is still stored. Counting
            // continues past the shown limit so the total stays exact. The column is reported
            // 1-based, together with its header.
            const QString refusal = m_doc.cellRefusal(page, column, rows[i][j]);
            if (!refusal.isEmpty()) {
                if (++refusedCount <= PasteRefusalsShown)
                    refused << QStringLiteral("Row %1, column %2 (%3): %4")
                                   .arg(row)
                                   .arg(column + 1)
                                   .arg(m_doc.page(page).grid().headers().value(column), refusal);
                continue;
            }
            m_doc.setCell(page, row, column, rows[i][j]);
        }
    }
    // The grid is refreshed and marked modified even if every value was refused or dropped.
    refreshGrid(page);
    markModified();
    // What could not be stored stays on the clipboard; the user is told
    // where each value belonged and why it stayed out.
    if (refusedCount > 0) {
        // Lines are separated by '\r'. For example, 13 refusals list the first 10 lines and end
        // with "... and 3 more."
        QString text = QStringLiteral("%1 pasted value(s) were left out:\r").arg(refusedCount) + refused.join(QLatin1Char('\r'));
        if (refusedCount > PasteRefusalsShown)
            text += QStringLiteral("\r... and %1 more.").arg(refusedCount - PasteRefusalsShown);
        platform::prompter().warning(text);
    }
}

// Selects from the first cell to the last filled row and the rightmost column holding text in any
// of those rows, not the whole grid. The inner loop only scans columns right of the best found so
// far. On an empty grid, the selection is just cleared.
void TLogEditorFrm::SelectAll1Click()
{
    if (CommentsMem && CommentsMem->hasFocus()) {
        CommentsMem->selectAll();
        return;
    }
    QTableView* view = activeGrid();
    if (!view || !view->selectionModel())
        return;
    const plot::DataGrid& grid = m_doc.page(TabPC->currentIndex()).grid();
    const int lastRow = grid.lastFilledRow();
    int lastColumn = -1;
    for (int r = 1; r <= lastRow; ++r)
        for (int c = grid.columnCount() - 1; c > lastColumn; --c)
            if (!grid.cell(r, c).isEmpty())
                lastColumn = c;
    view->selectionModel()->clearSelection();
    if (lastRow < 1 || lastColumn < 0)
        return;
    const QAbstractItemModel* model = view->model();
    // lastRow is 1-based, so it is turned back into a model row with -1.
    view->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(lastRow - 1, lastColumn)),
                                   QItemSelectionModel::ClearAndSelect);
}

// The dialog starts from the first two setup values, or 0 and -100 when they are not numbers, and
// may change the request. A missing hook or a cancel stops the fill. Above FillAskRows rows the
// user must confirm. Values are written from the current row down: column 0 always, and column 1
// with the second value for interval fills.
void TLogEditorFrm::fillColumn(bool intervals)
{
    if (!finishCellEditing())
        return;
    QTableView* view = activeGrid();
    if (!view)
        return;
    const int page = TabPC->currentIndex();
    FillRequest request;
    request.start = numberOr(m_doc.setupValue(0), 0);
    request.end = numberOr(m_doc.setupValue(1), -100);
    if (!m_dialogs.fill || !m_dialogs.fill(request, intervals ? QStringLiteral("Interval") : QStringLiteral("Depth")))
        return;
    const long long count = plot::fillRowCount(request.start, request.end, request.interval, intervals);
    if (count > plot::FillAskRows
        && platform::prompter().ask(QStringLiteral("The fill will write %1 rows. Do you want to go on?").arg(count),
                                    platform::Buttons::YesNo)
               != platform::Answer::Yes)
        return;
    const std::vector<plot::FillRow> values =
        plot::fillColumnValues(request.start, request.end, request.interval, request.decimals, intervals);
    const int first = view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 1;
    // last is worked out in long long and must leave room for one more growth block below the int
    // limit, so the row arithmetic below cannot overflow.
    const long long last = first + (long long)values.size() - 1;
    if (last > std::numeric_limits<int>::max() - FillGrowRows) {
        platform::prompter().error(QStringLiteral("The fill would need more rows than a grid can hold."));
        return;
    }
    const int rows = m_doc.page(page).grid().rowCount();
    if (last > rows)
        m_doc.appendRows(page, int((last - rows + FillGrowRows - 1) / FillGrowRows) * FillGrowRows);
    for (size_t k = 0; k < values.size(); ++k) {
        const int row = first + int(k);
        m_doc.setCell(page, row, 0, values[k].first);
        if (intervals)
            m_doc.setCell(page, row, 1, values[k].second);
    }
    refreshGrid(page);
    markModified();
}

void TLogEditorFrm::FillDepthColumn1Click()
{
    // A depth fill writes column 0 only.
    fillColumn(false);
}

void TLogEditorFrm::FillIntervalColumn1Click()
{
    // An interval fill writes both column 0 and column 1.
    fillColumn(true);
}

// The page checks come before finishCellEditing, so on a non-data page a pending edit is left
// untouched. A count of zero or less from the dialog adds nothing.
void TLogEditorFrm::AppendRows1Click()
{
    const int page = TabPC->currentIndex();
    if (!activeGrid() || !isDataKind(m_doc.page(page).kind()) || !m_dialogs.appendRows)
        return;
    if (!finishCellEditing())
        return;
    const int rows = m_dialogs.appendRows();
    if (rows <= 0)
        return;
    m_doc.appendRows(page, rows);
    refreshGrid(page);
    UpdateCaptionAndStatus();
}

// Headers 0 and 1 are kept as they are; the dialog edits only the keywords after them. The
// dialog's position is saved in the settings even when it is cancelled.
void TLogEditorFrm::EditPercentageHeaders1Click()
{
    const int page = TabPC->currentIndex();
    if (!activeGrid() || m_doc.page(page).kind() != PageKind::Percent || !m_dialogs.percentHeaders)
        return;
    if (!finishCellEditing())
        return;
    QStringList headers = m_doc.page(page).grid().headers();
    QStringList keywords = headers.mid(2);
    auto& s = plot::LogEdSettings;
    QPoint position(s.percentDialogLeft, s.percentDialogTop);
    const bool ok = m_dialogs.percentHeaders(keywords, position);
    s.percentDialogLeft = position.x();
    s.percentDialogTop = position.y();
    if (!ok)
        return;
    // A refused header list is reported, and the page keeps its old headers. Pages are rebuilt
    // only after success, so the grids show the new columns.
    try {
        m_doc.setColumnHeaders(page, headers.mid(0, 2) + keywords);
    } catch (...) {
        platform::reportCurrentException();
        return;
    }
    RebuildPages();
    markModified();
}

// Here the dialog edits the full header list, including the first columns.
void TLogEditorFrm::EditMultiColumnHeaders1Click()
{
    const int page = TabPC->currentIndex();
    if (!activeGrid() || !m_dialogs.multiColumnHeaders)
        return;
    const PageKind kind = m_doc.page(page).kind();
    if (kind != PageKind::MultiCurve && kind != PageKind::MultiHistogram)
        return;
    if (!finishCellEditing())
        return;
    QStringList headers = m_doc.page(page).grid().headers();
    if (!m_dialogs.multiColumnHeaders(headers))
        return;
    try {
        m_doc.setColumnHeaders(page, headers);
    } catch (...) {
        platform::reportCurrentException();
        return;
    }
    RebuildPages();
    markModified();
}

void TLogEditorFrm::GridPopupMnuPopup()
{
    const int index = TabPC->currentIndex();
    // An index outside the document counts as Setup. That disables every page command in the menu
    // and leaves only cut, copy and paste.
    const PageKind kind = index >= 0 && index < m_doc.pageCount() ? m_doc.page(index).kind() : PageKind::Setup;
    const bool intervalKind = kind == PageKind::Lith || kind == PageKind::Histogram || kind == PageKind::Bitmap
                              || kind == PageKind::WellColumn || kind == PageKind::FillBar
                              || kind == PageKind::MultiHistogram || kind == PageKind::Percent;
    const bool depthKind = kind == PageKind::Curve || kind == PageKind::SymbolColumn
                           || kind == PageKind::MultiCurve || kind == PageKind::TextColumn;
    // Multi-column pages get the header editor instead of the entity-name editor.
    const bool multi = kind == PageKind::MultiCurve || kind == PageKind::MultiHistogram;
    auto set = [this](const char* name, bool on) {
        if (QAction* a = GridPopupMnu->findChild<QAction*>(QLatin1String(name)))
            a->setEnabled(on);
    };
    set("AppendRows1", isDataKind(kind));
    set("FillIntervalColumn1", intervalKind);
    set("FillDepthColumn1", depthKind);
    set("EditPercentageHeaders1", kind == PageKind::Percent);
    set("EditEntityName2", kind != PageKind::Setup && !multi);
    set("DeleteDataPage1", kind != PageKind::Setup);
    set("EditMultiColumnHeaders1", multi);
}

// Chooses a picker from the page kind and the column, and falls back to editing the cell in place.
// The row is 1-based, to read the document's cell.
void TLogEditorFrm::GRIDDblClick()
{
    auto* view = qobject_cast<plot::DataGridView*>(activeGrid());
    if (!view || !view->currentIndex().isValid())
        return;
    if (!finishCellEditing())
        return;
    const int page = TabPC->currentIndex();
    const PageKind kind = m_doc.page(page).kind();
    const int row = view->currentIndex().row() + 1;
    const int column = view->currentIndex().column();
    const QString cell = m_doc.page(page).grid().cell(row, column);
    // Pickers may finish after the view is destroyed or its page replaced. store and the selector
    // callback check that the guarded view is still the grid of the same page index.
    QPointer<plot::DataGridView> guard(view);
    // Writes a picked text into the cell, if the page is still there.
    auto store = [this, page, guard](int r, int c, const QString& text) {
        if (!guard || gridView(page) != guard.data())
            return false;
        const QString refusal = m_doc.cellRefusal(page, c, text);
        if (!refusal.isEmpty()) {
            platform::prompter().error(refusal);
            return false;
        }
        m_doc.setCell(page, r, c, text);
        refreshGrid(page);
        markModified();
        return true;
    };

    // An unreadable cell opens the picker at symbol 0. The chosen library is kept even when no
    // symbol is stored, and only a positive number is written.
    if (kind == PageKind::SymbolColumn && column == 1 && m_dialogs.selectSymbol) {
        const std::optional<int> n = plot::cellSymbolNumber(cell);
        int number = n ? *n : 0;
        QString library = plot::LogEdSettings.symbolLibrary;
        if (m_dialogs.selectSymbol(library, number)) {
            plot::LogEdSettings.symbolLibrary = library;
            if (number > 0)
                store(row, column, QString::number(number));
        }
    } else if (kind == PageKind::Bitmap && column == 2) {
        // The file dialog opens on the file name already in the cell and accepts only an existing
        // file.
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Open");
        request.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
        request.defaultExtension = QStringLiteral("Bmp");
        request.mustExist = true;
        request.initialName = cell;
        if (const std::optional<QString> name = platform::prompter().openFileName(request))
            store(row, column, *name);
    } else if (((kind == PageKind::WellColumn && column == 4) || (kind == PageKind::Lith && column == 2))
               && m_dialogs.showKeySelector) {
        // Mode 1 (lithology) writes column 2 and then moves the current cell to column 3. Mode 2
        // (well column) writes column 4. Each pick uses whatever row is current when it arrives,
        // not the row that was double-clicked.
        const int mode = kind == PageKind::Lith ? 1 : 2;
        // The selector stays open beside the editor: each keyword picked
        // there goes into the grid's current row at the time.
        m_dialogs.showKeySelector(cell, mode, [this, page, guard, mode, store](const QString& keyword) {
            if (!guard || gridView(page) != guard.data() || !guard->currentIndex().isValid())
                return;
            // A pick leaves the cell being typed in, as a command does.
            if (!finishCellEditing())
                return;
            const int r = guard->currentIndex().row() + 1;
            if (!store(r, mode == 1 ? 2 : 4, keyword))
                return;
            if (mode == 1)
                guard->setCurrentIndex(guard->model()->index(r - 1, 3));
            // The next key goes to the grid, not to the selector the
            // keyword was picked in.
            guard->activateWindow();
            guard->setFocus();
        });
    } else if ((kind == PageKind::Lith && column == 3) || (kind == PageKind::TextColumn && column == 1)) {
        // The long-text editor starts from the cell's text and gets the page's refusal check for
        // this column. Only a confirmed text is stored.
        QString text = cell;
        // The editor refuses a text the cell cannot hold while it is still
        // open, so the typing is never lost.
        const auto refusal = [this, page, column](const QString& t) { return m_doc.cellRefusal(page, column, t); };
        if (m_dialogs.longText && m_dialogs.longText(text, refusal))
            store(row, column, text);
    } else {
        view->editCurrentCell();
    }
    // Runs after every branch, including one whose picker was cancelled.
    UpdateCaptionAndStatus();
}

}  // namespace plot
