/*
 * Main window of the data editor: holds one DataDocument and shows each of its pages as a table on
 * its own tab. DataGridModel connects a table to its page's grid: model row r is grid row r + 1,
 * and every edit passes the document's cellRefusal before it is stored and the document is marked
 * modified. RebuildPages replaces every tab whenever the document is replaced by New, a load or a
 * save's read-back. The file commands first finish any open cell editor and ask about unsaved
 * changes, then keep a four-entry recent-file list in the settings. Dialogs are reached through
 * the std::function slots in m_dialogs, set in the constructor.
 */
#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/printerfontdialog.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "kit/ui/tproginfoform.h"
#include "plotter/ui/twizardfrm.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filenames.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "plotter/batch/tcommands.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/interactivefiles.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiledlog/savedindex.h"
#include "designfile/ui/tlogformatopendlg.h"
#include "graphics/viewerwindowhook.h"
#include "plotter/ui/datagridview.h"
#include "plotter/ui/limitedtextdelegate.h"
#include "plotter/ui/tbatchfrm.h"
#include "plotter/ui/tdepthdlg.h"
#include "plotter/ui/tentnamefrm.h"
#include "plotter/ui/toptionsfrm.h"
#include "plotter/ui/tappendrowsdlg.h"
#include "plotter/ui/tfilldepthfrm.h"
#include "plotter/ui/tmulticolf.h"
#include "plotter/ui/tpatpercfrm.h"
#include "plotter/ui/ttext2kfrm.h"
#include "plotter/ui/ttextviewfrm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace plot {

// m_rows is the row count the views have been told about; refresh brings it into line with the
// grid.
DataGridModel::DataGridModel(DataDocument& doc, int pageIndex, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_page(pageIndex)
{
    if (const DataGrid* g = grid())
        m_rows = g->rowCount();
}

const DataGrid* DataGridModel::grid() const
{
    // A page being replaced lives on until Qt deletes it; by then the
    // document may hold fewer pages.
    return m_page >= 0 && m_page < m_doc.pageCount() ? &m_doc.page(m_page).grid() : nullptr;
}

void DataGridModel::detach()
{
    // With page -1, grid() is null: the model then shows no rows or cells and refuses every
    // setData.
    m_page = -1;
}

// Announces added or removed rows at the end, then marks every cell changed. Example: m_rows 10
// and a grid of 12 rows inserts rows 10 and 11.
void DataGridModel::refresh()
{
    const DataGrid* g = grid();
    if (!g)
        return;
    const int rows = g->rowCount();
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (m_rows > 0 && g->columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, g->columnCount() - 1));
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    const DataGrid* g = grid();
    // Never reports more rows than were announced, even before refresh runs after a grid grew.
    return parent.isValid() || !g ? 0 : std::min(m_rows, g->rowCount());
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    const DataGrid* g = grid();
    return parent.isValid() || !g ? 0 : g->columnCount();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    const DataGrid* g = grid();
    if (!g || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.row() + 1 > g->rowCount() || index.column() >= g->columnCount())
        return {};
    // Grid rows are counted from 1, so model row 0 reads grid row 1.
    return g->cell(index.row() + 1, index.column());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers show numbers from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    const DataGrid* g = grid();
    return g ? g->headers().value(section) : QVariant();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const DataGrid* g = grid();
    // Out-of-range cells and roles other than EditRole are refused.
    if (!g || !index.isValid() || role != Qt::EditRole || index.row() + 1 > g->rowCount()
        || index.column() >= g->columnCount())
        return false;
    const QString text = value.toString();
    const QString refusal = m_doc.cellRefusal(m_page, index.column(), text);
    // A non-empty refusal text is shown, and the cell keeps its old text.
    if (!refusal.isEmpty()) {
        platform::prompter().error(refusal);
        return false;
    }
    // Storing the same text sends no signals, so the document is not marked modified.
    if (m_doc.page(m_page).grid().cell(index.row() + 1, index.column()) == text)
        return true;
    m_doc.setCell(m_page, index.row() + 1, index.column(), text);
    emit dataChanged(index, index);
    // The window connects cellEdited to markModified.
    emit cellEdited();
    return true;
}

