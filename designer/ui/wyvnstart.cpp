/*
 * Two start-up helpers. SettleInstance turns the single-instance check's outcome into whether this
 * start goes on. ScheduleScreenshots arranges a one-shot capture of the window and the desktop,
 * followed by closing the window.
 */
#include "designer/ui/wyvnstart.h"

#include "designer/ui/twyvane98frm.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace designer {

bool SettleInstance(platform::SingleInstance& instance)
{
    // Only the HandedOver outcome ends this start; every other Start value lets it go on.
    return instance.settle(QString::fromLatin1(AlreadyRunningQuestion)) != platform::SingleInstance::Start::HandedOver;
}

void ScheduleScreenshots(TWyvane98Frm& window, const QString& folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    // The timer has the window as its context, so the lambda is not run if the window is destroyed
    // first. dir is captured by value because folder is only a reference.
    QTimer::singleShot(1500, &window, [&window, dir] {
        window.grab().save(dir.filePath(QStringLiteral("designer.png")));
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(dir.filePath(QStringLiteral("desktop.png")));
        window.close();
    });
}

}  // namespace designer
