#pragma once
// Where each kind of entity keeps its fields, written once. A kind's fields
// are listed in record order in one function template, as the other record
// families list theirs; the offsets follow from the order and the widths, so
// no offset is written by hand. The record, its typed views, the kind table
// and the dump listing all take their fields from here.
//
//   template <class V> constexpr void fields(V& v, CurveFields& f)
//   {
//       fields(v, static_cast<BoxFields&>(f));   // kind byte and box first
//       v.field("min", f.minimum);               // at 25, six bytes
//       v.field("max", f.maximum);               // so at 31
//   }
//
// The names are the ones the dump listing prints.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace designfile {

constexpr int EntityRecordSize = 161;
constexpr int NameCapacity = 20;  // the S[20] entity name of the kinds that have one

// Vertical dividers across a curve or histogram column's value range (16 bytes).
struct TValueGrid {
    std::int16_t minorDivisions = 0;  // across the whole column, like the major ones
    std::int16_t majorDivisions = 0;  // in the column
    std::int32_t majorColor = 0;
    std::int32_t minorColor = 0;
    std::uint8_t majorPenStyle = 0;
    std::uint8_t minorPenStyle = 0;
    std::uint8_t linear = 1;  // copy of the column's scale: 1 linear, 0 logarithmic
    std::uint8_t plot = 0;
};

// Horizontal dividers at depth intervals (23 bytes).
struct TDepthGrid {
    double minorInterval = 0;  // depth units
    double majorInterval = 0;
    std::int32_t majorColor = 0;
    std::int32_t minorColor = 0;
    std::uint8_t majorPenStyle = 0;
    std::uint8_t minorPenStyle = 0;
    std::uint8_t plot = 0;
};

constexpr int ValueGridSize = 16;
constexpr int DepthGridSize = 23;

template <class V>
void fields(V& v, TValueGrid& g)
{
    v.i16("minor", g.minorDivisions);
    v.i16("major", g.majorDivisions);
    v.i32("majorcolor", g.majorColor);
    v.i32("minorcolor", g.minorColor);
    v.u8("majorstyle", g.majorPenStyle);
    v.u8("minorstyle", g.minorPenStyle);
    v.u8("linear", g.linear);
    v.u8("plot", g.plot);
}

template <class V>
void fields(V& v, TDepthGrid& g)
{
    v.real6("minor", g.minorInterval);
    v.real6("major", g.majorInterval);
    v.i32("majorcolor", g.majorColor);
    v.i32("minorcolor", g.minorColor);
    v.u8("majorstyle", g.majorPenStyle);
    v.u8("minorstyle", g.minorPenStyle);
    v.u8("plot", g.plot);
}

// How a field is stored: the value its readers return and the bytes it takes.
enum class FieldType : std::uint8_t { U8, I16, I32, Color, F32, Real6, Text, ValueGrid, DepthGrid };

namespace stored {
struct U8 {
    using Value = std::uint8_t;
    static constexpr FieldType type = FieldType::U8;
    static constexpr int width = 1;
};
struct I16 {
    using Value = std::int16_t;
    static constexpr FieldType type = FieldType::I16;
    static constexpr int width = 2;
};
struct I32 {
    using Value = std::int32_t;
    static constexpr FieldType type = FieldType::I32;
    static constexpr int width = 4;
};
// An int32 0x00BBGGRR, handled as the unsigned value it means.
struct Color {
    using Value = std::uint32_t;
    static constexpr FieldType type = FieldType::Color;
    static constexpr int width = 4;
};
struct F32 {
    using Value = float;
    static constexpr FieldType type = FieldType::F32;
    static constexpr int width = 4;
};
struct Real6 {
    using Value = double;
    static constexpr FieldType type = FieldType::Real6;
    static constexpr int width = 6;
};
// S[n]: a length byte and n character bytes (Windows-1252).
template <int N>
struct Text {
    using Value = QString;
    static constexpr FieldType type = FieldType::Text;
    static constexpr int width = N + 1;
};
struct ValueGrid {
    using Value = TValueGrid;
    static constexpr FieldType type = FieldType::ValueGrid;
    static constexpr int width = ValueGridSize;
};
struct DepthGrid {
    using Value = TDepthGrid;
    static constexpr FieldType type = FieldType::DepthGrid;
    static constexpr int width = DepthGridSize;
};
}  // namespace stored

