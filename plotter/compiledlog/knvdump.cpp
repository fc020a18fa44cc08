/*
 * Turns a compiled log's bytes into text lines, one per record, by walking each record head (code,
 * then length) with a ByteReader. A code the tables know has its body read at the table size and
 * listed field by field by describe, which also takes a picture's word, count and bytes. An
 * unknown code is passed over by its length field. The string after a text block is printed as its
 * own line. A base::Error ends the walk with a damage line.
 */
#include "plotter/compiledlog/knvdump.h"

#include "base/error.h"
#include "base/fields.h"
#include "plotter/compiledlog/knvcodes.h"

#include <QCryptographicHash>

namespace plot {

namespace {

// Fields of one record body of the tables; r stands after the record head.
QString describe(std::uint16_t code, base::ByteReader& r)
{
    QString line = QString::fromLatin1(knvName(code));
    knv::withKnvBody(code, [&](auto body) {
        using Body = decltype(body);
        // Every body is read at its fixed size, whatever the length field says.
        base::ByteReader b(reinterpret_cast<const char*>(r.raw(Body::size)), Body::size);
        line += base::listFields(base::readFields<Body>(b));
    });
    // A picture's trailing word, count and bytes are taken here, so the caller's next read is the
    // following record head.
    if (code == KnvPicture) {
        const std::uint16_t zero = r.u16();
        if (zero != 0)
            line += QStringLiteral(" word=%1").arg(zero);
        const std::uint32_t n = r.u32();
        // The count is checked against the bytes left before they are taken, so a count too large
        // becomes a FormatError at this position.
        if (qint64(n) > r.remaining())
            throw base::FormatError(QString(), r.pos(), QStringLiteral("picture of %1 bytes beyond the end").arg(n));
        const QByteArray bytes = r.bytes(n);
        line += QStringLiteral(" bytes=%1 sha1=").arg(n) +
                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }
    return line;
}

}  // namespace

QStringList dumpKnv(const QByteArray& file)
{
    QStringList out;
    base::ByteReader r(file);
    qsizetype recordStart = 0;
    try {
        while (!r.atEnd()) {
            // Set before each head, so a damage line names the first byte of the record being
            // read.
            recordStart = r.pos();
            const std::uint16_t code = r.u16();
            const std::uint16_t length = r.u16();
            const int size = knvBodySize(code);
            if (size < 0) {
                // Clamped to the bytes left: a length of 10 with 4 bytes left skips 4, and the
                // loop then ends.
                r.skip(std::min<qsizetype>(length, r.remaining()));
                out << QStringLiteral("code=%1 length=%2 skipped").arg(code).arg(length);
                continue;
            }
            QString line = describe(code, r);
            // The reader has moved by the table size, whatever the length field says, so a length
            // field that differs is only reported.
            if (length != size)
                line += QStringLiteral(" (length field %1)").arg(length);
            out << line;
            if (code == KnvTextBlock) {
                // The string record is read here, not by the loop, and damage within it is
                // reported at its own head.
                recordStart = r.pos();
                const std::uint16_t stringCode = r.u16();
                const std::uint16_t n = r.u16();
                const QByteArray bytes = r.bytes(n);
                // Only the bytes before the first zero are printed; the rest of the n bytes are
                // taken and dropped.
                const qsizetype end = bytes.indexOf('\0');
                if (end < 0)
                    throw base::FormatError(QString(), recordStart, QStringLiteral("text without its terminating zero"));
                QString s = QStringLiteral("KnvString text=") + base::FieldLister::quoted(bytes.left(end));
                if (stringCode != KnvString)
                    s += QStringLiteral(" (code %1)").arg(stringCode);
                out << s;
            }
        }
    } catch (const base::Error& e) {
        out << QStringLiteral("damaged at byte %1: %2").arg(recordStart).arg(e.message());
    }
    return out;
}

}  // namespace plot
