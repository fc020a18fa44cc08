#include "viewer/ui/viewerhints.h"

#include "kit/appsettings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace viewer {

QString viewerHintText(const QString& hint, bool verboseHints)
{
    const qsizetype colon = hint.indexOf(QLatin1Char(':'));
    if (colon >= 0 && !verboseHints)
        return hint.left(colon);
    if (hint.startsWith(QLatin1Char(':')))
        return hint.mid(1);
    return hint;
}

namespace {

constexpr int HintMaxWidth = 120;

class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->toolTip().isEmpty())
            return false;
        const QString text = viewerHintText(w->toolTip(), kit::AppSettings().verboseHints());
        // Rich text wraps at the width given; the hint window is kept narrow.
        const QString shown = QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                                  .arg(HintMaxWidth)
                                  .arg(text.toHtmlEscaped());
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, w);
        return true;
    }
};

}  // namespace

void InstallViewerHintHandler()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new HintFilter(qApp));
}

}  // namespace viewer
