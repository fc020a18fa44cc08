#pragma once
// Renders a TSY file into an image of a given width, the whole graphic
// fitted with a small margin, on white (the tsyrender tool and tests).

#include "graphics/g_object.h"

#include <QImage>
#include <QString>

namespace gfx {

struct TsyImage {
    QImage image;
    PlayResult result = PlayResult::Completed;
    // The mapping used, so that callers can find drawing points on the image.
    double scale = 1.0;  // drawing units per inch (both axes)
    int unitsPerInch = 96;
    double offsetInches = 0.0;
    double xmin = 0, ymin = 0;
};

// Throws base::Error when the file cannot be read or is damaged. Images are
// at most 20,000 pixels high; a taller graphic is fitted to that height.
TsyImage renderTsyImage(const QString& path, int width);

}  // namespace gfx
