#include "kit/ui/tricksui.h"

#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "kit/ui/statusform.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace kit {

namespace {

// The one place that decides about every hint: swallows tool-tip events
// while hints are off, and otherwise lets the handler shape the text.
class HintFilter : public QObject {
public:
    using QObject::QObject;
    bool enabled = true;
    HintTextHandler handler;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        if (!enabled)
            return true;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!handler || !w || w->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), handler(w->toolTip()), w);
        return true;
    }
};

// Carries the hint delay, which Qt takes from the style.
class HintDelayStyle : public QProxyStyle {
public:
    int delayMs = 700;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return delayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QPointer<HintFilter> g_filter;
QPointer<HintDelayStyle> g_style;

// Made once, with the first hint setting or handler.
HintFilter* hintFilter()
{
    if (!g_filter && qApp) {
        g_filter = new HintFilter(qApp);
        qApp->installEventFilter(g_filter);
    }
    return g_filter;
}

QColor fromWindowsColor(std::uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace

void ApplyHintSettings(std::int32_t delayMs, std::uint32_t windowsColor)
{
    if (!qApp)
        return;
    hintFilter()->enabled = delayMs != 0;
    if (delayMs > 0) {
        if (!g_style || QApplication::style() != g_style) {
            g_style = new HintDelayStyle;  // QApplication takes ownership
            QApplication::setStyle(g_style);
        }
        g_style->delayMs = delayMs;
    }
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, fromWindowsColor(windowsColor));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(pal);
}

bool HintsEnabled()
{
    return !g_filter || g_filter->enabled;
}

void SetHintTextHandler(HintTextHandler handler)
{
    if (HintFilter* f = hintFilter())
        f->handler = std::move(handler);
}

void InstallTricksUi()
{
    SetTricksUiStart([] {
        // The status window is made once and kept hidden between operations.
        CreateStatusWindow();
        HideStatus();
        const TAppSettings& s = AppSettings();
        ApplyHintSettings(s.hints(), s.hintColor());
    });
}

}  // namespace kit
