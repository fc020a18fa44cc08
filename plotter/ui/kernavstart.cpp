#include "plotter/ui/kernavstart.h"

#include "platform/singleinstance.h"
#include "plotter/datafile/interactivefiles.h"

#include "plotter/ui/tlogeditorfrm.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace plot {

bool SettleInstance(platform::SingleInstance& instance)
{
    const auto start = instance.settle(QString::fromLatin1(AlreadyRunningQuestion));
    // The second one's compile files must never be taken for the first
    // one's: they get names of their own, besides each run's own folder.
    if (start == platform::SingleInstance::Start::Beside)
        UseInstanceTag(QString::number(QCoreApplication::applicationPid()));
    return start != platform::SingleInstance::Start::HandedOver;
}

void ScheduleScreenshots(TLogEditorFrm& editor, QWidget& plotWindow, const QString& folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    editor.dialogs().depth = [](int) { return true; };
    // The options dialog that a missing format file opens is cancelled.
    editor.dialogs().options = [](int) { return false; };
    QTimer::singleShot(1500, &editor, [&editor, &plotWindow, dir] {
        editor.grab().save(dir.filePath(QStringLiteral("editor.png")));
        editor.Compile1Click();
        QTimer::singleShot(1500, &editor, [&plotWindow, dir] {
            plotWindow.grab().save(dir.filePath(QStringLiteral("plotwindow.png")));
            if (QScreen* screen = QGuiApplication::primaryScreen())
                screen->grabWindow(0).save(dir.filePath(QStringLiteral("desktop.png")));
            QCoreApplication::exit(0);
        });
    });
}

}  // namespace plot
