#include "plotter/compiledlog/knvdump.h"

#include "base/byteio.h"
#include "base/error.h"
#include "plotter/compiledlog/knvcodes.h"

#include <QCryptographicHash>
#include <array>
#include <charconv>

namespace plot {

namespace {

QString real(double v)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
}

QString text(const QByteArray& bytes)
{
    QString out = QStringLiteral("\"");
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += QLatin1Char('\\');
            out += QLatin1Char(c);
        } else if (c == '\r') {
            out += QStringLiteral("\\r");
        } else if (u >= 32 && u <= 126) {
            out += QLatin1Char(c);
        } else {
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        }
    }
    return out + QLatin1Char('"');
}

QString color(std::uint32_t c)
{
    return QStringLiteral("0x%1").arg(c, 8, 16, QLatin1Char('0'));
}

class Fields {
public:
    explicit Fields(std::uint16_t code) : m_text(QString::fromLatin1(knvName(code))) {}
    Fields& r(const char* name, double v) { return add(name, real(v)); }
    Fields& i(const char* name, long long v) { return add(name, QString::number(v)); }
    Fields& t(const char* name, const QByteArray& v) { return add(name, text(v)); }
    Fields& c(const char* name, std::uint32_t v) { return add(name, color(v)); }
    Fields& raw(const QString& s)
    {
        m_text += QLatin1Char(' ') + s;
        return *this;
    }
    QString str() const { return m_text; }

private:
    Fields& add(const char* name, const QString& value)
    {
        m_text += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + value;
        return *this;
    }
    QString m_text;
};

template <class Body>
Body body(kit::ByteReader& r)
{
    kit::ByteReader b(reinterpret_cast<const char*>(r.raw(Body::size)), Body::size);
    return Body::read(b);
}

