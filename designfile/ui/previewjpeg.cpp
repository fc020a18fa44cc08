#include "designfile/ui/previewjpeg.h"

#include "platform/codecs/jpegio.h"

namespace designfile {
QImage loadPreviewJpeg(const QString& path)
{
    try {
        return platform::readJpeg(path);
    } catch (const std::exception&) {
        return QImage();  // shown as a missing preview
    }
}
}  // namespace designfile
