#include "designer/ui/twyvane98frm.h"
#include "designer/ui/wyvnstart.h"
#include "kit/programdirs.h"
#include "kit/ui/tricksui.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/singleinstance.h"
#include "platform/unattendedprompter.h"
#include "platform/ui/eventguard.h"
#include "platform/ui/qtprompter.h"
#include "platform/ui/windowactivation.h"
#include "viewer/ui/openviewerwindow.h"

#include <QLocale>

#include <new>

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    platform::GuardedApplication app(argc, argv);
    // Number texts are read and written with "." and "," whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    // The screenshot aid runs unattended: nothing may wait for a click, so
    // its messages (a settings file that cannot be written, say) go to
    // standard error and are answered with their first button.
    const QString shots = qEnvironmentVariable("WYVN98_SCREENSHOTS");
    platform::QtPrompter interactive;
    platform::UnattendedPrompter unattended;
    platform::ScopedPrompter usePrompter(shots.isEmpty() ? static_cast<platform::Prompter&>(interactive)
                                                         : static_cast<platform::Prompter&>(unattended));
    // Memory refused outside the event loop (whose handlers report it and
    // go on) ends the program, with a word to the user.
    try {
        platform::SingleInstance instance(QStringLiteral("TWyvane98Frm"));
        if (shots.isEmpty() && !designer::SettleInstance(instance))
            return 0;

        QApplication::setApplicationName(QStringLiteral("Wyvane98"));
        QApplication::setApplicationVersion(QStringLiteral("1.0"));
        kit::InstallTricksUi();
        try {
            kit::InitTricks();
        } catch (...) {
            // A settings file that cannot be written does not come here: the
            // start says that once and goes on with the defaults in memory.
            platform::reportCurrentException();
        }

        // The symbol and pattern libraries' printable indexes open in viewer windows.
        viewer::InstallViewerWindows();

        designer::TWyvane98Frm window;
        platform::raiseOnActivation(instance, &window);
        window.FormCreate(argc, argv);
        window.show();
        if (!shots.isEmpty())
            designer::ScheduleScreenshots(window, shots);
        return app.exec();
    } catch (const std::bad_alloc&) {
        platform::prompter().error(platform::outOfMemoryMessage());
        return 1;
    }
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("Wyvn98");
}
