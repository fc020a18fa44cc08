#pragma once
// Reading a small file of the program's own, a settings file, only when it
// is a regular file: a named pipe of that name would hold the reader until
// some other program wrote to it, a device could answer without end, and a
// folder has nothing to read.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Up to maxBytes of the file's first bytes (a link to a regular file
// counts as one); nothing when it is not there, is no regular file, or a
// read fails. Never waits on the file.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace platform
