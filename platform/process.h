#pragma once
// Starting other programs and opening documents. Programs are always started
// with an argument list, never through a shell, so that no text from a file
// or from the user can change the command that runs.

#include <QString>
#include <QStringList>

namespace platform {

// Result codes of startProgram, in the numbering of the system's old
// program starter (codes below 32 are failures there too).
inline constexpr int StartOk = 0;
inline constexpr int StartFileNotFound = 2;
inline constexpr int StartAccessDenied = 5;
inline constexpr int StartFailed = 31;

// Starts program with args without waiting. Returns StartOk or one of the
// failure codes above.
int startProgram(const QString& program, const QStringList& args);

// Opens a file (by path) or a URL with the desktop's associated program.
// False when nothing could open it.
bool openDocument(const QString& pathOrUrl);

}  // namespace platform
