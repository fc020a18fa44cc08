#include "kit/ui/website.h"

#include "platform/prompter.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>

namespace kit {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}

}  // namespace

QUrl MakerWebAddress()
{
    const QString configured = qEnvironmentVariable("KERNAV_MAKER_URL");
    if (!configured.isEmpty()) {
        const QUrl url(configured, QUrl::StrictMode);
        // Only a web address: anything else would hand the desktop a local
        // program or file to start.
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            return url;
    }
    return QUrl(QStringLiteral("https://www.quarvex.com/"));
}

void SetUrlOpener(std::function<bool(const QUrl&)> f)
{
    opener() = std::move(f);
}

void OpenMakerWebSite()
{
    const QUrl url = MakerWebAddress();
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        platform::prompter().error(QStringLiteral("Unable to activate Quarvex web site."));
        return;
    }
    // The browser comes to the front; the program steps out of its way.
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible())
            w->showMinimized();
}

}  // namespace kit
