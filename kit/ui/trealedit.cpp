#include "kit/ui/trealedit.h"

#include "kit/realtext.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

TRealEdit::TRealEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setText(QStringLiteral("0.0"));
    // The program's own context menu would offer cut and paste behind the
    // control's back when editing is disabled.
    setContextMenuPolicy(Qt::NoContextMenu);
}

QString TRealEdit::Value() const
{
    return kit::stripThousands(text());
}

void TRealEdit::SetValue(const QString& t)
{
    setText(kit::formatRealForDisplay(t));
}

double TRealEdit::numericValue() const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(Value(), &ok);
    return ok ? v : 0.0;
}

void TRealEdit::setNumericValue(double v)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    SetValue(c.toString(v, 'f', QLocale::FloatingPointShortest));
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
    const bool isCut = e->matches(QKeySequence::Cut);
    const bool isPaste = e->matches(QKeySequence::Paste);
    if (isCut || isPaste) {
        if (m_editorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        return;
    }
    const QString typed = e->text();
    if (typed.isEmpty() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        if (!m_editorEnabled && (e->key() == Qt::Key_Delete))
            return;
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar ch = typed.at(0);
    if (!m_editorEnabled && (ch == QChar(8) || ch.unicode() >= 32)) {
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

bool TRealEdit::event(QEvent* e)
{
    // Shortcut overrides for cut and paste arrive here before keyPressEvent.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste)) && (!m_editorEnabled || isReadOnly())) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TRealEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_refocusing)
        return;
    const QString t = text();
    if (!t.isEmpty() && IsValidText(kit::stripThousands(t))) {
        SetValue(t);
        return;
    }
    SetValue(QStringLiteral("0.0"));
    platform::prompter().beep();
    m_refocusing = true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    m_refocusing = false;
}

void TRealEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { selectAll(); });
}

QSize TRealEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    const int fh = fontMetrics().height();
    const int sysFh = QFontMetrics(QApplication::font()).height();
    const int minH = 4 * 1 + fh + std::min(fh, sysFh) / 4 + 2;
    s.setHeight(std::max(s.height(), minH));
    return s;
}
