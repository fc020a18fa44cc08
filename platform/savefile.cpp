#include "platform/savefile.h"

#include "base/error.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace platform {

namespace {
QString named(const QString& what, const QString& path)
{
    return what.isEmpty() ? path : what + QLatin1Char(' ') + path;
}
}  // namespace

bool OutputFile::open(OpenMode mode)
{
    m_shortWrite.clear();
    m_errno = 0;
    m_exceptionsAtOpen = std::uncaught_exceptions();
    m_written = m_sentToDisk = 0;
    return QSaveFile::open(mode | QIODevice::Unbuffered);
}

bool OutputFile::cutOffByException() const
{
    return std::uncaught_exceptions() > m_exceptionsAtOpen;
}

qint64 OutputFile::writeData(const char* data, qint64 len)
{
    if (!m_shortWrite.isEmpty())
        return -1;  // the file is lost already: the writer may as well stop
    errno = 0;
    const qint64 n = QSaveFile::writeData(data, len);
    if (n != len) {
        // A write cut short part way keeps the system's reason in errno
        // only; the device's own error text stays empty then.
        m_errno = errno;
        if (m_errno != 0)
            m_shortWrite = QString::fromLocal8Bit(std::strerror(m_errno));
        else if (error() != QFileDevice::NoError && !errorString().isEmpty())
            m_shortWrite = errorString();
        else
            m_shortWrite = QStringLiteral("the write fell short");
        // Whoever asks the device why it failed hears the same.
        setErrorString(m_shortWrite);
        return -1;
    }
    m_written += n;
#if defined(__linux__)
    // A large file goes out to the disk while the rest is still being made,
    // without waiting for it; a failure there is the commit's sync's to
    // report, so the answer is not looked at.
    constexpr qint64 SendEvery = 4 << 20;
    if (m_written - m_sentToDisk >= SendEvery) {
        ::sync_file_range(int(handle()), m_sentToDisk, m_written - m_sentToDisk, SYNC_FILE_RANGE_WRITE);
        m_sentToDisk = m_written;
    }
#endif
    return n;
}

bool OutputFile::commit()
{
    if (!isOpen())
        return false;
    const bool cutOff = cutOffByException();
    if (cutOff || !m_shortWrite.isEmpty() || !flush() || error() != QFileDevice::NoError) {
        const QString why = cutOff                  ? QStringLiteral("the work was cut off before it was finished")
                            : m_shortWrite.isEmpty() ? errorString()
                                                     : m_shortWrite;
        cancelWriting();
        QSaveFile::commit();  // drops the temporary file
        setErrorString(why);
        return false;
    }
    // A rename that fails (an output folder removed meanwhile, say) leaves
    // the system's reason in the error text; errno is not kept, as the
    // cleanup after it may have changed it.
    return QSaveFile::commit();
}

void OutputFile::openOrThrow(const QString& what)
{
    if (!open(QIODevice::WriteOnly))
        throw base::IoError(base::IoError::AccessDenied, fileName(),
                           QStringLiteral("Cannot create %1: %2").arg(named(what, fileName()), errorString()));
}

void OutputFile::commitOrThrow(const QString& what)
{
    if (!commit())
        throw base::IoError(base::IoError::WriteFailed, fileName(),
                           QStringLiteral("Cannot write %1: %2").arg(named(what, fileName()), errorString()));
}

void saveFile(const QString& path, const QByteArray& bytes, const QString& what)
{
    saveFile(path, {QByteArrayView(bytes)}, what);
}

void saveFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    // Through the streaming writers' save file, so that every file of the
    // programs takes its name by the same rules: unbuffered, so that a
    // short write shows, and the system's reason when one fails.
    OutputFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw base::IoError(base::IoError::AccessDenied, path,
                           QStringLiteral("Cannot create %1: %2").arg(named, file.errorString()));
    auto failed = [&] {
        return base::IoError(base::IoError::WriteFailed, path,
                            QStringLiteral("Cannot write %1: %2").arg(named, file.errorString()));
    };
    for (const QByteArrayView& part : parts) {
        for (qint64 done = 0; done < part.size();) {
            const qint64 n = file.write(part.data() + done, part.size() - done);
            if (n <= 0)
                throw failed();  // the unfinished temporary file is removed with `file`
            done += n;
        }
    }
    if (!file.commit())
        throw failed();
}

void saveImage(const QString& path, const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw base::Error(QStringLiteral("Cannot encode %1: %2").arg(path, writer.errorString()));
    buffer.close();
    saveFile(path, bytes);
}

bool createEmptyFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::close(fd) != 0) {
        QFile::remove(path);
        return false;
    }
    return true;
}

}  // namespace platform
