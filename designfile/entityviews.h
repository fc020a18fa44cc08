#pragma once
// Typed views of an entity record, one per kind, over the bytes the record
// keeps: a field is read and written by its name instead of its offset,
// and the record still writes back byte for byte. A view holds a reference
// and lives no longer than the record it looks at.

#include "designfile/designentity.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace designfile {

// A static or edit text: its anchor is inches from the area's corner.
class TextView {
public:
    explicit TextView(const TDesignEntity& record) : m_r(record) {}

    double anchorX() const { return m_r.real6(off::text::AnchorX); }
    double anchorY() const { return m_r.real6(off::text::AnchorY); }
    QByteArray fontNameBytes() const { return m_r.shortStringBytes(off::text::FontName, 32); }
    QString fontName() const { return m_r.shortString(off::text::FontName, 32); }
    std::int16_t fontSize() const { return m_r.i16(off::text::FontSize); }
    std::int16_t angle() const { return m_r.i16(off::text::Angle); }
    std::uint8_t fontStyle() const { return m_r.u8(off::text::FontStyle); }
    QByteArray textBytes() const { return m_r.shortStringBytes(off::text::Text, 63); }
    QString text() const { return m_r.shortString(off::text::Text, 63); }

private:
    const TDesignEntity& m_r;
};

class TextEdit : public TextView {
public:
    explicit TextEdit(TDesignEntity& record) : TextView(record), m_w(record) {}

    void setAnchorX(double inches) { m_w.setReal6(off::text::AnchorX, inches); }
    void setAnchorY(double inches) { m_w.setReal6(off::text::AnchorY, inches); }
    void setFontName(const QString& name) { m_w.setShortString(off::text::FontName, 32, name); }
    void setFontSize(std::int16_t size) { m_w.setI16(off::text::FontSize, size); }
    void setAngle(std::int16_t degrees) { m_w.setI16(off::text::Angle, degrees); }
    void setFontStyle(std::uint8_t style) { m_w.setU8(off::text::FontStyle, style); }
    void setText(const QString& text) { m_w.setShortString(off::text::Text, 63, text); }

private:
    TDesignEntity& m_w;
};

// A header line: its ends are inches from the area's corner; direction 1
// runs down to the right (or level), 0 up to the right.
class HeaderLineView {
public:
    explicit HeaderLineView(const TDesignEntity& record) : m_r(record) {}

    double x1() const { return m_r.real6(off::headerline::X1); }
    double y1() const { return m_r.real6(off::headerline::Y1); }
    double x2() const { return m_r.real6(off::headerline::X2); }
    double y2() const { return m_r.real6(off::headerline::Y2); }
    std::int16_t thickness() const { return m_r.i16(off::headerline::Thickness); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::headerline::Color)); }
    std::uint8_t penStyle() const { return m_r.u8(off::headerline::PenStyle); }
    std::uint8_t direction() const { return m_r.u8(off::headerline::Direction); }

private:
    const TDesignEntity& m_r;
};

class HeaderLineEdit : public HeaderLineView {
public:
    explicit HeaderLineEdit(TDesignEntity& record) : HeaderLineView(record), m_w(record) {}

    void setX1(double inches) { m_w.setReal6(off::headerline::X1, inches); }
    void setY1(double inches) { m_w.setReal6(off::headerline::Y1, inches); }
    void setX2(double inches) { m_w.setReal6(off::headerline::X2, inches); }
    void setY2(double inches) { m_w.setReal6(off::headerline::Y2, inches); }
    void setThickness(std::int16_t t) { m_w.setI16(off::headerline::Thickness, t); }
    void setColor(std::uint32_t c) { m_w.setI32(off::headerline::Color, std::int32_t(c)); }
    void setPenStyle(std::uint8_t style) { m_w.setU8(off::headerline::PenStyle, style); }
    void setDirection(std::uint8_t d) { m_w.setU8(off::headerline::Direction, d); }

private:
    TDesignEntity& m_w;
};

class HeaderRectView {
public:
    explicit HeaderRectView(const TDesignEntity& record) : m_r(record) {}

