#include "platform/savefile.h"

#include "base/error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace platform {

void saveFile(const QString& path, const QByteArray& bytes, const QString& what)
{
    saveFile(path, {QByteArrayView(bytes)}, what);
}

void saveFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw kit::IoError(kit::IoError::AccessDenied, path,
                           QStringLiteral("Cannot create %1: %2").arg(named, file.errorString()));
    bool written = true;
    for (const QByteArrayView& part : parts)
        written = written && file.write(part.data(), part.size()) == part.size();
    if (!written || !file.commit())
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
