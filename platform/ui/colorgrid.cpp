/*
 * Paints the sixteen colours as 18-pixel cells in four rows of four and keeps one selected index,
 * which a click or setter changes and which emits changed.
 */
#include "platform/ui/colorgrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace platform {

namespace {
// Colour values, 0x00BBGGRR, in index order; the cells and both lookups use this order.
constexpr std::array<ColorRef, 16> kColors{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                           0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                           0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int CellSize = 18;
}  // namespace

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

ColorRef ColorGrid::colorAt(int index)
{
    // Any index outside 0..15 yields 0.
    return index >= 0 && index < 16 ? kColors[index] : 0;
}

int ColorGrid::indexOf(ColorRef color)
{
    for (int i = 0; i < 16; ++i)
        if (kColors[i] == color)
            return i;
    // A colour not in the table maps to index 0, so setSelectedColor then selects the first cell.
    return 0;
}

void ColorGrid::setSelectedIndex(int index)
{
    // Out-of-range or unchanged indexes neither repaint nor emit changed.
    if (index < 0 || index > 15 || index == m_index)
        return;
    m_index = index;
    update();
    emit changed(index);
}

QSize ColorGrid::sizeHint() const
{
    // Four 18-pixel cells plus one pixel: 73 by 73.
    return QSize(4 * CellSize + 1, 4 * CellSize + 1);
}

QRect ColorGrid::cell(int index) const
{
    // Row-major: index 6 gives column 2, row 1, so the cell is at (36, 18).
    return QRect((index % 4) * CellSize, (index / 4) * CellSize, CellSize, CellSize);
}

void ColorGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < 16; ++i) {
        const ColorRef c = kColors[i];
        p.fillRect(cell(i), QColor(redOf(c), greenOf(c), blueOf(c)));
        p.setPen(Qt::gray);
        p.drawRect(cell(i).adjusted(0, 0, -1, -1));
    }
    p.setPen(QPen(Qt::black, 2));
    // A black frame inset by one pixel, then a white one inside it, marks the selection.
    p.drawRect(cell(m_index).adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(cell(m_index).adjusted(3, 3, -4, -4));
}

void ColorGrid::mousePressEvent(QMouseEvent* e)
{
    // A press outside every cell leaves the selection unchanged.
    for (int i = 0; i < 16; ++i)
        if (cell(i).contains(e->position().toPoint()))
            setSelectedIndex(i);
}

}  // namespace platform