// Fields of one record body of the tables; r stands after the record head.
QString describe(std::uint16_t code, kit::ByteReader& r)
{
    using namespace knv;
    Fields l(code);
    switch (code) {
    case KnvHeader: {
        const auto b = body<Header>(r);
        l.r("Xmin", b.Xmin).r("Xmax", b.Xmax).r("Ymin", b.Ymin).r("Ymax", b.Ymax).r("Zmin", b.Zmin).r("Zmax", b.Zmax);
        break;
    }
    case KnvAxis: {
        const auto b = body<Axis>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2);
        l.r("xmin", b.xMin).r("ymin", b.yMin).r("xmax", b.xMax).r("ymax", b.yMax);
        l.i("automatic", b.automatic).i("flag2", b.unused).r("xinterval", b.xInterval).r("yinterval", b.yInterval);
        break;
    }
    case KnvArc:
    case KnvPie: {
        const auto b = body<ArcFields>(r);
        l.r("x", b.x).r("y", b.y).r("radius", b.radius).r("start", b.start).r("end", b.end);
        break;
    }
    case KnvCircle: {
        const auto b = body<Circle>(r);
        l.r("x", b.x).r("y", b.y).r("radius", b.radius);
        break;
    }
    case KnvPenColor:
        l.c("color", body<PenColor>(r).color);
        break;
    case KnvStrikeDip: {
        const auto b = body<StrikeDip>(r);
        l.r("x", b.x).r("y", b.y).r("strike", b.strike).r("dip", b.dip);
        break;
    }
    case KnvStrikeDipSize:
        l.r("factor", body<StrikeDipSize>(r).factor);
        break;
    case KnvPolyFill:
        body<PolyFill>(r);
        break;
    case KnvGrid: {
        const auto b = body<Grid>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).r("dx", b.dx).r("dy", b.dy);
        break;
    }
    case KnvLine: {
        const auto b = body<knv::Line>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("z1", b.z1).r("x2", b.x2).r("y2", b.y2).r("z2", b.z2);
        break;
    }
    case KnvPatternBox: {
        const auto b = body<PatternBox>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("pattern", b.pattern);
        l.r("xdensity", b.xDensity).r("ydensity", b.yDensity).i("frame", b.frame);
        break;
    }
    case KnvPoint: {
        const auto b = body<Point>(r);
        l.r("x", b.x).r("y", b.y);
        break;
    }
    case KnvPolygon: {
        const auto b = body<Polygon>(r);
        l.i("pattern", b.pattern).r("xdensity", b.xDensity).r("ydensity", b.yDensity).i("outline", b.outline);
        break;
    }
    case KnvPolyline:
        l.r("unused", body<Polyline>(r).unused);
        break;
    case KnvBearingLine: {
        const auto b = body<BearingLine>(r);
        l.r("x", b.x).r("y", b.y).r("distance", b.distance).r("bearing", b.bearing);
        break;
    }
    case KnvBox:
    case KnvRectangle: {
        const auto b = body<Corners>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2);
        break;
    }
    case KnvPenStyle:
        l.i("style", body<PenStyle>(r).style);
        break;
    case KnvSymbol: {
        const auto b = body<Symbol>(r);
        l.r("x", b.x).r("y", b.y).r("z", b.z).i("symbol", b.symbol);
        l.r("xsize", b.xSize).r("ysize", b.ySize).r("z2", b.z2);
        break;
    }
    case KnvStrokeText: {
        const auto b = body<StrokeText>(r);
        l.r("x", b.x).r("y", b.y).r("z", b.z).r("width", b.width).r("height", b.height);
        l.i("bearing", b.bearing).t("text", b.text);
        break;
    }
    case KnvPlainText: {
        const auto b = body<PlainText>(r);
        l.r("x", b.x).r("y", b.y).t("text", b.text);
        break;
    }
    case KnvPenWidth:
        l.i("width", body<PenWidth>(r).width);
        break;
    case KnvRotatedText: {
        const auto b = body<RotatedText>(r);
        l.r("x", b.x).r("y", b.y).r("z", b.z).r("size", b.textSize).i("angle", b.angle).i("mode", b.mode);
        l.t("text", b.text);
        break;
    }
    case KnvFont: {
        const auto b = body<Font>(r);
        l.t("name", b.name).i("size", b.pointSize).i("style", b.style);
        break;
    }
    case KnvTextBlock: {
        const auto b = body<TextBlock>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("layout", b.layout).i("frame", b.frame);
        break;
    }
    case KnvFilledRect: {
        const auto b = body<FilledRect>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("brush", b.brushStyle).c("color", b.color);
        l.i("frame", b.frame);
        break;
    }
    case KnvBitmapBox: {
        const auto b = body<BitmapBox>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).t("path", b.path).i("frame", b.frame);
        l.i("stretch", b.stretch);
        break;
    }
    case KnvHeaderLine: {
        const auto b = body<HeaderLine>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("band", b.band);
        break;
    }
    case KnvHeaderText: {
        const auto b = body<HeaderText>(r);
        l.r("x", b.x).r("y", b.y).i("size", b.pointSize).i("angle", b.angle).t("text", b.text).i("band", b.band);
        break;
    }
    case KnvPicture: {
        const auto b = body<Picture>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("kind", b.kind).i("band", b.band);
        const std::uint16_t zero = r.u16();
        if (zero != 0)
            l.i("word", zero);
        const std::uint32_t n = r.u32();
        if (qint64(n) > r.remaining())
            throw kit::FormatError(QString(), r.pos(), QStringLiteral("picture of %1 bytes beyond the end").arg(n));
        const QByteArray bytes = r.bytes(n);
        l.i("bytes", n).raw(QStringLiteral("sha1=") +
                            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        break;
    }
    case KnvHeaderSymbol: {
        const auto b = body<HeaderSymbol>(r);
        l.r("x", b.x).r("y", b.y).r("z", b.z).i("symbol", b.symbol).r("xsize", b.xSize).r("ysize", b.ySize);
        l.r("z2", b.z2).i("band", b.band);
        break;
    }
    case KnvHeaderPattern: {
        const auto b = body<HeaderPattern>(r);
        l.r("x1", b.x1).r("y1", b.y1).r("x2", b.x2).r("y2", b.y2).i("pattern", b.pattern);
        l.r("xdensity", b.xDensity).r("ydensity", b.yDensity).i("frame", b.frame).i("band", b.band);
        break;
    }
    }
    return l.str();
}

}  // namespace

QStringList dumpKnv(const QByteArray& file)
{
    QStringList out;
    kit::ByteReader r(file);
    qsizetype recordStart = 0;
    try {
        while (!r.atEnd()) {
            recordStart = r.pos();
            const std::uint16_t code = r.u16();
            const std::uint16_t length = r.u16();
            const int size = knvBodySize(code);
            if (size < 0) {
                r.skip(std::min<qsizetype>(length, r.remaining()));
                out << QStringLiteral("code=%1 length=%2 skipped").arg(code).arg(length);
                continue;
            }
            QString line = describe(code, r);
            if (length != size)
                line += QStringLiteral(" (length field %1)").arg(length);
            out << line;
            if (code == KnvTextBlock) {
                recordStart = r.pos();
                const std::uint16_t stringCode = r.u16();
                const std::uint16_t n = r.u16();
                const QByteArray bytes = r.bytes(n);
                const qsizetype end = bytes.indexOf('\0');
                if (end < 0)
                    throw kit::FormatError(QString(), recordStart, QStringLiteral("text without its terminating zero"));
                QString s = QStringLiteral("KnvString text=") + text(bytes.left(end));
                if (stringCode != KnvString)
                    s += QStringLiteral(" (code %1)").arg(stringCode);
                out << s;
            }
        }
    } catch (const kit::Error& e) {
        out << QStringLiteral("damaged at byte %1: %2").arg(recordStart).arg(e.message());
    }
    return out;
}

}  // namespace plot
