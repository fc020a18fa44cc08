/*
 * Brings a window back in front of the user, and ties that to a SingleInstance's activation
 * requests.
 */
#include "platform/ui/windowactivation.h"

#include "platform/singleinstance.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    // showNormal undoes minimising, which show alone would not do.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    QApplication::alert(window);
}

void raiseOnActivation(SingleInstance& instance, QWidget* window)
{
    // window is the context object, so Qt drops the connection when it is destroyed.
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] { bringToFront(window); });
}

}  // namespace platform
