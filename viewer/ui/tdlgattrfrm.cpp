/*
 * Implements a table editor with a fixed grid of DlgEditorRows rows and eight columns. Column 0
 * holds read-only row numbers, and columns 1 to 7 hold the fields read by readDlgAttributeLines
 * and written through dlgAttributeText and saveFile. The m_loading flag silences the itemChanged
 * handler while the code itself fills the grid, so mainly user edits, cuts, pastes and data-cell
 * clicks set m_modified. New and Open call confirmSave first, and Save falls back to Save As when
 * no file name is set. Menu actions run inside runGuarded, and the Color column is painted as a
 * swatch and edited through pickColor.
 */
#include "viewer/ui/tdlgattrfrm.h"

#include "viewer/import/dlgattributetable.h"
#include "viewer/ui/colorchoice.h"

#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace viewer {

namespace {

// The Color column's index; Columns counts the row-number column plus seven data columns.
constexpr int ColorColumn = 4;
constexpr int Columns = 8;

// Paints a Color cell that holds a number as a swatch of that colour.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Cells outside the Color column, or whose trimmed text is not an integer, fall through to the
    // default painting with their text.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        bool ok = false;
        const qlonglong v = index.data().toString().trimmed().toLongLong(&ok);
        if (index.column() != ColorColumn || !ok) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The number is read with the low byte as red, the next as green and the third as blue, so
        // 255 paints red and 65280 green; higher bits are ignored.
        const QColor c(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        // The swatch is inset 2 pixels on each side and replaces the cell text entirely.
        p->fillRect(option.rect.adjusted(2, 2, -2, -2), c);
    }
};

}  // namespace