namespace {

const QString Untitled = QStringLiteral("untitled");
const QString DataFilter = QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
// The size of the recent-file list: addRecentFile and UpdateHistoryMenu index this many settings
// entries and menu items.
constexpr int HistoryCount = 4;

bool fileExists(const QString& name)
{
    // Folders and empty names count as missing.
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// The compile's data and log, and the index kept beside the log.
void removeWorkFiles()
{
    plot::RemoveSavedIndex(plot::InteractiveOutputFile());
    plot::RemoveInteractiveFiles();
}

}  // namespace

TLogEditorFrm::TLogEditorFrm(QWidget* parent) : QMainWindow(parent), m_fileName(Untitled)
{
    setObjectName(QStringLiteral("TLogEditorFrm"));
    // The saved geometry is applied before the menus and pages are built.
    placeOnScreen();

    // Each dialog is reached through an m_dialogs slot; the printer font slot captures this window
    // as the dialog's parent.
    m_dialogs.depth = [](int helpContext) { return RunDepthDialog(helpContext); };
    m_dialogs.options = [](int page) { return RunOptionsDialog(page); };
    m_dialogs.entityName = [](QString& name, const QString& caption) { return AskEntityName(name, caption); };
    m_dialogs.formatFile = [](QString& fileName, int helpContext) {
        return designfile::OpenFormatFileDialog(fileName, helpContext, plot::LogEdSettings.formatFile);
    };
    m_dialogs.batchList = [](std::vector<plot::TBatchObj>& items, QString& listFile) {
        return RunBatchDialog(items, listFile);
    };
    m_dialogs.openBatchLog = [](const QString& fileName) { return platform::openDocument(fileName); };
    m_dialogs.printerFont = [this](QString& face, int& points) { return ChoosePrinterFont(face, points, this); };
    m_dialogs.wizard = [](TWizardFrm& wizard) { wizard.exec(); };
    m_dialogs.about = [] { kit::ShowAboutBox(kit::ExecutableBase(), QStringLiteral("Kernavo 98")); };
    m_dialogs.fill = [](FillRequest& request, const QString& word) { return RunFillDialog(request, word); };
    m_dialogs.appendRows = [] { return AskAppendRows(); };
    m_dialogs.longText = [](QString& text, const std::function<QString(const QString&)>& refusal) {
        return EditLongText(text, refusal);
    };
    m_dialogs.percentHeaders = [](QStringList& keywords, QPoint& position) {
        return EditPercentHeaders(keywords, position);
    };
    m_dialogs.multiColumnHeaders = [](QStringList& headers) { return EditMultiColumnHeaders(headers); };
    m_dialogs.textView = [](TTextViewFrm& view) { return view.exec() == QDialog::Accepted; };
    m_dialogs.printerAvailable = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    buildMenus();
    buildToolBar();
    buildGridPopup();

    TabPC = new platform::PageControl(this);
    TabPC->setObjectName(QStringLiteral("TabPC"));
    // Tabs wrap onto several rows unless the settings ask for scrolling tabs.
    TabPC->setMultiLine(!plot::LogEdSettings.scrollingTabs);
    setCentralWidget(TabPC);
    connect(TabPC, &QTabWidget::currentChanged, this, [this](int i) { onTabChanged(i); });

    // Five status panels, used in UpdateCaptionAndStatus as: 0 row, 1 scale, 2 header mode, 3
    // modified flag, 4 format file. Only the last has a stretch factor.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(label, i == 4 ? 1 : 0);
        m_panels.push_back(label);
    }
    // Panel 3 is always wide enough for "MODIFIED", so the bar does not shift when the flag comes
    // and goes.
    m_panels[3]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMODIFIEDM")));
    // A long format-file path is cut at the window's edge rather than
    // making the window wider.
    m_panels[4]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_panels[4]->setMinimumWidth(1);
    // A double click on the status bar opens the options.
    statusBar()->installEventFilter(this);
    for (QLabel* label : m_panels)
        label->installEventFilter(this);

