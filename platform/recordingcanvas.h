#pragma once
// RecordingCanvas: a canvas for tests. Every call that changes state or draws
// is logged as one text line of its name and integer arguments, e.g.
//   setPen 0 1 0x0000ff      (style, width, colour as 0x00BBGGRR)
//   lineTo 10 20
//   polygon 3 0 0 10 0 5 5   (count, then x y pairs)
//   textOut 5 7 "Depth"
// Measuring uses fixed metrics so results never depend on installed fonts:
// the cell height is |font height| (16 when the height is 0), every character
// is half the cell height wide (or the font's width when set), the ascent is
// three quarters of the cell.

#include "platform/statefulcanvas.h"

#include <QStringList>

namespace platform {

class RecordingCanvas : public StatefulCanvas {
public:
    explicit RecordingCanvas(const Rect& surface = Rect{0, 0, 1000, 1000}, int dpi = 96);

    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    void clear() { m_lines.clear(); }
    // Lines starting with the given call name, e.g. linesOf("textOut").
    QStringList linesOf(const QString& call) const;

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;
    void setTextColor(ColorRef color) override;
    void setBkColor(ColorRef color) override;
    void setBkMode(BkMode mode) override;
    void setTextAlign(unsigned flags) override;
    void setPolyFillMode(PolyFillMode mode) override;
    void save() override;
    void restore() override;

    void moveTo(int x, int y) override;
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
    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }

    void setClipRect(const Rect& r) override;
    void intersectClipRect(const Rect& r) override;
    void setClipPolygon(std::span<const Point> points, PolyFillMode mode) override;
    void excludeClipRect(const Rect& r) override;
    void removeClip() override;

    static QString colorText(ColorRef c);

private:
    void log(const QString& line) { m_lines.append(line); }
    static QString pointsText(std::span<const Point> points);
    int cellHeight() const;
    int charWidth() const;

    int m_dpi;
    QStringList m_lines;
};

}  // namespace platform
