#include "kit/ui/tintegeredit.h"

#include "kit/integertext.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TIntegerEdit::TIntegerEdit(QWidget* parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0"));
    // The standard context menu would cut and paste behind the control's
    // back when editing is disabled.
    setContextMenuPolicy(Qt::NoContextMenu);
}

std::int32_t TIntegerEdit::Value() const
{
    return kit::parseIntegerText(text()).value_or(m_last);
}

void TIntegerEdit::SetValue(std::int32_t v)
{
    m_last = CheckValue(v);
    setText(kit::formatIntegerWithSeparators(m_last));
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
    return kit::isValidIntegerChar(key, m_editorEnabled);
}

void TIntegerEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) {
        if (m_editorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    // Keys without a character (arrows, Home, Delete ...) and Tab are
    // handled as any edit handles them; Delete changes the text, so it
    // needs the editor.
    if (typed.isEmpty() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        if (!m_editorEnabled && e->key() == Qt::Key_Delete)
            return;
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar ch = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? QChar(13) : typed.at(0);
    if (!IsValidChar(ch)) {
        platform::prompter().beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TIntegerEdit::event(QEvent* e)
{
    // Shortcut overrides for cut and paste arrive before keyPressEvent.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste)) && (!m_editorEnabled || isReadOnly())) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TIntegerEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (m_autoSelect && e->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TIntegerEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_refocusing)
        return;
    const std::optional<std::int32_t> v = kit::parseIntegerText(text());
    if (v && (!bounded() || (*v >= m_min && *v <= m_max))) {
        m_last = *v;
        setText(kit::formatIntegerWithSeparators(*v));
        return;
    }
    if (v) {
        // CheckValue shows the bound and beeps.
        m_last = CheckValue(*v);
    } else {
        // Not a number at all: the value it held before comes back.
        setText(kit::formatIntegerWithSeparators(m_last));
        platform::prompter().beep();
    }
    m_refocusing = true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    m_refocusing = false;
}

QSize TIntegerEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    const int fh = fontMetrics().height();
    const int sysFh = QFontMetrics(QApplication::font()).height();
    const int minH = 4 * 1 + fh + std::min(fh, sysFh) / 4 + 2;
    s.setHeight(std::max(s.height(), minH));
    return s;
}
