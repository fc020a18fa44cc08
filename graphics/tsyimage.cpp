#include "graphics/tsyimage.h"

#include "graphics/tsy2can_object.h"
#include "base/error.h"
#include "platform/paintercanvas.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
constexpr int Margin = 10;
constexpr int MaxHeight = 20000;
constexpr int Dpi = 96;
}  // namespace

TsyImage renderTsyImage(const QString& path, int width)
{
    if (width < 2 * Margin + 1 || width > 20000)
        throw base::Error(QStringLiteral("Image width %1 is outside 21 to 20000 pixels.").arg(width));
    TsyImage out;
    out.unitsPerInch = Dpi;
    out.offsetInches = double(Margin) / Dpi;

    tsy2can_object r;
    r.FileName = path;
    // The extents come from the header; a graphic without extents (nothing
    // drawn) is shown as a unit square.
    r.OpenRead();
    if (!r.IsOpen()) {
        out.result = PlayResult::NotGraphicsFile;
        return out;
    }
    r.Close();
    double w = r.Xmax - r.Xmin;
    double h = r.Ymax - r.Ymin;
    if (!(w > 0) || w > 1e26) {
        r.Xmin = 0;
        w = 1;
    }
    if (!(h > 0) || h > 1e26) {
        r.Ymin = 0;
        h = 1;
    }
    double scale = w / (double(width - 2 * Margin) / Dpi);
    // Measured in floating point: a tall, thin graphic's height is beyond
    // any int.
    const double fullHeight = std::ceil(h / scale * Dpi) + 2 * Margin;
    int height = MaxHeight;
    if (fullHeight <= MaxHeight)
        height = int(fullHeight);
    else
        scale = h / (double(MaxHeight - 2 * Margin) / Dpi);
    out.scale = scale;
    out.xmin = r.Xmin;
    out.ymin = r.Ymin;

    out.image = QImage(width, std::max(height, 2 * Margin + 1), QImage::Format_RGB32);
    out.image.fill(Qt::white);
    platform::PainterCanvas canvas(&out.image);
    canvas.setResolution(Dpi, Dpi);
    // The background mode stays the device context's default (opaque).
    canvas.setPen(platform::Pen{platform::PenStyle::Solid, 1, 0});

    r.KeepExtents = true;  // keep the (possibly substituted) origin
    r.XScale = scale;
    r.YScale = scale;
    r.XUnitsPerInch = Dpi;
    r.YUnitsPerInch = Dpi;
    r.XOffset = out.offsetInches;
    r.YOffset = out.offsetInches;
    r.Canvas = &canvas;
    out.result = r.Render();
    return out;
}

}  // namespace gfx