    std::int16_t thickness() const { return m_r.i16(off::headerrect::Thickness); }
    std::uint8_t penStyle() const { return m_r.u8(off::headerrect::PenStyle); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::headerrect::Color)); }

private:
    const TDesignEntity& m_r;
};

class HeaderRectEdit : public HeaderRectView {
public:
    explicit HeaderRectEdit(TDesignEntity& record) : HeaderRectView(record), m_w(record) {}

    void setThickness(std::int16_t t) { m_w.setI16(off::headerrect::Thickness, t); }
    void setPenStyle(std::uint8_t style) { m_w.setU8(off::headerrect::PenStyle, style); }
    void setColor(std::uint32_t c) { m_w.setI32(off::headerrect::Color, std::int32_t(c)); }

private:
    TDesignEntity& m_w;
};

// A header picture: the record counts the picture bytes that follow it in
// the file; form 0 is a whole .bmp file, 1 metafile records.
class PictureView {
public:
    explicit PictureView(const TDesignEntity& record) : m_r(record) {}

    std::int32_t byteCount() const { return m_r.i32(off::picture::ByteCount); }
    std::uint8_t form() const { return m_r.u8(off::picture::Form); }

private:
    const TDesignEntity& m_r;
};

class PictureEdit : public PictureView {
public:
    explicit PictureEdit(TDesignEntity& record) : PictureView(record), m_w(record) {}

    void setByteCount(std::int32_t n) { m_w.setI32(off::picture::ByteCount, n); }
    void setForm(std::uint8_t form) { m_w.setU8(off::picture::Form, form); }
    // Older designers left an in-memory handle here; it means nothing in a file.
    void clearHandle() { m_w.setI32(off::picture::Handle, 0); }

private:
    TDesignEntity& m_w;
};

// A description column; offset moves descriptions apart where they would
// overlap.
class DescriptionView {
public:
    explicit DescriptionView(const TDesignEntity& record) : m_r(record) {}

    bool offset() const { return m_r.u8(off::description::Offset) != 0; }

private:
    const TDesignEntity& m_r;
};

class DescriptionEdit : public DescriptionView {
public:
    explicit DescriptionEdit(TDesignEntity& record) : DescriptionView(record), m_w(record) {}

