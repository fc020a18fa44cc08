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

// The same file read piece by piece, for a file read once into what is
// made of it: no block of the file's size is allocated on the way.
class RegularFileReader {
public:
    enum class Accept {
        AnyRegular,  // a regular file, or a link to one
        OwnFile,     // only a file of the program's own (ownfile.h): no link, no second name
    };
    // Open only when path is a file of that kind.
    explicit RegularFileReader(const QString& path, Accept accept = Accept::AnyRegular);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Its size when opened.
    qint64 size() const { return m_size; }
    // Up to n bytes, fewer only at the end; -1 when a read fails.
    qint64 read(char* to, qint64 n);

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

}  // namespace platform
