#pragma once
// The grid lines of a curve or histogram column as the designer shows and
// prints them: horizontal depth-grid lines and vertical value-grid lines.

#include "designfile/designentity.h"
#include "platform/canvas.h"

namespace designer {

// Horizontal lines across x1..x2 over a span of 200 x scale pixels down
// from top: minor lines at 4 x Round(major / minor) divisions, major
// lines at the quarters. A minor count of 0 or less draws no minor lines.
void DrawDepthGridPreview(platform::Canvas& canvas, const designfile::TDepthGrid& grid, int x1, int x2, int top,
                          double scale);

// Vertical lines between y1 and y2: evenly spaced divisions on a linear
// column, decades with their 2..9 lines on a logarithmic one (mirrored
// when the maximum is not above the minimum). A logarithmic range that
// has no decade or a bound not above 0 draws nothing.
void DrawValueGridPreview(platform::Canvas& canvas, const designfile::TValueGrid& grid, int x1, int x2, int y1, int y2,
                          double minimum, double maximum, double scale);

}  // namespace designer
