/*
 * Defines the record codes of the compiled log and, for each code, a struct for its fixed-size
 * body with a fields() visitor that fixes the order and width of its bytes. Each struct carries
 * its code and its byte size as constants. The size is the sum of the widths visited: six bytes
 * per R field, capacity plus one per text, and pads included. A field added to fields() must
 * therefore also raise size. withKnvBody maps a code read from the file to its struct.
 */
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
// Each body is described once by its fields() below, which the writer
// (base::writeFields), the player (base::readFields) and the dump
// (base::FieldLister, with the names the listing shows) all visit. A Text[n]
// whose length byte lies beyond the field is refused as damage.
//
// Body coordinates: x in inches from the page's left edge, y in depth units
// growing upwards. Header records (101 to 105): x and y in inches from the
// page's top-left corner, y downwards, plus the band (1 first-page header,
// 2 following-page header, 3 footer).

#include "base/fields.h"

#include <QByteArray>
#include <cstdint>

namespace plot {

// Has no fixed body, so withKnvBody leaves it out and knvBodySize gives -1. It carries the text of
// the KnvTextBlock before it, including the text's terminating zero.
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
// Header codes start at 101, so codes 29 to 100 are outside the tables: knvName gives an empty
// name for them and withKnvBody returns false.
inline constexpr std::uint16_t KnvHeaderLine = 101;
inline constexpr std::uint16_t KnvHeaderText = 102;
inline constexpr std::uint16_t KnvPicture = 103;
inline constexpr std::uint16_t KnvHeaderSymbol = 104;
inline constexpr std::uint16_t KnvHeaderPattern = 105;

// The placeholder extents a header holds while the file is being written.
inline constexpr double KnvExtentMin = 1e27;
// Min lies above max, so any real value compared against this pair with min/max replaces both. The
// default Header therefore holds exactly the placeholder written at the start of a file.
inline constexpr double KnvExtentMax = -1e27;

// Fixed body size of a code that has one (the string record's body is
// variable and the header's is 36); -1 for codes outside the tables.
int knvBodySize(std::uint16_t code);
// "KnvLine" ...; empty for codes outside the tables.
const char* knvName(std::uint16_t code);

namespace knv {

// Six R fields of six bytes each give 36. An R field holds fewer digits than a double, so an
// extent read back can differ slightly from the one counted while writing.
struct Header {  // 9
    static constexpr std::uint16_t code = KnvHeader;
    static constexpr int size = 36;
    double Xmin = KnvExtentMin, Xmax = KnvExtentMax;
    double Ymin = KnvExtentMin, Ymax = KnvExtentMax;
    double Zmin = KnvExtentMin, Zmax = KnvExtentMax;
};

// The colour takes the four bytes of the body through the visitor's color field.
struct PenColor {  // 4
    static constexpr std::uint16_t code = KnvPenColor;
    static constexpr int size = 4;
    std::uint32_t color = 0;
};

// The one-byte body carries no data: it marks the end of a point list after KnvPolygon or
// KnvPolyline.
struct PolyFill {  // 7
    static constexpr std::uint16_t code = KnvPolyFill;
    static constexpr int size = 1;
};

// Six reals: 6 × 6 = 36.
struct Line {  // 10
    static constexpr std::uint16_t code = KnvLine;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};

// 24 for the corners, plus 4 for the pattern, 12 for the densities, 1 for the frame and 3 of
// padding, gives 44.
struct PatternBox {  // 11
    static constexpr std::uint16_t code = KnvPatternBox;
    static constexpr int size = 44;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t frame = 0;
};

struct Point {  // 12
    static constexpr std::uint16_t code = KnvPoint;
    static constexpr int size = 12;
    double x = 0, y = 0;
};

// 4 + 12 + 1 + 3 padding gives 20. The corner points are not in this body; they follow as a point
// list that ends with KnvPolyFill.
struct Polygon {  // 13
    static constexpr std::uint16_t code = KnvPolygon;
    static constexpr int size = 20;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t outline = 0;
};

// Four reals x1, y1, x2, y2: KnvBox (16) and KnvRectangle (17).
struct Corners {
    static constexpr int size = 24;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct Box : Corners {
    static constexpr std::uint16_t code = KnvBox;
};
struct Rectangle : Corners {
    static constexpr std::uint16_t code = KnvRectangle;
};

struct PenStyle {  // 19
    static constexpr std::uint16_t code = KnvPenStyle;
    static constexpr int size = 1;
    std::uint8_t style = 0;
};

// 18 bytes of reals, then a u16, then 18 more bytes of reals, with no padding, gives 38. The
// symbol number therefore sits at byte offset 18.
struct Symbol {  // 20
    static constexpr std::uint16_t code = KnvSymbol;
    static constexpr int size = 38;
    double x = 0, y = 0, z = 0;
    std::uint16_t symbol = 0;
    double xSize = 0, ySize = 0, z2 = 0;
};

struct PenWidth {  // 23
    static constexpr std::uint16_t code = KnvPenWidth;
    static constexpr int size = 4;
    std::int32_t width = 0;
};

// 24 for four reals, 4 for the angle, 1 for the mode, 61 for the text field and 2 of padding gives
// 92.
struct RotatedText {  // 24
    static constexpr std::uint16_t code = KnvRotatedText;
    static constexpr int size = 92;
    static constexpr int textCapacity = 60;
    double x = 0, y = 0, z = 0, textSize = 0;
    std::int32_t angle = 0;
    std::uint8_t mode = 0;
    QByteArray text;
};

// 41 for the name field, 3 of padding, 4 for the size, 1 for the style and 3 of padding gives 52.
struct Font {  // 25
    static constexpr std::uint16_t code = KnvFont;
    static constexpr int size = 52;
    static constexpr int nameCapacity = 40;
    QByteArray name;
    std::int32_t pointSize = 0;
    std::uint8_t style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
};

// 24 for the corners, 4 of padding, 1 for the layout, 1 for the frame and 2 of padding gives 32.
struct TextBlock {  // 26, followed by one KnvString
    static constexpr std::uint16_t code = KnvTextBlock;
    static constexpr int size = 32;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t layout = 0;
    std::uint8_t frame = 0;
};

// 24 + 1 + 3 + 4 + 1 + 3 = 36. The brush and the frame each sit in their own four-byte slot.
struct FilledRect {  // 27
    static constexpr std::uint16_t code = KnvFilledRect;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t brushStyle = 0;
    std::uint32_t color = 0;
    std::uint8_t frame = 0;
};

// 24 for the corners, plus 256 for the path field (length byte and 255 characters) and 2 flag
// bytes, gives 282, the largest body.
struct BitmapBox {  // 28
    static constexpr std::uint16_t code = KnvBitmapBox;
    static constexpr int size = 282;
    static constexpr int pathCapacity = 255;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QByteArray path;
    std::uint8_t frame = 0;
    std::uint8_t stretch = 0;
};

// 24 for the corners, plus 1 band byte and 1 of padding, gives 26.
struct HeaderLine {  // 101
    static constexpr std::uint16_t code = KnvHeaderLine;
    static constexpr int size = 26;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t band = 0;
};

// 12 for the position, 8 for two i32 values, 61 for the text field, 1 for the band and 2 of
// padding gives 84.
struct HeaderText {  // 102
    static constexpr std::uint16_t code = KnvHeaderText;
    static constexpr int size = 84;
    static constexpr int textCapacity = 60;
    double x = 0, y = 0;
    std::int32_t pointSize = 0;
    std::int32_t angle = 0;
    QByteArray text;
    std::uint8_t band = 0;
};

// The size of 32 covers only the body. The trailing picture data lies outside it, so a reader that
// takes the fixed size stops just before the u16 0.
struct Picture {  // 103, followed by u16 0, u32 n and n bytes outside the body
    static constexpr std::uint16_t code = KnvPicture;
    static constexpr int size = 32;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t kind = 0;  // 0 metafile records, 1 ".bmp" file image
    std::uint8_t band = 0;
};

// The same layout as Symbol, plus a band byte and one of padding: 38 + 2 = 40.
struct HeaderSymbol {  // 104
    static constexpr std::uint16_t code = KnvHeaderSymbol;
    static constexpr int size = 40;
    double x = 0, y = 0, z = 0;
    std::uint16_t symbol = 0;
    double xSize = 0, ySize = 0, z2 = 0;
    std::uint8_t band = 0;
};

// The same 44 bytes as PatternBox: the band takes the first of PatternBox's three padding bytes.
struct HeaderPattern {  // 105
    static constexpr std::uint16_t code = KnvHeaderPattern;
    static constexpr int size = 44;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t pattern = 0;
    double xDensity = 0, yDensity = 0;
    std::uint8_t frame = 0;
    std::uint8_t band = 0;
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
};

// Centre, radius and two bearings: KnvArc (2) and KnvPie (18).
struct ArcFields {
    static constexpr int size = 30;
    double x = 0, y = 0, radius = 0, start = 0, end = 0;
};
struct Arc : ArcFields {
    static constexpr std::uint16_t code = KnvArc;
};
struct Pie : ArcFields {
    static constexpr std::uint16_t code = KnvPie;
};

struct Circle {  // 3
    static constexpr std::uint16_t code = KnvCircle;
    static constexpr int size = 18;
    double x = 0, y = 0, radius = 0;
};

struct StrikeDip {  // 5
    static constexpr std::uint16_t code = KnvStrikeDip;
    static constexpr int size = 24;
    double x = 0, y = 0, strike = 0, dip = 0;
};

struct StrikeDipSize {  // 6
    static constexpr std::uint16_t code = KnvStrikeDipSize;
    static constexpr int size = 6;
    double factor = 0;
};

// 24 for the corners plus 12 for the steps gives 36.
struct Grid {  // 8
    static constexpr std::uint16_t code = KnvGrid;
    static constexpr int size = 36;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, dx = 0, dy = 0;
};

// The six-byte body is a single R field, so the whole meaning of the record is the point list
// after it.
struct Polyline {  // 14, followed by a point list like KnvPolygon
    static constexpr std::uint16_t code = KnvPolyline;
    static constexpr int size = 6;
    double unused = 0;
};

struct BearingLine {  // 15
    static constexpr std::uint16_t code = KnvBearingLine;
    static constexpr int size = 24;
    double x = 0, y = 0, distance = 0, bearing = 0;
};

// 30 for five reals, 2 of padding, 4 for the bearing and 64 for the text field gives 100. The
// default bearing of 90 holds only for a body built in code; reading overwrites it.
struct StrokeText {  // 21
    static constexpr std::uint16_t code = KnvStrokeText;
    static constexpr int size = 100;
    static constexpr int textCapacity = 63;  // a 64-byte field, length byte first
    double x = 0, y = 0, z = 0, width = 0, height = 0;
    std::int32_t bearing = 90;
    QByteArray text;
};

// 12 for the position plus a 62-byte text field gives 74.
struct PlainText {  // 22
    static constexpr std::uint16_t code = KnvPlainText;
    static constexpr int size = 74;
    static constexpr int textCapacity = 61;  // a 62-byte field, length byte first
    double x = 0, y = 0;
    QByteArray text;
};

// ---------------------------------------------------------------- layouts

template <class V>
void fields(V& v, Header& r)
{
    // The order of these calls is the byte order in the file. Reordering them changes the writer,
    // the player and the dump together, which moves the layout away from existing logs.
    v.real6("Xmin", r.Xmin);
    v.real6("Xmax", r.Xmax);
    v.real6("Ymin", r.Ymin);
    v.real6("Ymax", r.Ymax);
    v.real6("Zmin", r.Zmin);
    v.real6("Zmax", r.Zmax);
}

template <class V>
void fields(V& v, PenColor& r)
{
    v.color("color", r.color);
}

template <class V>
void fields(V& v, PolyFill&)
{
    // Visited as padding, so the writer emits the byte and the reader skips it.
    v.pad(1);
}

template <class V>
void fields(V& v, Line& r)
{
    v.real6("x1", r.x1);
    v.real6("y1", r.y1);
    v.real6("z1", r.z1);
    v.real6("x2", r.x2);
    v.real6("y2", r.y2);
    v.real6("z2", r.z2);
}

// The shared x1, y1, x2, y2 order of every rectangle layout, 24 bytes. A change here moves all
// nine layouts that call it.
template <class V>
void corners(V& v, double& x1, double& y1, double& x2, double& y2)
{
    v.real6("x1", x1);
    v.real6("y1", y1);
    v.real6("x2", x2);
    v.real6("y2", y2);
}

template <class V>
void fields(V& v, PatternBox& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.i32("pattern", r.pattern);
    v.real6("xdensity", r.xDensity);
    v.real6("ydensity", r.yDensity);
    v.u8("frame", r.frame);
    // The labels passed to the visitor are the names the dump shows. They need not match the
    // members: xdensity stands for xDensity here.
    v.pad(3);
}

template <class V>
void fields(V& v, Point& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
}

template <class V>
void fields(V& v, Polygon& r)
{
    v.i32("pattern", r.pattern);
    v.real6("xdensity", r.xDensity);
    v.real6("ydensity", r.yDensity);
    v.u8("outline", r.outline);
    v.pad(3);
}

template <class V>
void fields(V& v, Corners& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
}

template <class V>
void fields(V& v, PenStyle& r)
{
    v.u8("style", r.style);
}

template <class V>
void fields(V& v, Symbol& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.u16("symbol", r.symbol);
    v.real6("xsize", r.xSize);
    v.real6("ysize", r.ySize);
    v.real6("z2", r.z2);
}

template <class V>
void fields(V& v, PenWidth& r)
{
    v.i32("width", r.width);
}

template <class V>
void fields(V& v, RotatedText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.real6("size", r.textSize);
    v.i32("angle", r.angle);
    v.u8("mode", r.mode);
    // The field always takes capacity plus one bytes, here 61, however short the text is. This
    // keeps the offsets after it fixed.
    v.shortString("text", r.text, RotatedText::textCapacity);
    v.pad(2);
}

template <class V>
void fields(V& v, Font& r)
{
    v.shortString("name", r.name, Font::nameCapacity);
    v.pad(3);
    // The visitor label size stands for pointSize. The three pad bytes before it bring the i32 to
    // offset 44.
    v.i32("size", r.pointSize);
    v.u8("style", r.style);
    v.pad(3);
}

template <class V>
void fields(V& v, TextBlock& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.pad(4);
    v.u8("layout", r.layout);
    v.u8("frame", r.frame);
    v.pad(2);
}

template <class V>
void fields(V& v, FilledRect& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    // The dump shows brushStyle as brush.
    v.u8("brush", r.brushStyle);
    v.pad(3);
    v.color("color", r.color);
    v.u8("frame", r.frame);
    v.pad(3);
}

template <class V>
void fields(V& v, BitmapBox& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.shortString("path", r.path, BitmapBox::pathCapacity);
    v.u8("frame", r.frame);
    v.u8("stretch", r.stretch);
}

template <class V>
void fields(V& v, HeaderLine& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.u8("band", r.band);
    v.pad(1);
}

template <class V>
void fields(V& v, HeaderText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.i32("size", r.pointSize);
    v.i32("angle", r.angle);
    v.shortString("text", r.text, HeaderText::textCapacity);
    v.u8("band", r.band);
    v.pad(2);
}

template <class V>
void fields(V& v, Picture& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.pad(4);
    v.u8("kind", r.kind);
    v.u8("band", r.band);
    v.pad(2);
}

template <class V>
void fields(V& v, HeaderSymbol& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.u16("symbol", r.symbol);
    v.real6("xsize", r.xSize);
    v.real6("ysize", r.ySize);
    v.real6("z2", r.z2);
    v.u8("band", r.band);
    v.pad(1);
}

template <class V>
void fields(V& v, HeaderPattern& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.i32("pattern", r.pattern);
    v.real6("xdensity", r.xDensity);
    v.real6("ydensity", r.yDensity);
    v.u8("frame", r.frame);
    v.u8("band", r.band);
    v.pad(2);
}

template <class V>
void fields(V& v, Axis& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.real6("xmin", r.xMin);
    v.real6("ymin", r.yMin);
    v.real6("xmax", r.xMax);
    v.real6("ymax", r.yMax);
    v.u8("automatic", r.automatic);
    v.u8("flag2", r.unused);
    v.real6("xinterval", r.xInterval);
    v.real6("yinterval", r.yInterval);
}

template <class V>
void fields(V& v, ArcFields& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("radius", r.radius);
    v.real6("start", r.start);
    v.real6("end", r.end);
}

template <class V>
void fields(V& v, Circle& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("radius", r.radius);
}

template <class V>
void fields(V& v, StrikeDip& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("strike", r.strike);
    v.real6("dip", r.dip);
}

template <class V>
void fields(V& v, StrikeDipSize& r)
{
    v.real6("factor", r.factor);
}

template <class V>
void fields(V& v, Grid& r)
{
    corners(v, r.x1, r.y1, r.x2, r.y2);
    v.real6("dx", r.dx);
    v.real6("dy", r.dy);
}

template <class V>
void fields(V& v, Polyline& r)
{
    v.real6("unused", r.unused);
}

template <class V>
void fields(V& v, BearingLine& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("distance", r.distance);
    v.real6("bearing", r.bearing);
}

template <class V>
void fields(V& v, StrokeText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.real6("width", r.width);
    v.real6("height", r.height);
    // These two padding bytes sit between the reals and the bearing. Without them the text field
    // would start two bytes early and the body would total 98.
    v.pad(2);
    v.i32("bearing", r.bearing);
    v.shortString("text", r.text, StrokeText::textCapacity);
}

template <class V>
void fields(V& v, PlainText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.shortString("text", r.text, PlainText::textCapacity);
}

// Calls f(Body{}) with the body type of a code of the tables (the string
// record excepted); false for any other code.
template <class F>
bool withKnvBody(std::uint16_t code, F&& f)
{
    // Passes a default-constructed body, so f can take it by value as auto and work from decltype.
    // The codes here must match knvName's list, except KnvString.
    switch (code) {
    case KnvAxis: f(Axis{}); return true;
    case KnvArc: f(Arc{}); return true;
    case KnvCircle: f(Circle{}); return true;
    case KnvPenColor: f(PenColor{}); return true;
    case KnvStrikeDip: f(StrikeDip{}); return true;
    case KnvStrikeDipSize: f(StrikeDipSize{}); return true;
    case KnvPolyFill: f(PolyFill{}); return true;
    case KnvGrid: f(Grid{}); return true;
    case KnvHeader: f(Header{}); return true;
    case KnvLine: f(Line{}); return true;
    case KnvPatternBox: f(PatternBox{}); return true;
    case KnvPoint: f(Point{}); return true;
    case KnvPolygon: f(Polygon{}); return true;
    case KnvPolyline: f(Polyline{}); return true;
    case KnvBearingLine: f(BearingLine{}); return true;
    case KnvBox: f(Box{}); return true;
    case KnvRectangle: f(Rectangle{}); return true;
    case KnvPie: f(Pie{}); return true;
    case KnvPenStyle: f(PenStyle{}); return true;
    case KnvSymbol: f(Symbol{}); return true;
    case KnvStrokeText: f(StrokeText{}); return true;
    case KnvPlainText: f(PlainText{}); return true;
    case KnvPenWidth: f(PenWidth{}); return true;
    case KnvRotatedText: f(RotatedText{}); return true;
    case KnvFont: f(Font{}); return true;
    case KnvTextBlock: f(TextBlock{}); return true;
    case KnvFilledRect: f(FilledRect{}); return true;
    case KnvBitmapBox: f(BitmapBox{}); return true;
    case KnvHeaderLine: f(HeaderLine{}); return true;
    case KnvHeaderText: f(HeaderText{}); return true;
    case KnvPicture: f(Picture{}); return true;
    case KnvHeaderSymbol: f(HeaderSymbol{}); return true;
    case KnvHeaderPattern: f(HeaderPattern{}); return true;
    // f is not called. Callers see only the false return, and knvBodySize keeps its -1.
    default: return false;
    }
}

}  // namespace knv
}  // namespace plot