    // The terminator is set before the first pages are built.
    m_doc.setTerminator(plot::LogEdSettings.terminator);
    RebuildPages();
    UpdateHistoryMenu();
    UpdateCaptionAndStatus();
}

TLogEditorFrm::~TLogEditorFrm()
{
    // However the program ends (a close, or the event loop told to quit),
    // the compile's working files go with the window that made them.
    removeWorkFiles();
    // The grids outlive the document (Qt deletes them after the members):
    // an editor still open in a cell must not store into it then.
    for (const QPointer<QTableView>& view : m_views)
        if (view)
            if (auto* model = qobject_cast<plot::DataGridModel*>(view->model()))
                model->detach();
}

// Uses the saved rectangle, or 800 by 600 when none was saved, on the screen holding its centre or
// else the primary screen. Example: a 1280-wide work area at x 0 and a saved width of 1400 at left
// 500 gives width 1280, and left is clamped into [0, 0], so 0.
void TLogEditorFrm::placeOnScreen()
{
    const plot::LogEdRect& r = plot::LogEdSettings.editorRect;
    QRect wanted = r.width > 0 && r.height > 0 ? QRect(r.left, r.top, r.width, r.height) : QRect(0, 0, 800, 600);
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The rectangle saved on a larger screen, or one that lies off
        // every screen now, is brought within the screen's work area.
        const QRect area = screen->availableGeometry();
        wanted.setWidth(std::min(wanted.width(), area.width()));
        wanted.setHeight(std::min(wanted.height(), area.height()));
        // Without a saved size, the window is centred on the work area.
        if (r.width <= 0 || r.height <= 0)
            wanted.moveCenter(area.center());
        // The width was just cut to the area, so the clamp's lower bound never exceeds its upper
        // bound.
        wanted.moveLeft(std::clamp(wanted.left(), area.left(), area.right() + 1 - wanted.width()));
        wanted.moveTop(std::clamp(wanted.top(), area.top(), area.bottom() + 1 - wanted.height()));
    }
    setGeometry(wanted);
}

void TLogEditorFrm::fitFrameToScreen()
{
    // The frame is known only once the window is up: it too must lie on
    // the screen, title bar and all.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s || isMaximized() || isFullScreen())
        return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // The frame's extra size, such as the title bar and borders, is taken off the room the area
    // gives the inner window.
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    const int width = std::min(inner.width(), area.width() - extraW);
    const int height = std::min(inner.height(), area.height() - extraH);
    if (width != inner.width() || height != inner.height())
        resize(width, height);
    const QRect now = frameGeometry();
    // std::max keeps the clamp bounds in order even when the frame is still wider or taller than
    // the area.
    const int left = std::clamp(now.left(), area.left(), std::max(area.left(), area.right() + 1 - now.width()));
    const int top = std::clamp(now.top(), area.top(), std::max(area.top(), area.bottom() + 1 - now.height()));
    if (left != now.left() || top != now.top())
        move(left, top);
}

QTableView* TLogEditorFrm::gridView(int pageIndex) const
{
    // Null for an index out of range, or for a view already deleted.
    return pageIndex >= 0 && pageIndex < int(m_views.size()) ? m_views[size_t(pageIndex)].data() : nullptr;
}

// Asks each grid with an open cell editor to store its text. The first grid that keeps a refused
// text stops the loop with false, and callers then drop their command.
bool TLogEditorFrm::finishCellEditing()
{
    for (size_t i = 0; i < m_views.size(); ++i) {
        auto* view = qobject_cast<plot::DataGridView*>(m_views[i].data());
        if (!view || !view->isEditing())
            continue;
        // The refused text is shown where it was typed.
        if (view->holdsRefusedText() && TabPC->currentIndex() != int(i))
            activatePage(int(i));
        if (!view->leaveCell())
            return false;
    }
    return true;
}

