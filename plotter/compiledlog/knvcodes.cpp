#include "plotter/compiledlog/knvcodes.h"

#include "base/error.h"

namespace plot {

int knvBodySize(std::uint16_t code)
{
    switch (code) {
    case KnvAxis: return knv::Axis::size;
    case KnvArc: return knv::Arc::size;
    case KnvCircle: return knv::Circle::size;
    case KnvPenColor: return knv::PenColor::size;
    case KnvStrikeDip: return knv::StrikeDip::size;
    case KnvStrikeDipSize: return knv::StrikeDipSize::size;
    case KnvPolyFill: return knv::PolyFill::size;
    case KnvGrid: return knv::Grid::size;
    case KnvHeader: return knv::Header::size;
    case KnvLine: return knv::Line::size;
    case KnvPatternBox: return knv::PatternBox::size;
    case KnvPoint: return knv::Point::size;
    case KnvPolygon: return knv::Polygon::size;
    case KnvPolyline: return knv::Polyline::size;
    case KnvBearingLine: return knv::BearingLine::size;
    case KnvBox: return knv::Box::size;
    case KnvRectangle: return knv::Rectangle::size;
    case KnvPie: return knv::Pie::size;
    case KnvPenStyle: return knv::PenStyle::size;
    case KnvSymbol: return knv::Symbol::size;
    case KnvStrokeText: return knv::StrokeText::size;
    case KnvPlainText: return knv::PlainText::size;
    case KnvPenWidth: return knv::PenWidth::size;
    case KnvRotatedText: return knv::RotatedText::size;
    case KnvFont: return knv::Font::size;
    case KnvTextBlock: return knv::TextBlock::size;
    case KnvFilledRect: return knv::FilledRect::size;
    case KnvBitmapBox: return knv::BitmapBox::size;
    case KnvHeaderLine: return knv::HeaderLine::size;
    case KnvHeaderText: return knv::HeaderText::size;
    case KnvPicture: return knv::Picture::size;
    case KnvHeaderSymbol: return knv::HeaderSymbol::size;
    case KnvHeaderPattern: return knv::HeaderPattern::size;
    default: return -1;
    }
}

const char* knvName(std::uint16_t code)
{
    switch (code) {
    case KnvString: return "KnvString";
    case KnvAxis: return "KnvAxis";
    case KnvArc: return "KnvArc";
    case KnvCircle: return "KnvCircle";
    case KnvPenColor: return "KnvPenColor";
    case KnvStrikeDip: return "KnvStrikeDip";
    case KnvStrikeDipSize: return "KnvStrikeDipSize";
    case KnvPolyFill: return "KnvPolyFill";
    case KnvGrid: return "KnvGrid";
    case KnvHeader: return "KnvHeader";
    case KnvLine: return "KnvLine";
    case KnvPatternBox: return "KnvPatternBox";
    case KnvPoint: return "KnvPoint";
    case KnvPolygon: return "KnvPolygon";
    case KnvPolyline: return "KnvPolyline";
    case KnvBearingLine: return "KnvBearingLine";
    case KnvBox: return "KnvBox";
    case KnvRectangle: return "KnvRectangle";
    case KnvPie: return "KnvPie";
    case KnvPenStyle: return "KnvPenStyle";
    case KnvSymbol: return "KnvSymbol";
    case KnvStrokeText: return "KnvStrokeText";
    case KnvPlainText: return "KnvPlainText";
    case KnvPenWidth: return "KnvPenWidth";
    case KnvRotatedText: return "KnvRotatedText";
    case KnvFont: return "KnvFont";
    case KnvTextBlock: return "KnvTextBlock";
    case KnvFilledRect: return "KnvFilledRect";
    case KnvBitmapBox: return "KnvBitmapBox";
    case KnvHeaderLine: return "KnvHeaderLine";
    case KnvHeaderText: return "KnvHeaderText";
    case KnvPicture: return "KnvPicture";
    case KnvHeaderSymbol: return "KnvHeaderSymbol";
    case KnvHeaderPattern: return "KnvHeaderPattern";
    default: return "";
    }
}

namespace knv {

void writeText(kit::ByteWriter& w, const QByteArray& text, int capacity)
{
    const int n = int(std::min<qsizetype>(text.size(), capacity));
    w.u8(std::uint8_t(n));
    w.bytes(text.constData(), n);
    w.zeros(capacity - n);
}

QByteArray readText(kit::ByteReader& r, int capacity)
{
    const qsizetype at = r.pos();
    const int n = r.u8();
    if (n > capacity)
        throw kit::FormatError(QString(), at,
                               QStringLiteral("Text length %1 exceeds its field of %2 characters").arg(n).arg(capacity));
    QByteArray text = r.bytes(n);
    r.skip(capacity - n);
    return text;
}

namespace {
void corners(kit::ByteWriter& w, double x1, double y1, double x2, double y2)
{
    w.real6(x1);
    w.real6(y1);
    w.real6(x2);
    w.real6(y2);
}
}  // namespace

void Header::write(kit::ByteWriter& w) const
{
    for (double v : {Xmin, Xmax, Ymin, Ymax, Zmin, Zmax})
        w.real6(v);
}
Header Header::read(kit::ByteReader& r)
{
    Header h;
    h.Xmin = r.real6();
    h.Xmax = r.real6();
    h.Ymin = r.real6();
    h.Ymax = r.real6();
    h.Zmin = r.real6();
    h.Zmax = r.real6();
    return h;
}

void PenColor::write(kit::ByteWriter& w) const { w.u32(color); }
PenColor PenColor::read(kit::ByteReader& r) { return PenColor{r.u32()}; }

void PolyFill::write(kit::ByteWriter& w) const { w.u8(0); }
PolyFill PolyFill::read(kit::ByteReader& r)
{
    r.u8();
    return PolyFill{};
}

void Line::write(kit::ByteWriter& w) const
{
    for (double v : {x1, y1, z1, x2, y2, z2})
        w.real6(v);
}
Line Line::read(kit::ByteReader& r)
{
    Line b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.z1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.z2 = r.real6();
    return b;
}

void PatternBox::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.i32(pattern);
    w.real6(xDensity);
    w.real6(yDensity);
    w.u8(frame);
    w.zeros(3);
}
PatternBox PatternBox::read(kit::ByteReader& r)
{
    PatternBox b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.pattern = r.i32();
    b.xDensity = r.real6();
    b.yDensity = r.real6();
    b.frame = r.u8();
    r.skip(3);
    return b;
}

void Point::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
}
Point Point::read(kit::ByteReader& r)
{
    Point p;
    p.x = r.real6();
    p.y = r.real6();
    return p;
}

