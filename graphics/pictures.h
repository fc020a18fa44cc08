#pragma once
// Picture helpers: measuring a bitmap file, drawing a bitmap stretched into a
// rectangle, putting a placeable header in front of a metafile, and drawing a
// metafile file into a rectangle by way of a bitmap.

#include "platform/canvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace gfx {

// Loads the Windows bitmap file and sets width and height to its size in
// pixels; returns the file's size in bytes. Throws base::IoError when the
// file cannot be read and base::FormatError when it is no bitmap.
qint64 GetBitmapFileInfo(const QString& path, int& width, int& height);

// Draws the whole bitmap stretched into (x, y, width, height); a negative
// width or height mirrors it.
void StretchDrawBitmap(platform::Canvas& canvas, const QImage& bitmap, int x, int y, int width, int height);

// stream holds a Windows metafile: its size field (offset 6 of the metafile
// header) becomes sizeInWords, and the 22-byte placeable header with the
// bounding box rect and the screen's pixels per inch is put in front.
// Throws base::FormatError when the stream is too short to be a metafile.
void AddPlaceableHeader(QByteArray& stream, std::uint32_t sizeInWords, const platform::Rect& rect);

// What MetafileToBitmap made of a metafile.
enum class MetafileBitmap { Made, NoSize, NoMemory };

// Draws the metafile (placeable header in front or not) into a white bitmap
// of its own size in screen pixels; above 16 Mpx the bitmap is smaller, of
// the same shape. A metafile without positive width and height shows the
// warning "Unable to convert this Window's metafile (wmf)." and gives
// NoSize; a bitmap that cannot be had gives NoMemory, which each caller
// reports its own way. Throws base::FormatError for bytes that are no
// metafile.
MetafileBitmap MetafileToBitmap(const QByteArray& data, QImage& bitmap);

// Draws the metafile file into rect: first into a white bitmap of the
// metafile's own size in screen pixels, which is then stretched into rect.
// A metafile without positive width and height shows the warning
// "Unable to convert this Window's metafile (wmf)." and draws nothing.
// Throws base::IoError or base::FormatError for a missing or unreadable
// file, base::Error when the bitmap cannot be had.
void DrawMetafileFile(platform::Canvas& canvas, const platform::Rect& rect, const QString& path);
// The same for a metafile held in memory (placeable header in front or
// not); throws base::FormatError for bytes that are no metafile.
void DrawMetafileBytes(platform::Canvas& canvas, const platform::Rect& rect, const QByteArray& data);

}  // namespace gfx
