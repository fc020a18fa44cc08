#pragma once
// JPEG files through libjpeg-turbo: quality 1 to 100 and a grayscale option
// (one component) for writing; reading gives Format_RGB32, or
// Format_Grayscale8 for one-component files.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Throws base::Error when the image is empty or the encoder fails.
QByteArray encodeJpeg(const QImage& image, int quality, bool grayscale = false);
// Written through a temporary file that replaces the old one; throws base::IoError.
void writeJpeg(const QString& path, const QImage& image, int quality, bool grayscale = false);
// Throws base::FormatError for data that is not a readable JPEG.
QImage decodeJpeg(const QByteArray& data, const QString& name = QString());
QImage readJpeg(const QString& path);

}  // namespace platform
