#include "platform/filenames.h"

#include <QDir>

namespace platform {

QString absoluteFileName(const QString& name)
{
    if (name.isEmpty())
        return name;
    // Joins name to the current folder and cleans the result; an empty name is returned unchanged.
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

}  // namespace platform
