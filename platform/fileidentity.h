#pragma once
// Which file a name or an open file is, and whether it is still as it was:
// the device and inode stay with the file whatever name it has, and the
// change time moves on with any write, rename or change of the inode that
// no program can set back.

#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0, changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Nothing when the name leads to no regular file.
std::optional<FileIdentity> fileIdentity(const QString& path);
// Of the file open in file (not of whatever now has its name).
std::optional<FileIdentity> fileIdentity(const QFile& file);

}  // namespace platform