void Polygon::write(kit::ByteWriter& w) const
{
    w.i32(pattern);
    w.real6(xDensity);
    w.real6(yDensity);
    w.u8(outline);
    w.zeros(3);
}
Polygon Polygon::read(kit::ByteReader& r)
{
    Polygon b;
    b.pattern = r.i32();
    b.xDensity = r.real6();
    b.yDensity = r.real6();
    b.outline = r.u8();
    r.skip(3);
    return b;
}

void Corners::write(kit::ByteWriter& w) const { corners(w, x1, y1, x2, y2); }
Corners Corners::read(kit::ByteReader& r)
{
    Corners b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    return b;
}

void PenStyle::write(kit::ByteWriter& w) const { w.u8(style); }
PenStyle PenStyle::read(kit::ByteReader& r) { return PenStyle{r.u8()}; }

void Symbol::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    w.real6(z);
    w.u16(symbol);
    w.real6(xSize);
    w.real6(ySize);
    w.real6(z2);
}
Symbol Symbol::read(kit::ByteReader& r)
{
    Symbol b;
    b.x = r.real6();
    b.y = r.real6();
    b.z = r.real6();
    b.symbol = r.u16();
    b.xSize = r.real6();
    b.ySize = r.real6();
    b.z2 = r.real6();
    return b;
}

