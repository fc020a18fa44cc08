#pragma once
// TDXF_Obj: writes a TSY drawing as an ASCII DXF file. The drawing is
// replayed and the handlers write DXF entities instead of drawing: polylines
// (for lines, polylines, polygons and rectangles), arcs, circles, texts and,
// for pattern fills, the pattern's strokes as lines cut to the filled shape.
// The file has a HEADER with the extents, TABLES with one layer, one text
// style and four line types, an empty BLOCKS section and the ENTITIES.
//
// Coordinates may be rescaled: x / horizontal scale + x origin, and so for y.
// The file is built beside its name and replaces it only when Finish ends
// it; an export that fails or is dropped leaves an older file as it was.

#include "graphics/g_object.h"
#include "viewer/exchange/dxfoptions.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class OutputFile;
}

namespace viewer {

enum class DxfExportStart { Started, Cancelled, NotGraphicsFile };

class TDXF_Obj : public gfx::g_object {
public:
    TDXF_Obj();
    ~TDXF_Obj() override;

    // The DXF file to write (FileName is the TSY file to replay).
    QString DxfFileName;

    // The options step and the start of the output. choose, when given,
    // shows the options and may change them (false: cancelled, nothing is
    // written). Options that cannot be used throw base::Error; a file that
    // cannot be created throws base::IoError.
    DxfExportStart BeginExport(DxfOptions& options, const std::function<bool(DxfOptions&)>& choose = {});
    // Ends the ENTITIES section and the file, which then replaces DxfFileName.
    void Finish();

    // The DXF colour number of a Windows colour (0x00BBGGRR).
    static int colorNumberOf(std::uint32_t color);
    int ColorNumber() const { return m_colorNumber; }
    double LineUnit() const { return m_lineUnit; }
    double PatternUnit() const { return m_patternUnit; }

    // The fixed scientific form of every real: a blank or "-", one digit,
    // ".", 14 digits, "E", the exponent's sign and 4 digits.
    static QByteArray realText(double v);

    void DrawArc(double x, double y, double radius, double start, double end) override;
    void DrawCircle(double x, double y, double radius) override;
    void BeginPolygon() override;
    void DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                        double size) override;
    void DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double z,
                         double height, double widthFactor) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                         double yScale) override;
    void SetPenColor(std::uint32_t color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(std::int32_t width) override;
    void BeginPatternPolygon(int pattern, double xScale, double yScale) override;
    void BeginPolyline() override;
    void DrawRectangle(double x1, double y1, double x2, double y2) override;
    void DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left, double bottom,
                     double right, double top) override;
    void DrawSymbol(int symbol, double x, double y, double z, double width, double height, double angle) override;

private:
    double DxfX(double x) const { return x / m_hScale + m_xOrigin; }
    double DxfY(double y) const { return y / m_vScale + m_yOrigin; }

    void groupText(int code, const QByteArray& text);
    void groupText(int code, const QString& text);
    void groupInt(int code, long long value);
    void groupReal(int code, double value);
    void flush(bool force);

    void layer();
    void colour();
    void elevation(double z);
    void lineType();
    void polylineWidths();
    void arcWidth();
    const char* lineTypeName() const;

    void writeHeaderSections(double height);
    void twoPointPolyline(double x1, double y1, double x2, double y2, double z);
    void writeLineEntity(double x1, double y1, double x2, double y2);
    void fillTriangle(const std::vector<std::array<double, 2>>& corners, int a, int b, int c,
                      const gfx::TPatternRec& rec, double px, double py, double cw, double ch, double xmin,
                      double ymin, double xmax, double ymax);

    std::unique_ptr<platform::OutputFile> m_file;
    QByteArray m_buffer;
    bool m_fileOpen = false;

    QString m_layer = QStringLiteral("1");
    bool m_elevations = true;
    int m_colorNumber = 1;
    int m_penColorItem = 1;
    bool m_rescale = false;
    double m_hScale = 1.0, m_vScale = 1.0;
    double m_xOrigin = 0.0, m_yOrigin = 0.0;
    double m_width = 0.0, m_height = 0.0;
    double m_sx = 1.0, m_sy = 1.0;
    double m_lineUnit = 0.0;
    double m_patternUnit = 0.0;

    std::uint8_t m_penStyle = 0;
    std::int32_t m_penWidth = 0;
    double m_lastZ1 = 0.0;
};

}  // namespace viewer
