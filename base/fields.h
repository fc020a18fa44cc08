#pragma once
// Record layouts written once. A record family describes its fields in one
// function template that the reader, the writer and the dump tools all
// visit, so a field can never be read in one order and written in another:
//
//   template <class V> void fields(V& v, Rec& r)
//   {
//       v.real6("x1", r.x1);
//       v.pad(4);
//       v.u8("layout", r.layout);
//       v.shortString("name", r.name, 30);
//   }
//
//   Rec rec = base::readFields<Rec>(reader);
//   base::writeFields(writer, rec);
//   base::FieldLister list;  fields(list, rec);  list.text();
//
// Short strings are the length-prefixed strings of the stored files: one
// length byte, then `capacity` bytes of which the first `length` count. The
// bytes are kept as they stand (Windows-1252); callers convert for display.
// Older files carry damaged length bytes in some formats that readers have
// always taken as the capacity (Overlong::Clamp); elsewhere such a length is
// refused. Zero texts fill a fixed field and end at its first zero byte.
// A record kept in memory as QString or QChar passes a codec that turns the
// stored bytes into text and back (decode/encode); base knows no code page.
//
// A sub-record is visited with v.sub("name", r.part): readers and writers
// take its fields in place, the lister names them "name.field".

#include "base/byteio.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace base {

// What a reader does with a short string's length byte beyond its capacity.
enum class Overlong { Refuse, Clamp };

class FieldReader {
public:
    explicit FieldReader(ByteReader& r) : m_r(r) {}

    void u8(const char*, std::uint8_t& v) { v = m_r.u8(); }
    void i8(const char*, std::int8_t& v) { v = m_r.i8(); }
    void u16(const char*, std::uint16_t& v) { v = m_r.u16(); }
    void i16(const char*, std::int16_t& v) { v = m_r.i16(); }
    void u32(const char*, std::uint32_t& v) { v = m_r.u32(); }
    void i32(const char*, std::int32_t& v) { v = m_r.i32(); }
    void color(const char*, std::uint32_t& v) { v = m_r.u32(); }
    void f32(const char*, float& v) { v = m_r.f32(); }
    void f64(const char*, double& v) { v = m_r.f64(); }
    void real6(const char*, double& v) { v = m_r.real6(); }
    void boolean(const char*, bool& v) { v = m_r.u8() != 0; }
    void bytes(const char*, QByteArray& v, qsizetype n) { v = m_r.bytes(n); }
    template <std::size_t N>
    void bytes(const char*, std::array<std::uint8_t, N>& v)
    {
        const std::uint8_t* p = m_r.raw(qsizetype(N));
        std::copy_n(p, N, v.begin());
    }
    void shortString(const char*, QByteArray& v, int capacity, Overlong overlong = Overlong::Refuse)
    {
        const qsizetype at = m_r.pos();
        int n = m_r.u8();
        if (n > capacity) {
            if (overlong == Overlong::Refuse)
                throw FormatError(QString(), at, QStringLiteral("Text of %1 bytes in a field of %2 at byte %3").arg(n).arg(capacity).arg(at));
            n = capacity;
        }
        v = m_r.bytes(n);
        m_r.skip(capacity - n);
    }
    template <class Codec>
    void shortString(const char* n, QString& v, int capacity, Overlong overlong, const Codec& codec)
    {
        QByteArray b;
        shortString(n, b, capacity, overlong);
        v = codec.decode(b);
    }
    // A zero-terminated text in a field of `size` bytes: the text ends at the
    // first zero, or fills the field when there is none.
    void zeroText(const char* n, QByteArray& v, int size) { zeroText(n, v, size, size); }
    // The same; maxChars only matters to the writer.
    void zeroText(const char*, QByteArray& v, int fieldSize, int /*maxChars*/)
    {
        v = m_r.bytes(fieldSize);
        const qsizetype zero = v.indexOf('\0');
        if (zero >= 0)
            v.truncate(zero);
    }
    template <class Codec>
    void zeroText(const char* n, QString& v, int fieldSize, int maxChars, const Codec& codec)
    {
        QByteArray b;
        zeroText(n, b, fieldSize, maxChars);
        v = codec.decode(b);
    }
    template <class Codec>
    void character(const char*, QChar& v, const Codec& codec)
    {
        v = codec.decode(char(m_r.u8()));
    }
    void pad(qsizetype n) { m_r.skip(n); }
    template <class Rec>
    void sub(const char*, Rec& r)
    {
        fields(*this, r);
    }

private:
    ByteReader& m_r;
};

// W: ByteWriter, or BufferWriter for a record of known size.
template <class W>
class BasicFieldWriter {
public:
    explicit BasicFieldWriter(W& w) : m_w(w) {}

