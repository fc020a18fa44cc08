/*
 * Shows a vertically scrolling grid of square cells numbered from 1 row by row, each drawn by the
 * drawCell callback, with a one-pixel grey line after each cell, so rows and columns repeat every
 * cellSize + 1 pixels. Scroll positions always fall on a whole row; column changes, a new current
 * cell and resizes recompute the rows and scroll range and bring the current row into view. Number
 * 0 stands for no cell: presses on a cell make it current and emit cellSelected, and moves over
 * one emit hovered.
 */
#include "graphics/ui/librarygrid.h"

#include "platform/paintercanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace gfx {

LibraryGrid::LibraryGrid(int cellSize, int itemCount, QWidget* parent)
    : QAbstractScrollArea(parent), m_cellSize(cellSize), m_itemCount(itemCount)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setColumns(1);
}

void LibraryGrid::setColumns(int columns)
{
    // At least one column; rows are rounded up, so 10 items in 4 columns give 3 rows.
    m_columns = std::max(1, columns);
    m_rows = (m_itemCount + m_columns - 1) / m_columns;
    updateScrollBar();
    showCurrentRow();
    viewport()->update();
}

int LibraryGrid::numberAt(int column, int row) const
{
    if (column < 0 || column >= m_columns || row < 0)
        return 0;
    const int n = row * m_columns + column + 1;
    // Cells past the last item give 0: with 10 items in 4 columns, row 2, column 2 would be 11.
    return n <= m_itemCount ? n : 0;
}

int LibraryGrid::numberAtPoint(const QPoint& p) const
{
    const int pitch = m_cellSize + 1;
    const int y = p.y() + verticalScrollBar()->value();
    if (p.x() < 0 || y < 0)
        return 0;
    // The scroll offset turns the point into grid coordinates; a pixel on a grid line counts for
    // the cell to its left or above it, and x beyond the last column gives 0.
    return numberAt(p.x() / pitch, y / pitch);
}

void LibraryGrid::setCurrent(int number)
{
    m_current = number;
    showCurrentRow();
    viewport()->update();
}

void LibraryGrid::showCurrentRow()
{
    const int pitch = m_cellSize + 1;
    QScrollBar* bar = verticalScrollBar();
    int value = bar->value();
    if (m_current > 0) {
        // Top pixel of the current row in grid coordinates: with pitch 33 and 4 columns, number 6
        // is in row 1, whose top is 33.
        const int top = (m_current - 1) / m_columns * pitch;
        if (top < value)
            value = top;
        else if (top + pitch > value + viewport()->height())
            value = top + pitch - viewport()->height();
        // Whole rows from the top, so the first row shown is never cut;
        // the current row stays in view even in a viewport lower than a row.
        value = std::min((value + pitch - 1) / pitch * pitch, top);
    } else {
        // With no current cell the position is only rounded down to a row boundary.
        value = value / pitch * pitch;
    }
    bar->setValue(value);
}

void LibraryGrid::updateScrollBar()
{
    const int pitch = m_cellSize + 1;
    QScrollBar* bar = verticalScrollBar();
    // The range ends on a whole row too: the last position shows the last
    // row in full below whole rows.
    const int overflow = std::max(0, m_rows * pitch - viewport()->height());
    // With 3 rows at pitch 33 and a 50-pixel viewport the overflow is 49, rounded up to 66, two
    // whole rows.
    bar->setRange(0, (overflow + pitch - 1) / pitch * pitch);
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(pitch);
}

void LibraryGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const int pitch = m_cellSize + 1;
    const int scroll = verticalScrollBar()->value();
    const int firstRow = scroll / pitch;
    // The last row counted is the one cut by the viewport's bottom edge, so a partly visible row
    // is still painted.
    const int lastRow = std::min(m_rows - 1, (scroll + viewport()->height()) / pitch);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            const int n = numberAt(col, row);
            const QRect cell(col * pitch, row * pitch - scroll, m_cellSize, m_cellSize);
            painter.fillRect(cell, Qt::white);
            // Grid lines right of and below every cell.
            painter.fillRect(QRect(cell.right() + 1, cell.top(), 1, pitch), Qt::gray);
            painter.fillRect(QRect(cell.left(), cell.bottom() + 1, pitch, 1), Qt::gray);
            // Cells without an item still get their white fill and grid lines.
            if (n == 0 || !drawCell)
                continue;
            painter.save();
            // Clipping keeps drawCell inside its own cell and off the grid lines.
            painter.setClipRect(cell);
            {
                // The canvas lives in its own scope, so it is gone before the painter state is
                // restored.
                platform::PainterCanvas canvas(&painter);
                drawCell(canvas, {cell.left(), cell.top(), cell.left() + m_cellSize, cell.top() + m_cellSize}, n);
            }
            painter.restore();
            // The dotted frame marks the current cell only while the grid has keyboard focus.
            if (n == m_current && hasFocus()) {
                painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

void LibraryGrid::mousePressEvent(QMouseEvent* event)
{
    const int n = numberAtPoint(event->position().toPoint());
    if (n > 0 && event->button() == Qt::LeftButton) {
        setCurrent(n);
        emit cellSelected(n);
    }
}

void LibraryGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int n = numberAtPoint(event->position().toPoint());
    if (n > 0)
        emit hovered(n);
}

void LibraryGrid::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the viewport has its new height before the range and
    // position are recomputed.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
    showCurrentRow();
    emit resized();
}

}  // namespace gfx
