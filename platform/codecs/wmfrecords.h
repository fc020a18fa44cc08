/*
 * Declares the record function numbers, the two header layouts and the raster-op, mapping-mode and
 * text-output constants used by code that reads, writes or dumps 16-bit metafiles. Each header
 * struct has a fields template that walks its members with a visitor V in byte order. The same
 * order therefore drives whatever visitor is passed. A placeable header, when present, comes first
 * and takes PlaceableHeaderSize bytes, with META_HEADER following it.
 */
#pragma once
// Record functions and constants of Windows metafiles (the 16-bit format),
// shared by the writer, the player and the dump tool.

#include "base/fields.h"

#include <QString>
#include <cstdint>

namespace platform::wmf {

// The underlying type is 16 bits, matching the function field of a record, so every enumerator
// fits one function word.
enum Function : std::uint16_t {
    Eof = 0x0000,
    SaveDc = 0x001E,
    RealizePalette = 0x0035,
    SetPalEntries = 0x0037,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetRelAbs = 0x0105,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    SetTextCharExtra = 0x0108,
    RestoreDc = 0x0127,
    InvertRegion = 0x012A,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    ResizePalette = 0x0139,
    DibCreatePatternBrush = 0x0142,
    SetLayout = 0x0149,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetTextJustification = 0x020A,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    OffsetClipRgn = 0x0220,
    FillRegion = 0x0228,
    SetMapperFlags = 0x0231,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ScaleViewportExt = 0x0412,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    FloodFill = 0x0419,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    FrameRegion = 0x0429,
    AnimatePalette = 0x0436,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    ExtFloodFill = 0x0548,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    BitBlt = 0x0922,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    StretchBlt = 0x0B23,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// The record's name without the META_ prefix ("LINETO"), or a hex number.
QString functionName(std::uint16_t function);

// The default value of PlaceableHeader::key, so a default-constructed header carries it without
// being set.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
// The fields of PlaceableHeader in bytes: 4 + 2 + 4×2 + 2 + 4 + 2 = 22.
constexpr int PlaceableHeaderSize = 22;
// Seven fields: 2 + 2 + 2 + 4 + 2 + 4 + 2 = 18 bytes, which is the 9 words of headerWords.
constexpr int HeaderSize = 18;  // META_HEADER in bytes
// The header before a placeable metafile; the checksum is the XOR of the
// ten words before it.
struct PlaceableHeader {
    std::uint32_t key = PlaceableKey;
    std::uint16_t handle = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint16_t unitsPerInch = 0;
    std::uint32_t reserved = 0;
    // The ten words are key (2), handle (1), the four bounds (4), unitsPerInch (1) and reserved
    // (2).
    std::uint16_t checksum = 0;
};

// Visits members in the order they lie in the data, with signed i16 calls for the bounds.
// Reordering these calls, or changing a width, changes the byte layout every visitor sees.
template <class V>
void fields(V& v, PlaceableHeader& h)
{
    v.u32("key", h.key);
    v.u16("handle", h.handle);
    v.i16("left", h.left);
    v.i16("top", h.top);
    v.i16("right", h.right);
    v.i16("bottom", h.bottom);
    v.u16("inch", h.unitsPerInch);
    v.u32("reserved", h.reserved);
    v.u16("checksum", h.checksum);
}

// META_HEADER.
struct MetaHeader {
    std::uint16_t type = 1;  // 1 in memory, 2 on disk
    std::uint16_t headerWords = 9;
    std::uint16_t version = 0x0300;
    // Counted in 16-bit words, so a metafile of 1000 bytes has sizeInWords 500.
    std::uint32_t sizeInWords = 0;
    std::uint16_t objectCount = 0;
    // Also in words: the size of the largest record, header included.
    std::uint32_t maxRecordWords = 0;
    std::uint16_t members = 0;  // unused
};

template <class V>
void fields(V& v, MetaHeader& h)
{
    v.u16("type", h.type);
    v.u16("headerwords", h.headerWords);
    v.u16("version", h.version);
    v.u32("size", h.sizeInWords);
    v.u16("objects", h.objectCount);
    v.u32("maxrecord", h.maxRecordWords);
    v.u16("members", h.members);
}

// Raster-operation codes carried by blit records; they are compared as whole 32-bit values.
constexpr std::uint32_t SrcCopy = 0x00CC0020;
constexpr std::uint32_t PatCopy = 0x00F00021;
constexpr std::uint32_t Blackness = 0x00000042;
constexpr std::uint32_t Whiteness = 0x00FF0062;
// Mapping modes as given to SetMapMode records.
constexpr std::uint16_t MmText = 1;
constexpr std::uint16_t MmAnisotropic = 8;
// Single-bit flags, so they can be ORed together in one options word; 0x0002 | 0x0004 gives
// 0x0006.
constexpr std::uint16_t EtoOpaque = 0x0002;
constexpr std::uint16_t EtoClipped = 0x0004;

}  // namespace platform::wmf
