#include "kit/ui/trealedit.h"

#include "kit/numbertext.h"
#include "kit/realtext.h"
#include "platform/prompter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

namespace kit {

TRealEdit::TRealEdit(QWidget* parent)
    : TNumberEdit(parent)
{
    setText(QStringLiteral("0.0"));
}

QString TRealEdit::Value() const
{
    return kit::stripThousands(text());
}

void TRealEdit::SetValue(const QString& t)
{
    setText(kit::formatRealForDisplay(t));
    setCursorPosition(0);
}

double TRealEdit::numericValue() const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(Value(), &ok);
    return ok ? v : 0.0;
}

void TRealEdit::setNumericValue(double v)
{
    SetValue(kit::FloatToStr(v));
}

bool TRealEdit::IsValidChar(QChar ch) const
{
    return kit::isValidRealChar(ch, text());
}

bool TRealEdit::IsValidText(const QString& t) const
{
    return kit::isRealText(t);
}

void TRealEdit::keyPressEvent(QKeyEvent* e)
{
    if (handleCommonKey(e))
        return;
    const QChar ch = e->text().at(0);
    if (!EditorEnabled() && (ch == QChar(8) || ch.unicode() >= 32)) {
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!IsValidChar(ch)) {
        platform::prompter().beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TRealEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (refocusing())
        return;
    const QString t = text();
    if (!t.isEmpty() && IsValidText(kit::stripThousands(t))) {
        SetValue(t);
        return;
    }
    SetValue(QStringLiteral("0.0"));
    platform::prompter().beep();
    refocus();
}

}  // namespace kit
