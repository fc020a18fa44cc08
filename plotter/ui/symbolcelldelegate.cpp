/*
 * Paints a symbol cell's usual text first. When that text parses as a whole number and a drawer
 * was given, it then draws that library symbol in a square at the cell's right end.
 */
#include "plotter/ui/symbolcelldelegate.h"

#include <QPainter>

#include <algorithm>

namespace plot {

std::optional<int> cellSymbolNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "12a" or an empty cell give nothing.
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

SymbolCellDelegate::SymbolCellDelegate(CellSymbolDrawer drawer, CellRefusal refusal, QObject* parent)
    : CheckedCellDelegate(std::move(refusal), parent), m_drawer(std::move(drawer))
{
}

void SymbolCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const std::optional<int> number = cellSymbolNumber(index.data().toString());
    if (!number || !m_drawer)
        return;
    // A square at the cell's right end, clear of the number's text.
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    const int side = std::max(0, cell.height());
    // A cell 20 pixels high is inset to 16, so the box is 16 by 16, flush with the inset's right
    // edge.
    const QRect box(cell.right() - side + 1, cell.top(), side, side);
    painter->save();
    painter->setClipRect(option.rect);
    m_drawer(*painter, box, *number);
    painter->restore();
}

}  // namespace plot
