#include "platform/savefile.h"

#include "base/error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace platform {

void saveFile(const QString& path, const QByteArray& bytes, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw kit::IoError(kit::IoError::AccessDenied, path,
                           QStringLiteral("Cannot create %1: %2").arg(named, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw kit::IoError(kit::IoError::WriteFailed, path,
                           QStringLiteral("Cannot write %1: %2").arg(named, file.errorString()));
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

}  // namespace platform
