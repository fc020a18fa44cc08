/*
 * Delivers every event through runGuarded; the constructor calls clearVectorUpperState once when
 * the application object is built.
 */
#include "platform/ui/eventguard.h"

#include "platform/exceptionreport.h"
#include "platform/vectorstate.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    clearVectorUpperState();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return runGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace platform
