#include "graphics/replayservices.h"

#include "platform/filelookup.h"
#include "platform/prompter.h"

#include <QCoreApplication>
#include <QDir>

namespace gfx::replay {

namespace {
bool g_cancelRequested = false;
}

void statusLine(const QString& text)
{
    recordedLines().append(text);
    if (recordedLines().size() > 200)
        recordedLines().removeFirst();
}

void progress(double)
{
}

bool cancelConfirmed()
{
    if (!g_cancelRequested)
        return false;
    g_cancelRequested = false;
    return true;
}

void requestCancel()
{
    g_cancelRequested = true;
}

void clearCancelRequest()
{
    g_cancelRequested = false;
}

void hideStatus()
{
}

void numberedError(int number, const QString& detail)
{
    if (number <= 0)
        return;
    platform::prompter().error(QStringLiteral("Error # %1.  %2").arg(number).arg(detail), QStringLiteral("Error"));
}

namespace {
QString& workFolderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

void setWorkFolder(const QString& folder)
{
    workFolderOverride() = folder;
}

QString workFile(const QString& name)
{
    const QString folder = workFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : workFolderOverride();
    return platform::resolveFileCase(QDir(folder).filePath(name));
}

QStringList& recordedLines()
{
    static QStringList lines;
    return lines;
}

}  // namespace gfx::replay