    void u8(const char*, const std::uint8_t& v) { m_w.u8(v); }
    void i8(const char*, const std::int8_t& v) { m_w.i8(v); }
    void u16(const char*, const std::uint16_t& v) { m_w.u16(v); }
    void i16(const char*, const std::int16_t& v) { m_w.i16(v); }
    void u32(const char*, const std::uint32_t& v) { m_w.u32(v); }
    void i32(const char*, const std::int32_t& v) { m_w.i32(v); }
    void color(const char*, const std::uint32_t& v) { m_w.u32(v); }
    void f32(const char*, const float& v) { m_w.f32(v); }
    void f64(const char*, const double& v) { m_w.f64(v); }
    void real6(const char*, const double& v) { m_w.real6(v); }
    void boolean(const char*, const bool& v) { m_w.u8(v ? 1 : 0); }
    void bytes(const char*, const QByteArray& v, qsizetype n)
    {
        const qsizetype k = std::min(n, v.size());
        m_w.bytes(v.constData(), k);
        m_w.zeros(n - k);
    }
    template <std::size_t N>
    void bytes(const char*, const std::array<std::uint8_t, N>& v)
    {
        m_w.bytes(v.data(), qsizetype(N));
    }
    // A text longer than the field is cut, as the stored format can hold no more.
    void shortString(const char*, const QByteArray& v, int capacity, Overlong = Overlong::Refuse)
    {
        const int n = int(std::min<qsizetype>(v.size(), capacity));
        m_w.u8(std::uint8_t(n));
        m_w.bytes(v.constData(), n);
        m_w.zeros(capacity - n);
    }
    template <class Codec>
    void shortString(const char* n, const QString& v, int capacity, Overlong overlong, const Codec& codec)
    {
        shortString(n, codec.encode(v), capacity, overlong);
    }
    // At most maxChars characters, the rest of the field zeros: a field whose
    // readers need a terminating zero gives maxChars = fieldSize - 1.
    void zeroText(const char*, const QByteArray& v, int fieldSize, int maxChars)
    {
        const int n = int(std::min<qsizetype>(v.size(), std::min(maxChars, fieldSize)));
        m_w.bytes(v.constData(), n);
        m_w.zeros(fieldSize - n);
    }
    template <class Codec>
    void zeroText(const char* n, const QString& v, int fieldSize, int maxChars, const Codec& codec)
    {
        zeroText(n, codec.encode(v), fieldSize, maxChars);
    }
    template <class Codec>
    void character(const char*, const QChar& v, const Codec& codec)
    {
        m_w.u8(std::uint8_t(codec.encode(v)));
    }
    // Cut to size - 1 bytes so that the zero always fits; the rest is zeros.
    void zeroText(const char*, const QByteArray& v, int size)
    {
        const qsizetype zero = v.indexOf('\0');
        const qsizetype n = std::min<qsizetype>(zero < 0 ? v.size() : zero, size - 1);
        m_w.bytes(v.constData(), n);
        m_w.zeros(size - n);
    }
    void pad(qsizetype n) { m_w.zeros(n); }
    template <class Rec>
    void sub(const char*, Rec& r)
    {
        fields(*this, r);
    }

private:
    W& m_w;
};

using FieldWriter = BasicFieldWriter<ByteWriter>;

// Counts the bytes a record takes, without reading or writing any.
class FieldSizer {
public:
    void u8(const char*, std::uint8_t) { m_size += 1; }
    void i8(const char*, std::int8_t) { m_size += 1; }
    void u16(const char*, std::uint16_t) { m_size += 2; }
    void i16(const char*, std::int16_t) { m_size += 2; }
    void u32(const char*, std::uint32_t) { m_size += 4; }
    void i32(const char*, std::int32_t) { m_size += 4; }
    void color(const char*, std::uint32_t) { m_size += 4; }
    void f32(const char*, float) { m_size += 4; }
    void f64(const char*, double) { m_size += 8; }
    void real6(const char*, double) { m_size += 6; }
    void boolean(const char*, bool) { m_size += 1; }
    void bytes(const char*, const QByteArray&, qsizetype n) { m_size += n; }
    template <std::size_t N>
    void bytes(const char*, const std::array<std::uint8_t, N>&) { m_size += qsizetype(N); }
    void shortString(const char*, const QByteArray&, int capacity, Overlong = Overlong::Refuse) { m_size += 1 + capacity; }
    template <class Codec>
    void shortString(const char*, const QString&, int capacity, Overlong, const Codec&) { m_size += 1 + capacity; }
    void zeroText(const char*, const QByteArray&, int size) { m_size += size; }
    void zeroText(const char*, const QByteArray&, int fieldSize, int) { m_size += fieldSize; }
    template <class Codec>
    void zeroText(const char*, const QString&, int fieldSize, int, const Codec&) { m_size += fieldSize; }
    template <class Codec>
    void character(const char*, const QChar&, const Codec&) { m_size += 1; }
    void pad(qsizetype n) { m_size += n; }
    template <class Rec>
    void sub(const char*, Rec& r)
    {
        fields(*this, r);
    }

