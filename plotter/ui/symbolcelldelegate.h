#pragma once
// The symbol column's number cells: after the text, the library symbol of
// that number, in black. A cell that holds no whole number shows its text
// only.

#include "plotter/ui/checkedcelldelegate.h"

#include <functional>
#include <optional>

namespace plot {

// Draws library symbol number into rect.
using CellSymbolDrawer = std::function<void(QPainter& painter, const QRect& rect, int number)>;

class SymbolCellDelegate : public CheckedCellDelegate {
    Q_OBJECT
public:
    SymbolCellDelegate(CellSymbolDrawer drawer, CellRefusal refusal, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CellSymbolDrawer m_drawer;
};

// The whole number a cell holds, if it holds one.
std::optional<int> cellSymbolNumber(const QString& text);

}  // namespace plot
