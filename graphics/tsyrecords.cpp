#include "graphics/tsyrecords.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/codepage.h"

#include <array>
#include <charconv>
#include <vector>

namespace gfx {

namespace {

// Field kinds of a body layout.
enum class Field { Real, U8, I16, U16, I32, U32, Color, Pad, Text };

struct FieldSpec {
    const char* name;
    Field kind;
    int size = 0;  // Pad: bytes; Text: capacity
};

struct RecordSpec {
    std::uint16_t code;
    const char* name;
    std::vector<FieldSpec> fields;
};

const std::vector<RecordSpec>& recordSpecs()
{
    using F = Field;
    static const std::vector<RecordSpec> specs = {
        {TsyString, "TsyString", {}},
        {TsyAxis, "TsyAxis",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real},
          {"xmin", F::Real}, {"ymin", F::Real}, {"xmax", F::Real}, {"ymax", F::Real},
          {"vertical", F::U8}, {"auto", F::U8}, {"xmajor", F::Real}, {"ymajor", F::Real}}},
        {TsyArc, "TsyArc", {{"x", F::Real}, {"y", F::Real}, {"r", F::Real}, {"start", F::Real}, {"end", F::Real}}},
        {TsyFillColor, "TsyFillColor", {{"color", F::Color}}},
        {TsyFillStyle, "TsyFillStyle", {{"style", F::U8}}},
        {TsyCircle, "TsyCircle", {{"x", F::Real}, {"y", F::Real}, {"r", F::Real}}},
        {TsyPolygon, "TsyPolygon", {{"", F::Pad, 1}}},
        {TsyStrikeDip, "TsyStrikeDip",
         {{"x", F::Real}, {"y", F::Real}, {"strike", F::Real}, {"dip", F::Real}, {"size", F::Real}}},
        {TsyEndList, "TsyEndList", {{"", F::Pad, 1}}},
        {TsyGrid, "TsyGrid",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"dx", F::Real}, {"dy", F::Real}}},
        {TsyHeader, "TsyHeader",
         {{"xmin", F::Real}, {"xmax", F::Real}, {"ymin", F::Real}, {"ymax", F::Real}, {"zmin", F::Real}, {"zmax", F::Real}}},
        {TsyLine3D, "TsyLine3D",
         {{"x1", F::Real}, {"y1", F::Real}, {"z1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"z2", F::Real}}},
        {TsyPatternRect, "TsyPatternRect",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"pattern", F::I16},
          {"xscale", F::Real}, {"yscale", F::Real}}},
        {TsyPenColor, "TsyPenColor", {{"color", F::Color}}},
        {TsyPenStyle, "TsyPenStyle", {{"style", F::U8}}},
        {TsyPenWidth, "TsyPenWidth", {{"width", F::I32}}},
        {TsyPoint, "TsyPoint", {{"x", F::Real}, {"y", F::Real}}},
        {TsyPatternPolygon, "TsyPatternPolygon", {{"pattern", F::I16}, {"xscale", F::Real}, {"yscale", F::Real}}},
        {TsyPolyline, "TsyPolyline", {{"attribute", F::Real}}},
        {TsyLine, "TsyLine", {{"x", F::Real}, {"y", F::Real}, {"length", F::Real}, {"bearing", F::Real}}},
        {TsyRectangle, "TsyRectangle", {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}}},
        {TsyFilledRect, "TsyFilledRect", {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}}},
        {TsyFilledRect2, "TsyFilledRect2", {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}}},
        {TsyPie, "TsyPie", {{"x", F::Real}, {"y", F::Real}, {"r", F::Real}, {"start", F::Real}, {"end", F::Real}}},
        {TsyBoxText, "TsyBoxText",
         {{"left", F::Real}, {"bottom", F::Real}, {"right", F::Real}, {"top", F::Real}, {"halign", F::I16},
          {"valign", F::I16}, {"frame", F::U8}, {"text", F::Text, TsyBoxTextCapacity}}},
        {TsySymbol, "TsySymbol",
         {{"x", F::Real}, {"y", F::Real}, {"z", F::Real}, {"symbol", F::U16}, {"width", F::Real},
          {"height", F::Real}, {"angle", F::Real}}},
        {TsyLabeledSymbol, "TsyLabeledSymbol",
         {{"x", F::Real}, {"y", F::Real}, {"z", F::Real}, {"cw", F::Real}, {"ch", F::Real}, {"angle", F::I16},
          {"text", F::Text, TsyTextCapacity}}},
        {TsyText, "TsyText", {{"x", F::Real}, {"y", F::Real}, {"text", F::Text, TsyTextCapacity}}},
        {TsyAngledText, "TsyAngledText",
         {{"x", F::Real}, {"y", F::Real}, {"z", F::Real}, {"size", F::Real}, {"angle", F::I16}, {"anchor", F::U8},
          {"text", F::Text, TsyTextCapacity}}},
        {TsyFont, "TsyFont", {{"name", F::Text, TsyFontNameCapacity}, {"height", F::I16}, {"style", F::U8}}},
        {TsyLongText, "TsyLongText",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"", F::Pad, 4}, {"flag", F::U8}}},
        {TsyRecord32, "TsyRecord32",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"b1", F::U8}, {"value", F::U32},
          {"b2", F::U8}}},
        {TsyBitmap, "TsyBitmap",
         {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}, {"bytes", F::U32}, {"", F::Pad, 4}}},
        {TsyExt101, "TsyExt101", {{"x1", F::Real}, {"y1", F::Real}, {"x2", F::Real}, {"y2", F::Real}}},
        {TsyExt102, "TsyExt102",
         {{"r1", F::Real}, {"r2", F::Real}, {"i1", F::I16}, {"i2", F::I16}, {"text", F::Text, TsyExt102TextCapacity}}},
        {TsyExt103, "TsyExt103",
         {{"r1", F::Real}, {"r2", F::Real}, {"r3", F::Real}, {"r4", F::Real}, {"", F::Pad, 4}}},
        {TsyAlignedText, "TsyAlignedText",
         {{"x", F::Real}, {"y", F::Real}, {"z", F::Real}, {"height", F::Real}, {"widthfactor", F::Real},
          {"angle", F::I16}, {"align", F::U8}, {"text", F::Text, TsyTextCapacity}}},
    };
    return specs;
}

