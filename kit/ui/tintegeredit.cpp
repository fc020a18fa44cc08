#include "kit/ui/tintegeredit.h"

#include "base/error.h"
#include "kit/integertext.h"
#include "platform/prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kit {

TIntegerEdit::TIntegerEdit(QWidget* parent) : TNumberEdit(parent)
{
    setText(QStringLiteral("0"));
}

std::int32_t TIntegerEdit::Value() const
{
    if (const std::optional<std::int32_t> v = kit::parseIntegerText(text()))
        return *v;
    // Nothing stands in for a number the box does not hold: the reader
    // stops, and whoever handles the event shows why.
    QString plain = text();
    plain.remove(QLatin1Char(','));
    throw base::Error(QStringLiteral("'%1' is not a valid integer value").arg(plain));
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
    refocus();
}

}  // namespace kit
