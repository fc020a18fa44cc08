/*
 * Measures and draws pictures on a platform canvas. Bitmap files are decoded to read their size,
 * and bitmaps are stretched into a rectangle. Metafiles are played into a white bitmap of their
 * own size, which is then stretched into the target rectangle. AddPlaceableHeader patches a
 * metafile's size field and puts a placeable header in front of it.
 */
#include "graphics/pictures.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <cmath>

namespace gfx {

namespace {

// Largest bitmap made for a metafile; bigger pictures are drawn smaller
// into it and stretched back up.
constexpr qint64 MaxMetafileBitmapPixels = 16LL * 1024 * 1024;

}  // namespace

qint64 GetBitmapFileInfo(const QString& path, int& width, int& height)
{
    const QByteArray data = kit::ReadWholeFile(path);
    const QImage img = platform::decodeBmp(data, path);
    width = img.width();
    height = img.height();
    // The returned size is that of the file's bytes, not of the decoded image.
    return data.size();
}

void StretchDrawBitmap(platform::Canvas& canvas, const QImage& bitmap, int x, int y, int width, int height)
{
    canvas.stretchDraw(platform::Rect{x, y, x + width, y + height}, bitmap);
}

void AddPlaceableHeader(QByteArray& stream, std::uint32_t sizeInWords, const platform::Rect& rect)
{
    if (stream.size() < 10)
        throw base::FormatError(QString(), stream.size(), QStringLiteral("Metafile too short for its header"));
    // The size is stored low byte first at bytes 6 to 9, so 0x00012345 gives 45 23 01 00. This has
    // to happen before the header is prepended, which would move those bytes.
    for (int i = 0; i < 4; ++i)
        stream[6 + i] = char((sizeInWords >> (8 * i)) & 0xFF);
    stream.prepend(platform::placeableHeader(rect, platform::screenPixelsPerInch()));
}

void DrawMetafileFile(platform::Canvas& canvas, const platform::Rect& rect, const QString& path)
{
    DrawMetafileBytes(canvas, rect, kit::ReadWholeFile(path));
}

MetafileBitmap MetafileToBitmap(const QByteArray& data, QImage& bitmap)
{
    const platform::MetafileInfo info = platform::readMetafileInfo(data);
    // The metafile's size in screen pixels.
    double w = info.bounds.width(), h = info.bounds.height();
    if (info.placeable && info.unitsPerInch > 0) {
        // Placeable units per inch become screen pixels: 1440 units at 1440 per inch on a 96 dpi
        // screen give 96 pixels.
        const double scale = double(platform::screenPixelsPerInch()) / info.unitsPerInch;
        w *= scale;
        h *= scale;
    }
    int width = int(std::lround(w)), height = int(std::lround(h));
    if (width <= 0 || height <= 0) {
        platform::prompter().warning(QStringLiteral("Unable to convert this Window's metafile (wmf)."));
        return MetafileBitmap::NoSize;
    }
    if (qint64(width) * height > MaxMetafileBitmapPixels) {
        // The shrink keeps the shape: 8000 x 4000 gives a factor of about 0.724 and a bitmap of
        // 5792 x 2896, just under the limit.
        const double shrink = std::sqrt(double(MaxMetafileBitmapPixels) / (double(width) * height));
        width = std::max(1, int(width * shrink));
        height = std::max(1, int(height * shrink));
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return MetafileBitmap::NoMemory;
    image.fill(Qt::white);
    {
        platform::PainterCanvas painter(&image);
        platform::playMetafile(data, painter, platform::Rect{0, 0, width, height});
    }
    bitmap = image;
    return MetafileBitmap::Made;
}

void DrawMetafileBytes(platform::Canvas& canvas, const platform::Rect& rect, const QByteArray& data)
{
    QImage bitmap;
    switch (MetafileToBitmap(data, bitmap)) {
    case MetafileBitmap::Made: break;
    // NoSize has already shown its warning, so it returns quietly.
    case MetafileBitmap::NoSize: return;
    case MetafileBitmap::NoMemory: throw base::Error(QStringLiteral("Out of memory for the metafile picture"));
    }
    StretchDrawBitmap(canvas, bitmap, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace gfx
