/*
 * Edits an ordered list of keyword strings in a modal dialog. Entries come in through addKeyword,
 * up to MaxKeywords, either from the starting list in EditPercentHeaders or from a selector hook
 * installed with SetPercentKeywordSelector. They leave through keywords() in list order. Rows are
 * reordered by dragging or by moveItem, and removed with the Delete button or key. The closing
 * signal fires once, from whichever of done() or the destructor runs first.
 */
#include "plotter/ui/tpatpercfrm.h"

#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace plot {

namespace {
// Shared by every instance and empty until SetPercentKeywordSelector runs; AddBtnClick shows a
// message instead while it is empty.
KeywordSelectorHook g_selector;
}

void SetPercentKeywordSelector(KeywordSelectorHook hook)
{
    g_selector = std::move(hook);
}

TPatPercFrm::TPatPercFrm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pattern Percentage Editor"));
    auto* layout = new QVBoxLayout(this);
    PercentLb = new QListWidget(this);
    // InternalMove restricts drags to reordering rows within this list.
    PercentLb->setDragDropMode(QAbstractItemView::InternalMove);
    PercentLb->setDefaultDropAction(Qt::MoveAction);
    layout->addWidget(PercentLb, 1);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add Keywords"), this);
    auto* del = new QPushButton(QStringLiteral("&Delete  [Del]"), this);
    row->addWidget(add);
    row->addWidget(del);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Drag items to change the order."), this));
    plot::addOkCancelHelp(this, layout, 87, [this] { accept(); });
    connect(add, &QPushButton::clicked, this, &TPatPercFrm::AddBtnClick);
    connect(del, &QPushButton::clicked, this, &TPatPercFrm::deleteSelected);
}

TPatPercFrm::~TPatPercFrm()
{
    announceClosing();
}

void TPatPercFrm::announceClosing()
{
    // Both done() and the destructor call here. After exec ends in done(), the destructor finds
    // the flag set and emits nothing more.
    if (m_closingAnnounced)
        return;
    m_closingAnnounced = true;
    emit closing();
}

void TPatPercFrm::done(int result)
{
    announceClosing();
    QDialog::done(result);
}

bool TPatPercFrm::addKeyword(const QString& keyword)
{
    // With 20 items already listed, the 21st is refused and the caller gets false.
    if (PercentLb->count() >= MaxKeywords)
        return false;
    PercentLb->addItem(keyword);
    return true;
}

QStringList TPatPercFrm::keywords() const
{
    QStringList out;
    for (int i = 0; i < PercentLb->count(); ++i)
        out << PercentLb->item(i)->text();
    return out;
}

void TPatPercFrm::deleteSelected()
{
    const int row = PercentLb->currentRow();
    // currentRow is -1 when no row is current. takeItem returns ownership, hence the delete.
    if (row >= 0)
        delete PercentLb->takeItem(row);
}

void TPatPercFrm::moveItem(int from, int to)
{
    if (from < 0 || from >= PercentLb->count() || to < 0 || to > PercentLb->count() || from == to)
        return;
    QListWidgetItem* item = PercentLb->takeItem(from);
    // Taking the item shrinks the count by one, so to == old count is clamped to the new end. With
    // 5 items, moveItem(1, 5) inserts at 4, the last place.
    if (to > PercentLb->count())
        to = PercentLb->count();
    PercentLb->insertItem(to, item);
    // Selection follows the moved item, so Delete acts on it next.
    PercentLb->setCurrentItem(item);
}

void TPatPercFrm::AddBtnClick()
{
    // The hook receives this dialog so it can call addKeyword on it.
    if (g_selector)
        g_selector(this);
    else
        platform::prompter().information(QStringLiteral("The keyword selector is not available."));
}

void TPatPercFrm::keyPressEvent(QKeyEvent* e)
{
    // Other keys go on to QDialog, so Enter and Escape still close the dialog.
    if (e->key() == Qt::Key_Delete) {
        deleteSelected();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool EditPercentHeaders(QStringList& keywords, QPoint& position)
{
    try {
        TPatPercFrm dlg;
        // Keywords past MaxKeywords are dropped, since the result of addKeyword is not checked.
        for (const QString& k : keywords)
            dlg.addKeyword(k);
        if (position.x() != -1)
            dlg.move(position);
        const bool ok = dlg.exec() == QDialog::Accepted;
        // Stored on Cancel too, so the next call reopens where the user left the dialog.
        position = dlg.pos();
        if (ok)
            keywords = dlg.keywords();
        return ok;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Error in Pattern Percentage Editor."));
        return false;
    }
}

}  // namespace plot
