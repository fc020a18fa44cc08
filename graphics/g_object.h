#pragma once
// g_object: the writer and the replay of TSY vector graphics files.
//
// As a writer it offers one operation per record kind; each writes the
// record and widens the graphic's extents, which WriteHeader puts into the
// header just before Close. As a reader, Play replays a file and calls one
// virtual handler per record. The handlers of g_object draw nothing
// themselves; those of compound figures (arcs, grids, patterns, symbols,
// stroke text, axes) expand into simpler handler calls, ending in DrawLine,
// so that a subclass that only draws lines still draws everything.
//
// Coordinates are drawing units with y upwards; angles are compass bearings
// in degrees (0 up, 90 right, clockwise).

#include "graphics/libraryrecords.h"
#include "graphics/stroketext.h"
#include "kit/file_object.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QImage;

namespace platform {
class Canvas;
}

namespace gfx {

class TPatternLib;
class TSymbolLib;

// How a replay ended (a damaged file throws base::Error instead).
enum class PlayResult {
    Completed,
    Cancelled,        // the user confirmed Cancel; the output may be partial
    NotGraphicsFile,  // the first record is not the header; error 1033 shown
};

class g_object : public kit::file_object {
public:
    // Opens the symbol and pattern libraries of the work folder; a missing
    // library is reported and the object works on without it.
    g_object();
    ~g_object() override;

    // Extents: while writing, widened by every writer operation; while
    // reading, loaded from the header (unless KeepExtents is set).
    double Xmin = 1e27, Xmax = -1e27;
    double Ymin = 1e27, Ymax = -1e27;
    double Zmin = 1e27, Zmax = -1e27;
    // When set, OpenRead neither checks nor reads the header and the
    // caller's extents stay (a zoom window).
    bool KeepExtents = false;
    // Angle step in degrees of the default arc expansion.
    double ArcStep = 1.0;

    // --- files ----------------------------------------------------------------
    // Creates the file and writes the placeholder header and the default
    // font ("Arial", 12, style 0).
    void OpenWrite() override;
    // Opens the file and reads the header into the extents. A file that does
    // not start with the header is closed and reported (error 1033).
    void OpenRead() override;
    // Rewrites the header with the current extents; call just before Close.
    void WriteHeader();
    // Starts FileName as a copy of the drawing source (FileName itself is
    // allowed) with the source's extents, so the records written next are
    // added to that drawing, which takes FileName's place only at Close.
    // False, nothing created, when source is no drawing (error 1033 shown);
    // throws base::IoError, nothing created, when it ends inside a record.
    bool OpenWriteAppending(const QString& source);

    // Size in drawing units of a text of the given height in the current font.
    void TextExtent(const QString& text, double size, double& width, double& height);

