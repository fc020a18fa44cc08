/*
 * Status and progress calls do nothing here, and checkCancel never cancels. Only numbered errors
 * reach the user.
 */
#include "plotter/gd_services.h"

#include "platform/prompter.h"

namespace plot::services {

void writeStatusLine(const QString&) {}

void showProgress(double) {}

bool checkCancel()
{
    return false;
}

void showNumberedError(int number, const QString& detail)
{
    // A number of zero or below shows nothing.
    if (number <= 0)
        return;
    platform::prompter().error(QStringLiteral("Error # %1  %2").arg(number).arg(detail), QStringLiteral("Error"));
}

}  // namespace plot::services
