#pragma once
// The system's fixed file names ("QUARVEX.ERR", "Kelvane.Pat", ...) were
// written for a file system that ignores case. On Linux the file on disk may
// carry any spelling, so names are looked up case-insensitively in their
// folder. Files the system creates keep the spelling its own texts give.

#include <QString>
#include <optional>

namespace platform {

// Full path of the entry in folder whose name equals name ignoring case, or
// nothing. An exact spelling wins over others; among several other
// spellings the first in code-point order is taken, so the choice is stable.
std::optional<QString> findFileNoCase(const QString& folder, const QString& name);

// For a full path: the path as given when it exists, else the existing file
// whose last component matches ignoring case, else the path as given (so a
// caller that creates the file uses its own spelling).
QString resolveFileCase(const QString& path);

}  // namespace platform
