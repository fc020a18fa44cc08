#include "designfile/ui/previewjpeg.h"

#include "platform/jpegio.h"

namespace gfx {
QImage loadPreviewJpeg(const QString& path)
{
    try {
        return platform::readJpeg(path);
    } catch (const std::exception&) {
        return QImage();  // shown as a missing preview
    }
}
}  // namespace gfx
