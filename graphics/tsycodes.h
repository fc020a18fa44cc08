#pragma once
// Record codes of the TSY vector graphics file and the body length that
// writers give each record. A TSY file is records of a 16-bit code, a 16-bit
// body length and the body, little-endian, back to back; the first record
// is always the header.

#include <QString>
#include <cstdint>

namespace gfx {

constexpr std::uint16_t TsyString = 0;           // text of a TsyLongText, zero-terminated
constexpr std::uint16_t TsyAxis = 1;
constexpr std::uint16_t TsyArc = 2;
constexpr std::uint16_t TsyFillColor = 3;
constexpr std::uint16_t TsyFillStyle = 4;
constexpr std::uint16_t TsyCircle = 5;
constexpr std::uint16_t TsyPolygon = 6;           // starts a point list
constexpr std::uint16_t TsyStrikeDip = 7;
constexpr std::uint16_t TsyEndList = 9;           // ends a point list
constexpr std::uint16_t TsyGrid = 10;
constexpr std::uint16_t TsyHeader = 11;
constexpr std::uint16_t TsyLine3D = 12;
constexpr std::uint16_t TsyPatternRect = 13;
constexpr std::uint16_t TsyPenColor = 14;
constexpr std::uint16_t TsyPenStyle = 15;
constexpr std::uint16_t TsyPenWidth = 16;
constexpr std::uint16_t TsyPoint = 17;
constexpr std::uint16_t TsyPatternPolygon = 18;   // starts a point list
constexpr std::uint16_t TsyPolyline = 19;         // starts a point list
constexpr std::uint16_t TsyLine = 20;
constexpr std::uint16_t TsyRectangle = 21;
constexpr std::uint16_t TsyFilledRect = 22;
constexpr std::uint16_t TsyFilledRect2 = 23;
constexpr std::uint16_t TsyPie = 24;
constexpr std::uint16_t TsyBoxText = 25;
constexpr std::uint16_t TsySymbol = 26;
constexpr std::uint16_t TsyLabeledSymbol = 27;
constexpr std::uint16_t TsyText = 28;
constexpr std::uint16_t TsyAngledText = 29;
constexpr std::uint16_t TsyFont = 30;
constexpr std::uint16_t TsyLongText = 31;         // followed by one TsyString record
constexpr std::uint16_t TsyRecord32 = 32;
constexpr std::uint16_t TsyBitmap = 33;           // followed by its image bytes, outside the length
constexpr std::uint16_t TsyExt101 = 101;
constexpr std::uint16_t TsyExt102 = 102;
constexpr std::uint16_t TsyExt103 = 103;          // followed by one record holding a payload
constexpr std::uint16_t TsyAlignedText = 201;

// Capacities of the length-prefixed text fields (the field holds one more byte).
constexpr int TsyTextCapacity = 60;
constexpr int TsyBoxTextCapacity = 255;
constexpr int TsyFontNameCapacity = 40;
constexpr int TsyExt102TextCapacity = 63;

// Highest pattern and symbol numbers that the libraries hold.
constexpr int TsyMaxPattern = 250;
constexpr int TsyMaxSymbol = 325;

// Placeholder extents of a graphic in which nothing has been drawn yet.
constexpr double TsyExtentMinPlaceholder = 1e27;
constexpr double TsyExtentMaxPlaceholder = -1e27;

// Body length of a record as writers write it and as a reader's body buffer
// holds it; -1 for codes that have no fixed body (TsyString) or that are
// not part of the format (8 and every code not listed above).
int tsyBodySize(std::uint16_t code);

// The record's name ("TsyArc"), or an empty text for an unknown code.
QString tsyCodeName(std::uint16_t code);

}  // namespace gfx
