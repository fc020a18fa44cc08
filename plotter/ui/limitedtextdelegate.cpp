#include "plotter/ui/limitedtextdelegate.h"

#include "platform/prompter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace plot {

LimitedTextDelegate::LimitedTextDelegate(int maxChars, CellRefusal refusal, QObject* parent)
    : CheckedCellDelegate(std::move(refusal), parent), m_maxChars(maxChars)
{
}

QWidget* LimitedTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = CheckedCellDelegate::createEditor(parent, option, index);
    // A paste into the editor is held to the room too; keys are refused
    // audibly in the event filter before they get here.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(m_maxChars);
    return editor;
}

bool LimitedTextDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only keys that type a character count; Backspace, the arrows and
        // the editing shortcuts keep working at the limit. A selection that
        // the key replaces makes room for it.
        const bool types = !text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier);
        if (line && types && !line->hasSelectedText() && line->text().size() >= m_maxChars) {
            platform::prompter().beep();
            return true;
        }
    }
    return CheckedCellDelegate::eventFilter(editor, event);
}

}  // namespace plot
