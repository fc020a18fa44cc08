#include "plotter/batch/ioerrorcode.h"

#include "base/error.h"

#include <QDir>
#include <QFileInfo>

namespace plot {

int openErrorCode(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return kit::IoError::AccessDenied;
    return info.absoluteDir().exists() ? kit::IoError::FileNotFound : kit::IoError::PathNotFound;
}

}  // namespace plot
