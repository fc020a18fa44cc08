#pragma once
// tsy2can_object: draws a TSY vector graphics file onto a canvas (the
// viewer's off-screen bitmap, a printer page, an image). It draws the
// primitive records itself and leaves compound ones to g_object's
// expansions, which end in its DrawLine.
//
// Mapping: drawing units become inches through XScale/YScale (drawing units
// per inch) and XOffset/YOffset (inches), then device units through
// XUnitsPerInch/YUnitsPerInch. The origin is the extents' minimum (Xmin,
// Ymin); drawing y grows upwards, device y downwards from the bottom of the
// canvas's clip box.

#include "graphics/g_object.h"
#include "platform/canvas.h"

#include <vector>

namespace gfx {

struct TPatternRec;

class tsy2can_object : public g_object {
public:
    tsy2can_object();

    double XScale = 100.0;
    double YScale = 100.0;
    int XUnitsPerInch = 76;
    int YUnitsPerInch = 76;
    double XOffset = 0.0;
    double YOffset = 0.0;
    platform::Canvas* Canvas = nullptr;  // not owned
    bool Monochrome = false;  // black-and-white output: colour records are ignored

    // Plays FileName onto Canvas, then leaves the canvas pen black, solid,
    // width 1 and the brush black and solid. Throws base::Error when no
    // canvas is set, a scale is zero or the file cannot be read.
    PlayResult Render();

    int MapX(double x) const;
    int MapY(double y) const;
    // A line between device points; a dot where they coincide.
    void DrawSegment(int x1, int y1, int x2, int y2);

    void DrawArc(double x, double y, double radius, double start, double end) override;
    void SetFillColor(std::uint32_t color) override;
    void SetFillStyle(std::uint8_t style) override;
    void BeginPolygon() override;
    void DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                        double size) override;
    void DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double z,
                         double height, double widthFactor) override;
    void SetFont(const QString& name, int height, std::uint8_t style) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2) override;
    void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                         double yScale) override;
    void SetPenColor(std::uint32_t color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(std::int32_t width) override;
    void BeginPatternPolygon(int pattern, double xScale, double yScale) override;
    void DrawFilledRect(double x1, double y1, double x2, double y2) override;
    void DrawFilledRect2(double x1, double y1, double x2, double y2) override;
    void DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left, double bottom,
                     double right, double top) override;
    void DrawText(const QString& text, double x, double y) override;

    // Colour value of a file colour on the canvas: system colours (high bit
    // set) become their usual appearance.
    static platform::ColorRef resolveColor(std::uint32_t color);

private:
    struct DeviceBox {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Reads a point list into device points, dropping repeats.
    std::vector<platform::Point> readDevicePoints(DeviceBox& box);
    // Draws the tiles of a pattern over box (device units), clipped by the
    // canvas's current clip.
    void drawTiles(const TPatternRec& rec, double sx, double sy, const DeviceBox& box);
    void applyPen();
    void applyBrush();
    platform::Canvas& canvas() const;

    platform::Pen m_pen;
    platform::Brush m_brush;
};

}  // namespace gfx
