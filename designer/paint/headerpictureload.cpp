/*
 * Loads a new header picture's file into its entity record. LoadHeaderPicture accepts only .wmf
 * and .bmp. A metafile goes through LoadMetafileIntoBitmap and is stored re-encoded as a 24-bit
 * BMP. A BMP file's own bytes are stored after a test decode. On success the record holds the
 * bytes with form 0, and the box is resized from x1, y1 to the picture's pixel size.
 */
#include "designer/paint/headerpictureload.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"
#include "graphics/pictures.h"
#include "kit/fileutil.h"
#include "platform/codecs/bmpio.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <exception>

namespace designer {

bool LoadMetafileIntoBitmap(const QString& file, QImage& bitmap)
{
    switch (gfx::MetafileToBitmap(kit::ReadWholeFile(file), bitmap)) {
    case gfx::MetafileBitmap::Made: return true;
    case gfx::MetafileBitmap::NoSize: return false;
    // A metafile without size returns false with no message from this function; only the NoMemory
    // case reaches the error below.
    case gfx::MetafileBitmap::NoMemory: break;
    }
    platform::prompter().error(QStringLiteral("Not enough resources to create the picture."));
    return false;
}

bool LoadHeaderPicture(const QString& file, TWDComp& box)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext != QLatin1String("wmf") && ext != QLatin1String("bmp")) {
        platform::prompter().warning(QStringLiteral("Invalid graphics file."));
        return false;
    }
    // The same warning serves a decode that throws and a result with no pixels or no bytes.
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
        // The record and the box coordinates change only here, after every check, so an earlier
        // throw or return leaves the box as it was.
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
