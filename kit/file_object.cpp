#include "kit/file_object.h"

#include "base/error.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kit {

namespace {
constexpr qint64 WriteChunk = 1 << 16;
constexpr qint64 ReadChunk = 1 << 18;
// Enough to hold the first record of any record file (a compiled log's
// header with its extents).
constexpr qint64 HeadBytes = 64;

QByteArray headOf(QFile& file)
{
    if (!file.seek(0))
        return {};
    return file.read(HeadBytes);
}
}  // namespace

file_object::file_object() = default;

file_object::~file_object()
{
    // A file still being written was not completed by its owner: it is
    // dropped, never put in place half done. This is the one place where a
    // record file ends when its object goes; no subclass closes its file
    // on the way out, since it cannot know whether the work was whole.
    Abandon();
    Close();  // a file being read; nothing is written any more
}

void file_object::fail(int code, const QString& message) const
{
    throw base::IoError(code, FileName, message);
}

void file_object::failWrite()
{
    // A disk that is full, or a write cut short without a reason, is the
    // one the user is told about in so many words; any other failure (a
    // file size limit, a folder that went away) in the system's words.
    const int error = m_out ? m_out->systemError() : 0;
    const bool deviceFailed = m_out && m_out->error() != QFileDevice::NoError;
    const QString reason = m_out ? m_out->errorString() : QString();
    Abandon();
    const bool diskFull = error == ENOSPC || error == EDQUOT || (error == 0 && !deviceFailed);
    platform::prompter().error(diskFull ? QStringLiteral("Error: Not enough disk space.")
                                        : QStringLiteral("Error: Cannot write %1: %2.").arg(FileName, reason));
    base::IoError e(base::IoError::WriteFailed, FileName,
                    diskFull ? QStringLiteral("Write failed: %1").arg(FileName)
                             : QStringLiteral("Write failed: %1: %2").arg(FileName, reason));
    // The user has been told; whoever catches it need not say it again.
    e.setShown();
    throw e;
}

qint64 file_object::writeToDisk(const char* data, qint64 n)
{
    return m_out ? m_out->write(data, n) : -1;
}

void file_object::OpenWrite()
{
    Close();
    Abandon();
    ReleaseHeld();
    m_out = std::make_unique<platform::OutputFile>(FileName);
    if (!m_out->open(QIODevice::WriteOnly)) {
        const QString reason = m_out->errorString();
        m_out.reset();
        const bool dirMissing = !QFileInfo(FileName).absoluteDir().exists();
        fail(dirMissing ? base::IoError::PathNotFound : base::IoError::AccessDenied,
             QStringLiteral("Cannot create file %1: %2").arg(FileName, reason));
    }
    m_open = true;
    m_writing = true;
    m_buffer.clear();
    m_writtenBytes = 0;
    m_fileSize = 0;
}

void file_object::openForReading(QFile& file) const
{
    file.setFileName(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool exists = QFileInfo::exists(FileName);
        fail(exists ? base::IoError::AccessDenied : base::IoError::FileNotFound,
             QStringLiteral("Cannot open file %1: %2").arg(FileName, file.errorString()));
    }
}

void file_object::HoldOpen()
{
    Close();
    auto file = std::make_shared<QFile>();
    openForReading(*file);
    m_held = std::move(file);
    m_heldName = FileName;
    m_heldSize = m_held->size();
    m_heldId = platform::fileIdentity(*m_held);
    m_heldHead = headOf(*m_held);
}

void file_object::ShareHeld(const file_object& other)
{
    Close();
    FileName = other.m_held ? other.m_heldName : other.FileName;
    m_held = other.m_held;
    m_heldName = other.m_heldName;
    m_heldSize = other.m_heldSize;
    m_heldId = other.m_heldId;
    m_heldHead = other.m_heldHead;
}

void file_object::CheckHeldUnchanged() const
{
    if (m_open && !m_writing && m_readingHeld)
        checkHeld();
}

