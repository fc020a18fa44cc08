#pragma once
// TDesignEntity: one 161-byte entity record of a format file.
//
// The record is kept as its bytes, exactly as read, and every field is read
// and written in place through the offsets below. That way a record always
// writes back byte for byte, including the bytes that its kind does not use
// (older designers left data there that nothing must lose).
//
// Coordinates are inches. The box (x1, y1)-(x2, y2) is relative to the
// top-left corner of the entity's page area, y growing downwards.

#include "base/fields.h"
#include "designfile/entitykind.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace designfile {

constexpr int EntityRecordSize = 161;
constexpr int NameCapacity = 20;

// Field offsets inside the record, one namespace per kind.
namespace off {
constexpr int Kind = 0, X1 = 1, Y1 = 7, X2 = 13, Y2 = 19;

namespace text {  // ekStaticText, ekEditText
constexpr int Area = 25, AnchorX = 26, AnchorY = 32, FontName = 38 /*S[32]*/, FontSize = 71 /*i16*/,
              Angle = 73 /*i16*/, FontStyle = 75, Text = 76 /*S[63]*/, Name = 140 /*S[20], edit text only*/;
}
namespace headerline {
constexpr int Area = 25, X1 = 26, Y1 = 32, X2 = 38, Y2 = 44, Thickness = 50 /*i16*/, Color = 52 /*i32*/,
              PenStyle = 56, Direction = 57;
}
namespace headerrect {
constexpr int Area = 25, Thickness = 26 /*i16*/, PenStyle = 28, Color = 29 /*i32*/;
}
namespace picture {
// Form: 1 metafile records (no placeable header), 0 a whole .bmp file.
constexpr int Area = 25, ByteCount = 26 /*i32*/, Form = 30, Handle = 31 /*4 bytes, not significant*/;
}
namespace lithology {
constexpr int Name = 25;
}
namespace percent {
constexpr int Name = 25;
}
namespace description {
constexpr int FontName = 25 /*S[32]*/, FontSize = 58 /*i16*/, FontStyle = 60, Name = 61, Offset = 82;
}
namespace scalebar {
// The tick extents, bar position and label offset are inches in the file.
constexpr int Elevation = 25, BarX = 26, MajorLeft = 32, MajorRight = 38, MinorLeft = 44, MinorRight = 50,
              MajorIncrement = 56, MinorIncrement = 62, LabelOffset = 68, FontName = 74 /*S[32]*/,
              FontSize = 107 /*i16*/, FontStyle = 109, Decimals = 110 /*i16*/, Angle = 112 /*i16*/,
              Absolute = 114;
}
namespace curve {
constexpr int Minimum = 25, Maximum = 31, Linear = 37, Filled = 38, Color = 39 /*i32*/, PenStyle = 43,
              Thickness = 44 /*i16*/, ValueGrid = 46, DepthGrid = 62, Name = 85, OutOfRange = 106, Style = 107,
              SymbolSize = 108, Symbol = 109 /*i16*/, SymbolColor = 111 /*i32*/;
}
namespace histogram {
constexpr int Minimum = 25, Maximum = 31, Linear = 37, FillColor = 38 /*i32*/, BrushStyle = 42,
              ValueGrid = 43, DepthGrid = 59, Name = 82;
}
namespace fillbar {
constexpr int Color = 25 /*i32*/, BrushStyle = 29, Name = 30;
}
namespace textcolumn {
constexpr int FontName = 25 /*S[32]*/, FontSize = 58 /*i16*/, FontStyle = 60, Frame = 61, Name = 62;
}
namespace symbolcolumn {
constexpr int Frame = 25, Name = 26;
}
namespace bodyline {
constexpr int X = 25, Thickness = 31 /*i16*/, Color = 33 /*i32*/, PenStyle = 37;
}
namespace bitmapcolumn {
constexpr int Stretch = 25, Border = 26, Name = 27;
}
namespace wellcolumn {
constexpr int Border = 25, Name = 26, MaxDiameter = 47 /*float32*/;
}
namespace headersymbol {
constexpr int Frame = 25, Symbol = 26 /*i32*/, Color = 30 /*i32*/, Area = 34;
}
namespace headerpattern {
constexpr int Frame = 25, Pattern = 26 /*i32*/, Density = 30 /*float32*/, Color = 34 /*i32*/, ColorMode = 38,
              Area = 39;
}
}  // namespace off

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

class TDesignEntity {
public:
    using Bytes = std::array<std::uint8_t, EntityRecordSize>;

    TDesignEntity() { m_bytes.fill(0); }
    explicit TDesignEntity(TEntityKind kind) : TDesignEntity() { setKind(kind); }
    explicit TDesignEntity(const Bytes& bytes) : m_bytes(bytes) {}

    const Bytes& bytes() const { return m_bytes; }
    Bytes& bytes() { return m_bytes; }

    int kind() const { return m_bytes[0]; }
    void setKind(int kind) { m_bytes[0] = std::uint8_t(kind); }

    double x1() const { return real6(off::X1); }
    double y1() const { return real6(off::Y1); }
    double x2() const { return real6(off::X2); }
    double y2() const { return real6(off::Y2); }
    // Throws base::OverflowError for a value a six-byte real cannot hold.
    void setBox(double x1, double y1, double x2, double y2);

    // The S[20] entity name of the kinds that have one; empty otherwise.
    QString name() const;
    // Does nothing for a kind without a name field.
    void setName(const QString& name);
    // The page area of header kinds; daBody for body kinds.
    int area() const;
    void setArea(int area);

    // Typed access at an offset; every read and write is bounds-checked
    // (an offset outside the record throws base::FormatError).
    std::uint8_t u8(int offset) const;
    std::int16_t i16(int offset) const;
    std::int32_t i32(int offset) const;
    float f32(int offset) const;
    double real6(int offset) const;
    // S[n] at offset: the length byte is clamped to the capacity n.
    QByteArray shortStringBytes(int offset, int capacity) const;
    QString shortString(int offset, int capacity) const;

    void setU8(int offset, std::uint8_t v);
    void setI16(int offset, std::int16_t v);
    void setI32(int offset, std::int32_t v);
    void setF32(int offset, float v);
    void setReal6(int offset, double v);
    // Cut to the capacity; the bytes after the text are set to zero.
    void setShortStringBytes(int offset, int capacity, const QByteArray& text);
    void setShortString(int offset, int capacity, const QString& text);

    TValueGrid valueGrid(int offset) const;
    void setValueGrid(int offset, const TValueGrid& g);
    TDepthGrid depthGrid(int offset) const;
    void setDepthGrid(int offset, const TDepthGrid& g);

    // The picture bytes that follow an ekHeaderPicture record in the file.
    // The writer keeps the record's byte count equal to their size.
    QByteArray picture;

    friend bool operator==(const TDesignEntity& a, const TDesignEntity& b)
    {
        return a.m_bytes == b.m_bytes && a.picture == b.picture;
    }

private:
    void check(int offset, int width) const;
    template <class Rec>
    Rec record(int offset, int size) const;
    template <class Rec>
    void setRecord(int offset, int size, const Rec& rec);
    Bytes m_bytes;
};

}  // namespace designfile