    // --- writer operations ----------------------------------------------------
    void WriteArc(double x, double y, double radius, double start, double end);
    void WriteFillColor(std::uint32_t color);
    void WriteFillStyle(std::uint8_t style);
    void WriteCircle(double x, double y, double radius);
    void WritePolygon();
    void WriteStrikeDip(double x, double y, double strike, double dip, double size);
    void WriteEndList();
    void WriteGrid(double x1, double y1, double x2, double y2, double dx, double dy);
    void WriteLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
    void WritePatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale, double yScale);
    void WritePenColor(std::uint32_t color);
    void WritePenStyle(std::uint8_t style);
    void WritePenWidth(std::int32_t width);
    void WritePoint(double x, double y);
    void WritePatternPolygon(int pattern, double xScale, double yScale);
    void WritePolyline(double attribute);
    void WriteLine(double x, double y, double length, double bearing);
    void WriteRectangle(double x1, double y1, double x2, double y2);
    void WriteFilledRect(double x1, double y1, double x2, double y2);
    void WriteFilledRect2(double x1, double y1, double x2, double y2);
    void WritePie(double x, double y, double radius, double start, double end);
    void WriteBoxText(int hAlign, int vAlign, const QString& text, bool frame, double x, double y, double size);
    void WriteSymbol(int symbol, double x, double y, double z, double width, double height, double angle);
    void WriteLabeledSymbol(int angle, const QString& text, double x, double y, double z, double charWidth,
                            double charHeight);
    void WriteText(const QString& text, double x, double y);
    void WriteAngledText(int angle, std::uint8_t anchor, double x, double y, double z, double size,
                         const QString& text);
    void WriteFont(const QString& name, int height, std::uint8_t style);
    void WriteLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2);
    void WriteRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1, double x2,
                       double y2);
    // The image bytes (a Windows bitmap file image) follow the record.
    void WriteBitmap(const QByteArray& image, double x1, double y1, double x2, double y2);
    void WriteAlignedText(int angle, std::uint8_t alignment, double x, double y, double z, double height,
                          double widthFactor, bool box, const QString& text);

    // --- replay ---------------------------------------------------------------
    // Replays FileName: opens it, calls a handler per record, closes it.
    // Throws base::Error when the file cannot be read or is cut short.
    virtual PlayResult Play();

    // Handlers, called by Play with the fields of each record.
    virtual void DrawArc(double x, double y, double radius, double start, double end);
    virtual void SetFillColor(std::uint32_t color);
    virtual void SetFillStyle(std::uint8_t style);
    virtual void DrawCircle(double x, double y, double radius);
    // An override that draws the polygon reads the point list itself with
    // ReadListRecord up to its end record.
    virtual void BeginPolygon();
    virtual void DrawLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2);
    virtual void DrawStrikeDip(double x, double y, double strike, double dip, double size);
    virtual void DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                                double size);
    virtual void DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y,
                                 double z, double height, double widthFactor);
    virtual void SetFont(const QString& name, int height, std::uint8_t style);
    virtual void DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy);
    virtual void DrawExt101(double x1, double y1, double x2, double y2);
    virtual void DrawExt102(int i1, int i2, const QString& text, double r1, double r2);
    virtual void DrawExt103(const QByteArray& payload, double r1, double r2, double r3, double r4);
    virtual void DrawLine(double x1, double y1, double x2, double y2);
    virtual void DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2);
    virtual void DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                                 double yScale);
    virtual void SetPenColor(std::uint32_t color);
    virtual void SetPenStyle(std::uint8_t style);
    virtual void SetPenWidth(std::int32_t width);
    virtual void BeginPatternPolygon(int pattern, double xScale, double yScale);
    virtual void BeginPolyline();
    virtual void DrawRectangle(double x1, double y1, double x2, double y2);
    virtual void DrawFilledRect(double x1, double y1, double x2, double y2);
    virtual void DrawFilledRect2(double x1, double y1, double x2, double y2);
    virtual void DrawPie(double x, double y, double radius, double start, double end);
    virtual void DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left,
                             double bottom, double right, double top);
    virtual void DrawSymbol(int symbol, double x, double y, double z, double width, double height, double angle);
    virtual void DrawRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1,
                              double x2, double y2);
    // Stroke text; with draw false it only computes LabelBox().
    virtual void DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double z,
                                   double charWidth, double charHeight);
    virtual void DrawText(const QString& text, double x, double y);

    // The axis frame of a TsyAxis record, through DrawLine and DrawLabeledSymbol.
    void DrawAxis(bool verticalLabels, bool automatic, double x1, double y1, double x2, double y2, double xmin,
                  double ymin, double xmax, double ymax, double xMajor, double yMajor);

    // Box covered by the last stroke text.
    const gfx::LabelBox& LabelBox() const { return m_labelBox; }
    // Attribute of the last polyline record replayed (converters copy it).
    double PolylineAttribute() const { return m_polylineAttribute; }
    // Body of the record being replayed, padded to its code's size.
    const QByteArray& RecordBody() const { return m_body; }
    // Code of the record being replayed (a handler called for a point list
    // sees the list's opening record).
    std::uint16_t RecordCode() const { return m_code; }

    TSymbolLib* SymbolLib() const;
    TPatternLib* PatternLib() const;
    // Pattern n's record when n is a system pattern number, the library
    // holds it and it has strokes to draw; nothing otherwise.
    std::optional<TPatternRec> DrawablePattern(int n) const;

    // Current font and pen colour of the writer.
    const QString& FontName() const { return m_fontName; }
    int FontHeight() const { return m_fontHeight; }
    std::uint8_t FontStyle() const { return m_fontStyle; }
    std::uint32_t PenColor() const { return m_penColor; }

protected:
    enum class ListRecord { Point, End, Other };
    // Reads the next record of a point list: a point (its x, y), the end
    // record or the end of the file (End), or any other record, which ends
    // the list and is left for Play to replay next (Other).
    ListRecord ReadListRecord(double& x, double& y);

private:
    void extendX(double v);
    void extendY(double v);
    void extendBox(double x1, double y1, double x2, double y2);
    void extendZ(double v);
    void writeBody(std::uint16_t code, const QByteArray& body);
    QByteArray readBody(std::uint16_t code, std::uint16_t length);
    void dispatch(std::uint16_t code, std::uint16_t length);
    bool nextRecordHeader(std::uint16_t& code, std::uint16_t& length);
    QByteArray headerBody() const;
    platform::Canvas& measuringCanvas();

    std::unique_ptr<TSymbolLib> m_symbols;
    std::unique_ptr<TPatternLib> m_patterns;
    std::unique_ptr<QImage> m_measureImage;
    std::unique_ptr<platform::Canvas> m_measure;

    QString m_fontName = QStringLiteral("Arial");
    int m_fontHeight = 12;
    std::uint8_t m_fontStyle = 0;
    std::uint32_t m_penColor = 0;
    gfx::LabelBox m_labelBox;
    double m_polylineAttribute = 0.0;
    QByteArray m_body;
    std::uint16_t m_code = 0;

    bool m_hasPending = false;
    std::uint16_t m_pendingCode = 0;
    std::uint16_t m_pendingLength = 0;
};

}  // namespace gfx