const RecordSpec* findSpec(std::uint16_t code)
{
    for (const RecordSpec& s : recordSpecs())
        if (s.code == code)
            return &s;
    return nullptr;
}

int fieldSize(const FieldSpec& f)
{
    switch (f.kind) {
    case Field::Real: return 6;
    case Field::U8: return 1;
    case Field::I16:
    case Field::U16: return 2;
    case Field::I32:
    case Field::U32:
    case Field::Color: return 4;
    case Field::Pad: return f.size;
    case Field::Text: return f.size + 1;
    }
    return 0;
}

QString quoted(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QByteArray paddedBody(const QByteArray& body, int size)
{
    QByteArray b = body.left(size);
    if (b.size() < size)
        b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

}  // namespace

int tsyBodySize(std::uint16_t code)
{
    const RecordSpec* s = findSpec(code);
    if (!s || code == TsyString)
        return -1;
    int n = 0;
    for (const FieldSpec& f : s->fields)
        n += fieldSize(f);
    return n;
}

QString tsyCodeName(std::uint16_t code)
{
    const RecordSpec* s = findSpec(code);
    return s ? QString::fromLatin1(s->name) : QString();
}

QByteArray toTsyBytes(const QString& text)
{
    return platform::toWindows1252(text);
}

QString fromTsyBytes(const QByteArray& bytes)
{
    return platform::fromWindows1252(bytes);
}

void writeTsyText(kit::ByteWriter& w, const QString& text, int capacity)
{
    const QByteArray bytes = toTsyBytes(text).left(capacity);
    w.u8(std::uint8_t(bytes.size()));
    w.bytes(bytes);
    w.zeros(capacity - bytes.size());
}

QString readTsyText(kit::ByteReader& r, int capacity)
{
    const int n = std::min<int>(r.u8(), capacity);
    const QByteArray field = r.bytes(capacity);
    return fromTsyBytes(field.left(n));
}

QString fullReal(double v)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
}

