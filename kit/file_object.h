#pragma once
// file_object: base of the binary record files (vector graphics files and
// compiled logs). A file is records back to back: a 16-bit code, a 16-bit
// body length and the body, little-endian, with no header of its own.
// Every failure throws base::IoError; nothing returns a failure code.
//
// A file opened for writing is built in a temporary file beside its name
// and takes the name only when Close completes it; an object that is
// destroyed, abandoned or fails before that leaves whatever was there
// before untouched and no partial file behind.

#include "platform/fileidentity.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class OutputFile;
}

namespace kit {

class file_object {
public:
    file_object();
    virtual ~file_object();
    file_object(const file_object&) = delete;
    file_object& operator=(const file_object&) = delete;

    QString FileName;

    virtual void OpenWrite();
    virtual void WriteWord(std::uint16_t value);
    virtual void ReadToGlobal(QByteArray& block, qint64 n);
    virtual std::uint16_t ReadWord();
    virtual std::uint32_t ReadLongWord();
    virtual void SkipBytes(qint64 n);
    virtual void OpenRead();

    // Keeps the file open for reading from now on: every later OpenRead of
    // that name reads this same open file from its start, as long as it was
    // when held, whatever has since been put under its name (a save
    // replaces a file by renaming another over it), until ReleaseHeld or
    // OpenWrite. A file shortened since fails the next OpenRead or read with
    // base::IoError, and so does a file written over in place (its size,
    // times or first bytes are not those it had when held): what it holds
    // now is another file's, and reading on would mix the two. Another
    // FileName is read by its name as before. Throws base::IoError when the
    // file cannot be opened.
    void HoldOpen();
    // While the held file is being read: throws base::IoError when it has
    // been cut short or written over since it was held. A reader that has
    // read all it needs calls it before it trusts what it read.
    void CheckHeldUnchanged() const;
    // Reads the file other holds (the same open file, not its name).
    void ShareHeld(const file_object& other);
    void ReleaseHeld();
    bool HoldsFile() const { return bool(m_held); }

    void WriteRecord(std::uint16_t code, const void* body, std::uint16_t length);
    void WriteRecord(std::uint16_t code, const QByteArray& body);
    // Writes the block whole; the bytes travel outside any record length.
    void WriteGlobal(const QByteArray& block);
    void WriteBytes(const void* data, qint64 n);
    void ReadBytes(void* buffer, qint64 n);
    QByteArray ReadBytes(qint64 n);
    // Checks n against the bytes that remain before allocating anything.
    QByteArray ReadNewGlobal(qint64 n);
    // Completes a written file (it replaces the old one now) or ends a read.
    void Close();
    // Drops a file being written; the old file of that name stays as it was.
    void Abandon();

    // Rewrites bytes at an earlier position (a header of unchanged length).
    void OverwriteAt(qint64 position, const QByteArray& bytes);

    // The file open for reading (the held one when it reads that), not
    // whatever now has its name; nothing when none is open.
    std::optional<platform::FileIdentity> ReadIdentity() const;

    bool IsOpen() const { return m_open; }
    bool AtEnd() const { return m_readPos >= m_fileSize; }
    qint64 FileSize() const { return m_fileSize; }
    qint64 Position() const { return m_writing ? m_writtenBytes : m_readPos; }
    qint64 Remaining() const { return m_fileSize - m_readPos; }

    std::uint16_t WordSize = 2;
    std::uint16_t RealSize = 6;
    std::uint16_t IOWordSize = 2;

protected:
    // Read position counters, reset by OpenRead and kept for subclasses.
    std::uint32_t ReadCount = 0;
    std::int16_t ReadIndex = 0;

    // Reads from a copy of the file's bytes that begin at position, held by
    // the caller, until EndCopy; a read beyond the copy goes to the file as
    // before. A replay that needs a few records from all over a large file
    // reads them so without touching the file's pages.
    void BeginCopy(qint64 position, const char* bytes, qint64 n);
    void EndCopy();
    // The next read starts at position (within the file).
    void ReadFrom(qint64 position);
    // The next n bytes where they stand in the read buffer, without moving
    // on: valid until the next read. A scan that looks at a few fields of
    // millions of records reads them so without copying each.
    const char* PeekBytes(qint64 n);

    // Puts bytes on the disk; the number written, short or -1 on failure.
    // Tests override it to stand for a disk that fills up.
    virtual qint64 writeToDisk(const char* data, qint64 n);

private:
    void flushWrite();
    void fillRead(qint64 n);
    [[noreturn]] void fail(int code, const QString& message) const;
    // A write fell short: tells the user once, drops the file and throws.
    [[noreturn]] void failWrite();

    QFile& readFile() { return m_readingHeld ? *m_held : m_file; }
    // Throws when the held file is no longer as it was when held.
    void checkHeld() const;
    void openForReading(QFile& file) const;

    QFile m_file;  // reading by name
    // The file held open, shared with the objects that read it too, and
    // its size when it was held.
    std::shared_ptr<QFile> m_held;
    QString m_heldName;
    qint64 m_heldSize = 0;
    // What the held file was when it was held: its identity and first bytes.
    std::optional<platform::FileIdentity> m_heldId;
    QByteArray m_heldHead;
    bool m_readingHeld = false;
    std::unique_ptr<platform::OutputFile> m_out;  // writing
    bool m_open = false;
    bool m_writing = false;
    qint64 m_fileSize = 0;
    qint64 m_readPos = 0;
    qint64 m_writtenBytes = 0;
    QByteArray m_buffer;  // write buffer, or the chunk last read
    qint64 m_bufferStart = 0;
    // The buffer a copy stands in for, back at EndCopy.
    QByteArray m_fileBuffer;
    qint64 m_fileBufferStart = 0;
    bool m_inCopy = false;
};

}  // namespace kit
