/*
 * Wraps a TDesignEntity in per-kind accessor classes that read and write each field through its
 * layout descriptor instead of a raw offset. Each kind has a View holding a const reference and an
 * Edit that derives from it and adds a mutable reference to the same record. Values written
 * through an Edit are therefore what the inherited readers return next. EntityFontView and
 * ScaledColumnView serve several kinds: they find their offsets from the record's kind byte once,
 * at construction, through the kind table.
 */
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
    // Every reader calls m_r.get with a layout::text descriptor and converts the result to the
    // declared return type. Nothing is cached, so each call sees the record's current bytes.
    explicit TextView(const TDesignEntity& record) : m_r(record) {}

    double anchorX() const { return m_r.get(layout::text.anchorX); }
    double anchorY() const { return m_r.get(layout::text.anchorY); }
    // The font name exactly as stored, for byte-exact comparison or copying. fontName reads the
    // same field as a QString.
    QByteArray fontNameBytes() const { return m_r.textBytes(layout::text.fontName); }
    QString fontName() const { return m_r.get(layout::text.fontName); }
    std::int16_t fontSize() const { return m_r.get(layout::text.fontSize); }
    std::int16_t angle() const { return m_r.get(layout::text.angle); }
    std::uint8_t fontStyle() const { return m_r.get(layout::text.fontStyle); }
    // Same pair as the font name: textBytes gives the stored bytes, and text gives the decoded
    // string.
    QByteArray textBytes() const { return m_r.textBytes(layout::text.text); }
    QString text() const { return m_r.get(layout::text.text); }

private:
    const TDesignEntity& m_r;
};

class TextEdit : public TextView {
public:
    // The base's const reference and m_w are bound to the same record, so a setter's write is
    // visible through the inherited readers at once.
    explicit TextEdit(TDesignEntity& record) : TextView(record), m_w(record) {}

    void setAnchorX(double inches) { m_w.set(layout::text.anchorX, inches); }
    void setAnchorY(double inches) { m_w.set(layout::text.anchorY, inches); }
    // No length check happens here; the string goes straight to the record's set with the field
    // descriptor.
    void setFontName(const QString& name) { m_w.set(layout::text.fontName, name); }
    void setFontSize(std::int16_t size) { m_w.set(layout::text.fontSize, size); }
    void setAngle(std::int16_t degrees) { m_w.set(layout::text.angle, degrees); }
    void setFontStyle(std::uint8_t style) { m_w.set(layout::text.fontStyle, style); }
    void setText(const QString& text) { m_w.set(layout::text.text, text); }

private:
    TDesignEntity& m_w;
};

// A header line: its ends are inches from the area's corner; direction 1
// runs down to the right (or level), 0 up to the right.
class HeaderLineView {
public:
    explicit HeaderLineView(const TDesignEntity& record) : m_r(record) {}

    // The coordinates and direction are separate fields, each read and written on its own. A
    // setter changes one without touching the others.
    double x1() const { return m_r.get(layout::headerLine.lineX1); }
    double y1() const { return m_r.get(layout::headerLine.lineY1); }
    double x2() const { return m_r.get(layout::headerLine.lineX2); }
    double y2() const { return m_r.get(layout::headerLine.lineY2); }
    std::int16_t thickness() const { return m_r.get(layout::headerLine.thickness); }
    std::uint32_t color() const { return m_r.get(layout::headerLine.color); }
    std::uint8_t penStyle() const { return m_r.get(layout::headerLine.penStyle); }
    std::uint8_t direction() const { return m_r.get(layout::headerLine.direction); }

private:
    const TDesignEntity& m_r;
};

class HeaderLineEdit : public HeaderLineView {
public:
    explicit HeaderLineEdit(TDesignEntity& record) : HeaderLineView(record), m_w(record) {}

