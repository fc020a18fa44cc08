/*
 * Wraps QTableView so that in-place editing starts only in editing mode and every way out of a
 * cell editor passes the same check. edit() records the cell of each editor it opens, and
 * delegateOf() and openEditor() use that cell to find the CheckedCellDelegate that owns the
 * editor. Mouse presses, header clicks (through eventFilter) and cursor keys all go through
 * leaveCell(). commitData() and closeEditor() repeat the delegate's check for the ways out that Qt
 * starts itself, so a refused text reaches neither the model nor a closed editor.
 */
#include "plotter/ui/datagridview.h"

#include "plotter/ui/checkedcelldelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace plot {

// Ctrl, Alt or Meta chords stay shortcuts. Empty text (a bare Shift) or any non-printable
// character, such as the control character Tab or Backspace carry, starts nothing.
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

namespace {

// The keys that reach the grid from an open cell editor and move the
// current cell.
bool movesCurrentCell(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

}  // namespace

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    // Starts with editing mode off, so until a printable key is typed only F2 opens an editor.
    setEditingMode(false);
    // A click on a header selects a row or a column and so moves the
    // current cell.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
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

bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only an editor that actually opened, with the view in EditingState, becomes the tracked
    // cell; a persistent index keeps pointing at that cell if rows move.
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && isEditing())
        m_editIndex = index;
    return opened;
}

CheckedCellDelegate* DataGridView::delegateOf(QWidget* editor) const
{
    if (!editor || !m_editIndex.isValid())
        return nullptr;
    auto* delegate = qobject_cast<CheckedCellDelegate*>(itemDelegateForIndex(m_editIndex));
    // Gives the delegate only when its open editor is this very editor, so a stale or foreign
    // editor skips every refusal check.
    return delegate && delegate->openEditor() == editor ? delegate : nullptr;
}

QWidget* DataGridView::openEditor() const
{
    if (!isEditing() || !m_editIndex.isValid())
        return nullptr;
    auto* delegate = qobject_cast<CheckedCellDelegate*>(itemDelegateForIndex(m_editIndex));
    return delegate ? delegate->openEditor() : nullptr;
}

bool DataGridView::holdsRefusedText() const
{
    QWidget* editor = openEditor();
    CheckedCellDelegate* delegate = delegateOf(editor);
    return delegate && !delegate->refusalFor(editor).isEmpty();
}

bool DataGridView::leaveCell()
{
    QWidget* editor = openEditor();
    if (!editor)
        return true;
    // The refusal is checked before commitData; commitData checks again, so the order only decides
    // which check shows the message.
    if (CheckedCellDelegate* delegate = delegateOf(editor); delegate && delegate->keepRefusedText(editor))
        return false;
    commitData(editor);
    // NoHint, so closing opens no editor at a neighbouring cell.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setEditingMode(false);
    return true;
}

void DataGridView::commitData(QWidget* editor)
{
    // Reached when Qt stores the text on its own, for instance when the program moves the current
    // cell.
    if (CheckedCellDelegate* delegate = delegateOf(editor); delegate && delegate->keepRefusedText(editor))
        return;
    QTableView::commitData(editor);
}

bool DataGridView::focusNextPrevChild(bool next)
{
    // Skips QTableView's version, which would move the current cell, and uses the base one, which
    // moves only the focus.
    if (isEditing())
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

bool DataGridView::eventFilter(QObject* watched, QEvent* event)
{
    // A header press is swallowed when the editor keeps a refused text, so neither the selection
    // nor the current cell changes.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) && isEditing()
        && !leaveCell())
        return true;
    return QTableView::eventFilter(watched, event);
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        // A key the cell editor did not take, such as Up or Page Down,
        // leaves the cell.
        if (movesCurrentCell(event->key()) && !leaveCell()) {
            // The key is taken so the grid does not move the current cell away from the refused
            // editor.
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // Delete and Enter turn editing mode off before their callbacks, so the next key is not taken
    // for typing.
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
        // Passing the key event lets Qt hand it to the new editor, so the typed character becomes
        // its first text; if no editor opens, the grid handles the key.
        if (edit(currentIndex(), QAbstractItemView::AnyKeyPressed, event))
            return;
    } else {
        setEditingMode(false);
    }
    QTableView::keyPressEvent(event);
}

void DataGridView::keyReleaseEvent(QKeyEvent* event)
{
    // Any key release ends editing mode, so the mode covers only the press of a printable key.
    setEditingMode(false);
    QTableView::keyReleaseEvent(event);
}

void DataGridView::mousePressEvent(QMouseEvent* event)
{
    // A click elsewhere leaves the cell; while its editor holds a refused
    // text the click moves nothing.
    if (isEditing() && !leaveCell()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isEditing() && !leaveCell()) {
        event->accept();
        return;
    }
    // A double click outside every cell keeps Qt's handling. On a cell it makes that cell current
    // and runs cellActivated instead of Qt's edit trigger.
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
    // A new current cell always starts outside editing mode.
    setEditingMode(false);
    QTableView::currentChanged(current, previous);
}

void DataGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only Escape gives a refused text up; every other end keeps the
    // editor open with it (the way out has told the user why).
    if (hint != QAbstractItemDelegate::RevertModelCache) {
        CheckedCellDelegate* delegate = delegateOf(editor);
        if (delegate && !delegate->refusalFor(editor).isEmpty())
            return;
    }
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Tab closes the editor with NoHint so Qt opens none at the next cell. The view then moves the
    // cursor itself, for example from column 2 to column 3 of the same row.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex next =
        moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
    // Mode off after the move, so Enter on the new cell runs cellActivated.
    setEditingMode(false);
}

}  // namespace plot
