#pragma once
// Pictures of the curve symbols (0 square, 1 diamond, 2 circle,
// 3 triangle) for the curve and curve symbol dialogs.

#include <QColor>
#include <QImage>

namespace designer {

// White with a black outline, the symbol in `colour` (outline and fill)
// filling it with a margin of 4 pixels.
QImage CurveSymbolImage(int width, int height, int shape, QColor colour);
// The four symbols stacked from top to bottom, each in a quarter of the height.
QImage CurveSymbolStackImage(int width, int height);

}  // namespace designer
