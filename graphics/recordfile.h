#pragma once
// A file of fixed-size records addressed by number, with no header: record n
// starts at byte n x record size. The pattern and symbol libraries stand on it.
//
// Reading goes straight to the file, so a library changed by another window
// is seen at the next read. Writing replaces the whole file through a
// temporary file and a rename, so a failed write never leaves a damaged
// library behind.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace gfx {

class RecordFile {
public:
    explicit RecordFile(int recordSize) : m_recordSize(recordSize) {}

    // False when the file cannot be opened; the file stays closed then.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    const QString& path() const { return m_path; }
    int recordSize() const { return m_recordSize; }

    // The following throw base::IoError when the file is not open or the
    // file layer fails.
    // Whole records in the file; a trailing partial record does not count.
    int count() const;
    // n must be in 0 .. count() - 1.
    QByteArray read(int n);
    // Writes record n (exactly recordSize bytes); n beyond the end pads the
    // gap with zero-filled (empty) records.
    void write(int n, const QByteArray& record);

private:
    void requireOpen() const;

    int m_recordSize;
    QString m_path;
    QFile m_file;
};

}  // namespace gfx