    void setOffset(bool on) { m_w.setU8(off::description::Offset, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A scale bar: the bar's position, its tick extents and the label offset
// are inches from the entity's left edge.
class ScaleBarView {
public:
    explicit ScaleBarView(const TDesignEntity& record) : m_r(record) {}

    bool elevation() const { return m_r.u8(off::scalebar::Elevation) != 0; }
    double barX() const { return m_r.real6(off::scalebar::BarX); }
    double majorLeft() const { return m_r.real6(off::scalebar::MajorLeft); }
    double majorRight() const { return m_r.real6(off::scalebar::MajorRight); }
    double minorLeft() const { return m_r.real6(off::scalebar::MinorLeft); }
    double minorRight() const { return m_r.real6(off::scalebar::MinorRight); }
    double majorIncrement() const { return m_r.real6(off::scalebar::MajorIncrement); }
    double minorIncrement() const { return m_r.real6(off::scalebar::MinorIncrement); }
    double labelOffset() const { return m_r.real6(off::scalebar::LabelOffset); }
    QByteArray fontNameBytes() const { return m_r.shortStringBytes(off::scalebar::FontName, 32); }
    QString fontName() const { return m_r.shortString(off::scalebar::FontName, 32); }
    std::int16_t fontSize() const { return m_r.i16(off::scalebar::FontSize); }
    std::uint8_t fontStyle() const { return m_r.u8(off::scalebar::FontStyle); }
    std::int16_t decimals() const { return m_r.i16(off::scalebar::Decimals); }
    std::int16_t angle() const { return m_r.i16(off::scalebar::Angle); }
    bool absolute() const { return m_r.u8(off::scalebar::Absolute) != 0; }

private:
    const TDesignEntity& m_r;
};

// The writable scale bar.
class ScaleBarEdit : public ScaleBarView {
public:
    explicit ScaleBarEdit(TDesignEntity& record) : ScaleBarView(record), m_w(record) {}

    void setElevation(bool on) { m_w.setU8(off::scalebar::Elevation, on ? 1 : 0); }
    void setBarX(double inches) { m_w.setReal6(off::scalebar::BarX, inches); }
    void setMajorLeft(double inches) { m_w.setReal6(off::scalebar::MajorLeft, inches); }
    void setMajorRight(double inches) { m_w.setReal6(off::scalebar::MajorRight, inches); }
    void setMinorLeft(double inches) { m_w.setReal6(off::scalebar::MinorLeft, inches); }
    void setMinorRight(double inches) { m_w.setReal6(off::scalebar::MinorRight, inches); }
    void setMajorIncrement(double v) { m_w.setReal6(off::scalebar::MajorIncrement, v); }
    void setMinorIncrement(double v) { m_w.setReal6(off::scalebar::MinorIncrement, v); }
    void setLabelOffset(double inches) { m_w.setReal6(off::scalebar::LabelOffset, inches); }
    void setFontName(const QString& name) { m_w.setShortString(off::scalebar::FontName, 32, name); }
    void setFontSize(std::int16_t size) { m_w.setI16(off::scalebar::FontSize, size); }
    void setFontStyle(std::uint8_t style) { m_w.setU8(off::scalebar::FontStyle, style); }
    void setDecimals(std::int16_t n) { m_w.setI16(off::scalebar::Decimals, n); }
    void setAngle(std::int16_t degrees) { m_w.setI16(off::scalebar::Angle, degrees); }
    void setAbsolute(bool on) { m_w.setU8(off::scalebar::Absolute, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A curve column: its value range, line, symbols and grids.
class CurveView {
public:
    explicit CurveView(const TDesignEntity& record) : m_r(record) {}

    double minimum() const { return m_r.real6(off::curve::Minimum); }
    double maximum() const { return m_r.real6(off::curve::Maximum); }
    // A linear scale; else logarithmic.
    bool linear() const { return m_r.u8(off::curve::Linear) == 1; }
    std::uint8_t filled() const { return m_r.u8(off::curve::Filled); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::curve::Color)); }
    std::uint8_t penStyle() const { return m_r.u8(off::curve::PenStyle); }
    std::int16_t thickness() const { return m_r.i16(off::curve::Thickness); }
    TValueGrid valueGrid() const { return m_r.valueGrid(off::curve::ValueGrid); }
    TDepthGrid depthGrid() const { return m_r.depthGrid(off::curve::DepthGrid); }
    std::uint8_t outOfRange() const { return m_r.u8(off::curve::OutOfRange); }
    std::uint8_t style() const { return m_r.u8(off::curve::Style); }
    std::uint8_t symbolSize() const { return m_r.u8(off::curve::SymbolSize); }
    std::int16_t symbol() const { return m_r.i16(off::curve::Symbol); }
    std::uint32_t symbolColor() const { return std::uint32_t(m_r.i32(off::curve::SymbolColor)); }

private:
    const TDesignEntity& m_r;
};

// The range, scale and grids are written through ScaledColumnEdit.
class CurveEdit : public CurveView {
public:
    explicit CurveEdit(TDesignEntity& record) : CurveView(record), m_w(record) {}

    void setFilled(std::uint8_t v) { m_w.setU8(off::curve::Filled, v); }
    void setColor(std::uint32_t c) { m_w.setI32(off::curve::Color, std::int32_t(c)); }
    void setPenStyle(std::uint8_t style) { m_w.setU8(off::curve::PenStyle, style); }
    void setThickness(std::int16_t t) { m_w.setI16(off::curve::Thickness, t); }
    void setOutOfRange(std::uint8_t v) { m_w.setU8(off::curve::OutOfRange, v); }
    void setStyle(std::uint8_t v) { m_w.setU8(off::curve::Style, v); }
    void setSymbolSize(std::uint8_t size) { m_w.setU8(off::curve::SymbolSize, size); }
    void setSymbol(std::int16_t symbol) { m_w.setI16(off::curve::Symbol, symbol); }
    void setSymbolColor(std::uint32_t c) { m_w.setI32(off::curve::SymbolColor, std::int32_t(c)); }

private:
    TDesignEntity& m_w;
};

// A histogram column: its value range, fill and grids.
class HistogramView {
public:
    explicit HistogramView(const TDesignEntity& record) : m_r(record) {}

    double minimum() const { return m_r.real6(off::histogram::Minimum); }
    double maximum() const { return m_r.real6(off::histogram::Maximum); }
    bool linear() const { return m_r.u8(off::histogram::Linear) == 1; }
    std::uint32_t fillColor() const { return std::uint32_t(m_r.i32(off::histogram::FillColor)); }
    std::uint8_t brushStyle() const { return m_r.u8(off::histogram::BrushStyle); }
    TValueGrid valueGrid() const { return m_r.valueGrid(off::histogram::ValueGrid); }
    TDepthGrid depthGrid() const { return m_r.depthGrid(off::histogram::DepthGrid); }

private:
    const TDesignEntity& m_r;
};

// The range, scale and grids are written through ScaledColumnEdit.
class HistogramEdit : public HistogramView {
public:
    explicit HistogramEdit(TDesignEntity& record) : HistogramView(record), m_w(record) {}

    void setFillColor(std::uint32_t c) { m_w.setI32(off::histogram::FillColor, std::int32_t(c)); }
    void setBrushStyle(std::uint8_t style) { m_w.setU8(off::histogram::BrushStyle, style); }

private:
    TDesignEntity& m_w;
};

// A fill bar column.
class FillBarView {
public:
    explicit FillBarView(const TDesignEntity& record) : m_r(record) {}

    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::fillbar::Color)); }
    std::uint8_t brushStyle() const { return m_r.u8(off::fillbar::BrushStyle); }

private:
    const TDesignEntity& m_r;
};

class FillBarEdit : public FillBarView {
public:
    explicit FillBarEdit(TDesignEntity& record) : FillBarView(record), m_w(record) {}

