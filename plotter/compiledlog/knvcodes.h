#pragma once
// Record codes and body layouts of the compiled log (".knv").
//
// A compiled log is a record file (16-bit code, 16-bit body length, body,
// little-endian). Every body has a fixed size per code; readers always read
// that size whatever the length field says, so a length from the file never
// sizes a buffer. R fields are six-byte reals, kept here as double. Text
// fields are single-byte Windows-1252 characters, kept as QByteArray so that
// they round-trip byte for byte; Text[n] is a length byte and n characters.
//
// Body coordinates: x in inches from the page's left edge, y in depth units
// growing upwards. Header records (101 to 105): x and y in inches from the
// page's top-left corner, y downwards, plus the band (1 first-page header,
// 2 following-page header, 3 footer).

#include "base/byteio.h"

#include <QByteArray>
#include <cstdint>

namespace plot {

inline constexpr std::uint16_t KnvString = 0;
inline constexpr std::uint16_t KnvAxis = 1;
inline constexpr std::uint16_t KnvArc = 2;
inline constexpr std::uint16_t KnvCircle = 3;
inline constexpr std::uint16_t KnvPenColor = 4;
inline constexpr std::uint16_t KnvStrikeDip = 5;
inline constexpr std::uint16_t KnvStrikeDipSize = 6;
inline constexpr std::uint16_t KnvPolyFill = 7;
inline constexpr std::uint16_t KnvGrid = 8;
inline constexpr std::uint16_t KnvHeader = 9;
inline constexpr std::uint16_t KnvLine = 10;
inline constexpr std::uint16_t KnvPatternBox = 11;
inline constexpr std::uint16_t KnvPoint = 12;
inline constexpr std::uint16_t KnvPolygon = 13;
inline constexpr std::uint16_t KnvPolyline = 14;
inline constexpr std::uint16_t KnvBearingLine = 15;
inline constexpr std::uint16_t KnvBox = 16;
inline constexpr std::uint16_t KnvRectangle = 17;
inline constexpr std::uint16_t KnvPie = 18;
inline constexpr std::uint16_t KnvPenStyle = 19;
inline constexpr std::uint16_t KnvSymbol = 20;
inline constexpr std::uint16_t KnvStrokeText = 21;
inline constexpr std::uint16_t KnvPlainText = 22;
inline constexpr std::uint16_t KnvPenWidth = 23;
inline constexpr std::uint16_t KnvRotatedText = 24;
inline constexpr std::uint16_t KnvFont = 25;
inline constexpr std::uint16_t KnvTextBlock = 26;
inline constexpr std::uint16_t KnvFilledRect = 27;
inline constexpr std::uint16_t KnvBitmapBox = 28;
inline constexpr std::uint16_t KnvHeaderLine = 101;
inline constexpr std::uint16_t KnvHeaderText = 102;
inline constexpr std::uint16_t KnvPicture = 103;
inline constexpr std::uint16_t KnvHeaderSymbol = 104;
inline constexpr std::uint16_t KnvHeaderPattern = 105;

// The placeholder extents a header holds while the file is being written.
inline constexpr double KnvExtentMin = 1e27;
inline constexpr double KnvExtentMax = -1e27;

// Fixed body size of a code that has one (the string record's body is
// variable and the header's is 36); -1 for codes outside the tables.
int knvBodySize(std::uint16_t code);
// "KnvLine" ...; empty for codes outside the tables.
const char* knvName(std::uint16_t code);

namespace knv {

// Text[n]: length byte + n characters. Writing cuts to n; reading refuses a
// length byte beyond the field (a damaged file), throwing kit::FormatError.
void writeText(kit::ByteWriter& w, const QByteArray& text, int capacity);
QByteArray readText(kit::ByteReader& r, int capacity);

struct Header {  // 9
    static constexpr std::uint16_t code = KnvHeader;
    static constexpr int size = 36;
    double Xmin = KnvExtentMin, Xmax = KnvExtentMax;
    double Ymin = KnvExtentMin, Ymax = KnvExtentMax;
    double Zmin = KnvExtentMin, Zmax = KnvExtentMax;
    void write(kit::ByteWriter& w) const;
    static Header read(kit::ByteReader& r);
};

struct PenColor {  // 4
    static constexpr std::uint16_t code = KnvPenColor;
    static constexpr int size = 4;
    std::uint32_t color = 0;
    void write(kit::ByteWriter& w) const;
    static PenColor read(kit::ByteReader& r);
};

struct PolyFill {  // 7
    static constexpr std::uint16_t code = KnvPolyFill;
    static constexpr int size = 1;
    void write(kit::ByteWriter& w) const;
    static PolyFill read(kit::ByteReader& r);
};

struct Line {  // 10
    static constexpr std::uint16_t code = KnvLine;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    void write(kit::ByteWriter& w) const;
    static Line read(kit::ByteReader& r);
};

struct PatternBox {  // 11
    static constexpr std::uint16_t code = KnvPatternBox;
    static constexpr int size = 44;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t frame = 0;
    void write(kit::ByteWriter& w) const;
    static PatternBox read(kit::ByteReader& r);
};

struct Point {  // 12
    static constexpr std::uint16_t code = KnvPoint;
    static constexpr int size = 12;
    double x = 0, y = 0;
    void write(kit::ByteWriter& w) const;
    static Point read(kit::ByteReader& r);
};

struct Polygon {  // 13
    static constexpr std::uint16_t code = KnvPolygon;
    static constexpr int size = 20;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t outline = 0;
    void write(kit::ByteWriter& w) const;
    static Polygon read(kit::ByteReader& r);
};

// Four reals x1, y1, x2, y2: KnvBox (16) and KnvRectangle (17).
struct Corners {
    static constexpr int size = 24;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void write(kit::ByteWriter& w) const;
    static Corners read(kit::ByteReader& r);
};
struct Box : Corners {
    static constexpr std::uint16_t code = KnvBox;
    static Box read(kit::ByteReader& r) { return Box{Corners::read(r)}; }
};
struct Rectangle : Corners {
    static constexpr std::uint16_t code = KnvRectangle;
    static Rectangle read(kit::ByteReader& r) { return Rectangle{Corners::read(r)}; }
};

struct PenStyle {  // 19
    static constexpr std::uint16_t code = KnvPenStyle;
    static constexpr int size = 1;
    std::uint8_t style = 0;
    void write(kit::ByteWriter& w) const;
    static PenStyle read(kit::ByteReader& r);
};

struct Symbol {  // 20
    static constexpr std::uint16_t code = KnvSymbol;
    static constexpr int size = 38;
    double x = 0, y = 0, z = 0;
    std::uint16_t symbol = 0;
    double xSize = 0, ySize = 0, z2 = 0;
    void write(kit::ByteWriter& w) const;
    static Symbol read(kit::ByteReader& r);
};

struct PenWidth {  // 23
    static constexpr std::uint16_t code = KnvPenWidth;
    static constexpr int size = 4;
    std::int32_t width = 0;
    void write(kit::ByteWriter& w) const;
    static PenWidth read(kit::ByteReader& r);
};

struct RotatedText {  // 24
    static constexpr std::uint16_t code = KnvRotatedText;
    static constexpr int size = 92;
    static constexpr int textCapacity = 60;
    double x = 0, y = 0, z = 0, textSize = 0;
    std::int32_t angle = 0;
    std::uint8_t mode = 0;
    QByteArray text;
    void write(kit::ByteWriter& w) const;
    static RotatedText read(kit::ByteReader& r);
};

struct Font {  // 25
    static constexpr std::uint16_t code = KnvFont;
    static constexpr int size = 52;
    static constexpr int nameCapacity = 40;
    QByteArray name;
    std::int32_t pointSize = 0;
    std::uint8_t style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    void write(kit::ByteWriter& w) const;
    static Font read(kit::ByteReader& r);
};

struct TextBlock {  // 26, followed by one KnvString
    static constexpr std::uint16_t code = KnvTextBlock;
    static constexpr int size = 32;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t layout = 0;
    std::uint8_t frame = 0;
    void write(kit::ByteWriter& w) const;
    static TextBlock read(kit::ByteReader& r);
};

struct FilledRect {  // 27
    static constexpr std::uint16_t code = KnvFilledRect;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t brushStyle = 0;
    std::uint32_t color = 0;
    std::uint8_t frame = 0;
    void write(kit::ByteWriter& w) const;
    static FilledRect read(kit::ByteReader& r);
};

struct BitmapBox {  // 28
    static constexpr std::uint16_t code = KnvBitmapBox;
    static constexpr int size = 282;
    static constexpr int pathCapacity = 255;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QByteArray path;
    std::uint8_t frame = 0;
    std::uint8_t stretch = 0;
    void write(kit::ByteWriter& w) const;
    static BitmapBox read(kit::ByteReader& r);
};

struct HeaderLine {  // 101
    static constexpr std::uint16_t code = KnvHeaderLine;
    static constexpr int size = 26;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t band = 0;
    void write(kit::ByteWriter& w) const;
    static HeaderLine read(kit::ByteReader& r);
};

struct HeaderText {  // 102
    static constexpr std::uint16_t code = KnvHeaderText;
    static constexpr int size = 84;
    static constexpr int textCapacity = 60;
    double x = 0, y = 0;
    std::int32_t pointSize = 0;
    std::int32_t angle = 0;
    QByteArray text;
    std::uint8_t band = 0;
    void write(kit::ByteWriter& w) const;
    static HeaderText read(kit::ByteReader& r);
};

struct Picture {  // 103, followed by u16 0, u32 n and n bytes outside the body
    static constexpr std::uint16_t code = KnvPicture;
    static constexpr int size = 32;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t kind = 0;  // 0 metafile records, 1 ".bmp" file image
    std::uint8_t band = 0;
    void write(kit::ByteWriter& w) const;
    static Picture read(kit::ByteReader& r);
};

struct HeaderSymbol {  // 104
    static constexpr std::uint16_t code = KnvHeaderSymbol;
    static constexpr int size = 40;
    double x = 0, y = 0, z = 0;
    std::uint16_t symbol = 0;
    double xSize = 0, ySize = 0, z2 = 0;
    std::uint8_t band = 0;
    void write(kit::ByteWriter& w) const;
    static HeaderSymbol read(kit::ByteReader& r);
};

struct HeaderPattern {  // 105
    static constexpr std::uint16_t code = KnvHeaderPattern;
    static constexpr int size = 44;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t frame = 0;
    std::uint8_t band = 0;
    void write(kit::ByteWriter& w) const;
    static HeaderPattern read(kit::ByteReader& r);
};

// Records that no writer of this system produces but that replay accepts.

struct Axis {  // 1
    static constexpr std::uint16_t code = KnvAxis;
    static constexpr int size = 62;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;          // frame
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // value range
    std::uint8_t automatic = 0;
    std::uint8_t unused = 0;
    double xInterval = 0, yInterval = 0;
    void write(kit::ByteWriter& w) const;
    static Axis read(kit::ByteReader& r);
};

// Centre, radius and two bearings: KnvArc (2) and KnvPie (18).
struct ArcFields {
    static constexpr int size = 30;
    double x = 0, y = 0, radius = 0, start = 0, end = 0;
    void write(kit::ByteWriter& w) const;
    static ArcFields read(kit::ByteReader& r);
};
struct Arc : ArcFields {
    static constexpr std::uint16_t code = KnvArc;
    static Arc read(kit::ByteReader& r) { return Arc{ArcFields::read(r)}; }
};
struct Pie : ArcFields {
    static constexpr std::uint16_t code = KnvPie;
    static Pie read(kit::ByteReader& r) { return Pie{ArcFields::read(r)}; }
};

struct Circle {  // 3
    static constexpr std::uint16_t code = KnvCircle;
    static constexpr int size = 18;
    double x = 0, y = 0, radius = 0;
    void write(kit::ByteWriter& w) const;
    static Circle read(kit::ByteReader& r);
};

struct StrikeDip {  // 5
    static constexpr std::uint16_t code = KnvStrikeDip;
    static constexpr int size = 24;
    double x = 0, y = 0, strike = 0, dip = 0;
    void write(kit::ByteWriter& w) const;
    static StrikeDip read(kit::ByteReader& r);
};

struct StrikeDipSize {  // 6
    static constexpr std::uint16_t code = KnvStrikeDipSize;
    static constexpr int size = 6;
    double factor = 0;
    void write(kit::ByteWriter& w) const;
    static StrikeDipSize read(kit::ByteReader& r);
};

struct Grid {  // 8
    static constexpr std::uint16_t code = KnvGrid;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, dx = 0, dy = 0;
    void write(kit::ByteWriter& w) const;
    static Grid read(kit::ByteReader& r);
};

struct Polyline {  // 14, followed by a point list like KnvPolygon
    static constexpr std::uint16_t code = KnvPolyline;
    static constexpr int size = 6;
    double unused = 0;
    void write(kit::ByteWriter& w) const;
    static Polyline read(kit::ByteReader& r);
};

struct BearingLine {  // 15
    static constexpr std::uint16_t code = KnvBearingLine;
    static constexpr int size = 24;
    double x = 0, y = 0, distance = 0, bearing = 0;
    void write(kit::ByteWriter& w) const;
    static BearingLine read(kit::ByteReader& r);
};

struct StrokeText {  // 21
    static constexpr std::uint16_t code = KnvStrokeText;
    static constexpr int size = 100;
    static constexpr int textCapacity = 63;  // a 64-byte field, length byte first
    double x = 0, y = 0, z = 0, width = 0, height = 0;
    std::int32_t bearing = 90;
    QByteArray text;
    void write(kit::ByteWriter& w) const;
    static StrokeText read(kit::ByteReader& r);
};

struct PlainText {  // 22
    static constexpr std::uint16_t code = KnvPlainText;
    static constexpr int size = 74;
    static constexpr int textCapacity = 61;  // a 62-byte field, length byte first
    double x = 0, y = 0;
    QByteArray text;
    void write(kit::ByteWriter& w) const;
    static PlainText read(kit::ByteReader& r);
};

}  // namespace knv
}  // namespace plot