void file_object::checkHeld() const
{
    // Emptied or cut by another program since: what was held is gone,
    // and reading on would draw nothing where the pages were.
    const std::optional<platform::FileIdentity> now = platform::fileIdentity(*m_held);
    if (m_held->size() < m_heldSize)
        fail(base::IoError::ReadPastEnd,
             QStringLiteral("The file %1 was cut short while it was being read").arg(m_heldName));
    bool changed = !now || !m_heldId || now->size != m_heldId->size || now->modifiedNs != m_heldId->modifiedNs;
    // The change time moves with any write, also one that puts the old
    // size and modification time back; but also when another file is
    // renamed over the name, which leaves the held file's bytes alone. So
    // it counts while the name still leads to the file held.
    if (!changed) {
        const std::optional<platform::FileIdentity> named = platform::fileIdentity(m_heldName);
        const bool stillNamed = named && named->device == now->device && named->inode == now->inode;
        changed = stillNamed && now->changedNs != m_heldId->changedNs;
    }
    // Times too coarse to tell two writes apart: the first record says
    // which file it is.
    if (!changed)
        changed = headOf(*m_held) != m_heldHead;
    if (changed)
        fail(base::IoError::ReadPastEnd,
             QStringLiteral("The file %1 changed while it was being read").arg(m_heldName));
}

void file_object::ReleaseHeld()
{
    if (m_open && m_readingHeld)
        Close();
    m_readingHeld = false;
    m_held.reset();
    m_heldName.clear();
    m_heldId.reset();
    m_heldHead.clear();
}

void file_object::OpenRead()
{
    Close();
    m_readingHeld = m_held && FileName == m_heldName;
    if (m_readingHeld) {
        checkHeld();
        m_fileSize = m_heldSize;
    } else {
        openForReading(m_file);
        m_fileSize = m_file.size();
    }
    m_open = true;
    m_writing = false;
    m_readPos = 0;
    // Read in chunks, never mapped: another program that shortens the file
    // during a replay makes a read fail, where a mapping would crash.
    m_buffer.clear();
    m_bufferStart = 0;
    ReadCount = 0;
    ReadIndex = 0;
}

void file_object::Close()
{
    if (!m_open)
        return;
    if (m_writing) {
        if (m_out->cutOffByException()) {
            // Closed on the way out of an error, by whatever held the
            // object: the work is not whole, so the file is dropped, and
            // the error on its way says what happened.
            Abandon();
            return;
        }
        flushWrite();
        if (!m_out->flush() || !m_out->commit())
            failWrite();
        m_out.reset();
        m_writing = false;
    }
    m_open = false;
    m_buffer.clear();
    m_fileBuffer.clear();
    m_inCopy = false;
    m_file.close();
}

void file_object::Abandon()
{
    if (!m_writing)
        return;
    if (m_out)
        m_out->cancelWriting();
    m_out.reset();  // the temporary file goes with it
    m_open = false;
    m_writing = false;
    m_buffer.clear();
}

void file_object::flushWrite()
{
    if (m_buffer.isEmpty())
        return;
    const qint64 n = writeToDisk(m_buffer.constData(), m_buffer.size());
    const bool written = n == m_buffer.size();
    // Keep the allocation: a writer fills the buffer again at once.
    m_buffer.resize(0);
    if (!written)
        failWrite();
}

void file_object::WriteBytes(const void* data, qint64 n)
{
    if (!m_open || !m_writing)
        fail(base::IoError::FileNotOpen, QStringLiteral("File not open for writing: %1").arg(FileName));
    m_buffer.append(static_cast<const char*>(data), n);
    m_writtenBytes += n;
    if (m_buffer.size() >= WriteChunk)
        flushWrite();
}

void file_object::WriteWord(std::uint16_t value)
{
    const char b[2] = {char(value & 0xFF), char(value >> 8)};
    WriteBytes(b, 2);
}

void file_object::WriteRecord(std::uint16_t code, const void* body, std::uint16_t length)
{
    WriteWord(code);
    WriteWord(length);
    if (length)
        WriteBytes(body, length);
}

void file_object::WriteRecord(std::uint16_t code, const QByteArray& body)
{
    if (body.size() > 0xFFFF)
        throw base::FormatError(FileName, m_writtenBytes, QStringLiteral("Record body too long (%1 bytes)").arg(body.size()));
    WriteRecord(code, body.constData(), std::uint16_t(body.size()));
}

void file_object::WriteGlobal(const QByteArray& block)
{
    WriteBytes(block.constData(), block.size());
}

void file_object::OverwriteAt(qint64 position, const QByteArray& bytes)
{
    if (!m_open || !m_writing)
        fail(base::IoError::FileNotOpen, QStringLiteral("File not open for writing: %1").arg(FileName));
    flushWrite();
    if (!m_out->seek(position) || writeToDisk(bytes.constData(), bytes.size()) != bytes.size()
        || !m_out->seek(m_writtenBytes))
        failWrite();
}

