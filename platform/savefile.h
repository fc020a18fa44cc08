#pragma once
// The one road by which the programs put a file in place of a user's file:
// the bytes go to a temporary file in the target's folder, which takes the
// target's name only once every byte is on the disk. A failed write leaves
// the old file whole and nothing new behind.

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <initializer_list>

class QImage;

namespace platform {

// Throws base::IoError (access denied when the file cannot be created, write
// failed when the bytes do not all arrive); what is meant by the file is
// named in the message, "the format file" for instance, or nothing.
void saveFile(const QString& path, const QByteArray& bytes, const QString& what = QString());
// The same for a file made of parts, written one after the other: a large
// file is never copied into one block first.
void saveFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what = QString());

// An image in one of Qt's formats ("PNG") through saveFile.
void saveImage(const QString& path, const QImage& image, const char* format);

// The save file of every writer that streams its bytes (a PDF printer, a
// list written line by line, the record files). QSaveFile alone lets two
// failures through and puts a cut file in place: a write that the disk cuts
// short part way returns the shorter count without an error, which writers
// such as the PDF engine do not check; and its commit takes a failed last
// flush of its buffer for success. This one writes unbuffered, remembers
// any short write, and its commit fails on either. The temporary file has
// no name until commit, so a process that dies leaves nothing behind, and
// the file gets the mode of the file it replaces, or the umask's for a new
// one.
//
// The file takes its name only by a commit, which its owner calls once the
// work is whole. Everything else drops it: destruction without a commit,
// and a commit called while an exception thrown since the open is on its
// way out (from a destructor that closes what it holds, or a scope guard),
// because the work was not finished then, whatever the caller believes.
class OutputFile : public QSaveFile {
public:
    explicit OutputFile(const QString& name) : QSaveFile(name) {}
    bool open(OpenMode mode) override;
    // Hides QSaveFile::commit, which is not virtual: always called on an
    // OutputFile. False when any write fell short or the work was cut off
    // by an exception; the old file stays.
    bool commit();
    // Opens for writing; throws base::IoError (access denied) when it cannot.
    void openOrThrow(const QString& what = QString());
    // commit, throwing base::IoError (write failed) when it returns false.
    void commitOrThrow(const QString& what = QString());

    // Whether an exception thrown since the open is on its way out now:
    // a commit would drop the file.
    bool cutOffByException() const;
    // The system's error number of a write that failed (0 when it gave
    // none, as for a write that the disk cut short without saying why, and
    // for a failed commit); errorString() says why in words either way.
    int systemError() const { return m_errno; }

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    QString m_shortWrite;  // why a write fell short; empty while none did
    int m_errno = 0;
    int m_exceptionsAtOpen = 0;
    // The bytes written, and how many of them the disk was asked to take
    // already: the commit's sync then waits only for the last few.
    qint64 m_written = 0, m_sentToDisk = 0;
};

// Makes an empty file of that name only where nothing of that name is, in
// one step, so that another process asking at the same moment is refused:
// the way to reserve a work file's name. Nothing is written, so nothing can
// be lost; false when the name is taken or the folder takes no file.
bool createEmptyFile(const QString& path);

}  // namespace platform
