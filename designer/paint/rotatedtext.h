#pragma once
// Texts at an angle: the font for them, drawing them, and the box a text
// entity takes. The box painter, the page renderer and the text dialogs
// all go through these, so a text sits in the same place everywhere.

#include "platform/canvas.h"

#include <QRect>
#include <QString>
#include <cstdint>

namespace designer {

class TWDComp;

// The canvas font of an entity's font fields: a name, a size in points and
// the files' style byte, at the canvas's resolution (scaled by `scale`).
platform::Font EntityFont(const QString& name, int points, int style, int dpi, double scale = 1.0);
// The font of a static or edit text entity.
platform::Font TextEntityFont(const TWDComp& box, int dpi, double scale = 1.0);

// The font at the angle (degrees, counter-clockwise): escapement in tenths.
platform::Font CreateRotatedFont(const platform::Font& font, int angle);

// Draws the text (cut to 255 characters) with its top-left corner at
// (x, y), turned by angle. With centre set it is centred vertically on y.
void DrawRotatedText(int x, int y, const QString& text, bool centre, platform::Canvas& canvas, int angle,
                     const platform::Font& font);

// The box of a text with the top-left corner (x1, y1) of rect at the angle.
QRect MeasureRotatedText(platform::Canvas& canvas, const QRect& rect, const QString& text, int angle,
                         const platform::Font& font);

// Pen black, width 1, solid; brush clear and white.
void ResetPenAndBrush(platform::Canvas& canvas);

// Curve symbols: 0 square, 1 diamond, 2 circle, 3 triangle in the
// rectangle with the canvas's pen and brush; other values draw nothing.
void DrawShape(platform::Canvas& canvas, int x1, int y1, int x2, int y2, int shape);

}  // namespace designer
