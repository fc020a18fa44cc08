#include "graphics/ui/previewjpeg.h"

namespace gfx {
QImage loadPreviewJpeg(const QString& path)
{
    // Until the libjpeg reader lands, Qt's own decoder stands in.
    return QImage(path, "JPG");
}
}  // namespace gfx
