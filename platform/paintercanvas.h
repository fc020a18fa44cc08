#pragma once
// PainterCanvas: the canvas on a QPainter, for the screen (a widget's paint
// event), a QImage and a printer (any QPaintDevice, QPrinter included).
// Shapes are drawn without antialiasing and follow GDI's pixel rules: the
// right and bottom edges of rectangles and ellipses are exclusive, a line
// leaves out its end pixel, pen widths 0 and 1 are one pixel, styled pens
// wider than one pixel draw solid, hatches are 8-pixel device patterns whose
// gaps take the background colour in opaque mode, arcs run counter-clockwise.

#include "platform/statefulcanvas.h"

#include <QFont>
#include <QPainter>
#include <memory>
#include <optional>

namespace platform {

class PainterCanvas : public StatefulCanvas {
public:
    // Paints on the device through a painter of its own (begun here, ended
    // when the canvas goes). For a printer, the caller starts new pages.
    explicit PainterCanvas(QPaintDevice* device);
    // Paints through a painter the caller has begun (a widget's paint event).
    explicit PainterCanvas(QPainter* painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    QPainter* painter() { return m_painter; }
    // Resolution used for dpiX/dpiY; the device's logical resolution unless set.
    void setResolution(int dpiX, int dpiY);

    void save() override;
    void restore() override;
    void setState(const CanvasState& state) override;
    void setClipRect(const Rect& r) override;
    void intersectClipRect(const Rect& r) override;
    void setClipPolygon(std::span<const Point> points, PolyFillMode mode) override;
    void excludeClipRect(const Rect& r) override;
    void removeClip() override;

    void lineTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void polygon(std::span<const Point> points) override;
    void polyPolygon(std::span<const std::vector<Point>> polygons) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void setPixel(int x, int y, ColorRef color) override;
    void textOut(int x, int y, const QString& text) override;
    void fillRect(const Rect& r, const Brush& brush) override;
    void stretchDraw(const Rect& dest, const QImage& image) override;

    Size textExtent(const QString& text) override;
    FontMetrics fontMetrics() override;
    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }

    // True when a line from a to b cannot touch the clip region with the
    // current pen: lineTo draws nothing for it.
    bool missesClip(Point a, Point b) const;

private:
    enum class ArcKind { Arc, Pie, Chord };
    void init();
    void applyClip();
    QPen qpen() const;
    QBrush qbrush(const Brush& b) const;
    void prepare(bool fill);  // pen, brush and background into the painter
    QRectF shapeRect(int left, int top, int right, int bottom) const;
    void drawArcShape(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    const QFont& qfont();

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    int m_dpiX = 96;
    int m_dpiY = 96;
    std::optional<Font> m_fontKey;
    QFont m_qfont;
};

}  // namespace platform
