#pragma once
// The cell editor of a grid column whose texts have a fixed room (the edit
// texts): a key that would make the text longer than the room is refused
// with a beep, as the old grid did, rather than cut off silently later.

#include "plotter/ui/checkedcelldelegate.h"

namespace plot {

class LimitedTextDelegate : public CheckedCellDelegate {
    Q_OBJECT
public:
    LimitedTextDelegate(int maxChars, CellRefusal refusal, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    int m_maxChars;
};

}  // namespace plot
