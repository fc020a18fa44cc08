/*
 * Starts external programs detached, with an argument list, and opens files or URLs through the
 * desktop, reporting failure as a code or as false without waiting on what was started.
 */
#include "platform/process.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

int startProgram(const QString& program, const QStringList& args)
{
    if (program.isEmpty())
        return StartFileNotFound;
    // A bare name is looked up on the search path; a name with a folder is used as is.
    QString path = program;
    // A name without a slash is looked up on the search path. If it is not found there but exists
    // relative to the current folder, it is reported as access denied rather than not found.
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return QFileInfo::exists(program) ? StartAccessDenied : StartFileNotFound;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return StartFileNotFound;
    if (!info.isFile() || !info.isExecutable())
        return StartAccessDenied;
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(args);
    return process.startDetached() ? StartOk : StartFailed;
}

bool openDocument(const QString& pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    // An existing path becomes a file URL of its absolute path; anything else is read as user
    // input, so a bare host name becomes a web address.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath())
                                                   : QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace platform
