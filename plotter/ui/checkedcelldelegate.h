#pragma once
// The cell editor of the data grids: a text the cell cannot hold (a
// character the data file reserves) is refused where it is typed. Every way
// out of the cell (Enter, Tab, a click elsewhere, a command) then shows why,
// once, and the editor stays open with the text, so nothing typed is lost;
// only Escape gives the text up.

#include <QPointer>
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

    // The editor this delegate has open in its view; nullptr when none is.
    QWidget* openEditor() const;
    // The refusal for the editor's text, empty when it may be stored.
    QString refusalFor(const QObject* editor) const;
    // When the cell refuses the editor's text: tells the user why and gives
    // the editor the focus back; true then, and whoever asked must not
    // leave the cell. Several ways out asking at one moment (a click that
    // also moved the focus) give one message.
    bool keepRefusedText(QWidget* editor);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void warn(QWidget* editor, const QString& refusal);

    CellRefusal m_refusal;
    // The view has one cell editor open at a time; a closed one is hidden
    // until Qt deletes it.
    mutable QPointer<QWidget> m_editor;
    bool m_warning = false;  // our own message is up
    int m_warnings = 0;      // messages shown so far
};

}  // namespace plot
