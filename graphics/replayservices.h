#pragma once
// The kit services that the vector graphics replay reports through: the
// status window (lines, progress, Cancel), numbered errors and the work
// folder that holds the libraries. Kept in one place so that the replay
// code reads as the operations it performs.

#include <QString>

namespace gfx::replay {

void statusLine(const QString& text);
void progress(double fraction);
// True when the user asked to cancel and confirmed.
bool cancelConfirmed();
void clearCancelRequest();
void hideStatus();
void numberedError(int number, const QString& detail);
// Full path of a fixed file name in the work folder.
QString workFile(const QString& name);

}  // namespace gfx::replay

#include <QStringList>

namespace gfx::replay {

// The most recent status lines of replays (for tests and tools).
QStringList& recordedLines();
// Asks the running replay to stop, as the status window's Cancel does.
void requestCancel();
// Folder searched for the libraries instead of the program folder (tests).
void setWorkFolder(const QString& folder);

}  // namespace gfx::replay