QString describeTsyBody(std::uint16_t code, const QByteArray& body)
{
    const RecordSpec* s = findSpec(code);
    const int size = tsyBodySize(code);
    if (!s || size < 0)
        return QString();
    const QByteArray padded = paddedBody(body, size);
    kit::ByteReader r(padded);
    QStringList parts;
    for (const FieldSpec& f : s->fields) {
        const QString name = QString::fromLatin1(f.name) + QLatin1Char('=');
        switch (f.kind) {
        case Field::Real: parts << name + fullReal(r.real6()); break;
        case Field::U8: parts << name + QString::number(r.u8()); break;
        case Field::I16: parts << name + QString::number(r.i16()); break;
        case Field::U16: parts << name + QString::number(r.u16()); break;
        case Field::I32: parts << name + QString::number(r.i32()); break;
        case Field::U32: parts << name + QString::number(r.u32()); break;
        case Field::Color: parts << name + QStringLiteral("0x%1").arg(r.u32(), 8, 16, QLatin1Char('0')); break;
        case Field::Pad: r.skip(f.size); break;
        case Field::Text: parts << name + quoted(readTsyText(r, f.size)); break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

QStringList dumpTsy(const QByteArray& file)
{
    QStringList lines;
    kit::ByteReader r(file);
    bool afterLongText = false;
    bool afterExt103 = false;
    while (!r.atEnd()) {
        const qsizetype offset = r.pos();
        const QString at = QStringLiteral("@%1 ").arg(offset);
        if (r.remaining() < 4) {
            lines << at + QStringLiteral("damaged: %1 stray bytes at the end").arg(r.remaining());
            break;
        }
        const std::uint16_t code = r.u16();
        const std::uint16_t length = r.u16();
        if (length > r.remaining()) {
            lines << at + QStringLiteral("damaged: record %1 of %2 bytes, only %3 left").arg(code).arg(length).arg(r.remaining());
            break;
        }
        const QByteArray body = r.bytes(length);
        QString name = tsyCodeName(code);
        QString line = at + QStringLiteral("%1 ").arg(code);
        if (afterLongText || afterExt103) {
            // The record that follows a long text (or an extension payload)
            // is its data, whatever its code says.
            if (afterLongText) {
                const qsizetype zero = body.indexOf('\0');
                line += QStringLiteral("text len=%1 %2").arg(length).arg(quoted(fromTsyBytes(zero < 0 ? body : body.left(zero))));
            } else {
                line += QStringLiteral("payload len=%1").arg(length);
            }
            afterLongText = afterExt103 = false;
            lines << line;
            continue;
        }
        if (name.isEmpty() || code == TsyString) {
            lines << line + QStringLiteral("undefined len=%1").arg(length);
            continue;
        }
        line += name + QStringLiteral(" len=%1").arg(length);
        const QString fields = describeTsyBody(code, body);
        if (!fields.isEmpty())
            line += QLatin1Char(' ') + fields;
        lines << line;
        if (code == TsyLongText)
            afterLongText = true;
        else if (code == TsyExt103)
            afterExt103 = true;
        else if (code == TsyBitmap) {
            const QByteArray fields = paddedBody(body, tsyBodySize(TsyBitmap));
            kit::ByteReader b(fields);
            b.skip(24);
            const std::uint32_t n = b.u32();
            if (n > std::uint64_t(r.remaining())) {
                lines << QStringLiteral("@%1 damaged: %2 image bytes announced, only %3 left").arg(r.pos()).arg(n).arg(r.remaining());
                break;
            }
            lines << QStringLiteral("@%1 image bytes=%2").arg(r.pos()).arg(n);
            r.skip(qsizetype(n));
        }
    }
    return lines;
}

}  // namespace gfx