    qsizetype size() const { return m_size; }

private:
    qsizetype m_size = 0;
};

// Lists the fields as "name=value" words, one space before each: reals in
// their shortest exact form, colours as 0x%08x, texts quoted with C escapes
// (or by the family's own quoting, given to the constructor).
class FieldLister {
public:
    using Quote = QString (*)(const QByteArray&);
    explicit FieldLister(Quote quote = &FieldLister::quoted) : m_quote(quote) {}

    void u8(const char* n, std::uint8_t v) { add(n, QString::number(v)); }
    void i8(const char* n, std::int8_t v) { add(n, QString::number(v)); }
    void u16(const char* n, std::uint16_t v) { add(n, QString::number(v)); }
    void i16(const char* n, std::int16_t v) { add(n, QString::number(v)); }
    void u32(const char* n, std::uint32_t v) { add(n, QString::number(v)); }
    void i32(const char* n, std::int32_t v) { add(n, QString::number(v)); }
    void color(const char* n, std::uint32_t v) { add(n, QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'))); }
    void f32(const char* n, float v) { add(n, realText(v)); }
    void f64(const char* n, double v) { add(n, realText(v)); }
    void real6(const char* n, double v) { add(n, realText(v)); }
    void boolean(const char* n, bool v) { add(n, QString::number(v ? 1 : 0)); }
    void bytes(const char* n, const QByteArray& v, qsizetype) { add(n, m_quote(v)); }
    template <std::size_t N>
    void bytes(const char* n, const std::array<std::uint8_t, N>& v)
    {
        add(n, quoted(QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(N))));
    }
    void shortString(const char* n, const QByteArray& v, int, Overlong = Overlong::Refuse) { add(n, m_quote(v)); }
    template <class Codec>
    void shortString(const char* n, const QString& v, int, Overlong, const Codec& codec)
    {
        add(n, m_quote(codec.encode(v)));
    }
    void zeroText(const char* n, const QByteArray& v, int) { add(n, m_quote(v)); }
    void zeroText(const char* n, const QByteArray& v, int, int) { add(n, m_quote(v)); }
    template <class Codec>
    void zeroText(const char* n, const QString& v, int, int, const Codec& codec)
    {
        add(n, m_quote(codec.encode(v)));
    }
    template <class Codec>
    void character(const char* n, const QChar& v, const Codec& codec)
    {
        add(n, m_quote(QByteArray(1, codec.encode(v))));
    }
    void pad(qsizetype) {}
    template <class Rec>
    void sub(const char* n, Rec& r)
    {
        const qsizetype outer = m_prefix.size();
        m_prefix += QLatin1String(n) + QLatin1Char('.');
        fields(*this, r);
        m_prefix.truncate(outer);
    }

    const QString& text() const { return m_text; }
    void clear() { m_text.clear(); }

    static QString realText(double v)
    {
        std::array<char, 64> buf{};
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
        return QString::fromLatin1(buf.data(), int(res.ptr - buf.data()));
    }

    static QString quoted(const QByteArray& bytes)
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

private:
    void add(const char* name, const QString& value)
    {
        m_text += QLatin1Char(' ') + m_prefix + QLatin1String(name) + QLatin1Char('=') + value;
    }
    Quote m_quote;
    QString m_prefix;
    QString m_text;
};

template <class Rec>
Rec readFields(ByteReader& r)
{
    Rec rec{};
    FieldReader v(r);
    fields(v, rec);
    return rec;
}

// The writer only reads the record; the one description takes it by
// non-const reference so that the reader can fill it.
template <class Rec, class W>
void writeFields(W& w, const Rec& rec)
{
    BasicFieldWriter<W> v(w);
    fields(v, const_cast<Rec&>(rec));
}

template <class Rec>
QString listFields(const Rec& rec, FieldLister::Quote quote = &FieldLister::quoted)
{
    FieldLister v(quote);
    fields(v, const_cast<Rec&>(rec));
    return v.text();
}

template <class Rec>
qsizetype fieldsSize()
{
    Rec rec{};
    FieldSizer v;
    fields(v, rec);
    return v.size();
}

}  // namespace base
