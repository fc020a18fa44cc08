#pragma once
// The records of the pattern and symbol libraries, byte for byte.
//
// TPatternRec (206 bytes): stroke count u16, cell width u16, cell height u16,
// then 50 strokes of four signed bytes x1, y1, x2, y2 (pattern units, y up).
// TSymbolRec (202 bytes): stroke count u16, then the same 50 strokes,
// relative to the symbol's centre (y up).
//
// The count is kept as read so that a record written back is unchanged;
// strokeCount() is the number of strokes to draw (never above 50). Each
// layout is described once by its fields() below.

#include "base/fields.h"

#include <QByteArray>
#include <array>
#include <cstdint>

namespace gfx {

struct Stroke {
    std::int8_t x1 = 0;
    std::int8_t y1 = 0;
    std::int8_t x2 = 0;
    std::int8_t y2 = 0;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

inline constexpr int MaxLibraryStrokes = 50;
using StrokeArray = std::array<Stroke, MaxLibraryStrokes>;

struct TPatternRec {
    static constexpr int Size = 206;

    std::uint16_t count = 0;       // as stored; see strokeCount()
    std::uint16_t cellWidth = 0;   // pattern units
    std::uint16_t cellHeight = 0;  // pattern units
    StrokeArray strokes{};

    int strokeCount() const { return count < MaxLibraryStrokes ? count : MaxLibraryStrokes; }
    // Appends a stroke; false when all 50 are used.
    bool addStroke(const Stroke& s);
    void clear() { *this = TPatternRec(); }

    QByteArray toBytes() const;
    // bytes must hold at least Size bytes (throws base::FormatError otherwise).
    static TPatternRec fromBytes(const QByteArray& bytes);

    friend bool operator==(const TPatternRec&, const TPatternRec&) = default;
};

struct TSymbolRec {
    static constexpr int Size = 202;

    std::uint16_t count = 0;  // as stored; see strokeCount()
    StrokeArray strokes{};

    int strokeCount() const { return count < MaxLibraryStrokes ? count : MaxLibraryStrokes; }
    bool addStroke(const Stroke& s);
    void clear() { *this = TSymbolRec(); }

    QByteArray toBytes() const;
    static TSymbolRec fromBytes(const QByteArray& bytes);

    friend bool operator==(const TSymbolRec&, const TSymbolRec&) = default;
};

template <class V>
void fields(V& v, Stroke& r)
{
    v.i8("x1", r.x1);
    v.i8("y1", r.y1);
    v.i8("x2", r.x2);
    v.i8("y2", r.y2);
}

template <class V>
void strokeFields(V& v, StrokeArray& strokes)
{
    for (Stroke& s : strokes)
        v.sub("stroke", s);
}

template <class V>
void fields(V& v, TPatternRec& r)
{
    v.u16("count", r.count);
    v.u16("width", r.cellWidth);
    v.u16("height", r.cellHeight);
    strokeFields(v, r.strokes);
}

template <class V>
void fields(V& v, TSymbolRec& r)
{
    v.u16("count", r.count);
    strokeFields(v, r.strokes);
}

}  // namespace gfx
