/*
 * Shows and edits a batch list that the caller owns. Every change to the vector goes through a
 * button handler, which then rebuilds the whole grid with fillGrid and puts the cursor back on a
 * row. Add and Edit pass the item through the replaceable editItem callback and remember the
 * result in m_next as the start of the next new item. Save and Load clear the changed flag only on
 * success. Every close, whether Go, Cancel or Escape, passes through done, which first offers to
 * save unsaved changes.
 */
#include "plotter/ui/tbatchfrm.h"

#include "base/error.h"
#include "platform/prompter.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/ui/tbateditfrm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plot {

namespace {

const QString BatchFilter = QStringLiteral("Kernavo Batch File (*.btc)|*.btc|All Files (*.*)|*.*");

// One title per grid column, in the order itemTexts writes them; the grid is built with exactly
// these 8 columns.
const char* const Titles[] = {"Data filename", "Format filename", "Top Depth", "Bottom Depth",
                              "Scale",         "Headers",         "Print",     "KNV filename"};

// Index of "Scale" in Titles, the one column whose width fillGrid fits to its values.
constexpr int ScaleColumn = 4;

// Depths are rounded to whole units (%0.0f turns 1234.6 into "1235"), the scale gets six decimals,
// and an empty output file shows as "None".
QStringList itemTexts(const plot::TBatchObj& b)
{
    return {b.dataFile,
            b.formatFile,
            QString::asprintf("%0.0f", double(b.topDepth)),
            QString::asprintf("%0.0f", double(b.bottomDepth)),
            QString::asprintf("%f", double(b.scale)),
            b.headerOnEveryPage ? QStringLiteral("Multi") : QStringLiteral("Single"),
            b.print ? QStringLiteral("Yes") : QStringLiteral("No"),
            b.outputFile.isEmpty() ? QStringLiteral("None") : b.outputFile};
}

}  // namespace