void PenWidth::write(kit::ByteWriter& w) const { w.i32(width); }
PenWidth PenWidth::read(kit::ByteReader& r) { return PenWidth{r.i32()}; }

void RotatedText::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    w.real6(z);
    w.real6(textSize);
    w.i32(angle);
    w.u8(mode);
    writeText(w, text, textCapacity);
    w.zeros(2);
}
RotatedText RotatedText::read(kit::ByteReader& r)
{
    RotatedText b;
    b.x = r.real6();
    b.y = r.real6();
    b.z = r.real6();
    b.textSize = r.real6();
    b.angle = r.i32();
    b.mode = r.u8();
    b.text = readText(r, textCapacity);
    r.skip(2);
    return b;
}

void Font::write(kit::ByteWriter& w) const
{
    writeText(w, name, nameCapacity);
    w.zeros(3);
    w.i32(pointSize);
    w.u8(style);
    w.zeros(3);
}
Font Font::read(kit::ByteReader& r)
{
    Font b;
    b.name = readText(r, nameCapacity);
    r.skip(3);
    b.pointSize = r.i32();
    b.style = r.u8();
    r.skip(3);
    return b;
}

void TextBlock::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.zeros(4);
    w.u8(layout);
    w.u8(frame);
    w.zeros(2);
}
TextBlock TextBlock::read(kit::ByteReader& r)
{
    TextBlock b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    r.skip(4);
    b.layout = r.u8();
    b.frame = r.u8();
    r.skip(2);
    return b;
}

void FilledRect::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.u8(brushStyle);
    w.zeros(3);
    w.u32(color);
    w.u8(frame);
    w.zeros(3);
}
FilledRect FilledRect::read(kit::ByteReader& r)
{
    FilledRect b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.brushStyle = r.u8();
    r.skip(3);
    b.color = r.u32();
    b.frame = r.u8();
    r.skip(3);
    return b;
}

void BitmapBox::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    writeText(w, path, pathCapacity);
    w.u8(frame);
    w.u8(stretch);
}
BitmapBox BitmapBox::read(kit::ByteReader& r)
{
    BitmapBox b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.path = readText(r, pathCapacity);
    b.frame = r.u8();
    b.stretch = r.u8();
    return b;
}

void HeaderLine::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.u8(band);
    w.zeros(1);
}
HeaderLine HeaderLine::read(kit::ByteReader& r)
{
    HeaderLine b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.band = r.u8();
    r.skip(1);
    return b;
}

void HeaderText::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    w.i32(pointSize);
    w.i32(angle);
    writeText(w, text, textCapacity);
    w.u8(band);
    w.zeros(2);
}
HeaderText HeaderText::read(kit::ByteReader& r)
{
    HeaderText b;
    b.x = r.real6();
    b.y = r.real6();
    b.pointSize = r.i32();
    b.angle = r.i32();
    b.text = readText(r, textCapacity);
    b.band = r.u8();
    r.skip(2);
    return b;
}

void Picture::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.zeros(4);
    w.u8(kind);
    w.u8(band);
    w.zeros(2);
}
Picture Picture::read(kit::ByteReader& r)
{
    Picture b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    r.skip(4);
    b.kind = r.u8();
    b.band = r.u8();
    r.skip(2);
    return b;
}

void HeaderSymbol::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    w.real6(z);
    w.u16(symbol);
    w.real6(xSize);
    w.real6(ySize);
    w.real6(z2);
    w.u8(band);
    w.zeros(1);
}
HeaderSymbol HeaderSymbol::read(kit::ByteReader& r)
{
    HeaderSymbol b;
    b.x = r.real6();
    b.y = r.real6();
    b.z = r.real6();
    b.symbol = r.u16();
    b.xSize = r.real6();
    b.ySize = r.real6();
    b.z2 = r.real6();
    b.band = r.u8();
    r.skip(1);
    return b;
}