    void setX1(double inches) { m_w.set(layout::headerLine.lineX1, inches); }
    void setY1(double inches) { m_w.set(layout::headerLine.lineY1, inches); }
    void setX2(double inches) { m_w.set(layout::headerLine.lineX2, inches); }
    void setY2(double inches) { m_w.set(layout::headerLine.lineY2, inches); }
    void setThickness(std::int16_t t) { m_w.set(layout::headerLine.thickness, t); }
    void setColor(std::uint32_t c) { m_w.set(layout::headerLine.color, c); }
    void setPenStyle(std::uint8_t style) { m_w.set(layout::headerLine.penStyle, style); }
    // The byte is stored as given; the comment on HeaderLineView gives meanings for 0 and 1 only.
    void setDirection(std::uint8_t d) { m_w.set(layout::headerLine.direction, d); }

private:
    TDesignEntity& m_w;
};

// Only the pen is exposed here: thickness, style and colour. The record's box, among the fields
// every kind has, is not read by this view.
class HeaderRectView {
public:
    explicit HeaderRectView(const TDesignEntity& record) : m_r(record) {}

    std::int16_t thickness() const { return m_r.get(layout::headerRect.thickness); }
    std::uint8_t penStyle() const { return m_r.get(layout::headerRect.penStyle); }
    std::uint32_t color() const { return m_r.get(layout::headerRect.color); }

private:
    const TDesignEntity& m_r;
};

class HeaderRectEdit : public HeaderRectView {
public:
    explicit HeaderRectEdit(TDesignEntity& record) : HeaderRectView(record), m_w(record) {}

    void setThickness(std::int16_t t) { m_w.set(layout::headerRect.thickness, t); }
    void setPenStyle(std::uint8_t style) { m_w.set(layout::headerRect.penStyle, style); }
    void setColor(std::uint32_t c) { m_w.set(layout::headerRect.color, c); }

private:
    TDesignEntity& m_w;
};

// A header picture: the record counts the picture bytes that follow it in
// the file; form 0 is a whole .bmp file, 1 metafile records.
class PictureView {
public:
    explicit PictureView(const TDesignEntity& record) : m_r(record) {}

    // setByteCount writes only this field. Keeping it equal to the size of the picture bytes the
    // record carries is left to the caller.
    std::int32_t byteCount() const { return m_r.get(layout::picture.byteCount); }
    std::uint8_t form() const { return m_r.get(layout::picture.form); }

private:
    const TDesignEntity& m_r;
};

class PictureEdit : public PictureView {
public:
    explicit PictureEdit(TDesignEntity& record) : PictureView(record), m_w(record) {}

    void setByteCount(std::int32_t n) { m_w.set(layout::picture.byteCount, n); }
    void setForm(std::uint8_t form) { m_w.set(layout::picture.form, form); }
    // Older designers left an in-memory handle here; it means nothing in a file.
    void clearHandle() { m_w.set(layout::picture.handle, 0); }

private:
    TDesignEntity& m_w;
};

// A description column; offset moves descriptions apart where they would
// overlap.
class DescriptionView {
public:
    explicit DescriptionView(const TDesignEntity& record) : m_r(record) {}

    // Any nonzero byte reads as true, while setOffset stores exactly 1 or 0. For example, a stored
    // 2 reads true, and becomes 1 once it is set again.
    bool offset() const { return m_r.get(layout::description.offset) != 0; }

private:
    const TDesignEntity& m_r;
};

class DescriptionEdit : public DescriptionView {
public:
    explicit DescriptionEdit(TDesignEntity& record) : DescriptionView(record), m_w(record) {}

