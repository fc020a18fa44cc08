/*
 * Shows every entity of the design as one line, sorted case-insensitively. Each list item stores
 * the entity's position in EntityList under Qt::UserRole, so ChosenEntity can map the highlighted
 * line back to its entity. Exit accepts the dialog, and Load closes it with LoadResult so the
 * caller can read ChosenEntity. Delete hands the entity to the deleteEntity callback and then
 * rebuilds the list. View as Text writes the shown lines to a chosen file and passes it to
 * openTextFile. Both callbacks come from the caller; when one is unset, its action is skipped or
 * reported.
 */
#include "designer/ui/tentlstdlg.h"

#include "designer/design/designstate.h"
#include "designer/design/entitylisting.h"
#include "designer/ui/dialogsupport.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savename.h"
#include "platform/savefile.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

TEntLstDlg::TEntLstDlg(DesignState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("TEntLstDlg"));
    setWindowTitle(tr("Entity Listing"));
    auto* layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(tr("Entities in this log format."));
    ListBox1->setMinimumSize(420, 260);
    layout->addWidget(ListBox1);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    auto* row = new QHBoxLayout;
    // Auto-default is off so that a button with focus does not become the one Enter presses.
    auto button = [this, row](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    OKBtn = button("OKBtn", tr("&Exit"), tr("Exit the Entity Listing."));
    LoadBTN = button("LoadBTN", tr("&Load Item"), tr("Load the settings for the highlighted entity."));
    DeleteBTN = button("DeleteBTN", tr("&Delete Item"), tr("Delete the highlighted item."));
    BiewBtn = button("BiewBtn", tr("&View as Text"), QString());
    HelpBtn = button("HelpBtn", tr("&Help"), QString());
    layout->addLayout(row);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(LoadBTN, &QPushButton::clicked, this, [this] { LoadBTNClick(); });
    connect(DeleteBTN, &QPushButton::clicked, this, [this] { DeleteBTNClick(); });
    connect(BiewBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
    // Help opens context 0, unlike the property dialogs, which pass their own number.
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpContext(0); });
    // Del in the list deletes too; the list would otherwise keep the key.
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { LoadBTNClick(); });
    FillList();
}

TEntLstDlg::~TEntLstDlg() = default;

// Pairs each listing line with its EntityList index before sorting, so the sort cannot lose the
// link. The stable sort keeps entities whose lines differ only in case in design order: "box A" at
// 0 and "Box a" at 1 stay 0 then 1. Updates are paused while the list is cleared and refilled. Row
// 0 is highlighted so that Load and Delete have a target.
void TEntLstDlg::FillList()
{
    struct Line {
        QString text;
        int index;
    };
    std::vector<Line> lines;
    for (int i = 0; i < m_state.EntityCount(); ++i)
        lines.push_back({EntityListLine(*m_state.EntityList[i]), i});
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    for (const Line& line : lines) {
        auto* item = new QListWidgetItem(line.text, ListBox1);
        item->setData(Qt::UserRole, line.index);
    }
    Label1->setText(QStringLiteral("Number of Recs = ") + QString::number(m_state.EntityCount()));
    ListBox1->setUpdatesEnabled(true);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

TWDComp* TEntLstDlg::ChosenEntity() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return nullptr;
    // The stored index is checked against the current count, so a line left over from an older
    // fill yields nullptr instead of a stale entity.
    const int index = item->data(Qt::UserRole).toInt();
    return index >= 0 && index < m_state.EntityCount() ? m_state.EntityList[index].get() : nullptr;
}

void TEntLstDlg::LoadBTNClick()
{
    // An empty list cannot load anything, so the dialog warns and closes as Rejected. Otherwise it
    // closes with LoadResult (6), which differs from Accepted and Rejected, so the caller can tell
    // Load from Exit or the close box.
    if (ListBox1->count() == 0) {
        platform::prompter().warning(QStringLiteral("There are no items in the current design to load."));
        done(QDialog::Rejected);
        return;
    }
    done(LoadResult);
}

void TEntLstDlg::DeleteBTNClick()
{
    TWDComp* box = ChosenEntity();
    // Does nothing without a highlighted entity or a deleteEntity callback. After a deletion the
    // stored indexes no longer match EntityList, so the list is rebuilt and the highlight returns
    // to row 0.
    if (!box || !deleteEntity)
        return;
    deleteEntity(box);
    FillList();
}

void TEntLstDlg::ExportBtnClick()
{
    // Exports the lines exactly as shown, in their sorted order.
    QStringList lines;
    for (int row = 0; row < ListBox1->count(); ++row)
        lines << ListBox1->item(row)->text();
    // No value means the user cancelled the save dialog. The dialog starts in folder with the name
    // Entity.txt.
    const std::optional<QString> file =
        platform::askSaveName(QStringLiteral("Save As"), QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
                              QStringLiteral("txt"), QStringLiteral("Entity.txt"), folder);
    if (!file)
        return;
    try {
        platform::saveFile(*file, EntityListText(lines), QStringLiteral("the entity list"));
        // Recorded only after saveFile returns without throwing, so ListingFile names a file that
        // was written.
        m_listingFile = *file;
        // Without a viewer the list is still there; the message says where.
        if (!openTextFile || !openTextFile(*file))
            platform::prompter().error(QStringLiteral("Unable to open the file.") + QStringLiteral("\n\n")
                                       + QStringLiteral("The entity list was written to ")
                                       + QDir::toNativeSeparators(*file) + QStringLiteral("."));
    } catch (...) {
        // Any exception from saving or from the viewer is reported here. The dialog stays open,
        // and m_listingFile keeps its old value if the save itself failed.
        platform::reportCurrentException();
    }
}

// Del pressed while another control of the dialog has focus deletes the highlighted entity too.
void TEntLstDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        DeleteBTNClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TEntLstDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListBox1 && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // The list's Del is its own, not the main window's Delete command.
        if (e->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt deliver Del to the list as an ordinary key press
            // instead of firing a shortcut.
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            // The key press is consumed here, so the list never handles it and keyPressEvent is
            // not reached; one press deletes one entity.
            DeleteBTNClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace designer
