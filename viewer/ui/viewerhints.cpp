#include "viewer/ui/viewerhints.h"

#include "kit/appsettings.h"
#include "kit/ui/tricksui.h"

#include <QApplication>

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
}  // namespace

void InstallViewerHintHandler()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // The kit decides whether a hint shows at all; the viewer only shapes it.
    kit::SetHintTextHandler([](const QString& hint) {
        const QString text = viewerHintText(hint, kit::AppSettings().verboseHints());
        // Rich text wraps at the width given; the hint window is kept narrow.
        return QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
            .arg(HintMaxWidth)
            .arg(text.toHtmlEscaped());
    });
}

}  // namespace viewer