// One field of an entity record. A field a kind lacks keeps offset -1,
// which every read and write of the record refuses.
template <class S>
struct EntityField {
    using Stored = S;
    int offset = -1;
    const char* name = nullptr;
};

using U8Field = EntityField<stored::U8>;
using I16Field = EntityField<stored::I16>;
using I32Field = EntityField<stored::I32>;
using ColorField = EntityField<stored::Color>;
using F32Field = EntityField<stored::F32>;
using Real6Field = EntityField<stored::Real6>;
template <int N>
using TextField = EntityField<stored::Text<N>>;
using ValueGridField = EntityField<stored::ValueGrid>;
using DepthGridField = EntityField<stored::DepthGrid>;

// What every record begins with: the kind byte and the box, inches from the
// top-left corner of the entity's page area, y growing downwards.
struct BoxFields {
    U8Field kind;
    Real6Field x1, y1, x2, y2;
};

template <class V>
constexpr void fields(V& v, BoxFields& f)
{
    v.field(nullptr, f.kind);  // the listing names the kind instead
    v.field("x1", f.x1);
    v.field("y1", f.y1);
    v.field("x2", f.x2);
    v.field("y2", f.y2);
}

// ekStaticText; the anchor is inches from the area's corner, computed on writing.
struct TextFields : BoxFields {
    U8Field area;
    Real6Field anchorX, anchorY;
    TextField<32> fontName;
    I16Field fontSize, angle;
    U8Field fontStyle;
    TextField<63> text;
};

template <class V>
constexpr void fields(V& v, TextFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("area", f.area);
    v.field("anchorx", f.anchorX);
    v.field("anchory", f.anchorY);
    v.field("font", f.fontName);
    v.field("size", f.fontSize);
    v.field("angle", f.angle);
    v.field("style", f.fontStyle);
    v.field("text", f.text);
}

// ekEditText: a static text with a name.
struct EditTextFields : TextFields {
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, EditTextFields& f)
{
    fields(v, static_cast<TextFields&>(f));
    v.field("name", f.name);
}

struct HeaderLineFields : BoxFields {
    U8Field area;
    Real6Field lineX1, lineY1, lineX2, lineY2;  // the ends, inches from the area's corner
    I16Field thickness;
    ColorField color;
    U8Field penStyle, direction;
};

template <class V>
constexpr void fields(V& v, HeaderLineFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("area", f.area);
    v.field("lx1", f.lineX1);
    v.field("ly1", f.lineY1);
    v.field("lx2", f.lineX2);
    v.field("ly2", f.lineY2);
    v.field("thickness", f.thickness);
    v.field("color", f.color);
    v.field("penstyle", f.penStyle);
    v.field("direction", f.direction);
}

struct HeaderRectFields : BoxFields {
    U8Field area;
    I16Field thickness;
    U8Field penStyle;
    ColorField color;
};

template <class V>
constexpr void fields(V& v, HeaderRectFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("area", f.area);
    v.field("thickness", f.thickness);
    v.field("penstyle", f.penStyle);
    v.field("color", f.color);
}

// The picture's bytes follow the record in the file. Form 1 is metafile
// records without a placeable header, 0 a whole .bmp file; the handle was
// an older designer's in-memory object and means nothing in a file.
struct PictureFields : BoxFields {
    U8Field area;
    I32Field byteCount;
    U8Field form;
    I32Field handle;
};

template <class V>
constexpr void fields(V& v, PictureFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("area", f.area);
    v.field("count", f.byteCount);
    v.field("form", f.form);
    v.field("handle", f.handle);
}

// ekLithology and ekPercent: a name and nothing else.
struct NamedColumnFields : BoxFields {
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, NamedColumnFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("name", f.name);
}

struct DescriptionFields : BoxFields {
    TextField<32> fontName;
    I16Field fontSize;
    U8Field fontStyle;
    TextField<NameCapacity> name;
    U8Field offset;  // 1: descriptions that would overlap are moved apart
};

template <class V>
constexpr void fields(V& v, DescriptionFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("font", f.fontName);
    v.field("size", f.fontSize);
    v.field("style", f.fontStyle);
    v.field("name", f.name);
    v.field("offset", f.offset);
}

