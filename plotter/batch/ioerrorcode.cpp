/*
 * A present file gives access denied, a missing file in a present folder file-not-found, anything
 * else path-not-found.
 */
#include "plotter/batch/ioerrorcode.h"

#include "base/error.h"

#include <QDir>
#include <QFileInfo>

namespace plot {

int openErrorCode(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return base::IoError::AccessDenied;
    return info.absoluteDir().exists() ? base::IoError::FileNotFound : base::IoError::PathNotFound;
}

}  // namespace plot
