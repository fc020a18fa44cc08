#pragma once
// The draw grid of the pattern and symbol dialogs: square cells numbered
// from 1 row by row, no fixed rows or columns, one-pixel grid lines. The
// owner draws each cell and says how many columns fit.

#include "platform/canvas.h"

#include <QAbstractScrollArea>
#include <functional>

namespace gfx {

class LibraryGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    LibraryGrid(int cellSize, int itemCount, QWidget* parent = nullptr);

    int cellSize() const { return m_cellSize; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // At least one column; the rows follow from the item count.
    void setColumns(int columns);
    // The item in the cell, 0 when the cell lies past the last item.
    int numberAt(int column, int row) const;
    // The item under a viewport point, 0 when none.
    int numberAtPoint(const QPoint& p) const;

    int current() const { return m_current; }
    void setCurrent(int number);

    // Draws one cell (the canvas is clipped to it); number is 1-based.
    std::function<void(platform::Canvas& canvas, const platform::Rect& cell, int number)> drawCell;

signals:
    void cellSelected(int number);
    void hovered(int number);
    // The viewport changed size: the owner fits the columns again.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBar();
    // Scrolls by whole rows so that the current item's row is in view.
    void showCurrentRow();

    int m_cellSize;
    int m_itemCount;
    int m_columns = 1;
    int m_rows = 0;
    int m_current = 0;
};

}  // namespace gfx
