#include "plotter/ui/kernavstart.h"

#include "platform/prompter.h"
#include "platform/singleinstance.h"
#include "plotter/interactivefiles.h"

#include <QCoreApplication>

namespace plot {

bool SettleInstance(platform::SingleInstance& instance)
{
    if (!instance.otherIsRunning()) {
        instance.listen();
        return true;
    }
    const platform::Answer a =
        platform::prompter().ask(QString::fromLatin1(AlreadyRunningQuestion), platform::Buttons::YesNo);
    if (a != platform::Answer::No) {
        instance.activateOther();
        return false;
    }
    // Both instances work in the same program folder: the second one's
    // compile files must not overwrite or delete the first one's.
    UseInstanceTag(QString::number(QCoreApplication::applicationPid()));
    return true;
}

}  // namespace plot
