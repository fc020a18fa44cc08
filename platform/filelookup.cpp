/*
 * findFileNoCase tries the exact spelling first, then scans the folder's entries, sorted by name,
 * for a case-insensitive match. resolveFileCase splits a path at its last slash and asks
 * findFileNoCase.
 */
#include "platform/filelookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

std::optional<QString> findFileNoCase(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // An empty folder means the current one.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return std::nullopt;
}

QString resolveFileCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    // For example, "data/quarvex.err" gives the folder "data/" and the name "quarvex.err"; a bare
    // "x.err" gives an empty folder.
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    if (auto found = findFileNoCase(folder, name)) {
        // Keep the caller's folder text; only the name's spelling changes.
        return folder + QFileInfo(*found).fileName();
    }
    return path;
}

}  // namespace platform
