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

class HeaderRectView {
public:
    explicit HeaderRectView(const TDesignEntity& record) : m_r(record) {}

    std::int16_t thickness() const { return m_r.i16(off::headerrect::Thickness); }
    std::uint8_t penStyle() const { return m_r.u8(off::headerrect::PenStyle); }
    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::headerrect::Color)); }

private:
    const TDesignEntity& m_r;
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

// A fill bar column.
class FillBarView {
public:
    explicit FillBarView(const TDesignEntity& record) : m_r(record) {}

    std::uint32_t color() const { return std::uint32_t(m_r.i32(off::fillbar::Color)); }
    std::uint8_t brushStyle() const { return m_r.u8(off::fillbar::BrushStyle); }

private:
    const TDesignEntity& m_r;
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

class CurveEdit : public CurveView {
public:
    explicit CurveEdit(TDesignEntity& record) : CurveView(record), m_w(record) {}

    void setFilled(std::uint8_t v) { m_w.setU8(off::curve::Filled, v); }
    void setStyle(std::uint8_t v) { m_w.setU8(off::curve::Style, v); }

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

// Header picture, lithology description and text column views.

// A header picture: its bytes are kept beside the record.
class PictureView {
public:
    explicit PictureView(const TDesignEntity& record) : m_r(record) {}

    // A metafile's records; else a whole .bmp file.
    bool metafile() const { return m_r.u8(off::picture::Form) == 1; }
    std::int32_t byteCount() const { return m_r.i32(off::picture::ByteCount); }

private:
    const TDesignEntity& m_r;
};

// A lithology description column: the font of its texts.
class DescriptionView {
public:
    explicit DescriptionView(const TDesignEntity& record) : m_r(record) {}

    QString fontName() const { return m_r.shortString(off::description::FontName, 32); }
    std::int16_t fontSize() const { return m_r.i16(off::description::FontSize); }
    std::uint8_t fontStyle() const { return m_r.u8(off::description::FontStyle); }

private:
    const TDesignEntity& m_r;
};

// A text column: the font of its texts.
class TextColumnView {
public:
    explicit TextColumnView(const TDesignEntity& record) : m_r(record) {}

    QString fontName() const { return m_r.shortString(off::textcolumn::FontName, 32); }
    std::int16_t fontSize() const { return m_r.i16(off::textcolumn::FontSize); }
    std::uint8_t fontStyle() const { return m_r.u8(off::textcolumn::FontStyle); }
    bool frame() const { return m_r.u8(off::textcolumn::Frame) != 0; }

private:
    const TDesignEntity& m_r;
};

}  // namespace designfile
