#pragma once
// Pens and brushes from the format file's codes, shared by the box painter
// and the page renderer so that a column looks the same on the screen and
// on paper.

#include "designer/paint/brushbitmaps.h"
#include "platform/canvas.h"

namespace designer {

// Pen style codes 0..4 (solid, dash, dot, dash-dot, dash-dot-dot); others solid.
platform::PenStyle PenStyleOfCode(int code);
void SetPen(platform::Canvas& c, int width, int style, platform::ColorRef color);
void SetPenStyle(platform::Canvas& c, platform::PenStyle style);
void SetPenColor(platform::Canvas& c, platform::ColorRef color);
void SetPenWidth(platform::Canvas& c, int width);
void SolidBrush(platform::Canvas& c, platform::ColorRef color);
void ClearBrush(platform::Canvas& c);
// Brush codes: 0 solid, 1 clear, 2..7 the six hatches.
void FileBrush(platform::Canvas& c, platform::ColorRef color, int code);
platform::Brush BitmapBrush(BrushBitmap which);
// Round with halves to the even neighbour, held within the pixel range
// (RoundToPixel): a distance from a damaged file cannot overflow.
int RoundEven(double v);

}  // namespace designer
