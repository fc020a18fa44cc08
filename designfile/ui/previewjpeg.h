#pragma once
#include <QImage>
#include <QString>

namespace designfile {
// Decodes a format file's JPEG preview; a null image when it cannot be read.
QImage loadPreviewJpeg(const QString& path);
}  // namespace designfile
