#pragma once
// The grid of one data editor page. Typing starts an in-place edit only
// while the grid's editing mode is on: a key that produces printable text
// switches it on, any other key, releasing a key and moving to another cell
// switch it off, so the arrow keys, Enter and Delete keep their grid
// meaning. What the keys and the double click do is the editor's business.
// A cell editor holding a text its cell refuses is never stored nor closed
// by leaving the cell: a click on another cell or header, a key that moves
// the cursor, or a command asking to leave is refused with one message, and
// the editor keeps the text; only Escape gives it up.

#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>

namespace plot {

class CheckedCellDelegate;

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);
    using QTableView::edit;

    bool editingMode() const { return m_editing; }
    void setEditingMode(bool on);
    // A cell's in-place editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Starts the in-place edit of the current cell.
    void editCurrentCell();
    // The open cell editor; nullptr when none is open.
    QWidget* openEditor() const;
    // The open cell editor holds a text its cell refuses.
    bool holdsRefusedText() const;
    // Leaves the cell being typed in: its text is stored and the editor
    // closed. True when no editor is open any more. An editor whose text
    // the cell refuses stays open with it, the user is told why and it has
    // the focus back: false, and the caller must not go on.
    bool leaveCell();

    // Delete: clear the selected cells.
    std::function<void()> deletePressed;
    // Enter and the double click: the cell's picker or an edit.
    std::function<void()> cellActivated;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // A way out that none of the above stopped (the current cell moved by
    // the program): the refused text stays in its open editor.
    void commitData(QWidget* editor) override;
    // Qt moves a hidden grid's focus on as if Tab were pressed, which in an
    // item view moves the current cell; with a cell editor open only the
    // focus moves.
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Tab out of a cell editor moves to the next cell without opening an
    // editor there, so Enter on that cell runs its picker at once.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CheckedCellDelegate* delegateOf(QWidget* editor) const;

    bool m_editing = false;
    QPersistentModelIndex m_editIndex;  // the cell of the open editor
};

// True for a key whose text is printable: it starts an edit of the cell.
bool startsCellEdit(const QKeyEvent& event);

}  // namespace plot
