/*
 * Keeps the maximum edit tied to the minimum while the scale is logarithmic. A typed positive
 * minimum moves the maximum at once, leaving the minimum edit puts a bad entry right as 1, and the
 * arrows shift the decade count and the maximum together. Switching to logarithmic seeds the
 * decade count from ToLogRange; while the scale is linear, every handler returns without a change.
 */
#include "designer/ui/lograngeedits.h"

#include "designer/design/logrange.h"
#include "kit/ui/trealedit.h"

#include <QEvent>
#include <QLocale>
#include <QToolButton>
#include <functional>
#include <optional>

namespace designer {

namespace {

// Reads the edit's text in the C locale, so the decimal point is always '.'; text that is no
// number gives none.
std::optional<double> numberIn(const kit::TRealEdit* e)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(e->Value(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Calls `f` when the watched edit loses the focus, after the edit's own
// handling of it.
class FocusOutWatch : public QObject {
public:
    FocusOutWatch(QObject* parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(this, m_f, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_f;
};

}  // namespace

LogRangeEdits::LogRangeEdits(kit::TRealEdit* minimum, kit::TRealEdit* maximum, QWidget* decadeButtons, QToolButton* up,
                             QToolButton* down, QObject* parent)
    : QObject(parent), m_min(minimum), m_max(maximum), m_buttons(decadeButtons)
{
    connect(up, &QToolButton::clicked, this, &LogRangeEdits::decadeUp);
    connect(down, &QToolButton::clicked, this, &LogRangeEdits::decadeDown);
    connect(m_min, &QLineEdit::textEdited, this, &LogRangeEdits::minimumEdited);
    m_min->installEventFilter(new FocusOutWatch(this, [this] { minimumLeft(); }));
    m_buttons->setVisible(false);
}

void LogRangeEdits::showMaximum(double v)
{
    m_max->setText(LogMaximumText(v));
}

void LogRangeEdits::setLogarithmic(bool on)
{
    m_log = on;
    m_buttons->setVisible(on);
    m_max->setEnabled(!on);
    if (!on)
        return;
    const double minimum = numberIn(m_min).value_or(0);
    const LogRange r = ToLogRange(minimum, numberIn(m_max).value_or(0));
    // A minimum of 0 or below, or one that is no number, becomes 1.
    if (!(minimum > 0))
        m_min->setText(QStringLiteral("1"));
    m_decades = r.decades;
    showMaximum(r.maximum);
}

void LogRangeEdits::stepDecade(int step)
{
    if (!m_log)
        return;
    m_decades += step;
    // For example, a maximum of 100 becomes 1000 going up and 10 going down; an unreadable maximum
    // counts as 0.
    showMaximum(numberIn(m_max).value_or(0) * (step > 0 ? 10 : 0.1));
}

void LogRangeEdits::minimumEdited()
{
    const std::optional<double> minimum = numberIn(m_min);
    // A minimum that is no number or not above 0 is left alone while typing and is put right only
    // when the edit loses the focus.
    if (!m_log || !minimum || !(*minimum > 0))
        return;
    showMaximum(DecadesAbove(*minimum, m_decades));
}

void LogRangeEdits::minimumLeft()
{
    if (!m_log)
        return;
    const std::optional<double> minimum = numberIn(m_min);
    if (!minimum || !(*minimum > 0)) {
        m_min->setText(QStringLiteral("1"));
        showMaximum(DecadesAbove(1, m_decades));
        return;
    }
    showMaximum(DecadesAbove(*minimum, m_decades));
}

}  // namespace designer