namespace {

// The columns whose cells take a keyword of the keyword file: the
// lithology and the well material.
bool holdsKeywords(const plot::DataPage& page, int column)
{
    return page.isLithologyColumn(column) || (page.kind() == plot::PageKind::WellColumn && column == 4);
}

// The widest keyword of the keyword file in the grid's font; 0 when the
// file cannot be read (the columns then keep their other widths).
int widestKeyword(const QFontMetrics& metrics)
{
    const QString& file = plot::LogEdSettings.keywordFile;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return 0;
    // Only base::Error is caught here; the width then becomes 0.
    int widest = 0;
    try {
        for (const plot::TKeyRec& rec : plot::readKeyFile(file))
            widest = std::max(widest, metrics.horizontalAdvance(rec.keyword));
    } catch (const base::Error&) {
        return 0;
    }
    return widest;
}

}  // namespace

void TLogEditorFrm::sizeColumns(QTableView* view, const plot::DataPage& page, int keywordWidth)
{
    // Each column is at least 80 pixels or its header's size hint. Keyword columns also take room
    // for the widest keyword plus margin. Example: a focus margin of 1 gives 2 × (1 + 1) + 4 = 8,
    // so a 90-pixel keyword needs 98.
    QHeaderView* header = view->horizontalHeader();
    const int defaultWidth = 80;
    // Room around a cell's text: the item margins of the style on both sides.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
    const int columns = view->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        int width = std::max(defaultWidth, header->sectionSizeHint(c));
        if (keywordWidth > 0 && holdsKeywords(page, c))
            width = std::max(width, keywordWidth + margin);
        view->setColumnWidth(c, width);
    }
}

