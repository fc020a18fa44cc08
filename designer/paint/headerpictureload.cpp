#include "designer/paint/headerpictureload.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"
#include "kit/fileutil.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/fonts.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <cmath>
#include <exception>

namespace designer {

namespace {

// The largest bitmap a metafile is drawn into; a bigger frame is shrunk.
constexpr qint64 MaxPicturePixels = 16LL * 1024 * 1024;

}  // namespace

bool LoadMetafileIntoBitmap(const QString& file, QImage& bitmap)
{
    const QByteArray data = kit::ReadWholeFile(file);
    const platform::MetafileInfo info = platform::readMetafileInfo(data);
    double w = info.bounds.width(), h = info.bounds.height();
    if (info.placeable && info.unitsPerInch > 0) {
        const double scale = double(platform::screenPixelsPerInch()) / info.unitsPerInch;
        w *= scale;
        h *= scale;
    }
    int width = int(std::lround(w)), height = int(std::lround(h));
    if (width <= 0 || height <= 0) {
        platform::prompter().warning(QStringLiteral("Unable to convert this Window's metafile (wmf)."));
        return false;
    }
    if (qint64(width) * height > MaxPicturePixels) {
        const double shrink = std::sqrt(double(MaxPicturePixels) / (double(width) * height));
        width = std::max(1, int(width * shrink));
        height = std::max(1, int(height * shrink));
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        platform::prompter().error(QStringLiteral("Not enough resources to create the picture."));
        return false;
    }
    image.fill(Qt::white);
    {
        platform::PainterCanvas canvas(&image);
        platform::playMetafile(data, canvas, platform::Rect{0, 0, width, height});
    }
    bitmap = image;
    return true;
}

bool LoadHeaderPicture(const QString& file, TWDComp& box)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext != QLatin1String("wmf") && ext != QLatin1String("bmp")) {
        platform::prompter().warning(QStringLiteral("Invalid graphics file."));
        return false;
    }
    const QString invalid = QStringLiteral("Invalid graphics format in ") + file + QStringLiteral(".");
    try {
        QByteArray bytes;
        int width = 0, height = 0;
        if (ext == QLatin1String("wmf")) {
            QImage bitmap;
            if (!LoadMetafileIntoBitmap(file, bitmap))
                return false;
            bytes = platform::encodeBmp(bitmap, 24);
            width = bitmap.width();
            height = bitmap.height();
        } else {
            bytes = kit::ReadWholeFile(file);
            // The picture is kept as the file's bytes; they must decode as they will when drawn.
            const QImage bitmap = platform::decodeBmp(bytes, file);
            width = bitmap.width();
            height = bitmap.height();
        }
        // A picture without pixels would be an entity that shows nothing and saves nothing.
        if (width <= 0 || height <= 0 || bytes.isEmpty()) {
            platform::prompter().warning(invalid);
            return false;
        }
        box.record.picture = bytes;
        designfile::PictureEdit(box.record).setForm(0);
        box.x2 = box.x1 + width;
        box.y2 = box.y1 + height;
        return true;
    } catch (const std::exception&) {
        platform::prompter().warning(invalid);
        return false;
    }
}

}  // namespace designer
