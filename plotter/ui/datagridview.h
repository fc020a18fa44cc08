#pragma once
// The grid of one data editor page. Typing starts an in-place edit only
// while the grid's editing mode is on: a key that produces printable text
// switches it on, any other key, releasing a key and moving to another cell
// switch it off, so the arrow keys, Enter and Delete keep their grid
// meaning. What the keys and the double click do is the editor's business.

#include <QTableView>
#include <functional>

namespace plot {

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);

    bool editingMode() const { return m_editing; }
    void setEditingMode(bool on);
    // A cell's in-place editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Starts the in-place edit of the current cell.
    void editCurrentCell();

    // Delete: clear the selected cells.
    std::function<void()> deletePressed;
    // Enter and the double click: the cell's picker or an edit.
    std::function<void()> cellActivated;
    // A printable key has started an edit.
    std::function<void()> typingStarted;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Tab out of a cell editor moves to the next cell without opening an
    // editor there, so Enter on that cell runs its picker at once.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool m_editing = false;
};

// True for a key whose text is printable: it starts an edit of the cell.
bool startsCellEdit(const QKeyEvent& event);

}  // namespace plot