    void setOffset(bool on) { m_w.set(layout::description.offset, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A scale bar: the bar's position, its tick extents and the label offset
// are inches from the entity's left edge.
class ScaleBarView {
public:
    explicit ScaleBarView(const TDesignEntity& record) : m_r(record) {}

    // elevation and absolute follow the same rule as DescriptionView::offset: nonzero reads true,
    // and the setters store 1 or 0.
    bool elevation() const { return m_r.get(layout::scaleBar.elevation) != 0; }
    double barX() const { return m_r.get(layout::scaleBar.barX); }
    double majorLeft() const { return m_r.get(layout::scaleBar.majorLeft); }
    double majorRight() const { return m_r.get(layout::scaleBar.majorRight); }
    double minorLeft() const { return m_r.get(layout::scaleBar.minorLeft); }
    double minorRight() const { return m_r.get(layout::scaleBar.minorRight); }
    double majorIncrement() const { return m_r.get(layout::scaleBar.majorIncrement); }
    double minorIncrement() const { return m_r.get(layout::scaleBar.minorIncrement); }
    double labelOffset() const { return m_r.get(layout::scaleBar.labelOffset); }
    // These font fields are layout::scaleBar's own. Because that layout has fontName, the kind
    // table also gives EntityFontView the same offsets for a scale bar record.
    QByteArray fontNameBytes() const { return m_r.textBytes(layout::scaleBar.fontName); }
    QString fontName() const { return m_r.get(layout::scaleBar.fontName); }
    std::int16_t fontSize() const { return m_r.get(layout::scaleBar.fontSize); }
    std::uint8_t fontStyle() const { return m_r.get(layout::scaleBar.fontStyle); }
    std::int16_t decimals() const { return m_r.get(layout::scaleBar.decimals); }
    std::int16_t angle() const { return m_r.get(layout::scaleBar.angle); }
    bool absolute() const { return m_r.get(layout::scaleBar.absolute) != 0; }

private:
    const TDesignEntity& m_r;
};

// The writable scale bar.
class ScaleBarEdit : public ScaleBarView {
public:
    // A ScaleBarEdit and an EntityFontEdit bound to one scale bar record write the same font
    // fields. Whichever writes last wins.
    explicit ScaleBarEdit(TDesignEntity& record) : ScaleBarView(record), m_w(record) {}

    void setElevation(bool on) { m_w.set(layout::scaleBar.elevation, on ? 1 : 0); }
    void setBarX(double inches) { m_w.set(layout::scaleBar.barX, inches); }
    void setMajorLeft(double inches) { m_w.set(layout::scaleBar.majorLeft, inches); }
    void setMajorRight(double inches) { m_w.set(layout::scaleBar.majorRight, inches); }
    void setMinorLeft(double inches) { m_w.set(layout::scaleBar.minorLeft, inches); }
    void setMinorRight(double inches) { m_w.set(layout::scaleBar.minorRight, inches); }
    void setMajorIncrement(double v) { m_w.set(layout::scaleBar.majorIncrement, v); }
    void setMinorIncrement(double v) { m_w.set(layout::scaleBar.minorIncrement, v); }
    void setLabelOffset(double inches) { m_w.set(layout::scaleBar.labelOffset, inches); }
    void setFontName(const QString& name) { m_w.set(layout::scaleBar.fontName, name); }
    void setFontSize(std::int16_t size) { m_w.set(layout::scaleBar.fontSize, size); }
    void setFontStyle(std::uint8_t style) { m_w.set(layout::scaleBar.fontStyle, style); }
    void setDecimals(std::int16_t n) { m_w.set(layout::scaleBar.decimals, n); }
    void setAngle(std::int16_t degrees) { m_w.set(layout::scaleBar.angle, degrees); }
    void setAbsolute(bool on) { m_w.set(layout::scaleBar.absolute, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A curve column: its value range, line, symbols and grids.
class CurveView {
public:
    explicit CurveView(const TDesignEntity& record) : m_r(record) {}

    // For a curve record these are the same fields ScaledColumnView reads, since its offsets come
    // from layout::curve through the kind table. linear below counts only the byte 1, so a stored
    // 2 reads false here while linearByte returns 2.
    double minimum() const { return m_r.get(layout::curve.minimum); }
    double maximum() const { return m_r.get(layout::curve.maximum); }
    // A linear scale; else logarithmic.
    bool linear() const { return m_r.get(layout::curve.linear) == 1; }
    std::uint8_t filled() const { return m_r.get(layout::curve.filled); }
    std::uint32_t color() const { return m_r.get(layout::curve.color); }
    std::uint8_t penStyle() const { return m_r.get(layout::curve.penStyle); }
    std::int16_t thickness() const { return m_r.get(layout::curve.thickness); }
    // Returned by value, so changing the returned grid leaves the record as it was. A change
    // reaches the record only through ScaledColumnEdit::setValueGrid.
    TValueGrid valueGrid() const { return m_r.get(layout::curve.valueGrid); }
    TDepthGrid depthGrid() const { return m_r.get(layout::curve.depthGrid); }
    std::uint8_t outOfRange() const { return m_r.get(layout::curve.outOfRange); }
    std::uint8_t style() const { return m_r.get(layout::curve.style); }
    std::uint8_t symbolSize() const { return m_r.get(layout::curve.symbolSize); }
    std::int16_t symbol() const { return m_r.get(layout::curve.symbol); }
    std::uint32_t symbolColor() const { return m_r.get(layout::curve.symbolColor); }

private:
    const TDesignEntity& m_r;
};

// The range, scale and grids are written through ScaledColumnEdit.
class CurveEdit : public CurveView {
public:
    // A CurveEdit and a ScaledColumnEdit may be bound to one record at the same time. Each writes
    // its own fields, and both read the current bytes.
    explicit CurveEdit(TDesignEntity& record) : CurveView(record), m_w(record) {}

    void setFilled(std::uint8_t v) { m_w.set(layout::curve.filled, v); }
    void setColor(std::uint32_t c) { m_w.set(layout::curve.color, c); }
    void setPenStyle(std::uint8_t style) { m_w.set(layout::curve.penStyle, style); }
    void setThickness(std::int16_t t) { m_w.set(layout::curve.thickness, t); }
    void setOutOfRange(std::uint8_t v) { m_w.set(layout::curve.outOfRange, v); }
    void setStyle(std::uint8_t v) { m_w.set(layout::curve.style, v); }
    void setSymbolSize(std::uint8_t size) { m_w.set(layout::curve.symbolSize, size); }
    void setSymbol(std::int16_t symbol) { m_w.set(layout::curve.symbol, symbol); }
    void setSymbolColor(std::uint32_t c) { m_w.set(layout::curve.symbolColor, c); }

private:
    TDesignEntity& m_w;
};

// A histogram column: its value range, fill and grids.
class HistogramView {
public:
    explicit HistogramView(const TDesignEntity& record) : m_r(record) {}

    double minimum() const { return m_r.get(layout::histogram.minimum); }
    double maximum() const { return m_r.get(layout::histogram.maximum); }
    // Same rule as CurveView::linear: only the byte 1 reads as linear, and any other value reads
    // false.
    bool linear() const { return m_r.get(layout::histogram.linear) == 1; }
    std::uint32_t fillColor() const { return m_r.get(layout::histogram.fillColor); }
    std::uint8_t brushStyle() const { return m_r.get(layout::histogram.brushStyle); }
    // Both grids come back as copies, as in CurveView.
    TValueGrid valueGrid() const { return m_r.get(layout::histogram.valueGrid); }
    TDepthGrid depthGrid() const { return m_r.get(layout::histogram.depthGrid); }

private:
    const TDesignEntity& m_r;
};

// The range, scale and grids are written through ScaledColumnEdit.
class HistogramEdit : public HistogramView {
public:
    // Fill colour and brush are the only fields this edit writes. The histogram's range and grids
    // stay with ScaledColumnEdit.
    explicit HistogramEdit(TDesignEntity& record) : HistogramView(record), m_w(record) {}

    void setFillColor(std::uint32_t c) { m_w.set(layout::histogram.fillColor, c); }
    void setBrushStyle(std::uint8_t style) { m_w.set(layout::histogram.brushStyle, style); }

private:
    TDesignEntity& m_w;
};

// A fill bar column.
class FillBarView {
public:
    // Exposes only the fill colour and brush style. The stored colour i32 is returned as unsigned,
    // as the listing does.
    explicit FillBarView(const TDesignEntity& record) : m_r(record) {}

    std::uint32_t color() const { return m_r.get(layout::fillBar.color); }
    std::uint8_t brushStyle() const { return m_r.get(layout::fillBar.brushStyle); }

private:
    const TDesignEntity& m_r;
};

class FillBarEdit : public FillBarView {
public:
    explicit FillBarEdit(TDesignEntity& record) : FillBarView(record), m_w(record) {}

    void setColor(std::uint32_t c) { m_w.set(layout::fillBar.color, c); }
    void setBrushStyle(std::uint8_t style) { m_w.set(layout::fillBar.brushStyle, style); }

private:
    TDesignEntity& m_w;
};

// A text column; its font is read through EntityFontView.
class TextColumnView {
public:
    explicit TextColumnView(const TDesignEntity& record) : m_r(record) {}

    // A nonzero frame byte reads true. TextColumnEdit::setFrame stores exactly 1 or 0.
    bool frame() const { return m_r.get(layout::textColumn.frame) != 0; }

private:
    const TDesignEntity& m_r;
};

class TextColumnEdit : public TextColumnView {
public:
    explicit TextColumnEdit(TDesignEntity& record) : TextColumnView(record), m_w(record) {}

    // Stores 1 or 0, so a stored value other than these is replaced the first time the frame is
    // set.
    void setFrame(bool on) { m_w.set(layout::textColumn.frame, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

class SymbolColumnView {
public:
    explicit SymbolColumnView(const TDesignEntity& record) : m_r(record) {}

    // Same rule as TextColumnView::frame: nonzero reads true.
    bool frame() const { return m_r.get(layout::symbolColumn.frame) != 0; }

private:
    const TDesignEntity& m_r;
};

class SymbolColumnEdit : public SymbolColumnView {
public:
    explicit SymbolColumnEdit(TDesignEntity& record) : SymbolColumnView(record), m_w(record) {}

    // Stores 1 or 0, so a stored value other than these is replaced the first time the frame is
    // set.
    void setFrame(bool on) { m_w.set(layout::symbolColumn.frame, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A body line: a vertical line through the log at x inches.
class BodyLineView {
public:
    explicit BodyLineView(const TDesignEntity& record) : m_r(record) {}

    // One horizontal position in inches is the only coordinate this view gives.
    double x() const { return m_r.get(layout::bodyLine.x); }
    std::int16_t thickness() const { return m_r.get(layout::bodyLine.thickness); }
    std::uint32_t color() const { return m_r.get(layout::bodyLine.color); }
    std::uint8_t penStyle() const { return m_r.get(layout::bodyLine.penStyle); }

private:
    const TDesignEntity& m_r;
};

class BodyLineEdit : public BodyLineView {
public:
    explicit BodyLineEdit(TDesignEntity& record) : BodyLineView(record), m_w(record) {}

    // Writes the position alone; thickness, colour and pen style keep their stored bytes.
    void setX(double inches) { m_w.set(layout::bodyLine.x, inches); }
    void setThickness(std::int16_t t) { m_w.set(layout::bodyLine.thickness, t); }
    void setColor(std::uint32_t c) { m_w.set(layout::bodyLine.color, c); }
    void setPenStyle(std::uint8_t style) { m_w.set(layout::bodyLine.penStyle, style); }

private:
    TDesignEntity& m_w;
};

// A bitmap column. Both flags go into the compiled log as the bytes they are.
class BitmapColumnView {
public:
    explicit BitmapColumnView(const TDesignEntity& record) : m_r(record) {}

    // Unlike the bool readers elsewhere, these return the raw byte, while the setters take a bool
    // and store 1 or 0. A stored 2 reads back as 2 until it is set.
    std::uint8_t stretch() const { return m_r.get(layout::bitmapColumn.stretch); }
    std::uint8_t border() const { return m_r.get(layout::bitmapColumn.border); }

private:
    const TDesignEntity& m_r;
};

class BitmapColumnEdit : public BitmapColumnView {
public:
    explicit BitmapColumnEdit(TDesignEntity& record) : BitmapColumnView(record), m_w(record) {}

    // Normalises to 1 or 0. After this call, stretch() returns exactly one of those values.
    void setStretch(bool on) { m_w.set(layout::bitmapColumn.stretch, on ? 1 : 0); }
    void setBorder(bool on) { m_w.set(layout::bitmapColumn.border, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// A well construction column: the widest diameter spans the column.
class WellColumnView {
public:
    explicit WellColumnView(const TDesignEntity& record) : m_r(record) {}

    bool border() const { return m_r.get(layout::wellColumn.border) != 0; }
    // Read as a 32-bit float field, without widening to double inside the record.
    float maxDiameter() const { return m_r.get(layout::wellColumn.maxDiameter); }

private:
    const TDesignEntity& m_r;
};

class WellColumnEdit : public WellColumnView {
public:
    explicit WellColumnEdit(TDesignEntity& record) : WellColumnView(record), m_w(record) {}

    void setBorder(bool on) { m_w.set(layout::wellColumn.border, on ? 1 : 0); }
    // The parameter is float, so a double argument is rounded to float before it reaches the
    // record.
    void setMaxDiameter(float d) { m_w.set(layout::wellColumn.maxDiameter, d); }

private:
    TDesignEntity& m_w;
};

// A header symbol from the symbol library.
class HeaderSymbolView {
public:
    explicit HeaderSymbolView(const TDesignEntity& record) : m_r(record) {}

    bool frame() const { return m_r.get(layout::headerSymbol.frame) != 0; }
    // The symbol is a 32-bit field here, wider than a curve column's 16-bit symbol.
    std::int32_t symbol() const { return m_r.get(layout::headerSymbol.symbol); }
    std::uint32_t color() const { return m_r.get(layout::headerSymbol.color); }

private:
    const TDesignEntity& m_r;
};

class HeaderSymbolEdit : public HeaderSymbolView {
public:
    explicit HeaderSymbolEdit(TDesignEntity& record) : HeaderSymbolView(record), m_w(record) {}

    void setFrame(bool on) { m_w.set(layout::headerSymbol.frame, on ? 1 : 0); }
    void setSymbol(std::int32_t symbol) { m_w.set(layout::headerSymbol.symbol, symbol); }
    void setColor(std::uint32_t c) { m_w.set(layout::headerSymbol.color, c); }

private:
    TDesignEntity& m_w;
};

// A header pattern from the pattern library.
class HeaderPatternView {
public:
    explicit HeaderPatternView(const TDesignEntity& record) : m_r(record) {}

    // frame comes back as the raw byte, though setFrame takes a bool and stores 1 or 0. colorMode,
    // by contrast, reads any nonzero byte as true.
    std::uint8_t frame() const { return m_r.get(layout::headerPattern.frame); }
    std::int32_t pattern() const { return m_r.get(layout::headerPattern.pattern); }
    // Stored as a 32-bit float, like a well column's maxDiameter.
    float density() const { return m_r.get(layout::headerPattern.density); }
    std::uint32_t color() const { return m_r.get(layout::headerPattern.color); }
    bool colorMode() const { return m_r.get(layout::headerPattern.colorMode) != 0; }

private:
    const TDesignEntity& m_r;
};

class HeaderPatternEdit : public HeaderPatternView {
public:
    explicit HeaderPatternEdit(TDesignEntity& record) : HeaderPatternView(record), m_w(record) {}

    void setFrame(bool on) { m_w.set(layout::headerPattern.frame, on ? 1 : 0); }
    void setPattern(std::int32_t pattern) { m_w.set(layout::headerPattern.pattern, pattern); }
    void setDensity(float d) { m_w.set(layout::headerPattern.density, d); }
    void setColor(std::uint32_t c) { m_w.set(layout::headerPattern.color, c); }
    void setColorMode(bool on) { m_w.set(layout::headerPattern.colorMode, on ? 1 : 0); }

private:
    TDesignEntity& m_w;
};

// The font of any kind that has one (the texts, description and text
// columns, scale bars), found from the record's kind byte like its name
// and area. A record of another kind is a programming error: its reads
// and writes throw base::FormatError.
class EntityFontView {
public:
    // m_at is looked up once from the kind byte the record has at construction. If the record's
    // kind changes later, the view keeps the old offsets.
    explicit EntityFontView(const TDesignEntity& record) : m_r(record), m_at(fieldsOf(record.kind())) {}

    QByteArray nameBytes() const { return m_r.textBytes(m_at.name); }
    QString name() const { return m_r.get(m_at.name); }
    std::int16_t size() const { return m_r.get(m_at.size); }
    std::uint8_t style() const { return m_r.get(m_at.style); }

protected:
    // An unknown kind and a kind without a font both yield FontFields{}. row() leaves font as {}
    // unless the layout has a fontName member.
    static FontFields fieldsOf(int kind)
    {
        const EntityKindInfo* info = entityKindInfo(kind);
        return info ? info->font : FontFields{};
    }

private:
    const TDesignEntity& m_r;
    const FontFields m_at;
};

class EntityFontEdit : public EntityFontView {
public:
    // The base's m_at is private, so the edit keeps its own copy, found the same way from the same
    // kind byte. These const members and the reference members leave every view without copy
    // assignment, though copy construction still works.
    explicit EntityFontEdit(TDesignEntity& record)
        : EntityFontView(record), m_w(record), m_at(fieldsOf(record.kind()))
    {
    }

    // Writes go through the offsets fixed at construction, the same ones the inherited readers
    // use.
    void setName(const QString& name) { m_w.set(m_at.name, name); }
    void setSize(std::int16_t size) { m_w.set(m_at.size, size); }
    void setStyle(std::uint8_t style) { m_w.set(m_at.style, style); }

private:
    TDesignEntity& m_w;
    const FontFields m_at;
};

// What curve and histogram columns share: the value range, its scale and
// the two grids, found from the record's kind byte. Another kind's reads
// and writes throw base::FormatError.
class ScaledColumnView {
public:
    // Like EntityFontView: the offsets are fixed when the view is built, from the record's kind
    // byte at that moment.
    explicit ScaledColumnView(const TDesignEntity& record) : m_r(record), m_at(fieldsOf(record.kind())) {}

    double minimum() const { return m_r.get(m_at.minimum); }
    double maximum() const { return m_r.get(m_at.maximum); }
    // The stored byte, 1 linear and 0 logarithmic. The designer's dialogs
    // take any other value for linear, the compiler for logarithmic.
    std::uint8_t linearByte() const { return m_r.get(m_at.linear); }
    TValueGrid valueGrid() const { return m_r.get(m_at.valueGrid); }
    TDepthGrid depthGrid() const { return m_r.get(m_at.depthGrid); }

protected:
    // A kind whose layout has no valueGrid member keeps the {} that row() starts with. That is the
    // same value an unknown kind gets here.
    static ScaledFields fieldsOf(int kind)
    {
        const EntityKindInfo* info = entityKindInfo(kind);
        return info ? info->scaled : ScaledFields{};
    }

private:
    const TDesignEntity& m_r;
    const ScaledFields m_at;
};

class ScaledColumnEdit : public ScaledColumnView {
public:
    // As in EntityFontEdit, the edit holds its own copy of the offsets because the base's copy is
    // private.
    explicit ScaledColumnEdit(TDesignEntity& record)
        : ScaledColumnView(record), m_w(record), m_at(fieldsOf(record.kind()))
    {
    }

    void setMinimum(double v) { m_w.set(m_at.minimum, v); }
    void setMaximum(double v) { m_w.set(m_at.maximum, v); }
    // Stores exactly 1 or 0. With either value, the dialog and compiler readings described on
    // linearByte agree.
    void setLinear(bool on) { m_w.set(m_at.linear, on ? 1 : 0); }
    // The whole grid struct is written. To change one member, read valueGrid, modify the copy and
    // set it back.
    void setValueGrid(const TValueGrid& g) { m_w.set(m_at.valueGrid, g); }
    void setDepthGrid(const TDepthGrid& g) { m_w.set(m_at.depthGrid, g); }

private:
    TDesignEntity& m_w;
    const ScaledFields m_at;
};

}  // namespace designfile
