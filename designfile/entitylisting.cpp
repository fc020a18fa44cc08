#include "designfile/entitylisting.h"

#include "base/fields.h"

#include <QCryptographicHash>
#include <span>

namespace designfile {

namespace {

enum class T { U8, I16, I32, Color, F32, Real6, Str20, Str32, Str63, ValueGrid, DepthGrid };

struct Field {
    const char* name;
    int offset;
    T type;
};

// The field lists name the offsets of designentity.h; the layout itself
// lives there.
const Field TextFields[] = {{"area", off::text::Area, T::U8},          {"anchorx", off::text::AnchorX, T::Real6},
                            {"anchory", off::text::AnchorY, T::Real6}, {"font", off::text::FontName, T::Str32},
                            {"size", off::text::FontSize, T::I16},     {"angle", off::text::Angle, T::I16},
                            {"style", off::text::FontStyle, T::U8},    {"text", off::text::Text, T::Str63}};
const Field EditTextFields[] = {{"name", off::text::Name, T::Str20}};
const Field LineFields[] = {{"area", off::headerline::Area, T::U8},
                            {"lx1", off::headerline::X1, T::Real6},
                            {"ly1", off::headerline::Y1, T::Real6},
                            {"lx2", off::headerline::X2, T::Real6},
                            {"ly2", off::headerline::Y2, T::Real6},
                            {"thickness", off::headerline::Thickness, T::I16},
                            {"color", off::headerline::Color, T::Color},
                            {"penstyle", off::headerline::PenStyle, T::U8},
                            {"direction", off::headerline::Direction, T::U8}};
const Field RectFields[] = {{"area", off::headerrect::Area, T::U8},
                            {"thickness", off::headerrect::Thickness, T::I16},
                            {"penstyle", off::headerrect::PenStyle, T::U8},
                            {"color", off::headerrect::Color, T::Color}};
const Field PictureFields[] = {{"area", off::picture::Area, T::U8},
                               {"count", off::picture::ByteCount, T::I32},
                               {"form", off::picture::Form, T::U8},
                               {"handle", off::picture::Handle, T::I32}};
const Field NameAt25[] = {{"name", 25, T::Str20}};
const Field DescriptionFields[] = {{"font", off::description::FontName, T::Str32},
                                   {"size", off::description::FontSize, T::I16},
                                   {"style", off::description::FontStyle, T::U8},
                                   {"name", off::description::Name, T::Str20},
                                   {"offset", off::description::Offset, T::U8}};
const Field ScaleBarFields[] = {{"elevation", off::scalebar::Elevation, T::U8},
                                {"barx", off::scalebar::BarX, T::Real6},
                                {"majorleft", off::scalebar::MajorLeft, T::Real6},
                                {"majorright", off::scalebar::MajorRight, T::Real6},
                                {"minorleft", off::scalebar::MinorLeft, T::Real6},
                                {"minorright", off::scalebar::MinorRight, T::Real6},
                                {"major", off::scalebar::MajorIncrement, T::Real6},
                                {"minor", off::scalebar::MinorIncrement, T::Real6},
                                {"labeloffset", off::scalebar::LabelOffset, T::Real6},
                                {"font", off::scalebar::FontName, T::Str32},
                                {"size", off::scalebar::FontSize, T::I16},
                                {"style", off::scalebar::FontStyle, T::U8},
                                {"decimals", off::scalebar::Decimals, T::I16},
                                {"angle", off::scalebar::Angle, T::I16},
                                {"absolute", off::scalebar::Absolute, T::U8}};
const Field CurveFields[] = {{"min", off::curve::Minimum, T::Real6},
                             {"max", off::curve::Maximum, T::Real6},
                             {"linear", off::curve::Linear, T::U8},
                             {"filled", off::curve::Filled, T::U8},
                             {"color", off::curve::Color, T::Color},
                             {"penstyle", off::curve::PenStyle, T::U8},
                             {"thickness", off::curve::Thickness, T::I16},
                             {"valuegrid", off::curve::ValueGrid, T::ValueGrid},
                             {"depthgrid", off::curve::DepthGrid, T::DepthGrid},
                             {"name", off::curve::Name, T::Str20},
                             {"outofrange", off::curve::OutOfRange, T::U8},
                             {"curvestyle", off::curve::Style, T::U8},
                             {"symbolsize", off::curve::SymbolSize, T::U8},
                             {"symbol", off::curve::Symbol, T::I16},
                             {"symbolcolor", off::curve::SymbolColor, T::Color}};
const Field HistogramFields[] = {{"min", off::histogram::Minimum, T::Real6},
                                 {"max", off::histogram::Maximum, T::Real6},
                                 {"linear", off::histogram::Linear, T::U8},
                                 {"color", off::histogram::FillColor, T::Color},
                                 {"brushstyle", off::histogram::BrushStyle, T::U8},
                                 {"valuegrid", off::histogram::ValueGrid, T::ValueGrid},
                                 {"depthgrid", off::histogram::DepthGrid, T::DepthGrid},
                                 {"name", off::histogram::Name, T::Str20}};
const Field FillBarFields[] = {{"color", off::fillbar::Color, T::Color},
                               {"brushstyle", off::fillbar::BrushStyle, T::U8},
                               {"name", off::fillbar::Name, T::Str20}};
const Field TextColumnFields[] = {{"font", off::textcolumn::FontName, T::Str32},
                                  {"size", off::textcolumn::FontSize, T::I16},
                                  {"style", off::textcolumn::FontStyle, T::U8},
                                  {"frame", off::textcolumn::Frame, T::U8},
                                  {"name", off::textcolumn::Name, T::Str20}};
const Field SymbolColumnFields[] = {{"frame", off::symbolcolumn::Frame, T::U8},
                                    {"name", off::symbolcolumn::Name, T::Str20}};
const Field BodyLineFields[] = {{"x", off::bodyline::X, T::Real6},
                                {"thickness", off::bodyline::Thickness, T::I16},
                                {"color", off::bodyline::Color, T::Color},
                                {"penstyle", off::bodyline::PenStyle, T::U8}};
const Field BitmapColumnFields[] = {{"stretch", off::bitmapcolumn::Stretch, T::U8},
                                    {"border", off::bitmapcolumn::Border, T::U8},
                                    {"name", off::bitmapcolumn::Name, T::Str20}};
const Field WellColumnFields[] = {{"border", off::wellcolumn::Border, T::U8},
                                  {"name", off::wellcolumn::Name, T::Str20},
                                  {"maxdiameter", off::wellcolumn::MaxDiameter, T::F32}};
const Field HeaderSymbolFields[] = {{"frame", off::headersymbol::Frame, T::U8},
                                    {"symbol", off::headersymbol::Symbol, T::I32},
                                    {"color", off::headersymbol::Color, T::Color},
                                    {"area", off::headersymbol::Area, T::U8}};
const Field HeaderPatternFields[] = {{"frame", off::headerpattern::Frame, T::U8},
                                     {"pattern", off::headerpattern::Pattern, T::I32},
                                     {"density", off::headerpattern::Density, T::F32},
                                     {"color", off::headerpattern::Color, T::Color},
                                     {"colormode", off::headerpattern::ColorMode, T::U8},
                                     {"area", off::headerpattern::Area, T::U8}};

struct KindFields {
    const char* name;
    std::span<const Field> fields;
};

KindFields kindFields(int kind)
{
    switch (kind) {
    case ekStaticText: return {"StaticText", TextFields};
    case ekEditText: return {"EditText", TextFields};
    case ekHeaderLine: return {"HeaderLine", LineFields};
    case ekHeaderRect: return {"HeaderRect", RectFields};
    case ekHeaderPicture: return {"HeaderPicture", PictureFields};
    case ekLithology: return {"Lithology", NameAt25};
    case ekDescription: return {"Description", DescriptionFields};
    case ekScaleBar: return {"ScaleBar", ScaleBarFields};
    case ekCurve: return {"Curve", CurveFields};
    case ekHistogram: return {"Histogram", HistogramFields};
    case ekFillBar: return {"FillBar", FillBarFields};
    case ekTextColumn: return {"TextColumn", TextColumnFields};
    case ekPercent: return {"Percent", NameAt25};
    case ekSymbolColumn: return {"SymbolColumn", SymbolColumnFields};
    case ekBodyLine: return {"BodyLine", BodyLineFields};
    case ekBitmapColumn: return {"BitmapColumn", BitmapColumnFields};
    case ekWellColumn: return {"WellColumn", WellColumnFields};
    case ekHeaderSymbol: return {"HeaderSymbol", HeaderSymbolFields};
    case ekHeaderPattern: return {"HeaderPattern", HeaderPatternFields};
    default: return {nullptr, {}};
    }
}

void listField(base::FieldLister& l, const TDesignEntity& e, const Field& f)
{
    switch (f.type) {
    case T::U8: l.u8(f.name, e.u8(f.offset)); break;
    case T::I16: l.i16(f.name, e.i16(f.offset)); break;
    case T::I32: l.i32(f.name, e.i32(f.offset)); break;
    case T::Color: l.color(f.name, std::uint32_t(e.i32(f.offset))); break;
    case T::F32: l.f32(f.name, e.f32(f.offset)); break;
    case T::Real6: l.real6(f.name, e.real6(f.offset)); break;
    case T::Str20: l.shortString(f.name, e.shortStringBytes(f.offset, 20), 20); break;
    case T::Str32: l.shortString(f.name, e.shortStringBytes(f.offset, 32), 32); break;
    case T::Str63: l.shortString(f.name, e.shortStringBytes(f.offset, 63), 63); break;
    case T::ValueGrid: {
        TValueGrid g = e.valueGrid(f.offset);
        l.sub(f.name, g);
        break;
    }
    case T::DepthGrid: {
        TDepthGrid g = e.depthGrid(f.offset);
        l.sub(f.name, g);
        break;
    }
    }
}

}  // namespace

QString listHeader(const TDesignHeader& h)
{
    return QStringLiteral("DesignHeader") + base::listFields(h);
}

QString listEntity(const TDesignEntity& e)
{
    const KindFields k = kindFields(e.kind());
    if (!k.name) {
        const QByteArray raw(reinterpret_cast<const char*>(e.bytes().data()), EntityRecordSize);
        return QStringLiteral("Unknown kind=%1 bytes=%2").arg(e.kind()).arg(QString::fromLatin1(raw.toHex()));
    }
    base::FieldLister l;
    l.real6("x1", e.x1());
    l.real6("y1", e.y1());
    l.real6("x2", e.x2());
    l.real6("y2", e.y2());
    for (const Field& f : k.fields)
        listField(l, e, f);
    if (e.kind() == ekEditText)
        for (const Field& f : EditTextFields)
            listField(l, e, f);
    QString line = QString::fromLatin1(k.name) + l.text();
    if (e.kind() == ekHeaderPicture)
        line += QStringLiteral(" bytes=%1 sha1=%2")
                    .arg(e.picture.size())
                    .arg(QString::fromLatin1(QCryptographicHash::hash(e.picture, QCryptographicHash::Sha1).toHex()));
    return line;
}

QStringList listDesign(const DesignReadResult& read)
{
    QStringList lines;
    lines << listHeader(read.design.header);
    for (const TDesignEntity& e : read.design.entities)
        lines << listEntity(e);
    if (!read.complete)
        lines << QStringLiteral("damaged: ") + read.problem;
    return lines;
}

}  // namespace designfile