TBatchFrm::TBatchFrm(std::vector<plot::TBatchObj>& items, QWidget* parent) : QDialog(parent), m_items(items)
{
    setWindowTitle(QStringLiteral("Batch Compile"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    BatchGrd = new QTableWidget(1, 8, this);
    BatchGrd->setObjectName(QStringLiteral("BatchGrd"));
    QStringList titles;
    for (const char* t : Titles)
        titles << QLatin1String(t);
    BatchGrd->setHorizontalHeaderLabels(titles);
    BatchGrd->verticalHeader()->hide();
    BatchGrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    BatchGrd->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; items change only through the item editor.
    BatchGrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Paths keep their file name in sight: one line each, cut in the middle.
    BatchGrd->setWordWrap(false);
    BatchGrd->setTextElideMode(Qt::ElideMiddle);
    const QFontMetrics fm = BatchGrd->horizontalHeader()->fontMetrics();
    // The first seven columns start at their title's width plus 20 pixels; the eighth, the KNV
    // filename, stretches to the dialog's edge.
    for (int c = 0; c < 7; ++c)
        BatchGrd->setColumnWidth(c, fm.horizontalAdvance(titles[c]) + 20);
    BatchGrd->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter turn the Delete key on the grid into DeleteBtnClick.
    BatchGrd->installEventFilter(this);
    layout->addWidget(BatchGrd, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        // Without auto-default, a button does not become the Enter target just by having focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    AddBtn = button(QStringLiteral("&Add"));
    EditBtn = button(QStringLiteral("&Edit"));
    DeleteBtn = button(QStringLiteral("&Delete"));
    SaveBtn = button(QStringLiteral("&Save"));
    LoadBtn = button(QStringLiteral("&Load"));
    buttons->addStretch(1);
    GoBtn = button(QStringLiteral("&Go"));
    CancelBtn = button(QStringLiteral("&Cancel"));
    layout->addLayout(buttons);

    connect(AddBtn, &QPushButton::clicked, this, &TBatchFrm::AddBtnClick);
    connect(EditBtn, &QPushButton::clicked, this, &TBatchFrm::EditBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TBatchFrm::DeleteBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, &TBatchFrm::LoadBtnClick);
    connect(GoBtn, &QPushButton::clicked, this, &TBatchFrm::GoBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A public member, so it can be swapped after construction; the default runs the modal item
    // editor parented to this dialog.
    editItem = [this](plot::TBatchObj& item) { return RunBatchEditor(item, this); };
    fillGrid();
    resize(760, 300);
}

void TBatchFrm::fillGrid()
{
    // The grid keeps at least one row, so an empty list still shows one blank line and row 0
    // always exists for setCurrentCell.
    const int rows = std::max<int>(1, int(m_items.size()));
    BatchGrd->clearContents();
    BatchGrd->setRowCount(rows);
    for (int r = 0; r < int(m_items.size()); ++r) {
        const QStringList texts = itemTexts(m_items[size_t(r)]);
        for (int c = 0; c < texts.size(); ++c)
            BatchGrd->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // The scale is written with six decimals ("50.000000"), wider than its
    // title: the column grows to show every value whole.
    const QFontMetrics fm = BatchGrd->fontMetrics();
    // Starts from the title width the constructor used, so the column is never narrower than its
    // header; each value's width plus 20 may widen it.
    int scaleWidth = BatchGrd->horizontalHeader()->fontMetrics().horizontalAdvance(QLatin1String(Titles[ScaleColumn])) + 20;
    for (int r = 0; r < int(m_items.size()); ++r)
        if (const QTableWidgetItem* item = BatchGrd->item(r, ScaleColumn))
            scaleWidth = std::max(scaleWidth, fm.horizontalAdvance(item->text()) + 20);
    BatchGrd->setColumnWidth(ScaleColumn, scaleWidth);
}

QStringList TBatchFrm::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < BatchGrd->columnCount(); ++c) {
        const QTableWidgetItem* item = BatchGrd->item(row, c);
        out << (item ? item->text() : QString());
    }
    return out;
}

int TBatchFrm::selectedItem() const
{
    const int row = BatchGrd->currentRow();
    if (m_items.empty())
        return -1;
    // No current row (-1) is clamped to 0, so the first item is taken. An empty list gives -1,
    // which Edit turns into Add and Delete into a warning.
    return std::clamp(row, 0, int(m_items.size()) - 1);
}

void TBatchFrm::AddBtnClick()
{
    // A new item starts from the last item accepted in the editor rather than from defaults; on
    // Cancel nothing changes.
    plot::TBatchObj item = m_next;
    if (!editItem(item))
        return;
    m_next = item;
    m_items.push_back(item);
    m_changed = true;
    fillGrid();
    BatchGrd->setCurrentCell(int(m_items.size()) - 1, 0);
}

void TBatchFrm::EditBtnClick()
{
    const int index = selectedItem();
    if (index < 0) {
        // With an empty list, Edit behaves as Add.
        AddBtnClick();
        return;
    }
    plot::TBatchObj item = m_items[size_t(index)];
    if (!editItem(item))
        return;
    // A new item starts from what the editor last showed.
    m_next = item;
    m_items[size_t(index)] = item;
    m_changed = true;
    fillGrid();
    BatchGrd->setCurrentCell(index, 0);
}

void TBatchFrm::DeleteBtnClick()
{
    const int index = selectedItem();
    if (index < 0) {
        platform::prompter().warning(QStringLiteral("Nothing to delete."));
        return;
    }
    // Only an explicit No keeps the row; any other answer deletes it.
    if (platform::prompter().ask(QStringLiteral("Are you sure you want to delete the selected row?"),
                                 platform::Buttons::YesNo)
        == platform::Answer::No)
        return;
    m_items.erase(m_items.begin() + index);
    m_changed = true;
    fillGrid();
    // The cursor keeps its row index, or moves to the new last row: deleting index 2 of 3 items
    // gives min(2, 1) = 1. An emptied list lands on the blank row 0.
    BatchGrd->setCurrentCell(std::min(index, std::max(0, int(m_items.size()) - 1)), 0);
}

// Returns whether a file was written, so that done can keep the dialog open when saving is
// cancelled or fails.
bool TBatchFrm::SaveBtnClick()
{
    platform::FileDialogRequest r;
    r.filter = BatchFilter;
    r.defaultExtension = QStringLiteral("btc");
    r.mustExist = false;
    r.overwritePrompt = true;
    const std::optional<QString> name = platform::prompter().saveFileName(r);
    // A cancelled dialog and an empty name both save nothing.
    if (!name || name->isEmpty())
        return false;
    try {
        plot::writeBatchFile(*name, m_items);
    } catch (const base::Error& e) {
        platform::prompter().error(e.message());
        return false;
    }
    // Only a successful write clears the changed flag and records the list file.
    m_changed = false;
    m_listFile = *name;
    return true;
}

void TBatchFrm::LoadBtnClick()
{
    platform::FileDialogRequest r;
    r.filter = BatchFilter;
    r.defaultExtension = QStringLiteral("btc");
    const std::optional<QString> name = platform::prompter().openFileName(r);
    if (!name || name->isEmpty())
        return;
    try {
        // The list is replaced only by a file read whole.
        std::vector<plot::TBatchObj> loaded = plot::readBatchFile(*name);
        m_items = std::move(loaded);
    } catch (const base::Error& e) {
        platform::prompter().error(e.message());
        return;
    }
    // A freshly loaded list counts as unchanged.
    m_changed = false;
    m_listFile = *name;
    fillGrid();
    BatchGrd->setCurrentCell(0, 0);
}

void TBatchFrm::GoBtnClick()
{
    // Going through done puts the save question before the dialog closes with Accepted.
    done(QDialog::Accepted);
}

void TBatchFrm::done(int result)
{
    // Yes closes only after a successful save; No closes without saving.
    if (m_changed) {
        switch (platform::prompter().ask(QStringLiteral("Do you want to save changes to the current batch settings?"),
                                         platform::Buttons::YesNoCancel)) {
        case platform::Answer::Yes:
            if (!SaveBtnClick())
                return;
            break;
        case platform::Answer::No:
            break;
        // Cancel, or any answer other than Yes or No, returns and leaves the dialog open.
        default:
            return;
        }
    }
    QDialog::done(result);
}

bool TBatchFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on the grid acts like the Delete button, confirmation included, and the key goes no
    // further.
    if (watched == BatchGrd && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A standard exception while building or running the dialog is reported and counts as not going.
bool RunBatchDialog(std::vector<plot::TBatchObj>& items, QString& listFile, QWidget* parent)
{
    try {
        TBatchFrm dlg(items, parent);
        const bool go = dlg.exec() == QDialog::Accepted;
        // listFile is set whenever the dialog ran, after Go or Cancel alike, so a list saved
        // before Cancel is still reported.
        listFile = dlg.listFile();
        return go;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Unable to create or show the Batch dialog box."));
        return false;
    }
}

}  // namespace plot
