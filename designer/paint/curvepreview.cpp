/*
 * Draws a curve column's placeholder through given points in one of five styles read from the
 * record: plain line, line with symbols, symbols only, steps, or a filled shape; any other style
 * value draws nothing.
 */
#include "designer/paint/curvepreview.h"

#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"

#include <cstdint>

namespace designer {

void DrawCurvePlaceholder(platform::Canvas& c, const designfile::TDesignEntity& r,
                          std::span<const platform::Point, 12> points, int symbolHalf)
{
    const designfile::CurveView curve(r);
    const auto color = curve.color();
    SetPen(c, curve.thickness(), curve.penStyle(), color);
    SolidBrush(c, color);
    // Points 0 to 10 form the line and the symbol places; point 11 is used only by the filled
    // shape.
    const std::span<const platform::Point> line = points.first(11);
    // The symbols switch brush and pen to the symbol colour, so the line is drawn before them and
    // they sit on top.
    auto symbols = [&] {
        const auto symbolColor = curve.symbolColor();
        SolidBrush(c, symbolColor);
        SetPenColor(c, symbolColor);
        for (const platform::Point& pt : line)
            DrawShape(c, pt.x - symbolHalf, pt.y - symbolHalf, pt.x + symbolHalf, pt.y + symbolHalf,
                      curve.symbol());
    };
    switch (curve.style()) {
    case 0:
        c.polyline(line);
        break;
    case 1:
        c.polyline(line);
        symbols();
        break;
    case 2:
        symbols();
        break;
    case 3:
        c.moveTo(points[0].x, points[0].y);
        // Each step runs across at the previous point's height, then up or down to the new point:
        // ten steps through the eleven line points.
        for (int i = 1; i <= 10; ++i) {
            c.lineTo(points[i].x, points[i - 1].y);
            c.lineTo(points[i].x, points[i].y);
        }
        break;
    case 4:
        // All twelve points, filled with the solid curve-colour brush set above.
        c.polygon(points);
        break;
    default:
        break;
    }
}

}  // namespace designer