// The bar position, tick extents and label offset are inches in the file;
// the increments are depth units.
struct ScaleBarFields : BoxFields {
    U8Field elevation;
    Real6Field barX, majorLeft, majorRight, minorLeft, minorRight;
    Real6Field majorIncrement, minorIncrement;
    Real6Field labelOffset;
    TextField<32> fontName;
    I16Field fontSize;
    U8Field fontStyle;
    I16Field decimals, angle;
    U8Field absolute;
};

template <class V>
constexpr void fields(V& v, ScaleBarFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("elevation", f.elevation);
    v.field("barx", f.barX);
    v.field("majorleft", f.majorLeft);
    v.field("majorright", f.majorRight);
    v.field("minorleft", f.minorLeft);
    v.field("minorright", f.minorRight);
    v.field("major", f.majorIncrement);
    v.field("minor", f.minorIncrement);
    v.field("labeloffset", f.labelOffset);
    v.field("font", f.fontName);
    v.field("size", f.fontSize);
    v.field("style", f.fontStyle);
    v.field("decimals", f.decimals);
    v.field("angle", f.angle);
    v.field("absolute", f.absolute);
}

struct CurveFields : BoxFields {
    Real6Field minimum, maximum;
    U8Field linear, filled;
    ColorField color;
    U8Field penStyle;
    I16Field thickness;
    ValueGridField valueGrid;
    DepthGridField depthGrid;
    TextField<NameCapacity> name;
    U8Field outOfRange, style, symbolSize;
    I16Field symbol;
    ColorField symbolColor;
};

template <class V>
constexpr void fields(V& v, CurveFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("min", f.minimum);
    v.field("max", f.maximum);
    v.field("linear", f.linear);
    v.field("filled", f.filled);
    v.field("color", f.color);
    v.field("penstyle", f.penStyle);
    v.field("thickness", f.thickness);
    v.field("valuegrid", f.valueGrid);
    v.field("depthgrid", f.depthGrid);
    v.field("name", f.name);
    v.field("outofrange", f.outOfRange);
    v.field("curvestyle", f.style);
    v.field("symbolsize", f.symbolSize);
    v.field("symbol", f.symbol);
    v.field("symbolcolor", f.symbolColor);
}

struct HistogramFields : BoxFields {
    Real6Field minimum, maximum;
    U8Field linear;
    ColorField fillColor;
    U8Field brushStyle;
    ValueGridField valueGrid;
    DepthGridField depthGrid;
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, HistogramFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("min", f.minimum);
    v.field("max", f.maximum);
    v.field("linear", f.linear);
    v.field("color", f.fillColor);
    v.field("brushstyle", f.brushStyle);
    v.field("valuegrid", f.valueGrid);
    v.field("depthgrid", f.depthGrid);
    v.field("name", f.name);
}

struct FillBarFields : BoxFields {
    ColorField color;
    U8Field brushStyle;
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, FillBarFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("color", f.color);
    v.field("brushstyle", f.brushStyle);
    v.field("name", f.name);
}

struct TextColumnFields : BoxFields {
    TextField<32> fontName;
    I16Field fontSize;
    U8Field fontStyle;
    U8Field frame;
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, TextColumnFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("font", f.fontName);
    v.field("size", f.fontSize);
    v.field("style", f.fontStyle);
    v.field("frame", f.frame);
    v.field("name", f.name);
}

struct SymbolColumnFields : BoxFields {
    U8Field frame;
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, SymbolColumnFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("frame", f.frame);
    v.field("name", f.name);
}

// A vertical line through the log at x inches.
struct BodyLineFields : BoxFields {
    Real6Field x;
    I16Field thickness;
    ColorField color;
    U8Field penStyle;
};

template <class V>
constexpr void fields(V& v, BodyLineFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("x", f.x);
    v.field("thickness", f.thickness);
    v.field("color", f.color);
    v.field("penstyle", f.penStyle);
}

struct BitmapColumnFields : BoxFields {
    U8Field stretch, border;
    TextField<NameCapacity> name;
};

template <class V>
constexpr void fields(V& v, BitmapColumnFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("stretch", f.stretch);
    v.field("border", f.border);
    v.field("name", f.name);
}

struct WellColumnFields : BoxFields {
    U8Field border;
    TextField<NameCapacity> name;
    F32Field maxDiameter;  // the widest boring, which spans the column
};

template <class V>
constexpr void fields(V& v, WellColumnFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("border", f.border);
    v.field("name", f.name);
    v.field("maxdiameter", f.maxDiameter);
}

