/*
 * Opens a file by path and keeps it only when its open descriptor shows a regular file. It then
 * reads from that descriptor until a count is reached or the file ends. readRegularFile builds one
 * bounded buffer on top of the reader.
 */
#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFileReader::RegularFileReader(const QString& path, Accept accept)
{
    const bool own = accept == Accept::OwnFile;
    // Opened without waiting, and looked at through the open descriptor:
    // what is read is the file that was checked, whatever takes its name
    // meanwhile.
    m_fd = ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (m_fd < 0)
        return;
    struct stat st {};
    // A second hard link raises st_nlink above 1, so OwnFile refuses it. Any failed check closes
    // the descriptor and leaves the reader closed.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || (own && st.st_nlink != 1)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = qint64(st.st_size);
}

RegularFileReader::~RegularFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 RegularFileReader::read(char* to, qint64 n)
{
    if (m_fd < 0)
        return -1;
    qint64 got = 0;
    while (got < n) {
        const ssize_t r = ::read(m_fd, to + got, size_t(n - got));
        // An interrupted read is retried, and a short read just loops, so fewer than n bytes come
        // back only at the end of the file.
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    RegularFileReader file(path);
    if (!file.isOpen() || maxBytes < 0)
        return std::nullopt;
    // The buffer is at most maxBytes and one byte past the size seen at open. A maxBytes of 0
    // gives an empty array, not nullopt.
    QByteArray bytes(qsizetype(std::min<qint64>(maxBytes, file.size() + 1)), Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0)
        return std::nullopt;
    bytes.truncate(qsizetype(got));
    return bytes;
}

}  // namespace platform
