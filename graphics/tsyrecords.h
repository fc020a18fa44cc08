#pragma once
// The record bodies of TSY vector graphics files, each described once by
// its fields(): the writer (g_object's Write* calls), the player and the
// dump all visit that one description. Reals are six-byte reals kept as
// double; texts are Windows-1252 bytes kept as they stand, a length byte
// and a field of the record's capacity. A length byte beyond the field (a
// damaged file) is taken as the capacity, as readers of these files always
// have.

#include "base/fields.h"
#include "graphics/tsycodes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gfx {

// Texts in TSY files are single-byte Windows-1252.
QByteArray toTsyBytes(const QString& text);
QString fromTsyBytes(const QByteArray& bytes);

// One line per record of a whole file image. Damage (a record cut short,
// a bitmap count beyond the end) ends the listing with a line saying so.
QStringList dumpTsy(const QByteArray& file);

// Walks the records of the drawing file and throws base::IoError (read
// past the end, "Read beyond end of file ...", as a replay of it would)
// when one of them, or a bitmap's image bytes, runs past the end. Commands
// that take a drawing's bytes as they are, without replaying them, check
// first: records appended after a cut one would be swallowed by it.
void requireWholeRecords(const QString& file);

namespace tsy {

// Field names of the bodies are those the dump shows.

struct Corners {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
template <class V>
void fields(V& v, Corners& r)
{
    v.real6("x1", r.x1);
    v.real6("y1", r.y1);
    v.real6("x2", r.x2);
    v.real6("y2", r.y2);
}

struct Header {
    static constexpr std::uint16_t code = TsyHeader;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
};
template <class V>
void fields(V& v, Header& r)
{
    v.real6("xmin", r.xmin);
    v.real6("xmax", r.xmax);
    v.real6("ymin", r.ymin);
    v.real6("ymax", r.ymax);
    v.real6("zmin", r.zmin);
    v.real6("zmax", r.zmax);
}

struct Axis {
    static constexpr std::uint16_t code = TsyAxis;
    Corners frame;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::uint8_t vertical = 0, automatic = 0;
    double xmajor = 0, ymajor = 0;
};
template <class V>
void fields(V& v, Axis& r)
{
    fields(v, r.frame);
    v.real6("xmin", r.xmin);
    v.real6("ymin", r.ymin);
    v.real6("xmax", r.xmax);
    v.real6("ymax", r.ymax);
    v.u8("vertical", r.vertical);
    v.u8("auto", r.automatic);
    v.real6("xmajor", r.xmajor);
    v.real6("ymajor", r.ymajor);
}

// Centre, radius and two bearings: TsyArc and TsyPie.
struct ArcFields {
    double x = 0, y = 0, r = 0, start = 0, end = 0;
};
template <class V>
void fields(V& v, ArcFields& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("r", r.r);
    v.real6("start", r.start);
    v.real6("end", r.end);
}
struct Arc : ArcFields {
    static constexpr std::uint16_t code = TsyArc;
};
struct Pie : ArcFields {
    static constexpr std::uint16_t code = TsyPie;
};

// One colour: TsyFillColor and TsyPenColor.
struct ColorFields {
    std::uint32_t color = 0;
};
template <class V>
void fields(V& v, ColorFields& r)
{
    v.color("color", r.color);
}
struct FillColor : ColorFields {
    static constexpr std::uint16_t code = TsyFillColor;
};
struct PenColor : ColorFields {
    static constexpr std::uint16_t code = TsyPenColor;
};

// One style byte: TsyFillStyle and TsyPenStyle.
struct StyleFields {
    std::uint8_t style = 0;
};
template <class V>
void fields(V& v, StyleFields& r)
{
    v.u8("style", r.style);
}
struct FillStyle : StyleFields {
    static constexpr std::uint16_t code = TsyFillStyle;
};
struct PenStyle : StyleFields {
    static constexpr std::uint16_t code = TsyPenStyle;
};

struct Circle {
    static constexpr std::uint16_t code = TsyCircle;
    double x = 0, y = 0, r = 0;
};
template <class V>
void fields(V& v, Circle& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("r", r.r);
}

// A body of one unused byte: TsyPolygon and TsyEndList.
struct Marker {};
template <class V>
void fields(V& v, Marker&)
{
    v.pad(1);
}
struct Polygon : Marker {
    static constexpr std::uint16_t code = TsyPolygon;
};
struct EndList : Marker {
    static constexpr std::uint16_t code = TsyEndList;
};

struct StrikeDip {
    static constexpr std::uint16_t code = TsyStrikeDip;
    double x = 0, y = 0, strike = 0, dip = 0, size = 0;
};
template <class V>
void fields(V& v, StrikeDip& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("strike", r.strike);
    v.real6("dip", r.dip);
    v.real6("size", r.size);
}

struct Grid {
    static constexpr std::uint16_t code = TsyGrid;
    Corners box;
    double dx = 0, dy = 0;
};
template <class V>
void fields(V& v, Grid& r)
{
    fields(v, r.box);
    v.real6("dx", r.dx);
    v.real6("dy", r.dy);
}

struct Line3D {
    static constexpr std::uint16_t code = TsyLine3D;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};
template <class V>
void fields(V& v, Line3D& r)
{
    v.real6("x1", r.x1);
    v.real6("y1", r.y1);
    v.real6("z1", r.z1);
    v.real6("x2", r.x2);
    v.real6("y2", r.y2);
    v.real6("z2", r.z2);
}

struct PatternRect {
    static constexpr std::uint16_t code = TsyPatternRect;
    Corners box;
    std::int16_t pattern = 0;
    double xscale = 0, yscale = 0;
};
template <class V>
void fields(V& v, PatternRect& r)
{
    fields(v, r.box);
    v.i16("pattern", r.pattern);
    v.real6("xscale", r.xscale);
    v.real6("yscale", r.yscale);
}

struct PenWidth {
    static constexpr std::uint16_t code = TsyPenWidth;
    std::int32_t width = 0;
};
template <class V>
void fields(V& v, PenWidth& r)
{
    v.i32("width", r.width);
}

struct Point {
    static constexpr std::uint16_t code = TsyPoint;
    double x = 0, y = 0;
};
template <class V>
void fields(V& v, Point& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
}

struct PatternPolygon {
    static constexpr std::uint16_t code = TsyPatternPolygon;
    std::int16_t pattern = 0;
    double xscale = 0, yscale = 0;
};
template <class V>
void fields(V& v, PatternPolygon& r)
{
    v.i16("pattern", r.pattern);
    v.real6("xscale", r.xscale);
    v.real6("yscale", r.yscale);
}

struct Polyline {
    static constexpr std::uint16_t code = TsyPolyline;
    double attribute = 0;
};
template <class V>
void fields(V& v, Polyline& r)
{
    v.real6("attribute", r.attribute);
}

struct Line {
    static constexpr std::uint16_t code = TsyLine;
    double x = 0, y = 0, length = 0, bearing = 0;
};
template <class V>
void fields(V& v, Line& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("length", r.length);
    v.real6("bearing", r.bearing);
}

// Four reals x1, y1, x2, y2 alone.
struct Rectangle : Corners {
    static constexpr std::uint16_t code = TsyRectangle;
};
struct FilledRect : Corners {
    static constexpr std::uint16_t code = TsyFilledRect;
};
struct FilledRect2 : Corners {
    static constexpr std::uint16_t code = TsyFilledRect2;
};
struct Ext101 : Corners {
    static constexpr std::uint16_t code = TsyExt101;
};

struct BoxText {
    static constexpr std::uint16_t code = TsyBoxText;
    double left = 0, bottom = 0, right = 0, top = 0;
    std::int16_t halign = 0, valign = 0;
    std::uint8_t frame = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, BoxText& r)
{
    v.real6("left", r.left);
    v.real6("bottom", r.bottom);
    v.real6("right", r.right);
    v.real6("top", r.top);
    v.i16("halign", r.halign);
    v.i16("valign", r.valign);
    v.u8("frame", r.frame);
    v.shortString("text", r.text, TsyBoxTextCapacity, base::Overlong::Clamp);
}

struct Symbol {
    static constexpr std::uint16_t code = TsySymbol;
    double x = 0, y = 0, z = 0;
    std::uint16_t symbol = 0;
    double width = 0, height = 0, angle = 0;
};
template <class V>
void fields(V& v, Symbol& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.u16("symbol", r.symbol);
    v.real6("width", r.width);
    v.real6("height", r.height);
    v.real6("angle", r.angle);
}

struct LabeledSymbol {
    static constexpr std::uint16_t code = TsyLabeledSymbol;
    double x = 0, y = 0, z = 0, cw = 0, ch = 0;
    std::int16_t angle = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, LabeledSymbol& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.real6("cw", r.cw);
    v.real6("ch", r.ch);
    v.i16("angle", r.angle);
    v.shortString("text", r.text, TsyTextCapacity, base::Overlong::Clamp);
}

struct Text {
    static constexpr std::uint16_t code = TsyText;
    double x = 0, y = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, Text& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.shortString("text", r.text, TsyTextCapacity, base::Overlong::Clamp);
}

struct AngledText {
    static constexpr std::uint16_t code = TsyAngledText;
    double x = 0, y = 0, z = 0, size = 0;
    std::int16_t angle = 0;
    std::uint8_t anchor = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, AngledText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.real6("size", r.size);
    v.i16("angle", r.angle);
    v.u8("anchor", r.anchor);
    v.shortString("text", r.text, TsyTextCapacity, base::Overlong::Clamp);
}

struct Font {
    static constexpr std::uint16_t code = TsyFont;
    QByteArray name;
    std::int16_t height = 0;
    std::uint8_t style = 0;
};
template <class V>
void fields(V& v, Font& r)
{
    v.shortString("name", r.name, TsyFontNameCapacity, base::Overlong::Clamp);
    v.i16("height", r.height);
    v.u8("style", r.style);
}

struct LongText {  // followed by one TsyString record with the text
    static constexpr std::uint16_t code = TsyLongText;
    Corners box;
    std::uint8_t flag = 0;
};
template <class V>
void fields(V& v, LongText& r)
{
    fields(v, r.box);
    v.pad(4);
    v.u8("flag", r.flag);
}

struct Record32 {
    static constexpr std::uint16_t code = TsyRecord32;
    Corners box;
    std::uint8_t b1 = 0;
    std::uint32_t value = 0;
    std::uint8_t b2 = 0;
};
template <class V>
void fields(V& v, Record32& r)
{
    fields(v, r.box);
    v.u8("b1", r.b1);
    v.u32("value", r.value);
    v.u8("b2", r.b2);
}

struct Bitmap {  // followed by its image bytes, outside the body's length
    static constexpr std::uint16_t code = TsyBitmap;
    Corners box;
    std::uint32_t bytes = 0;
};
template <class V>
void fields(V& v, Bitmap& r)
{
    fields(v, r.box);
    v.u32("bytes", r.bytes);
    v.pad(4);
}

struct Ext102 {
    static constexpr std::uint16_t code = TsyExt102;
    double r1 = 0, r2 = 0;
    std::int16_t i1 = 0, i2 = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, Ext102& r)
{
    v.real6("r1", r.r1);
    v.real6("r2", r.r2);
    v.i16("i1", r.i1);
    v.i16("i2", r.i2);
    v.shortString("text", r.text, TsyExt102TextCapacity, base::Overlong::Clamp);
}

struct Ext103 {  // followed by one record holding a payload
    static constexpr std::uint16_t code = TsyExt103;
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
};
template <class V>
void fields(V& v, Ext103& r)
{
    v.real6("r1", r.r1);
    v.real6("r2", r.r2);
    v.real6("r3", r.r3);
    v.real6("r4", r.r4);
    v.pad(4);
}

struct AlignedText {
    static constexpr std::uint16_t code = TsyAlignedText;
    double x = 0, y = 0, z = 0, height = 0, widthfactor = 0;
    std::int16_t angle = 0;
    std::uint8_t align = 0;
    QByteArray text;
};
template <class V>
void fields(V& v, AlignedText& r)
{
    v.real6("x", r.x);
    v.real6("y", r.y);
    v.real6("z", r.z);
    v.real6("height", r.height);
    v.real6("widthfactor", r.widthfactor);
    v.i16("angle", r.angle);
    v.u8("align", r.align);
    v.shortString("text", r.text, TsyTextCapacity, base::Overlong::Clamp);
}

// Calls f(Body{}) with the body type of a code that has a fixed body; false
// for TsyString and for codes outside the format.
template <class F>
bool withTsyBody(std::uint16_t code, F&& f)
{
    switch (code) {
    case TsyAxis: f(Axis{}); return true;
    case TsyArc: f(Arc{}); return true;
    case TsyFillColor: f(FillColor{}); return true;
    case TsyFillStyle: f(FillStyle{}); return true;
    case TsyCircle: f(Circle{}); return true;
    case TsyPolygon: f(Polygon{}); return true;
    case TsyStrikeDip: f(StrikeDip{}); return true;
    case TsyEndList: f(EndList{}); return true;
    case TsyGrid: f(Grid{}); return true;
    case TsyHeader: f(Header{}); return true;
    case TsyLine3D: f(Line3D{}); return true;
    case TsyPatternRect: f(PatternRect{}); return true;
    case TsyPenColor: f(PenColor{}); return true;
    case TsyPenStyle: f(PenStyle{}); return true;
    case TsyPenWidth: f(PenWidth{}); return true;
    case TsyPoint: f(Point{}); return true;
    case TsyPatternPolygon: f(PatternPolygon{}); return true;
    case TsyPolyline: f(Polyline{}); return true;
    case TsyLine: f(Line{}); return true;
    case TsyRectangle: f(Rectangle{}); return true;
    case TsyFilledRect: f(FilledRect{}); return true;
    case TsyFilledRect2: f(FilledRect2{}); return true;
    case TsyPie: f(Pie{}); return true;
    case TsyBoxText: f(BoxText{}); return true;
    case TsySymbol: f(Symbol{}); return true;
    case TsyLabeledSymbol: f(LabeledSymbol{}); return true;
    case TsyText: f(Text{}); return true;
    case TsyAngledText: f(AngledText{}); return true;
    case TsyFont: f(Font{}); return true;
    case TsyLongText: f(LongText{}); return true;
    case TsyRecord32: f(Record32{}); return true;
    case TsyBitmap: f(Bitmap{}); return true;
    case TsyExt101: f(Ext101{}); return true;
    case TsyExt102: f(Ext102{}); return true;
    case TsyExt103: f(Ext103{}); return true;
    case TsyAlignedText: f(AlignedText{}); return true;
    default: return false;
    }
}

// The body bytes of a record, as the writer stores them.
template <class Rec>
QByteArray bodyBytes(const Rec& rec)
{
    base::ByteWriter w;
    base::writeFields(w, rec);
    return w.data();
}

// A text quoted as the dump shows it: decoded, with '"' and '\' escaped.
QString quotedText(const QByteArray& bytes);

}  // namespace tsy
}  // namespace gfx
