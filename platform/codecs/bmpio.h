#pragma once
// Windows bitmaps: BMP files and the device-independent bitmaps (DIBs) that
// metafiles carry. Reads 1, 4, 8 bits per pixel (also RLE-compressed), 16,
// 24 and 32 (also with bit-field masks), the old 12-byte core header and the
// larger info headers; writes 1, 4, 8, 16, 24 and 32 bits per pixel.
// Indexed images read as QImage::Format_Indexed8 with the file's palette,
// deeper ones as Format_RGB32. Every size is checked against the bytes that
// are there before any image is allocated.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace platform {

// The 16-colour VGA palette used for 4 bits per pixel, in Windows' order.
const std::array<QRgb, 16>& vgaPalette();

// Largest image (width x height) a reader will allocate.
constexpr qint64 MaxBitmapPixels = 64LL * 1024 * 1024;

// A DIB: BITMAPINFOHEADER (or BITMAPCOREHEADER), colour table, bits. The bits
// start right after the colour table unless bitsOffset (from the start of
// data) says otherwise. Throws base::FormatError.
QImage decodeDib(const char* data, qsizetype size, qsizetype bitsOffset = -1);
// BITMAPINFOHEADER, colour table and bits, bottom-up, at the given depth.
QByteArray encodeDib(const QImage& image, int bitsPerPixel);

// A whole BMP file. decodeBmp throws base::FormatError; readBmp also
// base::IoError when the file cannot be read.
QImage decodeBmp(const QByteArray& file, const QString& name = QString());
QByteArray encodeBmp(const QImage& image, int bitsPerPixel);
QImage readBmp(const QString& path);
// Written through a temporary file that replaces the old one; throws base::IoError.
void writeBmp(const QString& path, const QImage& image, int bitsPerPixel);

}  // namespace platform
