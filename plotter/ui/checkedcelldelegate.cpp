#include "plotter/ui/checkedcelldelegate.h"

#include "platform/prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace plot {

namespace {
const char* const ColumnProperty = "cellColumn";
}

CheckedCellDelegate::CheckedCellDelegate(CellRefusal refusal, QObject* parent)
    : QStyledItemDelegate(parent), m_refusal(std::move(refusal))
{
}

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
        editor->setProperty(ColumnProperty, index.column());
    return editor;
}

QString CheckedCellDelegate::refusalFor(QObject* editor) const
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !m_refusal)
        return QString();
    return m_refusal(editor->property(ColumnProperty).toInt(), line->text());
}

void CheckedCellDelegate::warn(QWidget* editor, const QString& refusal)
{
    m_warning = true;
    platform::prompter().warning(refusal);
    m_warning = false;
    if (editor) {
        editor->setFocus();
        editor->activateWindow();
    }
}

bool CheckedCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const QString refusal = refusalFor(editor);
            if (!refusal.isEmpty()) {
                warn(qobject_cast<QWidget*>(editor), refusal);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The focus going to our own message must not store the text.
        if (m_warning)
            return true;
        const QString refusal = refusalFor(editor);
        if (!refusal.isEmpty()) {
            // Whatever took the focus finishes first; then the reason,
            // and the editor with its text gets the focus back.
            QPointer<QWidget> keep(qobject_cast<QWidget*>(editor));
            QTimer::singleShot(0, this, [this, keep, refusal] {
                if (keep && keep->isVisible() && !m_warning)
                    warn(keep, refusal);
            });
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace plot
