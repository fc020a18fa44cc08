#include "kit/ui/tintegeredit.h"

#include "base/error.h"
#include "kit/integertext.h"
#include "platform/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kit {

TIntegerEdit::TIntegerEdit(QWidget* parent) : TNumberEdit(parent)
{
    setText(QStringLiteral("0"));
}

namespace {

QString conversionError(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return QStringLiteral("'%1' is not a valid integer value").arg(plain);
}

}  // namespace

std::int32_t TIntegerEdit::Value() const
{
    if (const std::optional<std::int32_t> v = kit::parseIntegerText(text()))
        return *v;
    // Nothing stands in for a number the box does not hold: the reader
    // stops, and whoever handles the event shows why.
    throw base::Error(conversionError(text()));
}

bool TIntegerEdit::confirmValue()
{
    if (kit::parseIntegerText(text()))
        return true;
    // Told now: the message for leaving, still waiting, has nothing more to
    // say. It may run while this message is up, as the message box runs the
    // events that came with the click.
    m_leftUntold = false;
    platform::prompter().error(conversionError(text()));
    refocus();
    return false;
}

void TIntegerEdit::SetValue(std::int32_t v)
{
    setText(kit::formatIntegerWithSeparators(CheckValue(v)));
}

std::int32_t TIntegerEdit::CheckValue(std::int32_t v)
{
    if (!bounded() || (v >= m_min && v <= m_max))
        return v;
    const std::int32_t bound = v < m_min ? m_min : m_max;
    setText(QString::number(bound));
    selectAll();
    platform::prompter().beep();
    return bound;
}

bool TIntegerEdit::IsValidChar(QChar key) const
{
    return kit::isValidIntegerChar(key, EditorEnabled());
}

void TIntegerEdit::keyPressEvent(QKeyEvent* e)
{
    if (handleCommonKey(e))
        return;
    const QChar ch = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? QChar(13) : e->text().at(0);
    if (!IsValidChar(ch)) {
        platform::prompter().beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TIntegerEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (refocusing())
        return;
    const std::optional<std::int32_t> v = kit::parseIntegerText(text());
    if (v && (!bounded() || (*v >= m_min && *v <= m_max))) {
        setText(kit::formatIntegerWithSeparators(*v));
        return;
    }
    if (v) {
        // CheckValue shows the bound and beeps.
        CheckValue(*v);
        refocus();
        return;
    }
    // Not a number at all: the value cannot be read, and the user is told
    // so with the typing kept. Another window coming up or a menu opening
    // is no way out of the box. The message waits until the event that
    // took the focus has been handled, and a button still held down gets
    // its click first: OK reads the value itself and tells the user, once,
    // and Cancel closes the dialog without a word. Nor does it come while
    // another message has the window.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    m_leftUntold = true;
    QTimer::singleShot(0, this, [this] {
        const auto* pressed = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
        if (m_leftUntold && isVisible() && !hasFocus() && window()->isActiveWindow() && !(pressed && pressed->isDown())
            && !kit::parseIntegerText(text()))
            confirmValue();
    });
}

}  // namespace kit
