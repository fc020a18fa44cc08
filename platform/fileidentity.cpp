/*
 * Describes a path or an open QFile by the fields of stat or fstat. Both overloads share
 * identityOf, which gives nothing for anything but a regular file.
 */
#include "platform/fileidentity.h"

#include <sys/stat.h>

namespace platform {

namespace {

std::optional<FileIdentity> identityOf(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    FileIdentity id;
    id.device = std::uint64_t(st.st_dev);
    id.inode = std::uint64_t(st.st_ino);
    id.size = qint64(st.st_size);
    // For example, tv_sec 2 and tv_nsec 5 give 2000000005; the seconds are widened to qint64
    // before the multiply so that it cannot overflow.
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> fileIdentity(const QFile& file)
{
    struct stat st {};
    const int fd = file.handle();
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

}  // namespace platform
