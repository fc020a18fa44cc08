#include "plotter/compiledlog/gd_services.h"

#include "kit/numberederror.h"
#include "kit/status.h"

namespace plot::services {

void writeStatusLine(const QString& text)
{
    kit::WriteStatusLine(text);
}

void showProgress(double fraction)
{
    kit::ShowProgress(fraction);
}

bool checkCancel()
{
    if (!kit::CheckCancel())
        return false;
    // A confirmed cancel leaves no request behind for the next operation.
    kit::SetCancelRequested(false);
    return true;
}

void showNumberedError(int number, const QString& detail)
{
    kit::ShowNumberedError(number, detail);
}

}  // namespace plot::services
