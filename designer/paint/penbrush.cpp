/*
 * Turns the format file's pen, brush and style codes into platform pens and brushes and sets them
 * on a canvas. SetPenStyle, SetPenColor and SetPenWidth copy the canvas's current pen and change
 * one field, so their other fields come from whatever pen was set before.
 */
#include "designer/paint/penbrush.h"

#include "designer/design/boxunits.h"

#include <cmath>

namespace designer {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Pen;
using platform::PenStyle;

int RoundEven(double v)
{
    return RoundToPixel(v);
}

PenStyle PenStyleOfCode(int code)
{
    return code >= 0 && code <= 4 ? PenStyle(code) : PenStyle::Solid;
}

void SetPen(Canvas& c, int width, int style, platform::ColorRef color)
{
    c.setPen(Pen{PenStyleOfCode(style), width, color});
}

void SetPenStyle(Canvas& c, PenStyle style)
{
    Pen p = c.pen();
    p.style = style;
    c.setPen(p);
}

void SetPenColor(Canvas& c, platform::ColorRef color)
{
    Pen p = c.pen();
    p.color = color;
    c.setPen(p);
}

void SetPenWidth(Canvas& c, int width)
{
    Pen p = c.pen();
    p.width = width;
    c.setPen(p);
}

void SolidBrush(Canvas& c, platform::ColorRef color)
{
    Brush b;
    b.style = BrushStyle::Solid;
    b.color = color;
    c.setBrush(b);
}

void ClearBrush(Canvas& c)
{
    Brush b = c.brush();
    b.style = BrushStyle::Null;
    // The pattern image is dropped as well, so a cleared brush keeps no bitmap from an earlier
    // BitmapBrush.
    b.pattern = QImage();
    c.setBrush(b);
}

void FileBrush(Canvas& c, platform::ColorRef color, int code)
{
    Brush b;
    b.color = color;
    // Code 1 is clear, and codes 2..7 map to hatch styles 0..5 (code 4 gives hatch 2). Every other
    // code, negative ones included, is solid.
    if (code == 1) {
        b.style = BrushStyle::Null;
    } else if (code >= 2 && code <= 7) {
        b.style = BrushStyle::Hatched;
        b.hatch = platform::HatchStyle(code - 2);
    } else {
        b.style = BrushStyle::Solid;
    }
    c.setBrush(b);
}

Brush BitmapBrush(BrushBitmap which)
{
    Brush b;
    b.style = BrushStyle::Pattern;
    b.color = 0x000000;
    b.pattern = BrushBitmaps()[which];
    return b;
}

}  // namespace designer
