/*
 * Lists, sizes and checks the records of TSY drawing files, where a record is a u16 code, a u16
 * body length and that many body bytes. Bodies are decoded through withTsyBody and readFields, so
 * the dump and the size lookup follow the same field lists the writer uses. dumpTsy walks an
 * in-memory image and stops its listing at the first damage, while requireWholeRecords walks a
 * file on disk in 1 MiB blocks and throws base::IoError instead. Both take the record after a long
 * text or Ext103 as data, and both skip the image bytes that follow a bitmap body outside its
 * length.
 */
#include "graphics/tsyrecords.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/codepage.h"

#include <QFile>
#include <algorithm>

namespace gfx {

namespace {

// Gives exactly size bytes, so fixed-field reads never run past the body: a 3-byte body with size
// 8 gains five zero bytes, and a 10-byte one loses its last two.
QByteArray paddedBody(const QByteArray& body, int size)
{
    QByteArray b = body.left(size);
    if (b.size() < size)
        b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

QString escaped(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// "name=value ..." of a body, decoded as a reader does: a short body is
// padded with zeros, bytes beyond the code's size are ignored. Empty for
// codes without a fixed body.
QString describeBody(std::uint16_t code, const QByteArray& body)
{
    QString text;
    // The lambda runs only for codes with a fixed body, so for any other code text stays empty.
    tsy::withTsyBody(code, [&](auto rec) {
        using Rec = decltype(rec);
        const QByteArray padded = paddedBody(body, tsyBodySize(code));
        base::ByteReader r(padded);
        // mid(1) drops the listing's first character, leaving text that starts at the first
        // name=value pair.
        text = base::listFields(base::readFields<Rec>(r), &tsy::quotedText).mid(1);
    });
    return text;
}

}  // namespace

// Stays -1 when withTsyBody does not call the lambda (TsyString and codes outside the format);
// otherwise it is the byte count of the field list, e.g. 36 for Header's six six-byte reals.
int tsyBodySize(std::uint16_t code)
{
    int size = -1;
    tsy::withTsyBody(code, [&size](auto rec) { size = int(base::fieldsSize<decltype(rec)>()); });
    return size;
}

// An empty name is how dumpTsy tells a code outside the format and lists that record as undefined.
QString tsyCodeName(std::uint16_t code)
{
    switch (code) {
    case TsyString: return QStringLiteral("TsyString");
    case TsyAxis: return QStringLiteral("TsyAxis");
    case TsyArc: return QStringLiteral("TsyArc");
    case TsyFillColor: return QStringLiteral("TsyFillColor");
    case TsyFillStyle: return QStringLiteral("TsyFillStyle");
    case TsyCircle: return QStringLiteral("TsyCircle");
    case TsyPolygon: return QStringLiteral("TsyPolygon");
    case TsyStrikeDip: return QStringLiteral("TsyStrikeDip");
    case TsyEndList: return QStringLiteral("TsyEndList");
    case TsyGrid: return QStringLiteral("TsyGrid");
    case TsyHeader: return QStringLiteral("TsyHeader");
    case TsyLine3D: return QStringLiteral("TsyLine3D");
    case TsyPatternRect: return QStringLiteral("TsyPatternRect");
    case TsyPenColor: return QStringLiteral("TsyPenColor");
    case TsyPenStyle: return QStringLiteral("TsyPenStyle");
    case TsyPenWidth: return QStringLiteral("TsyPenWidth");
    case TsyPoint: return QStringLiteral("TsyPoint");
    case TsyPatternPolygon: return QStringLiteral("TsyPatternPolygon");
    case TsyPolyline: return QStringLiteral("TsyPolyline");
    case TsyLine: return QStringLiteral("TsyLine");
    case TsyRectangle: return QStringLiteral("TsyRectangle");
    case TsyFilledRect: return QStringLiteral("TsyFilledRect");
    case TsyFilledRect2: return QStringLiteral("TsyFilledRect2");
    case TsyPie: return QStringLiteral("TsyPie");
    case TsyBoxText: return QStringLiteral("TsyBoxText");
    case TsySymbol: return QStringLiteral("TsySymbol");
    case TsyLabeledSymbol: return QStringLiteral("TsyLabeledSymbol");
    case TsyText: return QStringLiteral("TsyText");
    case TsyAngledText: return QStringLiteral("TsyAngledText");
    case TsyFont: return QStringLiteral("TsyFont");
    case TsyLongText: return QStringLiteral("TsyLongText");
    case TsyRecord32: return QStringLiteral("TsyRecord32");
    case TsyBitmap: return QStringLiteral("TsyBitmap");
    case TsyExt101: return QStringLiteral("TsyExt101");
    case TsyExt102: return QStringLiteral("TsyExt102");
    case TsyExt103: return QStringLiteral("TsyExt103");
    case TsyAlignedText: return QStringLiteral("TsyAlignedText");
    default: return QString();
    }
}

QByteArray toTsyBytes(const QString& text)
{
    return platform::toWindows1252(text);
}

QString fromTsyBytes(const QByteArray& bytes)
{
    return platform::fromWindows1252(bytes);
}

QString tsy::quotedText(const QByteArray& bytes)
{
    return escaped(fromTsyBytes(bytes));
}

QStringList dumpTsy(const QByteArray& file)
{
    QStringList lines;
    base::ByteReader r(file);
    bool afterLongText = false;
    bool afterExt103 = false;
    while (!r.atEnd()) {
        // The position is taken before the header is read, so each line starts with the record's
        // own offset, e.g. "@0 ".
        const qsizetype offset = r.pos();
        const QString at = QStringLiteral("@%1 ").arg(offset);
        // Fewer than 4 bytes cannot hold a code and a length, so they are reported as stray and
        // the listing ends.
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
                // The text stops at the first zero byte; a body without one is shown whole.
                const qsizetype zero = body.indexOf('\0');
                line += QStringLiteral("text len=%1 %2").arg(length).arg(tsy::quotedText(zero < 0 ? body : body.left(zero)));
            } else {
                line += QStringLiteral("payload len=%1").arg(length);
            }
            // Clearing both flags before continue means exactly one record is taken as data, and a
            // data record whose code happens to be TsyLongText does not start another.
            afterLongText = afterExt103 = false;
            lines << line;
            continue;
        }
        // TsyString outside a long text has no fixed body to decode, so it is listed like an
        // unknown code.
        if (name.isEmpty() || code == TsyString) {
            lines << line + QStringLiteral("undefined len=%1").arg(length);
            continue;
        }
        line += name + QStringLiteral(" len=%1").arg(length);
        const QString fields = describeBody(code, body);
        if (!fields.isEmpty())
            line += QLatin1Char(' ') + fields;
        lines << line;
        if (code == TsyLongText)
            afterLongText = true;
        else if (code == TsyExt103)
            afterExt103 = true;
        else if (code == TsyBitmap) {
            // The byte count is read from a padded body, so a bitmap body shorter than its fields
            // reads the missing bytes as zeros.
            const QByteArray padded = paddedBody(body, tsyBodySize(TsyBitmap));
            base::ByteReader b(padded);
            const std::uint32_t n = base::readFields<tsy::Bitmap>(b).bytes;
            // Compared in 64 bits so that no u32 count can be cut down by the conversion.
            if (n > std::uint64_t(r.remaining())) {
                // r.pos() here is where the image bytes start, just after the bitmap body.
                lines << QStringLiteral("@%1 damaged: %2 image bytes announced, only %3 left").arg(r.pos()).arg(n).arg(r.remaining());
                break;
            }
            lines << QStringLiteral("@%1 image bytes=%2").arg(r.pos()).arg(n);
            // The image bytes are passed over unlisted; the next record header starts right after
            // them.
            r.skip(qsizetype(n));
        }
    }
    return lines;
}

void requireWholeRecords(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::FileNotFound, file,
                           QStringLiteral("Cannot open %1: %2").arg(file, in.errorString()));
    const qint64 size = in.size();
    // Every overrun, whatever its cause, throws the same ReadPastEnd error.
    auto cut = [&]() {
        throw base::IoError(base::IoError::ReadPastEnd, file, QStringLiteral("Read beyond end of file %1").arg(file));
    };
    // The file is read a block at a time; only record headers and bitmap
    // bodies are looked at, everything else is passed by its length.
    constexpr qint64 Block = 1 << 20;
    QByteArray block;
    qint64 blockStart = 0;
    // Returns n bytes at file offset at without copying them; when they lie outside the loaded
    // block it reads max(n, Block) bytes from at, so a 4-byte header read loads 1 MiB ahead and a
    // larger body is loaded whole. The returned array points into block and is valid only until
    // the next reload.
    auto bytesAt = [&](qint64 at, qint64 n) {
        if (at < blockStart || at + n > blockStart + block.size()) {
            if (!in.seek(at))
                cut();
            block = in.read(std::max(n, Block));
            blockStart = at;
            // A short read means the file ends before the requested bytes.
            if (block.size() < n)
                cut();
        }
        return QByteArray::fromRawData(block.constData() + (at - blockStart), qsizetype(n));
    };
    qint64 pos = 0;
    bool dataFollows = false;  // the record after a long text or extension is its data
    while (pos < size) {
        if (size - pos < 4)
            cut();
        const QByteArray head = bytesAt(pos, 4);
        base::ByteReader h(head, file);
        const std::uint16_t code = h.u16();
        const std::uint16_t length = h.u16();
        pos += 4;
        // The body must fit in what is left after the 4-byte header.
        if (length > size - pos)
            cut();
        const bool data = dataFollows;
        // A data record never marks the next one as data, even when its own code is TsyLongText or
        // TsyExt103.
        dataFollows = !data && (code == TsyLongText || code == TsyExt103);
        // Only a bitmap's body is read, because it alone announces bytes beyond its length.
        if (data || code != TsyBitmap) {
            pos += length;
            continue;
        }
        const QByteArray padded = paddedBody(bytesAt(pos, length), tsyBodySize(TsyBitmap));
        pos += length;
        base::ByteReader b(padded, file);
        const std::uint32_t image = base::readFields<tsy::Bitmap>(b).bytes;
        // The announced image bytes must fit in the rest of the file; qint64 holds any u32 count.
        if (qint64(image) > size - pos)
            cut();
        pos += qint64(image);
    }
}

}  // namespace gfx
