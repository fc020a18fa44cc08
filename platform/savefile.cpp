#include "platform/savefile.h"

#include "base/error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace platform {

void saveFile(const QString& path, const QByteArray& bytes, const QString& what)
{
    saveFile(path, {QByteArrayView(bytes)}, what);
}

void saveFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk, a file size limit)
    // shows in the count: a buffered write is flushed by commit(), which
    // takes a short write for success and would put a cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw kit::IoError(kit::IoError::AccessDenied, path,
                           QStringLiteral("Cannot create %1: %2").arg(named, file.errorString()));
    auto failed = [&] {
        return kit::IoError(kit::IoError::WriteFailed, path,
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
        throw kit::Error(QStringLiteral("Cannot encode %1: %2").arg(path, writer.errorString()));
    buffer.close();
    saveFile(path, bytes);
}

void putInPlace(const QString& finished, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(finished.toStdString(), target.toStdString(), ec);
    if (ec)
        throw kit::IoError(kit::IoError::WriteFailed, target,
                           QStringLiteral("Cannot write %1: %2").arg(target, QString::fromStdString(ec.message())));
}

}  // namespace platform