void TLogEditorFrm::RebuildPages()
{
    // While m_rebuilding is set, onTabChanged, the comments editor and the status row lookup all
    // do nothing.
    m_rebuilding = true;
    // The pages go away with their grids: nothing of them may take the focus
    // or send a signal while they do. Where the focus was, it comes back on
    // the new pages.
    std::vector<QPointer<QTableView>> oldViews;
    // The old views leave m_views first, so gridView and finishCellEditing no longer reach them.
    oldViews.swap(m_views);
    QPlainTextEdit* oldComments = CommentsMem;
    CommentsMem = nullptr;
    // The document may already hold other pages: the old grids must not
    // store anything into it, not even an open cell editor's text (the
    // commands store that before they change the document).
    for (const QPointer<QTableView>& view : oldViews)
        if (view)
            if (auto* model = qobject_cast<plot::DataGridModel*>(view->model()))
                model->detach();
    // The focus is noted before teardown so it can be put back on the new pages.
    QWidget* focus = QApplication::focusWidget();
    const bool gridHadFocus = focus && TabPC->isAncestorOf(focus);
    if (gridHadFocus)
        focus->clearFocus();
    for (const QPointer<QTableView>& view : oldViews) {
        if (!view)
            continue;
        // Each old view, selection model and model is cut off from this window and silenced while
        // it is being torn down.
        view->blockSignals(true);
        if (view->selectionModel()) {
            disconnect(view->selectionModel(), nullptr, this, nullptr);
            view->selectionModel()->blockSignals(true);
        }
        if (view->model()) {
            disconnect(view->model(), nullptr, this, nullptr);
            view->model()->blockSignals(true);
        }
    }
    if (oldComments) {
        disconnect(oldComments, nullptr, this, nullptr);
        oldComments->blockSignals(true);
    }
    {
        // The blocker keeps removeTab from calling onTabChanged. Drawing stays off until the new
        // tabs are in.
        const QSignalBlocker blockTabs(TabPC);
        TabPC->setUpdatesEnabled(false);
        while (TabPC->count() > 0) {
            QWidget* w = TabPC->widget(0);
            // removeTab does not delete the page widget; it is hidden and unparented here instead.
            TabPC->removeTab(0);
            w->hide();
            // Deleted once control is back in the event loop: the command
            // that rebuilds may have been started from inside one of them.
            w->setParent(nullptr);
            w->deleteLater();
        }
    }

    // Edit texts have room for a fixed number of characters; a longer one
    // read from a file is shown, and would be saved, cut to that room. The
    // file itself is left alone until the user saves.
    if (const int et = m_doc.editTextPageIndex(); et >= 0) {
        // The modified flag is put back after trimming, so the document does not become modified.
        const bool modified = m_doc.modified();
        // Edit-text rows are 1 to editTextCount, and the text is in column 1.
        for (int row = 1; row <= m_doc.editTextCount(); ++row) {
            const QString& text = m_doc.editTextText(row);
            if (text.size() > plot::EditTextMaxChars)
                m_doc.setCell(et, row, 1, text.left(plot::EditTextMaxChars));
        }
        m_doc.setModified(modified);
    }

    // The keyword file is read at most once per rebuild, when the first page with a keyword column
    // comes. Earlier pages have no such column, so their width of 0 changes nothing.
    bool keywordsRead = false;
    int keywordWidth = 0;
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        const plot::DataPage& page = m_doc.page(i);
        auto* view = new plot::DataGridView;
        // The model is parented to the view and goes with it.
        auto* model = new plot::DataGridModel(m_doc, i, view);
        view->setModel(model);
        view->setObjectName(page.identifier());
        view->horizontalHeader()->setDefaultSectionSize(80);
        connect(model, &plot::DataGridModel::cellEdited, this, [this] { markModified(); });
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex&, const QModelIndex&) { UpdateCaptionAndStatus(); });
        // One view and one tab are added per page, in page order, so page, view and tab indexes
        // agree.
        m_views.emplace_back(view);
        connectGrid(view, i);
        bool hasKeywords = false;
        for (int c = 0; c < model->columnCount(); ++c)
            hasKeywords = hasKeywords || holdsKeywords(page, c);
        if (hasKeywords && !keywordsRead) {
            keywordWidth = widestKeyword(view->fontMetrics());
            keywordsRead = true;
        }
        sizeColumns(view, page, keywordWidth);
        // The setup page shows its grid cut to the header plus two rows, with the comments editor
        // below it.
        if (page.kind() == plot::PageKind::Setup) {
            auto* holder = new QWidget;
            auto* layout = new QVBoxLayout(holder);
            view->setMaximumHeight(view->horizontalHeader()->sizeHint().height()
                                   + 2 * view->verticalHeader()->defaultSectionSize());
            layout->addWidget(view);
            layout->addWidget(new QLabel(tr("Comments"), holder));
            auto* comments = new QPlainTextEdit(holder);
            CommentsMem = comments;
            CommentsMem->setObjectName(QStringLiteral("CommentsMem"));
            CommentsMem->setPlainText(m_doc.comments().join(QLatin1Char('\n')));
            // Every comment edit replaces the document's comments text and marks the document
            // modified.
            connect(CommentsMem, &QPlainTextEdit::textChanged, this, [this, comments] {
                if (m_rebuilding)
                    return;
                m_doc.setCommentsText(comments->toPlainText());
                markModified();
            });
            layout->addWidget(CommentsMem, 1);
            TabPC->addTab(holder, QStringLiteral("&SETUP:"));
        } else {
            if (page.kind() == plot::PageKind::EditText) {
                // Column 0 gets the width of 20 'N's. The delegate limits column 1 to
                // EditTextMaxChars and checks the page's cellRefusal.
                view->setColumnWidth(0, 20 * view->fontMetrics().horizontalAdvance(QLatin1Char('N')));
                view->setItemDelegateForColumn(1, new plot::LimitedTextDelegate(plot::EditTextMaxChars, cellRefusal(i), view));
            }
            view->horizontalHeader()->setStretchLastSection(page.kind() == plot::PageKind::EditText
                                                            || page.kind() == plot::PageKind::Lith
                                                            || page.kind() == plot::PageKind::TextColumn
                                                            || page.kind() == plot::PageKind::Bitmap
                                                            || page.kind() == plot::PageKind::WellColumn);
            TabPC->addTab(view, page.kind() == plot::PageKind::EditText ? QStringLiteral("EDIT-TEXT:")
                                                                        : page.caption());
        }
    }
    {
        // The saved active page is shown without firing onTabChanged, and m_lastTab is set to
        // match.
        const QSignalBlocker blockTabs(TabPC);
        TabPC->setCurrentIndex(m_doc.activePage());
    }
    m_lastTab = m_doc.activePage();
    TabPC->setUpdatesEnabled(true);
    m_rebuilding = false;
    // The focus returns to the current grid, or to the tab control when that page has no grid.
    if (gridHadFocus) {
        if (QTableView* view = gridView(TabPC->currentIndex()))
            view->setFocus();
        else
            TabPC->setFocus();
    }
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::onTabChanged(int index)
{
    // Indexes below 0 come from a tab control with no tabs.
    if (m_rebuilding || index < 0)
        return;
    // Another page's tab leaves the cell being typed in. While its editor
    // holds a text the cell refuses, the page stays and the editor keeps
    // the text.
    if (auto* left = qobject_cast<plot::DataGridView*>(gridView(m_lastTab)); left && m_lastTab != index) {
        // The tab is switched back with signals blocked; m_lastTab and the document's active page
        // stay unchanged.
        if (left->holdsRefusedText()) {
            {
                const QSignalBlocker block(TabPC);
                TabPC->setCurrentIndex(m_lastTab);
            }
            left->leaveCell();
            UpdateCaptionAndStatus();
            return;
        }
        left->leaveCell();
    }
    // The keyword selector writes into the lithology grid it was opened
    // from; it goes when that grid is left.
    if (m_lastTab >= 0 && m_lastTab < m_doc.pageCount() && m_lastTab != index
        && m_doc.page(m_lastTab).kind() == plot::PageKind::Lith && m_dialogs.closeKeySelector)
        m_dialogs.closeKeySelector();
    m_lastTab = index;
    // The active page is kept in the document, so RebuildPages reopens the same tab.
    m_doc.setActivePage(index);
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::markModified()
{
    m_doc.setModified(true);
    UpdateCaptionAndStatus();
}

void TLogEditorFrm::UpdateCaptionAndStatus()
{
    setWindowTitle(QStringLiteral("Kernavo98 - ") + m_fileName);
    if (m_panels.empty())
        return;
    int row = 0;
    // During a rebuild no grid is asked, so the panel shows Row = 0.
    QTableView* v = m_rebuilding ? nullptr : gridView(TabPC->currentIndex());
    if (v && v->model() && v->currentIndex().isValid())
        row = v->currentIndex().row() + 1;
    m_panels[0]->setText(QStringLiteral("Row = %1").arg(row));
    // Panel 0 is sized to its text plus 10 pixels.
    m_panels[0]->setFixedWidth(m_panels[0]->fontMetrics().horizontalAdvance(m_panels[0]->text()) + 10);
    const auto& s = plot::LogEdSettings;
    // The scale is shown per inch, or divided by 2.54 for centimetres: a scale of 254 gives
    // "100.00 per cm.".
    const double scale = s.unitsInches ? s.scale : s.scale / 2.54;
    m_panels[1]->setText(QString::asprintf("%.2f per %s", scale, s.unitsInches ? "in. " : "cm. "));
    m_panels[2]->setText(s.headerOnEveryPage ? QStringLiteral("MULTI") : QStringLiteral("SINGLE"));
    m_panels[3]->setText(m_doc.modified() ? QStringLiteral("MODIFIED") : QString());
    m_panels[4]->setText(s.formatFile);
}

// ---- recent files ----

void TLogEditorFrm::addRecentFile(const QString& fileName)
{
    // A name already listed, ignoring case, keeps its place.
    auto& entries = plot::LogEdSettings.recentFiles;
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return;
    // Otherwise the name takes the first empty slot, or the first whose file no longer exists.
    for (QString& e : entries) {
        if (e.isEmpty() || !fileExists(e)) {
            e = fileName;
            return;
        }
    }
    // With all four slots in use, entries move down one, the last is dropped, and the new name
    // goes first.
    for (int i = HistoryCount - 1; i > 0; --i)
        entries[size_t(i)] = entries[size_t(i - 1)];
    entries[0] = fileName;
}

void TLogEditorFrm::UpdateHistoryMenu()
{
    // Entries whose files have vanished are cleared in the settings. The rest fill the menu items
    // from the top, numbered from 1, so a menu position can differ from the settings slot.
    auto& entries = plot::LogEdSettings.recentFiles;
    int shown = 0;
    for (QString& e : entries) {
        if (e.isEmpty())
            continue;
        if (!fileExists(e)) {
            e.clear();
            continue;
        }
        QAction* a = HistoryItems[size_t(shown)];
        a->setText(QStringLiteral("&%1 %2").arg(shown + 1).arg(e));
        a->setData(e);
        a->setVisible(true);
        ++shown;
    }
    for (int i = shown; i < HistoryCount; ++i)
        HistoryItems[size_t(i)]->setVisible(false);
    // The separator shows only when at least one file is listed.
    m_historySeparator->setVisible(shown > 0);
}

// ---- file commands ----

bool TLogEditorFrm::askSaveModifications()
{
    // A cell holding refused text stops the command.
    if (!finishCellEditing())
        return false;
    if (!m_doc.modified())
        return true;
    const platform::Answer a = platform::prompter().ask(
        QStringLiteral("Save modifications to [%1]?").arg(m_fileName), platform::Buttons::YesNoCancel);
    if (a == platform::Answer::Cancel)
        return false;
    // Yes runs Save1Click, which may go through Save As.
    if (a == platform::Answer::Yes) {
        Save1Click();
        // A cancelled Save As leaves the changes unsaved: stop there.
        if (m_doc.modified())
            return false;
    }
    return true;
}

void TLogEditorFrm::New1Click()
{
    if (!askSaveModifications())
        return;
    // The file name returns to untitled, so the next Save goes through Save As.
    m_doc.clear();
    m_doc.setModified(false);
    m_fileName = Untitled;
    m_partialLoad = false;
    m_templateFormatFile.clear();
    RebuildPages();
}

bool TLogEditorFrm::loadFile(const QString& givenName)
{
    const QString fileName = platform::absoluteFileName(givenName);
    // The file is read into a separate document: a failed read is reported and leaves the open
    // document and its pages as they were.
    plot::DataDocument fresh;
    fresh.setTerminator(plot::LogEdSettings.terminator);
    try {
        plot::ReadDataFile(fresh, fileName);
    } catch (...) {
        platform::reportCurrentException();
        return false;
    }
    fresh.setModified(false);
    // After a load that left information unread, Save1Click goes through Save As.
    m_partialLoad = fresh.unreadInformation();
    m_doc = std::move(fresh);
    m_fileName = fileName;
    RebuildPages();
    return true;
}

bool TLogEditorFrm::Open1Click()
{
    if (!askSaveModifications())
        return false;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = DataFilter;
    request.defaultExtension = QStringLiteral("dat");
    auto name = platform::prompter().openFileName(request);
    if (!name)
        return false;
    *name = platform::absoluteFileName(*name);
    // The current folder moves to the file's folder before the load, so it moves even when the
    // load fails.
    QDir::setCurrent(QFileInfo(*name).absolutePath());
    if (!loadFile(*name))
        return false;
    addRecentFile(*name);
    m_templateFormatFile.clear();
    UpdateHistoryMenu();
    UpdateCaptionAndStatus();
    return true;
}

void TLogEditorFrm::HistMnuClick(int entry)
{
    if (entry < 0 || entry >= HistoryCount)
        return;
    // The item's data holds the file name, so entry is the menu position, not the settings slot.
    const QString name = HistoryItems[size_t(entry)]->data().toString();
    if (name.isEmpty() || !askSaveModifications())
        return;
    if (!loadFile(name))
        return;
    // Here the current folder moves only after a successful load, and the recent list is left
    // unchanged.
    QDir::setCurrent(QFileInfo(name).absolutePath());
    m_templateFormatFile.clear();
    UpdateCaptionAndStatus();
}

bool TLogEditorFrm::saveTo(const QString& givenName)
{
    const QString fileName = platform::absoluteFileName(givenName);
    if (!finishCellEditing())
        return false;
    try {
        plot::WriteDataFile(m_doc, fileName, true);
    } catch (...) {
        platform::reportCurrentException();
        return false;
    }
    // On a failed write the file name, modified flag and pages stay as they were.
    m_fileName = fileName;
    m_partialLoad = false;
    m_doc.setModified(false);
    // Read it back so the pages show exactly what the file holds.
    if (!m_closing)
        loadFile(fileName);
    UpdateCaptionAndStatus();
    return true;
}

void TLogEditorFrm::Save1Click()
{
    if (!finishCellEditing())
        return;
    // After a load that dropped lines the file holds more than the pages:
    // the save dialog, preset with the file, asks before it is replaced.
    if (m_fileName == Untitled || m_partialLoad) {
        // Save As shows the save dialog with the current name preset; SaveAs1Click presets it only
        // when the name is not untitled.
        SaveAs1Click();
        return;
    }
    saveTo(m_fileName);
}

void TLogEditorFrm::SaveAs1Click()
{
    if (!finishCellEditing())
        return;
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = DataFilter;
    request.defaultExtension = QStringLiteral("dat");
    request.mustExist = false;
    // An existing file is replaced only after the dialog asks.
    request.overwritePrompt = true;
    if (m_fileName != Untitled)
        request.initialName = m_fileName;
    auto name = platform::prompter().saveFileName(request);
    if (!name)
        return;
    *name = platform::absoluteFileName(*name);
    // The name goes into the recent list only after the write succeeded.
    if (saveTo(*name)) {
        addRecentFile(*name);
        UpdateHistoryMenu();
    }
}

void TLogEditorFrm::Exit1Click()
{
    close();
}

void TLogEditorFrm::closeEvent(QCloseEvent* event)
{
    // m_closing is set before the question, so a save made from it does not read the file back.
    // Each refusal below clears it again.
    m_closing = true;
    if (!askSaveModifications()) {
        m_closing = false;
        event->ignore();
        return;
    }
    // The plot window ends with the program; its question about an unsaved
    // plot can still stop the closing.
    if (m_plotWindow && m_plotWindow->isVisible() && !m_plotWindow->close()) {
        m_closing = false;
        event->ignore();
        return;
    }
    // So do the viewer windows (library indexes); one kept open by its
    // question keeps the program open. Closed later, by the program's end,
    // a kept window's question would come back at once.
    if (!gfx::CloseViewerWindows()) {
        m_closing = false;
        event->ignore();
        return;
    }
    const QString dir = kit::ProgramDir();
    removeWorkFiles();
    const QRect g = geometry();
    // LogEdRect takes top before left.
    plot::LogEdSettings.editorRect = plot::LogEdRect{g.top(), g.left(), g.width(), g.height()};
    // A folder that takes no file was said once already; the editor closes all the same.
    kit::SaveSettingsOrSay([&dir] { plot::SaveLogEdSettings(plot::LogEdSettings, dir); });
    event->accept();
}

void TLogEditorFrm::openCommandLine(int argc, const char* const* argv)
{
    // An argument that cannot be held as given is reported with shownBytes; the document stays
    // unmodified and no argument is acted on.
    if (argc > 1 && !platform::heldAsGiven(argv[1])) {
        platform::prompter().error(QStringLiteral("Invalid command or filename parameter: ") +
                                   platform::shownBytes(argv[1]));
        m_doc.setModified(false);
        UpdateCaptionAndStatus();
        return;
    }
    openCommandLine(platform::argumentsOf(argc, argv));
}

void TLogEditorFrm::openCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    // The program path and the arguments are kept as one space-separated line.
    m_commandLine = (QStringList{QCoreApplication::applicationFilePath()} + arguments).join(QLatin1Char(' '));
    plot::TCommands commands;
    // Class 0 holds the absolute batch file name to run later. Class 1 opens the first argument as
    // a data file, and a failed load is reported inside loadFile. Any other class is reported as
    // an invalid parameter.
    switch (commands.ClassifyCommandLine(arguments)) {
    case 0:
        m_batchPending = true;
        m_batchFile = platform::absoluteFileName(commands.commandArgument);
        break;
    case 1:
        loadFile(arguments.front());
        break;
    default:
        platform::prompter().error(QStringLiteral("Invalid command or filename parameter: ") + arguments.front());
    }
    // Whatever happened, the document starts unmodified.
    m_doc.setModified(false);
    UpdateCaptionAndStatus();
}

}  // namespace plot
