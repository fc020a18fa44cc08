#pragma once
// twmf_object: writes a TSY drawing as a placeable Windows metafile. The
// drawing is replayed and the handlers draw each record into a metafile
// canvas; Finish writes the file.
//
// Layout units: x = (x - Xmin) / XScale * 1000, y counted down from the
// picture's height H. The scales start at 100 drawing units per scale unit
// and are doubled or halved until the picture lies between 500 and 30000
// units on each side that has any extent. The file holds the layout's units
// scaled so that a whole number of them makes an inch (see UnitsPerInch);
// its frame is the layout's exact size scaled the same way, so every point
// of the drawing lies inside it.

#include "graphics/g_object.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform {
class MetafileCanvas;
struct Point;
}  // namespace platform

namespace viewer {

class twmf_object : public gfx::g_object {
public:
    twmf_object();
    ~twmf_object() override;

    QString OutputFileName;
    int FitMode = 2;
    double XScale = 100.0, YScale = 100.0;
    double PatternDensity = 1.0;

    // Reads the source header and fits the scales; false when the source is
    // no drawing (the numbered error has been shown).
    bool CalcConversion();
    // Starts the metafile of the fitted size (nothing without an output name).
    void BeginMetafile();
    // Writes the metafile (with its placeable header) to OutputFileName
    // through a temporary file; throws base::IoError.
    void Finish();

    // The picture's size in layout units.
    int DeviceWidth() const { return m_width; }
    int DeviceHeight() const { return m_height; }
    // The file's units per inch; the file's coordinates are the layout's
    // times UnitsPerInch / XScale across and UnitsPerInch / YScale down.
    int UnitsPerInch() const { return m_unitsPerInch; }
    platform::MetafileCanvas* Metafile() const { return m_metafile.get(); }
    int MapX(double x) const;
    int MapY(double y) const;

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
    void DrawFilledRect(double x1, double y1, double x2, double y2) override;
    void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                         double yScale) override;
    void SetPenColor(std::uint32_t color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(std::int32_t width) override;
    void BeginPatternPolygon(int pattern, double xScale, double yScale) override;
    void DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left, double bottom,
                     double right, double top) override;

private:
    struct DevicePoints;
    DevicePoints readPoints();
    void chooseFileUnits();
    // A length in layout units, in the file's units and rounded.
    int fileWidth(double units) const;
    int fileHeight(double units) const;
    void selectPen();
    void selectBrush();
    void selectFont(int escapement);
    void patternSegment(double px, double py, double qx, double qy);
    void fillTriangle(const platform::Point& p1, const platform::Point& p2, const platform::Point& p3,
                      const gfx::TPatternRec& rec, double sx, double sy, double cw, double ch, int minX, int minY,
                      int maxX, int maxY);

    std::unique_ptr<platform::MetafileCanvas> m_metafile;
    int m_width = 0, m_height = 0;
    // The layout's size before rounding, and the frame in the file's units.
    double m_layoutWidth = 0, m_layoutHeight = 0;
    int m_fileWidth = 1, m_fileHeight = 1;
    int m_unitsPerInch = 100;
    double m_kx = 1.0, m_ky = 1.0;

    std::uint32_t m_penColor = 0;
    std::int32_t m_penWidth = 0;
    std::uint8_t m_penStyle = 0;
    std::uint32_t m_fillColor = 0;
    std::uint8_t m_fillStyle = 1;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontHeight = 12;
    std::uint8_t m_fontStyle = 0;
};

// The viewer's WMF export: source drawn into target with the pattern
// density. Throws base::Error when the metafile cannot be written.
gfx::PlayResult ExportWmf(const QString& source, const QString& target, double patternDensity);

}  // namespace viewer