void file_object::fillRead(qint64 n)
{
    if (!m_open || m_writing)
        fail(base::IoError::FileNotOpen, QStringLiteral("File not open for reading: %1").arg(FileName));
    if (n > m_fileSize - m_readPos)
        fail(base::IoError::ReadPastEnd, QStringLiteral("Read beyond end of file %1").arg(FileName));
    const qint64 bufEnd = m_bufferStart + m_buffer.size();
    if (m_readPos >= m_bufferStart && m_readPos + n <= bufEnd)
        return;
    // Refill from the current position with at least n bytes.
    QFile& file = readFile();
    if (!file.seek(m_readPos))
        fail(base::IoError::ReadPastEnd, QStringLiteral("Seek failed in %1").arg(FileName));
    const qint64 want = std::min(std::max(n, ReadChunk), m_fileSize - m_readPos);
    // Into the same memory chunk after chunk: a fresh megabyte for every
    // chunk of a long file costs more in page faults than the read itself.
    m_buffer.resize(qsizetype(want));
    const qint64 got = file.read(m_buffer.data(), want);
    m_buffer.resize(qsizetype(std::max<qint64>(got, 0)));
    m_bufferStart = m_readPos;
    if (m_buffer.size() < n)
        fail(base::IoError::ReadPastEnd, QStringLiteral("Read failed in %1").arg(FileName));
}

void file_object::ReadBytes(void* buffer, qint64 n)
{
    if (n <= 0)
        return;
    fillRead(n);
    std::memcpy(buffer, m_buffer.constData() + (m_readPos - m_bufferStart), size_t(n));
    m_readPos += n;
}

QByteArray file_object::ReadBytes(qint64 n)
{
    QByteArray block;
    ReadToGlobal(block, n);
    return block;
}

void file_object::ReadToGlobal(QByteArray& block, qint64 n)
{
    if (n < 0 || n > Remaining())
        fail(base::IoError::ReadPastEnd, QStringLiteral("Read beyond end of file %1").arg(FileName));
    if (block.size() < n)
        block.resize(n);
    ReadBytes(block.data(), n);
}

QByteArray file_object::ReadNewGlobal(qint64 n)
{
    return ReadBytes(n);
}

std::uint16_t file_object::ReadWord()
{
    std::uint8_t b[2];
    ReadBytes(b, 2);
    return std::uint16_t(b[0] | (b[1] << 8));
}

std::uint32_t file_object::ReadLongWord()
{
    std::uint8_t b[4];
    ReadBytes(b, 4);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

void file_object::BeginCopy(qint64 position, const char* bytes, qint64 n)
{
    if (!m_open || m_writing)
        fail(base::IoError::FileNotOpen, QStringLiteral("File not open for reading: %1").arg(FileName));
    if (!m_inCopy) {
        m_fileBuffer = m_buffer;
        m_fileBufferStart = m_bufferStart;
        m_inCopy = true;
    }
    m_buffer = QByteArray::fromRawData(bytes, qsizetype(n));
    m_bufferStart = position;
    m_readPos = std::clamp<qint64>(position, 0, m_fileSize);
}

void file_object::EndCopy()
{
    if (!m_inCopy)
        return;
    m_buffer = m_fileBuffer;
    m_bufferStart = m_fileBufferStart;
    m_fileBuffer.clear();
    m_inCopy = false;
}

std::optional<platform::FileIdentity> file_object::ReadIdentity() const
{
    if (!m_open || m_writing)
        return std::nullopt;
    return platform::fileIdentity(m_readingHeld ? *m_held : m_file);
}

const char* file_object::PeekBytes(qint64 n)
{
    fillRead(std::max<qint64>(n, 1));
    return m_buffer.constData() + (m_readPos - m_bufferStart);
}

void file_object::ReadFrom(qint64 position)
{
    if (position < 0 || position > m_fileSize)
        fail(base::IoError::ReadPastEnd, QStringLiteral("Read beyond end of file %1").arg(FileName));
    m_readPos = position;
}

void file_object::SkipBytes(qint64 n)
{
    if (n <= 0)
        return;
    m_readPos = std::min(m_fileSize, m_readPos + n);
}

}  // namespace kit
