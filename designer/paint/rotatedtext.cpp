/*
 * Builds fonts for text entities, and draws and measures text turned by an angle in degrees. Font
 * heights come from the point size at the given dpi times scale, and rotation goes through the
 * font's escapement in tenths of a degree. DrawRotatedText saves and restores the canvas around
 * its font, alignment and background changes. MeasureRotatedText derives a rotated text's bounding
 * box from its unrotated extent.
 */
#include "designer/paint/rotatedtext.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"
#include "platform/fonts.h"

#include <cmath>

namespace designer {

namespace {
constexpr double DegToRad = 0.01745329;
}

platform::Font EntityFont(const QString& name, int points, int style, int dpi, double scale)
{
    platform::Font f;
    f.face = name.isEmpty() ? QStringLiteral("Arial") : name;
    // lround rounds halves away from zero, so a height of 13 at scale 1.5 becomes 20, and −13
    // becomes −20.
    f.height = int(std::lround(platform::fontHeightForPoints(points, dpi) * scale));
    platform::applyFontStyle(f, style);
    return f;
}

platform::Font TextEntityFont(const TWDComp& box, int dpi, double scale)
{
    const designfile::TextView text(box.record);
    return EntityFont(text.fontName(), text.fontSize(), text.fontStyle(), dpi, scale);
}

platform::Font CreateRotatedFont(const platform::Font& font, int angle)
{
    platform::Font f = font;
    f.width = 0;
    f.escapement = angle * 10;
    f.orientation = 0;
    return f;
}

void DrawRotatedText(int x, int y, const QString& text, bool centre, platform::Canvas& canvas, int angle,
                     const platform::Font& font)
{
    const QString t = text.left(255);
    canvas.save();
    canvas.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    canvas.setBkMode(platform::BkMode::Transparent);
    if (angle != 0) {
        canvas.setFont(CreateRotatedFont(font, angle));
        if (centre)
            y += int(std::nearbyint(std::sin(angle * DegToRad) * (canvas.textExtent(t).cx / 2)));
    } else {
        canvas.setFont(font);
        if (centre)
            y -= canvas.textExtent(t).cy / 2;
    }
    canvas.textOut(x, y, t);
    canvas.restore();
}

QRect MeasureRotatedText(platform::Canvas& canvas, const QRect& rect, const QString& text, int angle,
                         const platform::Font& font)
{
    canvas.save();
    canvas.setFont(font);
    const platform::Size ext = canvas.textExtent(text);
    canvas.restore();
    const double w = ext.cx;
    const double t = ext.cy;
    const double a = angle * DegToRad;
    const int L = rect.left();
    const int T = rect.top();
    int left = L, top = T, right = L + int(w), bottom = T + int(t);
    // For a negative angle the top stays at T. For a positive one the box rises above T by the
    // height times cos(angle). Example: w 100, t 20 at 90° gives top T − 1, right L + 21 and
    // bottom T + 100.
    if (angle < 0) {
        right = L + 1 + int(std::trunc(w * std::cos(a) - t * std::sin(a)));
        bottom = T - 1 - int(std::trunc(w * std::sin(a) - t * std::cos(a)));
    } else if (angle > 0) {
        top = T - 1 - int(std::trunc(t * std::cos(a)));
        right = L + 1 + int(std::trunc(w * std::cos(a) + t * std::sin(a)));
        bottom = top + 1 + int(std::trunc(w * std::sin(a) + t * std::cos(a)));
    }
    // right and bottom are exclusive at this point, hence the −1 for QRect's inclusive corner.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void ResetPenAndBrush(platform::Canvas& canvas)
{
    canvas.setPen(platform::Pen{platform::PenStyle::Solid, 1, 0});
    platform::Brush b;
    b.style = platform::BrushStyle::Null;
    b.color = 0xFFFFFF;
    canvas.setBrush(b);
}

void DrawShape(platform::Canvas& canvas, int x1, int y1, int x2, int y2, int shape)
{
    // Integer division rounds the midpoints toward zero, so x 0..5 puts the diamond's and the
    // triangle's apex at x 2.
    const int mx = (x1 + x2) / 2;
    const int my = (y1 + y2) / 2;
    switch (shape) {
    case 0:
        canvas.rectangle(x1, y1, x2, y2);
        break;
    case 1: {
        const platform::Point p[] = {{x1, my}, {mx, y1}, {x2, my}, {mx, y2}};
        canvas.polygon(p);
        break;
    }
    case 2:
        canvas.ellipse(x1, y1, x2, y2);
        break;
    case 3: {
        const platform::Point p[] = {{x1, y2}, {mx, y1}, {x2, y2}};
        canvas.polygon(p);
        break;
    }
    default:
        break;
    }
}

}  // namespace designer
