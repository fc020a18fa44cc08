#include "plotter/ui/datagridview.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace plot {

bool startsCellEdit(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    setEditingMode(false);
}

void DataGridView::setEditingMode(bool on)
{
    m_editing = on;
    // F2 edits as in every grid; typing edits only in editing mode.
    setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::EditKeyPressed);
}

void DataGridView::editCurrentCell()
{
    if (currentIndex().isValid()) {
        setEditingMode(true);
        edit(currentIndex());
    }
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        setEditingMode(false);
        if (deletePressed)
            deletePressed();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setEditingMode(false);
        if (cellActivated)
            cellActivated();
        event->accept();
        return;
    default:
        break;
    }
    if (startsCellEdit(*event) && currentIndex().isValid()) {
        setEditingMode(true);
        if (edit(currentIndex(), QAbstractItemView::AnyKeyPressed, event)) {
            if (typingStarted)
                typingStarted();
            return;
        }
    } else {
        setEditingMode(false);
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::keyReleaseEvent(QKeyEvent* event)
{
    setEditingMode(false);
    QTableView::keyReleaseEvent(event);
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    setCurrentIndex(index);
    if (cellActivated)
        cellActivated();
    event->accept();
}

void DataGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    setEditingMode(false);
    QTableView::currentChanged(current, previous);
}

void DataGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
    setEditingMode(false);
}

}  // namespace plot