    void setColor(std::uint32_t c) { m_w.setI32(off::fillbar::Color, std::int32_t(c)); }
    void setBrushStyle(std::uint8_t style) { m_w.setU8(off::fillbar::BrushStyle, style); }

private:
    TDesignEntity& m_w;
};

// A text column; its font is read through EntityFontView.
class TextColumnView {
public:
    explicit TextColumnView(const TDesignEntity& record) : m_r(record) {}

    bool frame() const { return m_r.u8(off::textcolumn::Frame) != 0; }

private:
    const TDesignEntity& m_r;
};

class TextColumnEdit : public TextColumnView {
public:
    explicit TextColumnEdit(TDesignEntity& record) : TextColumnView(record), m_w(record) {}

    void setFrame(bool on) { m_w.setU8(off::textcolumn::Frame, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

class SymbolColumnView {
public:
    explicit SymbolColumnView(const TDesignEntity& record) : m_r(record) {}

    bool frame() const { return m_r.u8(off::symbolcolumn::Frame) != 0; }

private:
    const TDesignEntity& m_r;
};

class SymbolColumnEdit : public SymbolColumnView {
public:
    explicit SymbolColumnEdit(TDesignEntity& record) : SymbolColumnView(record), m_w(record) {}

    void setFrame(bool on) { m_w.setU8(off::symbolcolumn::Frame, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A body line: a vertical line through the log at x inches.
class BodyLineView {
public:
    explicit BodyLineView(const TDesignEntity& record) : m_r(record) {}

    double x() const { return m_r.real6(off::bodyline::X); }
    std::int16_t thickness() const { return m_r.i16(off::bodyline::Thickness); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::bodyline::Color)); }
    std::uint8_t penStyle() const { return m_r.u8(off::bodyline::PenStyle); }

private:
    const TDesignEntity& m_r;
};

class BodyLineEdit : public BodyLineView {
public:
    explicit BodyLineEdit(TDesignEntity& record) : BodyLineView(record), m_w(record) {}

    void setX(double inches) { m_w.setReal6(off::bodyline::X, inches); }
    void setThickness(std::int16_t t) { m_w.setI16(off::bodyline::Thickness, t); }
    void setColor(std::uint32_t c) { m_w.setI32(off::bodyline::Color, std::int32_t(c)); }
    void setPenStyle(std::uint8_t style) { m_w.setU8(off::bodyline::PenStyle, style); }

private:
    TDesignEntity& m_w;
};

// A bitmap column. Both flags go into the compiled log as the bytes they are.
class BitmapColumnView {
public:
    explicit BitmapColumnView(const TDesignEntity& record) : m_r(record) {}

    std::uint8_t stretch() const { return m_r.u8(off::bitmapcolumn::Stretch); }
    std::uint8_t border() const { return m_r.u8(off::bitmapcolumn::Border); }

private:
    const TDesignEntity& m_r;
};

class BitmapColumnEdit : public BitmapColumnView {
public:
    explicit BitmapColumnEdit(TDesignEntity& record) : BitmapColumnView(record), m_w(record) {}

    void setStretch(bool on) { m_w.setU8(off::bitmapcolumn::Stretch, on ? 1 : 0); }
    void setBorder(bool on) { m_w.setU8(off::bitmapcolumn::Border, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A well construction column: the widest diameter spans the column.
class WellColumnView {
public:
    explicit WellColumnView(const TDesignEntity& record) : m_r(record) {}

    bool border() const { return m_r.u8(off::wellcolumn::Border) != 0; }
    float maxDiameter() const { return m_r.f32(off::wellcolumn::MaxDiameter); }

private:
    const TDesignEntity& m_r;
};

class WellColumnEdit : public WellColumnView {
public:
    explicit WellColumnEdit(TDesignEntity& record) : WellColumnView(record), m_w(record) {}

    void setBorder(bool on) { m_w.setU8(off::wellcolumn::Border, on ? 1 : 0); }
    void setMaxDiameter(float d) { m_w.setF32(off::wellcolumn::MaxDiameter, d); }

private:
    TDesignEntity& m_w;
};

// A header symbol from the symbol library.
class HeaderSymbolView {
public:
    explicit HeaderSymbolView(const TDesignEntity& record) : m_r(record) {}

    bool frame() const { return m_r.u8(off::headersymbol::Frame) != 0; }
    std::int32_t symbol() const { return m_r.i32(off::headersymbol::Symbol); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::headersymbol::Color)); }

private:
    const TDesignEntity& m_r;
};

class HeaderSymbolEdit : public HeaderSymbolView {
public:
    explicit HeaderSymbolEdit(TDesignEntity& record) : HeaderSymbolView(record), m_w(record) {}

    void setFrame(bool on) { m_w.setU8(off::headersymbol::Frame, on ? 1 : 0); }
    void setSymbol(std::int32_t symbol) { m_w.setI32(off::headersymbol::Symbol, symbol); }
    void setColor(std::uint32_t c) { m_w.setI32(off::headersymbol::Color, std::int32_t(c)); }

private:
    TDesignEntity& m_w;
};

// A header pattern from the pattern library.
class HeaderPatternView {
public:
    explicit HeaderPatternView(const TDesignEntity& record) : m_r(record) {}

    std::uint8_t frame() const { return m_r.u8(off::headerpattern::Frame); }
    std::int32_t pattern() const { return m_r.i32(off::headerpattern::Pattern); }
    float density() const { return m_r.f32(off::headerpattern::Density); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::headerpattern::Color)); }
    bool colorMode() const { return m_r.u8(off::headerpattern::ColorMode) != 0; }

private:
    const TDesignEntity& m_r;
};

class HeaderPatternEdit : public HeaderPatternView {
public:
    explicit HeaderPatternEdit(TDesignEntity& record) : HeaderPatternView(record), m_w(record) {}

    void setFrame(bool on) { m_w.setU8(off::headerpattern::Frame, on ? 1 : 0); }
    void setPattern(std::int32_t pattern) { m_w.setI32(off::headerpattern::Pattern, pattern); }
    void setDensity(float d) { m_w.setF32(off::headerpattern::Density, d); }
    void setColor(std::uint32_t c) { m_w.setI32(off::headerpattern::Color, std::int32_t(c)); }
    void setColorMode(bool on) { m_w.setU8(off::headerpattern::ColorMode, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// The font of any kind that has one (the texts, description and text
// columns, scale bars), found from the record's kind byte like its name
// and area. A record of another kind is a programming error: its reads
// and writes throw base::FormatError.
class EntityFontView {
public:
    explicit EntityFontView(const TDesignEntity& record) : m_r(record), m_at(fieldsOf(record.kind())) {}

    QByteArray nameBytes() const { return m_r.shortStringBytes(m_at.name, 32); }
    QString name() const { return m_r.shortString(m_at.name, 32); }
    std::int16_t size() const { return m_r.i16(m_at.size); }
    std::uint8_t style() const { return m_r.u8(m_at.style); }

protected:
    struct Fields {
        int name, size, style;
    };
    static Fields fieldsOf(int kind)
    {
        switch (kind) {
        case ekStaticText:
        case ekEditText:
            return {off::text::FontName, off::text::FontSize, off::text::FontStyle};
        case ekDescription:
            return {off::description::FontName, off::description::FontSize, off::description::FontStyle};
        case ekScaleBar:
            return {off::scalebar::FontName, off::scalebar::FontSize, off::scalebar::FontStyle};
        case ekTextColumn:
            return {off::textcolumn::FontName, off::textcolumn::FontSize, off::textcolumn::FontStyle};
        default:
            return {-1, -1, -1};
        }
    }

private:
    const TDesignEntity& m_r;
    const Fields m_at;
};

class EntityFontEdit : public EntityFontView {
public:
    explicit EntityFontEdit(TDesignEntity& record)
        : EntityFontView(record), m_w(record), m_at(fieldsOf(record.kind()))
    {
    }

    void setName(const QString& name) { m_w.setShortString(m_at.name, 32, name); }
    void setSize(std::int16_t size) { m_w.setI16(m_at.size, size); }
    void setStyle(std::uint8_t style) { m_w.setU8(m_at.style, style); }

private:
    TDesignEntity& m_w;
    const Fields m_at;
};

// What curve and histogram columns share: the value range, its scale and
// the two grids, found from the record's kind byte. Another kind's reads
// and writes throw base::FormatError.
class ScaledColumnView {
public:
    explicit ScaledColumnView(const TDesignEntity& record) : m_r(record), m_at(fieldsOf(record.kind())) {}

    double minimum() const { return m_r.real6(m_at.minimum); }
    double maximum() const { return m_r.real6(m_at.maximum); }
    // The stored byte, 1 linear and 0 logarithmic. The designer's dialogs
    // take any other value for linear, the compiler for logarithmic.
    std::uint8_t linearByte() const { return m_r.u8(m_at.linear); }
    TValueGrid valueGrid() const { return m_r.valueGrid(m_at.valueGrid); }
    TDepthGrid depthGrid() const { return m_r.depthGrid(m_at.depthGrid); }

protected:
    struct Fields {
        int minimum, maximum, linear, valueGrid, depthGrid;
    };
    static Fields fieldsOf(int kind)
    {
        switch (kind) {
        case ekCurve:
            return {off::curve::Minimum, off::curve::Maximum, off::curve::Linear, off::curve::ValueGrid,
                    off::curve::DepthGrid};
        case ekHistogram:
            return {off::histogram::Minimum, off::histogram::Maximum, off::histogram::Linear,
                    off::histogram::ValueGrid, off::histogram::DepthGrid};
        default:
            return {-1, -1, -1, -1, -1};
        }
    }

private:
    const TDesignEntity& m_r;
    const Fields m_at;
};

class ScaledColumnEdit : public ScaledColumnView {
public:
    explicit ScaledColumnEdit(TDesignEntity& record)
        : ScaledColumnView(record), m_w(record), m_at(fieldsOf(record.kind()))
    {
    }

    void setMinimum(double v) { m_w.setReal6(m_at.minimum, v); }
    void setMaximum(double v) { m_w.setReal6(m_at.maximum, v); }
    void setLinear(bool on) { m_w.setU8(m_at.linear, on ? 1 : 0); }
    void setValueGrid(const TValueGrid& g) { m_w.setValueGrid(m_at.valueGrid, g); }
    void setDepthGrid(const TDepthGrid& g) { m_w.setDepthGrid(m_at.depthGrid, g); }

private:
    TDesignEntity& m_w;
    const Fields m_at;
};

}  // namespace designfile