struct HeaderSymbolFields : BoxFields {
    U8Field frame;
    I32Field symbol;
    ColorField color;
    U8Field area;
};

template <class V>
constexpr void fields(V& v, HeaderSymbolFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("frame", f.frame);
    v.field("symbol", f.symbol);
    v.field("color", f.color);
    v.field("area", f.area);
}

struct HeaderPatternFields : BoxFields {
    U8Field frame;
    I32Field pattern;
    F32Field density;
    ColorField color;
    U8Field colorMode;
    U8Field area;
};

template <class V>
constexpr void fields(V& v, HeaderPatternFields& f)
{
    fields(v, static_cast<BoxFields&>(f));
    v.field("frame", f.frame);
    v.field("pattern", f.pattern);
    v.field("density", f.density);
    v.field("color", f.color);
    v.field("colormode", f.colorMode);
    v.field("area", f.area);
}

// Where a kind with a font keeps it: the texts, description and text
// columns, scale bars.
struct FontFields {
    TextField<32> name;
    I16Field size;
    U8Field style;
};

// What curve and histogram columns share: the value range, its scale and
// the two grids.
struct ScaledFields {
    Real6Field minimum, maximum;
    U8Field linear;
    ValueGridField valueGrid;
    DepthGridField depthGrid;
};

// One field as the kind table lists it, for code that walks a record's
// fields without knowing its kind.
struct FieldInfo {
    const char* name;  // nullptr for the kind byte
    int offset;
    int width;
    FieldType type;
};

namespace detail {

// Walks a kind's fields in record order, giving each its offset (the end of
// the field before it) and listing it.
template <class Layout>
struct Placed {
    Layout fields{};
    std::array<FieldInfo, 24> list{};  // more than any kind has
    std::size_t count = 0;
    int end = 0;

    template <class S>
    constexpr void field(const char* name, EntityField<S>& f)
    {
        f = {end, name};
        list[count++] = FieldInfo{name, end, S::width, S::type};
        end += S::width;
    }
};

template <class Layout>
constexpr Placed<Layout> place()
{
    Placed<Layout> p;
    fields(p, p.fields);
    if (p.end > EntityRecordSize)
        throw "a kind's fields overrun the record";  // stops the build
    return p;
}

template <class Layout>
inline constexpr Placed<Layout> placed = place<Layout>();

}  // namespace detail

// Each kind's fields with their offsets: layout::curve.symbol.offset is 109.
namespace layout {
inline constexpr BoxFields box = detail::placed<BoxFields>.fields;
inline constexpr TextFields text = detail::placed<TextFields>.fields;
inline constexpr EditTextFields editText = detail::placed<EditTextFields>.fields;
inline constexpr HeaderLineFields headerLine = detail::placed<HeaderLineFields>.fields;
inline constexpr HeaderRectFields headerRect = detail::placed<HeaderRectFields>.fields;
inline constexpr PictureFields picture = detail::placed<PictureFields>.fields;
inline constexpr NamedColumnFields namedColumn = detail::placed<NamedColumnFields>.fields;
inline constexpr DescriptionFields description = detail::placed<DescriptionFields>.fields;
inline constexpr ScaleBarFields scaleBar = detail::placed<ScaleBarFields>.fields;
inline constexpr CurveFields curve = detail::placed<CurveFields>.fields;
inline constexpr HistogramFields histogram = detail::placed<HistogramFields>.fields;
inline constexpr FillBarFields fillBar = detail::placed<FillBarFields>.fields;
inline constexpr TextColumnFields textColumn = detail::placed<TextColumnFields>.fields;
inline constexpr SymbolColumnFields symbolColumn = detail::placed<SymbolColumnFields>.fields;
inline constexpr BodyLineFields bodyLine = detail::placed<BodyLineFields>.fields;
inline constexpr BitmapColumnFields bitmapColumn = detail::placed<BitmapColumnFields>.fields;
inline constexpr WellColumnFields wellColumn = detail::placed<WellColumnFields>.fields;
inline constexpr HeaderSymbolFields headerSymbol = detail::placed<HeaderSymbolFields>.fields;
inline constexpr HeaderPatternFields headerPattern = detail::placed<HeaderPatternFields>.fields;

// The same fields as a list, in record order.
template <class Layout>
inline constexpr std::span<const FieldInfo> table{detail::placed<Layout>.list.data(), detail::placed<Layout>.count};
}  // namespace layout

}  // namespace designfile
