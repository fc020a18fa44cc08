#include "kit/ui/tnumberedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>

namespace kit {

namespace {

NumberBoxClock& clockInUse()
{
    static NumberBoxClock clock;
    return clock;
}

}  // namespace

void SetNumberBoxClock(NumberBoxClock clock)
{
    clockInUse() = std::move(clock);
}

qint64 NumberBoxTime()
{
    if (const NumberBoxClock& clock = clockInUse())
        return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    // The standard context menu would cut and paste behind the control's
    // back when editing is disabled.
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool TNumberEdit::handleCommonKey(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste)) {
        if (m_editorEnabled && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        return true;
    }
    // Enter is never typed into the box; it goes on to the window, whose
    // default button takes it as it does from any edit.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return true;
    }
    // Keys without a character (arrows, Home, Delete ...) and Tab are
    // handled as any edit handles them; Delete changes the text, so it
    // needs the editor.
    if (e->text().isEmpty() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        if (!m_editorEnabled && e->key() == Qt::Key_Delete)
            return true;
        QLineEdit::keyPressEvent(e);
        return true;
    }
    return false;
}

void TNumberEdit::refocus()
{
    m_refocusing = true;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    m_refocusing = false;
}

bool TNumberEdit::event(QEvent* e)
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

void TNumberEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (selectsOnFocus() && e->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { selectAll(); });
}

bool ConfirmNumberBoxes(QWidget& window)
{
    for (TNumberEdit* box : window.findChildren<TNumberEdit*>()) {
        if (box->isEnabled() && !box->confirmValue())
            return false;
    }
    return true;
}

QSize TNumberEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    const int fh = fontMetrics().height();
    const int sysFh = QFontMetrics(QApplication::font()).height();
    const int minH = 4 * 1 + fh + std::min(fh, sysFh) / 4 + 2;
    s.setHeight(std::max(s.height(), minH));
    return s;
}

}  // namespace kit
