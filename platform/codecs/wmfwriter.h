#pragma once
// MetafileCanvas: a canvas that writes a standard (16-bit, not enhanced)
// Windows metafile. Coordinates are logical units of the picture, with
// (0, 0) at its top-left corner and `extent` its size; unitsPerInch says how
// large a unit is (the placeable header carries it, dpiX/dpiY report it).
//
// Pens, brushes, fonts, colours and modes are written only when a drawing
// needs them and they differ from what the metafile has in force; objects
// are deleted as soon as nothing refers to them, so the object table stays
// small and freed slots are reused. Clipping is written as SAVEDC plus
// INTERSECTCLIPRECT/EXCLUDECLIPRECT and undone with RESTOREDC, since the
// format has no plain "remove clip" record; a clip set after save() is
// therefore always within the clip in force at the save().

#include "platform/statefulcanvas.h"

#include "base/byteio.h"

#include <QByteArray>
#include <optional>

namespace platform {

// The 22-byte placeable header (key 0x9AC6CDD7, bounding box, units per inch,
// checksum over the first ten 16-bit words).
QByteArray placeableHeader(const Rect& bounds, int unitsPerInch);
std::uint16_t placeableChecksum(const QByteArray& header);

class MetafileCanvas : public StatefulCanvas {
public:
    MetafileCanvas(Size extent, int unitsPerInch);

    // The finished metafile (the records so far plus EOF), optionally with
    // the placeable header in front. Drawing may go on afterwards.
    QByteArray metafile(bool placeable = true) const;
    // Writes metafile(placeable) through a temporary file; throws base::IoError.
    void writeFile(const QString& path, bool placeable = true) const;

    Size extent() const { return m_extent; }
    int unitsPerInch() const { return m_unitsPerInch; }
    int recordCount() const { return m_recordCount; }

    void save() override;
    void restore() override;
    void setClipRect(const Rect& r) override;
    void intersectClipRect(const Rect& r) override;
    void excludeClipRect(const Rect& r) override;
    void setClipPolygon(std::span<const Point> points, PolyFillMode mode) override;
    void removeClip() override;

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
    int dpiX() const override { return m_unitsPerInch; }
    int dpiY() const override { return m_unitsPerInch; }

private:
    // What the metafile's device context has in force at this point.
    struct Written {
        int pen = -1;  // object slots; -1: the device context's stock object
        int brush = -1;
        int font = -1;
        Pen penValue;
        Brush brushValue;
        Font fontValue;
        std::optional<ColorRef> textColor;
        std::optional<ColorRef> bkColor;
        std::optional<BkMode> bkMode;
        std::optional<unsigned> textAlign;
        std::optional<PolyFillMode> polyFillMode;
    };
    struct SavedLevel {
        Written written;
        bool forClip = false;  // a SAVEDC written only to undo a clip later
    };
    enum class Need { Line, Fill, Text };

    void record(std::uint16_t function, const base::ByteWriter& params);
    void record(std::uint16_t function, std::initializer_list<int> words);
    void sync(Need need);
    void selectPen(const Pen& pen);
    void selectBrush(const Brush& brush);
    void selectFont(const Font& font);
    int allocateSlot();
    void releaseUnused();
    bool referenced(int slot) const;
    void popClipLevels();
    void pushClipLevel();
    void writeRect(std::uint16_t function, const Rect& r);
    // The parts of the file around the records.
    static constexpr std::uint32_t EofWords = 3;
    QByteArray headers(bool placeable) const;
    static QByteArray eofRecord();
    void writeArc(std::uint16_t function, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

    Size m_extent;
    int m_unitsPerInch;
    base::ByteWriter m_records;
    std::uint32_t m_maxRecordWords = 0;
    int m_recordCount = 0;
    std::vector<bool> m_slots;  // allocated object slots
    Written m_written;
    std::vector<SavedLevel> m_levels;
};

}  // namespace platform
