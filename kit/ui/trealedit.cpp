#include "kit/ui/trealedit.h"

#include "kit/numbertext.h"
#include "kit/realtext.h"
#include "platform/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

namespace kit {

TRealEdit::TRealEdit(QWidget* parent)
    : TNumberEdit(parent)
{
    setText(QStringLiteral("0.0"));
    // Any change of the text, by the user or the program, makes the "0.0"
    // put in on leaving a value like any other.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_putRightOnLeaving = false;
        m_newSince.reset();
    });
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

bool TRealEdit::holdsNumber() const
{
    const QString t = text();
    return !t.isEmpty() && IsValidText(kit::stripThousands(t));
}

void TRealEdit::putRight()
{
    SetValue(QStringLiteral("0.0"));
    m_newSince = NumberBoxTime();
    platform::prompter().beep();
    refocus();
}

bool TRealEdit::stillNew(qint64 now) const
{
    return m_newSince && now - *m_newSince < QApplication::doubleClickInterval();
}

bool TRealEdit::confirmValue()
{
    if (!holdsNumber()) {
        putRight();
        return false;
    }
    const qint64 now = NumberBoxTime();
    const bool unseen = (m_putRightOnLeaving && hasFocus()) || stillNew(now);
    m_putRightOnLeaving = false;
    if (!unseen) {
        m_newSince.reset();
        return true;
    }
    // Each press of a burst keeps the burst going: the user who goes on
    // clicking has not stopped to look yet.
    m_newSince = now;
    refocus();
    return false;
}

void TRealEdit::keyPressEvent(QKeyEvent* e)
{
    // A key in the box comes after the click that put it right; Enter
    // still has to wait out a burst (confirmValue).
    m_putRightOnLeaving = false;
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
    // Another window coming up or a menu opening is no way out of the box.
    if (refocusing() || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    // A press on a button that took the focus is not yet a click: when its
    // release clicks OK, OK reads the box and decides. Nor has the user
    // left the box with it.
    const bool pressOnAButton = e->reason() == Qt::MouseFocusReason
                             && qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
    if (holdsNumber()) {
        m_putRightOnLeaving = false;
        if (!pressOnAButton)
            m_newSince.reset();
        SetValue(text());
        return;
    }
    putRight();
    m_putRightOnLeaving = pressOnAButton;
}

void TRealEdit::focusInEvent(QFocusEvent* e)
{
    // Back in the box from somewhere else: the user has seen the "0.0".
    if (!refocusing()) {
        m_putRightOnLeaving = false;
        m_newSince.reset();
    }
    TNumberEdit::focusInEvent(e);
}

}  // namespace kit
