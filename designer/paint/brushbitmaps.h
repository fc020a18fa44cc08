#pragma once
// The eight placeholder brushes of the designer's column boxes: five
// shades, a slant, a limestone brick and a granite speckle, as black and
// white 8 x 8 tiles.

#include <QImage>
#include <array>

namespace designer {

enum BrushBitmap { PShade1, PShade2, PShade3, PShade4, PShade5, Slant, Limestone, Granite };

const std::array<QImage, 8>& BrushBitmaps();

}  // namespace designer