TDLGAttrFrm::TDLGAttrFrm(QWidget* parent) : SavedDocumentDialog(parent)
{
    resize(760, 460);
    AttrGrid = new QTableWidget(viewer::DlgEditorRows, Columns, this);
    AttrGrid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Major"), QStringLiteral("Minor/Min"),
                                         QStringLiteral("Minor/Max"), QStringLiteral("Color"), QStringLiteral("Width"),
                                         QStringLiteral("Style"), QStringLiteral("Description")});
    AttrGrid->verticalHeader()->hide();
    AttrGrid->horizontalHeader()->setDefaultSectionSize(89);
    AttrGrid->setColumnWidth(0, 40);
    AttrGrid->setColumnWidth(7, 255);
    AttrGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    AttrGrid->setItemDelegateForColumn(ColorColumn, new SwatchDelegate(AttrGrid));
    // m_loading is set so that creating the row-number items is not counted as a user edit.
    m_loading = true;
    for (int r = 0; r < viewer::DlgEditorRows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        // Number cells get only ItemIsEnabled, so they can be neither edited nor selected.
        number->setFlags(Qt::ItemIsEnabled);
        AttrGrid->setItem(r, 0, number);
    }
    m_loading = false;
    connect(AttrGrid, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            m_modified = true;
    });
    connect(AttrGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { CellClicked(r, c); });

    // guarded turns a member-function pointer into a slot that calls it inside runGuarded. Any
    // bool the handler returns, as SaveClick does, is discarded, and the inner lambda returns
    // true.
    auto guarded = [this](auto handler) {
        return [this, handler] {
            platform::runGuarded([&] {
                (this->*handler)();
                return true;
            });
        };
    };
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    New1 = file->addAction(QStringLiteral("&New"));
    connect(New1, &QAction::triggered, this, guarded(&TDLGAttrFrm::NewClick));
    New1->setToolTip(QStringLiteral("New: Clear all entries and start new file."));
    Open1 = file->addAction(QStringLiteral("&Open"));
    connect(Open1, &QAction::triggered, this, guarded(&TDLGAttrFrm::OpenClick));
    Open1->setToolTip(QStringLiteral("Open: Open existing data file."));
    Save1 = file->addAction(QStringLiteral("&Save"));
    connect(Save1, &QAction::triggered, this, guarded(&TDLGAttrFrm::SaveClick));
    Save1->setToolTip(QStringLiteral("Save: Save data to disk."));
    SaveAs1 = file->addAction(QStringLiteral("Save &As"));
    connect(SaveAs1, &QAction::triggered, this, guarded(&TDLGAttrFrm::SaveAsClick));
    Exit1 = file->addAction(QStringLiteral("E&xit"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    Exit1->setToolTip(QStringLiteral("Exit: Terminate program and return to main menu."));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    Cut1 = edit->addAction(QStringLiteral("Cu&t"));
    connect(Cut1, &QAction::triggered, this, guarded(&TDLGAttrFrm::CutClick));
    Cut1->setToolTip(QStringLiteral("Cut: Cut highlighted block onto clipboard."));
    Copy1 = edit->addAction(QStringLiteral("&Copy"));
    connect(Copy1, &QAction::triggered, this, guarded(&TDLGAttrFrm::CopyClick));
    Copy1->setToolTip(QStringLiteral("Copy: Copy highlighted block onto clipboard."));
    Paste1 = edit->addAction(QStringLiteral("&Paste"));
    connect(Paste1, &QAction::triggered, this, guarded(&TDLGAttrFrm::PasteClick));
    Paste1->setToolTip(QStringLiteral("Paste: Paste clipboard contents starting at active cell."));
    auto* tools = new QToolBar(this);
    tools->addActions({New1, Open1, Save1, Cut1, Copy1, Paste1});
    QAction* help = tools->addAction(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this, [] {
        platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 48)."));
    });
    help->setToolTip(QStringLiteral("Help: Display help messages - table of contents."));
    tools->addAction(Exit1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(AttrGrid);
    // The default picker is the shared colour dialog; being a std::function member, it can be
    // replaced.
    pickColor = [this](std::uint32_t& c) { return viewer::ChooseColor(c, this); };
    setCaption();
}

void TDLGAttrFrm::setCaption()
{
    setWindowTitle(QStringLiteral(" DLG Attributes: ") + m_fileName);
}

void TDLGAttrFrm::clearRows()
{
    // Only columns 1 and up are deleted, so the row numbers stay. m_loading is set around the
    // removals so they are not counted as edits.
    m_loading = true;
    for (int r = 0; r < viewer::DlgEditorRows; ++r)
        for (int c = 1; c < Columns; ++c)
            delete AttrGrid->takeItem(r, c);
    m_loading = false;
}

bool TDLGAttrFrm::LoadTable(const QString& path)
{
    // When the file cannot be read, the error is shown and the grid, file name and modified flag
    // are left as they were.
    const std::optional<QList<QStringList>> rows = viewer::readDlgAttributeLines(path);
    if (!rows) {
        platform::prompter().error(QStringLiteral("Cannot open the file ") + path);
        return false;
    }
    clearRows();
    m_loading = true;
    // Each file field goes one column to the right of its index because column 0 holds the row
    // number. Fields past the seventh on a line are dropped.
    for (int r = 0; r < rows->size(); ++r)
        for (int c = 0; c < (*rows)[r].size() && c + 1 < Columns; ++c)
            AttrGrid->setItem(r, c + 1, new QTableWidgetItem((*rows)[r][c]));
    m_loading = false;
    m_fileName = path;
    m_modified = false;
    setCaption();
    return true;
}

bool TDLGAttrFrm::SaveTable(const QString& path)
{
    // Every grid row is written, including blank ones, as seven fields; a cell with no item gives
    // an empty string.
    QList<QStringList> rows;
    for (int r = 0; r < viewer::DlgEditorRows; ++r) {
        QStringList row;
        for (int c = 1; c < Columns; ++c) {
            const QTableWidgetItem* item = AttrGrid->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    try {
        platform::saveFile(path, viewer::dlgAttributeText(rows), QStringLiteral("the attribute table"));
    } catch (const std::exception&) {
        // The table stays in the grid, still marked modified.
        platform::prompter().error(QStringLiteral("Unable to save ") + path);
        return false;
    }
    // The modified flag is cleared only after saveFile returns without throwing.
    m_modified = false;
    return true;
}

bool TDLGAttrFrm::SaveClick()
{
    // An untitled table goes through Save As, so a name is chosen before anything is written.
    if (m_fileName.isEmpty())
        return SaveAsClick();
    return SaveTable(m_fileName);
}

bool TDLGAttrFrm::SaveAsClick()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Save As");
    req.filter = QStringLiteral("Text - Tab Delimited (*.atd)|*.atd|All Files (*.*) |*.*");
    req.defaultExtension = QStringLiteral("atd");
    req.initialName = QFileInfo(m_fileName).fileName();
    req.mustExist = false;
    req.overwritePrompt = true;
    const std::optional<QString> chosen = platform::prompter().saveFileName(req);
    // A cancelled dialog or an empty name returns false without writing, and the file name stays
    // unchanged.
    if (!chosen || chosen->isEmpty())
        return false;
    if (!SaveTable(*chosen))
        return false;
    // The name and caption change only after the write succeeds, so a failed Save As keeps the
    // previous file name.
    m_fileName = *chosen;
    setCaption();
    return true;
}

void TDLGAttrFrm::NewClick()
{
    // When confirmSave returns false, the grid and file name are kept as they are.
    if (!confirmSave())
        return;
    clearRows();
    m_fileName.clear();
    m_modified = false;
    setCaption();
}

void TDLGAttrFrm::OpenClick()
{
    if (!confirmSave())
        return;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = QStringLiteral("Text - Tab delimited (*.ATD)|*.atd|All Files (*.*)|*.*");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    // A cancelled dialog leaves the grid untouched; a file that cannot be read shows LoadTable's
    // message and also leaves it untouched.
    if (chosen && !chosen->isEmpty())
        LoadTable(*chosen);
}

QString TDLGAttrFrm::selectedText() const
{
    const QList<QTableWidgetSelectionRange> ranges = AttrGrid->selectedRanges();
    if (ranges.isEmpty())
        return QString();
    // Only the first selection range is used.
    const QTableWidgetSelectionRange& s = ranges.first();
    QString text;
    for (int r = s.topRow(); r <= s.bottomRow(); ++r) {
        QString line;
        for (int c = s.leftColumn(); c <= s.rightColumn(); ++c) {
            const QTableWidgetItem* item = AttrGrid->item(r, c);
            line += (item ? item->text() : QString()) + QLatin1Char('\t');
        }
        // Drops the tab after the last cell and ends each row with CR LF. For example, a block
        // holding a, b over c, d gives "a\tb\r\nc\td\r\n".
        line.chop(1);
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

void TDLGAttrFrm::CopyClick()
{
    QGuiApplication::clipboard()->setText(selectedText());
}

void TDLGAttrFrm::CutClick()
{
    // The block is copied before it is cleared. Clearing starts at column 1, so row numbers
    // selected with the block are copied but never removed.
    CopyClick();
    const QList<QTableWidgetSelectionRange> ranges = AttrGrid->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& s = ranges.first();
    for (int r = s.topRow(); r <= s.bottomRow(); ++r)
        for (int c = std::max(1, s.leftColumn()); c <= s.rightColumn(); ++c)
            delete AttrGrid->takeItem(r, c);
    m_modified = true;
}

void TDLGAttrFrm::PasteClick()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QList<QTableWidgetSelectionRange> ranges = AttrGrid->selectedRanges();
    // Pasting starts at the selection's top-left cell, or at the current cell when nothing is
    // selected. The left column is raised to 1 so row numbers are never overwritten, and a current
    // row of -1 becomes 0.
    const int top = ranges.isEmpty() ? AttrGrid->currentRow() : ranges.first().topRow();
    const int left = std::max(1, ranges.isEmpty() ? AttrGrid->currentColumn() : ranges.first().leftColumn());
    int r = std::max(top, 0), c = left;
    QString piece;
    // put stores the gathered text at (r, c) and empties it; cells past the last row or column are
    // dropped without notice.
    auto put = [&] {
        if (r < viewer::DlgEditorRows && c < Columns)
            AttrGrid->setItem(r, c, new QTableWidgetItem(piece));
        piece.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A tab moves one cell right, and CR, LF or CR LF moves to the next row back at the start
        // column. For example, "1\t2\r\n3" pasted at row 0, column 1 fills (0,1)=1, (0,2)=2 and
        // (1,1)=3.
        if (ch == u'\t') {
            put();
            ++c;
        } else if (ch == u'\r' || ch == u'\n') {
            put();
            ++r;
            c = left;
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            piece += ch;
        }
    }
    // Text after the last line break is stored; text that ends with a line break adds no extra
    // cell.
    if (!piece.isEmpty())
        put();
    m_modified = true;
}

void TDLGAttrFrm::CellClicked(int row, int column)
{
    // Clicks on the number column are ignored. Any other click marks the table modified, even when
    // nothing changes.
    if (column < 1)
        return;
    m_modified = true;
    if (column != ColorColumn || !pickColor)
        return;
    const QTableWidgetItem* item = AttrGrid->item(row, column);
    bool ok = false;
    const qlonglong v = item ? item->text().trimmed().toLongLong(&ok) : 0;
    // Missing or non-numeric text starts the picker at 0; a number is cut to its low 24 bits.
    std::uint32_t color = ok ? std::uint32_t(v) & 0xFFFFFFu : 0;
    // The cell is replaced only when the picker returns true. The new value is written in decimal,
    // which the swatch delegate then paints.
    if (pickColor(color))
        AttrGrid->setItem(row, column, new QTableWidgetItem(QString::number(color)));
}

QString TDLGAttrFrm::saveQuestion() const
{
    // A table with no file name is called "untitled" in the question.
    const QString name = m_fileName.isEmpty() ? QStringLiteral("untitled") : m_fileName;
    return QStringLiteral("Save changes to ") + name + QStringLiteral("?");
}

platform::MessageKind TDLGAttrFrm::saveQuestionKind() const
{
    return platform::MessageKind::Warning;
}

void ShowDlgAttributeEditor(const QString& path, QWidget* parent)
{
    TDLGAttrFrm f(parent);
    // LoadTable's result is ignored, so when the file cannot be read the editor still opens, with
    // an empty grid and no file name.
    f.LoadTable(path);
    f.exec();
}

}  // namespace viewer
