#pragma once
// TGConvert: copies a TSY drawing record by record into a new TSY file,
// passing every coordinate, z value and size through the mapping
// operations that a subclass overrides. The replay drives the handlers
// below; instead of drawing they write each record to the destination.
//
// Records without a mapping of their own (polylines, rectangles, axes)
// reach DrawLine through g_object's expansions and are written as 3-D
// lines; records 101 to 103 are dropped. Bitmaps are copied with their
// corners mapped.

#include "viewer/convert/tsycopier.h"

namespace viewer {

class TGConvert : public TsyCopier<gfx::tsy2can_object> {
public:
    TGConvert();
    ~TGConvert() override;

    // The mapping; the defaults double every value (placeholders that
    // every converter overrides).
    virtual void MapPoint(double& x, double& y);
    virtual void MapZ(double& z);
    virtual void MapYSize(double& v);
    virtual void MapXSize(double& v);

    // Opens the destination for writing: its header, the default font, then
    // the graphic font of the program-wide settings.
    void OpenDestination(const QString& name);
    // Replays the source into the destination.
    gfx::PlayResult Convert();
    gfx::g_object& Destination() { return *m_destination; }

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
    void DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2) override;
    void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                         double yScale) override;
    void BeginPatternPolygon(int pattern, double xScale, double yScale) override;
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

private:
    void copyPointList();
};

}  // namespace viewer
