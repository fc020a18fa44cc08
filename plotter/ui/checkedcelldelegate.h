#pragma once
// The cell editor of the data grids: a text the cell cannot hold (a
// character the data file reserves) is refused where it is typed. Enter or
// Tab then shows why and the editor stays open with the text, so nothing
// typed is lost; leaving the cell some other way keeps the editor open too.

#include <QStyledItemDelegate>
#include <functional>

namespace plot {

// Why column may not hold text; empty when it may.
using CellRefusal = std::function<QString(int column, const QString& text)>;

class CheckedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckedCellDelegate(CellRefusal refusal, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // The refusal for the editor's text, empty when it may be stored.
    QString refusalFor(QObject* editor) const;
    void warn(QWidget* editor, const QString& refusal);

    CellRefusal m_refusal;
    bool m_warning = false;  // our own message has the focus
};

}  // namespace plot
