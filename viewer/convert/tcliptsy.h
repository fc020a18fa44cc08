#pragma once
// TClipTsy: copies a TSY drawing into a new file, keeping only what lies
// inside a window in drawing units and a range of z values. The replay
// drives the handlers below; each tests, cuts or drops its record and
// writes what remains through a plain writer. All window tests include
// the edges.
//
// A polyline that leaves the window and comes back goes on as a new
// polyline where it re-enters, so nothing outside is joined across.

#include "viewer/convert/tsycopier.h"

#include <QPointF>
#include <vector>

namespace viewer {

class TClipTsy : public TsyCopier<gfx::g_object> {
public:
    TClipTsy();
    ~TClipTsy() override;

    void SetDestination(const QString& name);
    gfx::g_object* Destination() { return m_destination.get(); }
    // Accepts the window when on every axis its minimum lies below the
    // drawing's maximum and its maximum above its own minimum.
    bool SetWindow(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);

    // Cohen-Sutherland on the end points, changed in place; false when the
    // line misses the window.
    bool ClipLine(double& x1, double& y1, double& x2, double& y2) const;
    // Sutherland-Hodgman against the four edges.
    std::vector<QPointF> ClipPolygon(const std::vector<QPointF>& points) const;

    void DrawArc(double x, double y, double radius, double start, double end) override;
    void DrawCircle(double x, double y, double radius) override;
    void BeginPolygon() override;
    void DrawLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2) override;
    void DrawStrikeDip(double x, double y, double strike, double dip, double size) override;
    void DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                        double size) override;
    void DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double z,
                         double height, double widthFactor) override;
    void DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBitmap(const QByteArray&, double, double, double, double) override {}
    void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                         double yScale) override;
    void BeginPatternPolygon(int pattern, double xScale, double yScale) override;
    void BeginPolyline() override;
    void DrawFilledRect(double x1, double y1, double x2, double y2) override;
    void DrawFilledRect2(double x1, double y1, double x2, double y2) override;
    void DrawPie(double x, double y, double radius, double start, double end) override;
    void DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left, double bottom,
                     double right, double top) override;
    void DrawSymbol(int symbol, double x, double y, double z, double width, double height, double angle) override;
    void DrawRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1, double x2,
                      double y2) override;
    void DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double z,
                           double charWidth, double charHeight) override;
    void DrawText(const QString& text, double x, double y) override;

    double WinXmin = 0.0, WinXmax = 0.0, WinYmin = 0.0, WinYmax = 0.0;
    double WinZmin = -1.7e38, WinZmax = 1.7e38;

private:
    bool inside(double x, double y) const;
    bool inZ(double z) const;
    // The rectangle rule: false when the rectangle is dropped.
    bool cutRect(double& x1, double& y1, double& x2, double& y2) const;
    std::vector<QPointF> readPointList();
    void writePolygon(const std::vector<QPointF>& points);
};

}  // namespace viewer