void HeaderPattern::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    w.i32(pattern);
    w.real6(xDensity);
    w.real6(yDensity);
    w.u8(frame);
    w.u8(band);
    w.zeros(2);
}
HeaderPattern HeaderPattern::read(kit::ByteReader& r)
{
    HeaderPattern b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.pattern = r.i32();
    b.xDensity = r.real6();
    b.yDensity = r.real6();
    b.frame = r.u8();
    b.band = r.u8();
    r.skip(2);
    return b;
}

void Axis::write(kit::ByteWriter& w) const
{
    corners(w, x1, y1, x2, y2);
    corners(w, xMin, yMin, xMax, yMax);
    w.u8(automatic);
    w.u8(unused);
    w.real6(xInterval);
    w.real6(yInterval);
}
Axis Axis::read(kit::ByteReader& r)
{
    Axis b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.xMin = r.real6();
    b.yMin = r.real6();
    b.xMax = r.real6();
    b.yMax = r.real6();
    b.automatic = r.u8();
    b.unused = r.u8();
    b.xInterval = r.real6();
    b.yInterval = r.real6();
    return b;
}

void ArcFields::write(kit::ByteWriter& w) const
{
    for (double v : {x, y, radius, start, end})
        w.real6(v);
}
ArcFields ArcFields::read(kit::ByteReader& r)
{
    ArcFields b;
    b.x = r.real6();
    b.y = r.real6();
    b.radius = r.real6();
    b.start = r.real6();
    b.end = r.real6();
    return b;
}

void Circle::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    w.real6(radius);
}
Circle Circle::read(kit::ByteReader& r)
{
    Circle b;
    b.x = r.real6();
    b.y = r.real6();
    b.radius = r.real6();
    return b;
}

void StrikeDip::write(kit::ByteWriter& w) const
{
    for (double v : {x, y, strike, dip})
        w.real6(v);
}
StrikeDip StrikeDip::read(kit::ByteReader& r)
{
    StrikeDip b;
    b.x = r.real6();
    b.y = r.real6();
    b.strike = r.real6();
    b.dip = r.real6();
    return b;
}

void StrikeDipSize::write(kit::ByteWriter& w) const { w.real6(factor); }
StrikeDipSize StrikeDipSize::read(kit::ByteReader& r) { return StrikeDipSize{r.real6()}; }

void Grid::write(kit::ByteWriter& w) const
{
    for (double v : {x1, y1, x2, y2, dx, dy})
        w.real6(v);
}
Grid Grid::read(kit::ByteReader& r)
{
    Grid b;
    b.x1 = r.real6();
    b.y1 = r.real6();
    b.x2 = r.real6();
    b.y2 = r.real6();
    b.dx = r.real6();
    b.dy = r.real6();
    return b;
}

void Polyline::write(kit::ByteWriter& w) const { w.real6(unused); }
Polyline Polyline::read(kit::ByteReader& r) { return Polyline{r.real6()}; }

void BearingLine::write(kit::ByteWriter& w) const
{
    for (double v : {x, y, distance, bearing})
        w.real6(v);
}
BearingLine BearingLine::read(kit::ByteReader& r)
{
    BearingLine b;
    b.x = r.real6();
    b.y = r.real6();
    b.distance = r.real6();
    b.bearing = r.real6();
    return b;
}

void StrokeText::write(kit::ByteWriter& w) const
{
    for (double v : {x, y, z, width, height})
        w.real6(v);
    w.zeros(2);
    w.i32(bearing);
    writeText(w, text, textCapacity);
}
StrokeText StrokeText::read(kit::ByteReader& r)
{
    StrokeText b;
    b.x = r.real6();
    b.y = r.real6();
    b.z = r.real6();
    b.width = r.real6();
    b.height = r.real6();
    r.skip(2);
    b.bearing = r.i32();
    b.text = readText(r, textCapacity);
    return b;
}

void PlainText::write(kit::ByteWriter& w) const
{
    w.real6(x);
    w.real6(y);
    writeText(w, text, textCapacity);
}
PlainText PlainText::read(kit::ByteReader& r)
{
    PlainText b;
    b.x = r.real6();
    b.y = r.real6();
    b.text = readText(r, textCapacity);
    return b;
}

}  // namespace knv
}  // namespace plot
