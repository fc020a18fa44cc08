/*
 * Reads and writes the numbered fixed-size records of one file. open keeps a read-only handle, and
 * count and read work through it. write rebuilds the whole file in memory, saves it through
 * platform::saveFile and opens the saved file again. Every call but open and close needs the
 * handle to be open and throws otherwise.
 */
#include "graphics/recordfile.h"

#include "base/error.h"
#include "platform/savefile.h"

#include <climits>

namespace gfx {

bool RecordFile::open(const QString& path)
{
    // Any previous file is closed first; on failure the path of the last successful open is kept.
    close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_path = path;
    return true;
}

void RecordFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

void RecordFile::requireOpen() const
{
    if (!m_file.isOpen())
        throw base::IoError(base::IoError::FileNotOpen, m_path,
                           QStringLiteral("Library file not open: %1").arg(m_path));
}

int RecordFile::count() const
{
    requireOpen();
    // A 1000-byte file of 206-byte records holds 4; the last 176 bytes do not count. Counts beyond
    // INT_MAX are capped.
    const qint64 n = m_file.size() / m_recordSize;
    return n > qint64(INT_MAX) ? INT_MAX : int(n);
}

QByteArray RecordFile::read(int n)
{
    requireOpen();
    if (n < 0 || n >= count())
        throw base::IoError(base::IoError::ReadPastEnd, m_path,
                           QStringLiteral("Record %1 beyond the end of %2").arg(n).arg(m_path));
    // A failed seek and a short read both end in the same error.
    const QByteArray rec = m_file.seek(qint64(n) * m_recordSize) ? m_file.read(m_recordSize) : QByteArray();
    if (rec.size() != m_recordSize)
        throw base::IoError(base::IoError::ReadPastEnd, m_path,
                           QStringLiteral("Cannot read record %1 of %2").arg(n).arg(m_path));
    return rec;
}

void RecordFile::write(int n, const QByteArray& record)
{
    requireOpen();
    if (n < 0)
        throw base::Error(QStringLiteral("Record number %1 is negative (%2)").arg(n).arg(m_path));
    Q_ASSERT(record.size() == m_recordSize);

    const qint64 size = m_file.size();
    QByteArray data = m_file.seek(0) ? m_file.read(size) : QByteArray();
    if (data.size() != size)
        throw base::IoError(base::IoError::ReadPastEnd, m_path, QStringLiteral("Cannot read %1").arg(m_path));

    const qint64 at = qint64(n) * m_recordSize;
    const qint64 whole = qint64(count()) * m_recordSize;
    // Example with 206-byte records and 4 whole ones: writing record 6 keeps 824 bytes, adds 412
    // zero bytes for records 4 and 5, then the record, 1442 bytes in all.
    if (at >= whole) {
        // A trailing partial record is dropped; the gap becomes empty records.
        data.truncate(whole);
        data.append(QByteArray(at - whole, '\0'));
        data.append(record);
    } else {
        data.replace(at, m_recordSize, record);
    }

    platform::saveFile(m_path, data);

    // The old handle still reads the replaced file; follow the new one.
    m_file.close();
    m_file.setFileName(m_path);
    // If the saved file cannot be opened again, the record file stays closed and the error is
    // thrown.
    if (!m_file.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::AccessDenied, m_path, QStringLiteral("Cannot reopen %1").arg(m_path));
}

}  // namespace gfx
