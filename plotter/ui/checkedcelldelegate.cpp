#include "plotter/ui/checkedcelldelegate.h"

#include "platform/prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    m_editor = editor;
    return editor;
}

QWidget* CheckedCellDelegate::openEditor() const
{
    return m_editor && !m_editor->isHidden() ? m_editor.data() : nullptr;
}

QString CheckedCellDelegate::refusalFor(const QObject* editor) const
{
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    if (!line || !m_refusal)
        return QString();
    return m_refusal(editor->property(ColumnProperty).toInt(), line->text());
}

bool CheckedCellDelegate::keepRefusedText(QWidget* editor)
{
    const QString refusal = refusalFor(editor);
    if (refusal.isEmpty())
        return false;
    // A second way out while the message is up (the click that also took
    // the focus) adds no second message.
    if (!m_warning)
        warn(editor, refusal);
    return true;
}

void CheckedCellDelegate::warn(QWidget* editor, const QString& refusal)
{
    m_warning = true;
    ++m_warnings;
    platform::prompter().warning(refusal);
    m_warning = false;
    if (editor && editor->isVisible()) {
        editor->activateWindow();
        editor->setFocus();
    }
}

bool CheckedCellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            && keepRefusedText(qobject_cast<QWidget*>(editor)))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // The focus going to our own message must not store the text.
        if (m_warning)
            return true;
        if (refusalFor(editor).isEmpty())
            return QStyledItemDelegate::eventFilter(editor, event);
        // The editor stays open with its text whatever took the focus. A
        // menu opening or another window coming up says nothing: the
        // command that follows asks to leave the cell itself. Another
        // widget of the window taking the focus is told once that widget
        // has its click, unless the way out has told the user already.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason)
            return true;
        QPointer<QWidget> keep(qobject_cast<QWidget*>(editor));
        const int shown = m_warnings;
        QTimer::singleShot(0, this, [this, keep, shown] {
            if (keep && keep->isVisible() && !keep->hasFocus() && m_warnings == shown && openEditor() == keep)
                keepRefusedText(keep);
        });
        return true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace plot
