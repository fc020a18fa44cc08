/*
 * Passes the replay's status, progress, cancel and error reports on to the kit services, and finds
 * work files in a folder that tests can override. Status lines are also kept in a list of the
 * latest 200.
 */
#include "graphics/replayservices.h"

#include "kit/numberederror.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/filelookup.h"

#include <QDir>

namespace gfx::replay {

void statusLine(const QString& text)
{
    recordedLines().append(text);
    // Appending first and then dropping the oldest keeps at most 200 lines.
    if (recordedLines().size() > 200)
        recordedLines().removeFirst();
    kit::WriteStatusLine(text);
}

void progress(double fraction)
{
    kit::ShowProgress(fraction);
}

bool cancelConfirmed()
{
    return kit::CheckCancel();
}

void requestCancel()
{
    kit::SetCancelRequested(true);
}

void clearCancelRequest()
{
    kit::SetCancelRequested(false);
}

void hideStatus()
{
    kit::HideStatus();
}

void numberedError(int number, const QString& detail)
{
    kit::ShowNumberedError(number, detail);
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
    // An empty override means the kit's work folder; the joined path then goes through
    // platform::resolveFileCase.
    const QString folder = workFolderOverride().isEmpty() ? kit::WorkDir() : workFolderOverride();
    return platform::resolveFileCase(QDir(folder).filePath(name));
}

QStringList& recordedLines()
{
    static QStringList lines;
    return lines;
}

}  // namespace gfx::replay
