#pragma once
// Round trips of record layouts for the tests of every record family: fills
// each field of a record with its own value, writes it, reads it back and
// compares the listings, so that a field the description misses or a width
// that the reader and writer see differently shows at once.

#include "base/fields.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fieldtest {

// Gives field n the value n (in the field's own type), texts "t<n>".
class FieldFiller {
public:
    void u8(const char*, std::uint8_t& v) { v = std::uint8_t(next()); }
    void i8(const char*, std::int8_t& v) { v = std::int8_t(-next()); }
    void u16(const char*, std::uint16_t& v) { v = std::uint16_t(1000 + next()); }
    void i16(const char*, std::int16_t& v) { v = std::int16_t(-1000 - next()); }
    void u32(const char*, std::uint32_t& v) { v = 0x10000u + std::uint32_t(next()); }
    void i32(const char*, std::int32_t& v) { v = -100000 - next(); }
    void color(const char*, std::uint32_t& v) { v = 0x00102000u + std::uint32_t(next()); }
    void f32(const char*, float& v) { v = float(next()) + 0.25f; }
    void f64(const char*, double& v) { v = next() + 0.125; }
    void real6(const char*, double& v) { v = -(next() + 0.5); }
    void boolean(const char*, bool& v) { v = next() % 2 == 1; }
    void bytes(const char*, QByteArray& v, qsizetype n) { v = text().left(n); }
    template <std::size_t N>
    void bytes(const char*, std::array<std::uint8_t, N>& v)
    {
        const int k = next();
        for (std::size_t i = 0; i < N; ++i)
            v[i] = std::uint8_t(k + int(i));
    }
    void shortString(const char*, QByteArray& v, int capacity, base::Overlong = base::Overlong::Refuse)
    {
        v = text().left(capacity);
    }
    template <class Codec>
    void shortString(const char*, QString& v, int capacity, base::Overlong, const Codec& codec)
    {
        v = codec.decode(text().left(capacity));
    }
    void zeroText(const char*, QByteArray& v, int size) { v = text().left(size - 1); }
    void zeroText(const char*, QByteArray& v, int, int maxChars) { v = text().left(maxChars); }
    template <class Codec>
    void zeroText(const char*, QString& v, int, int maxChars, const Codec& codec)
    {
        v = codec.decode(text().left(maxChars));
    }
    template <class Codec>
    void character(const char*, QChar& v, const Codec& codec)
    {
        v = codec.decode(char('a' + next() % 26));
    }
    void pad(qsizetype) {}
    template <class Rec>
    void sub(const char*, Rec& r)
    {
        fields(*this, r);
    }

private:
    int next() { return ++m_n; }
    QByteArray text() { return "t" + QByteArray::number(next()); }
    int m_n = 0;
};

template <class Rec>
Rec filled()
{
    Rec rec{};
    FieldFiller f;
    fields(f, rec);
    return rec;
}

// Writes a filled record, checks its size, reads it back and compares the
// listings; a second write gives the same bytes. Returns the listing.
template <class Rec>
QString roundTrip(qsizetype size, base::FieldLister::Quote quote = &base::FieldLister::quoted)
{
    const Rec in = filled<Rec>();
    base::ByteWriter w;
    base::writeFields(w, in);
    EXPECT_EQ(w.size(), size);
    EXPECT_EQ(base::fieldsSize<Rec>(), size);
    base::ByteReader r(w.data());
    const Rec out = base::readFields<Rec>(r);
    EXPECT_TRUE(r.atEnd());
    const QString listing = base::listFields(in, quote);
    EXPECT_EQ(base::listFields(out, quote).toStdString(), listing.toStdString());
    base::ByteWriter again;
    base::writeFields(again, out);
    EXPECT_EQ(again.data(), w.data());
    // Into a buffer of the record's size the same bytes; one byte less is
    // refused before anything lands past its end.
    QByteArray exact(size + 1, '\x5a');
    base::BufferWriter b(reinterpret_cast<std::uint8_t*>(exact.data()), size);
    base::writeFields(b, in);
    EXPECT_EQ(b.size(), size);
    EXPECT_EQ(exact.left(size), w.data());
    EXPECT_EQ(exact.back(), '\x5a');
    if (size > 0) {
        QByteArray shortBuffer(size, '\x5a');
        base::BufferWriter tooSmall(reinterpret_cast<std::uint8_t*>(shortBuffer.data()), size - 1);
        EXPECT_THROW(base::writeFields(tooSmall, in), base::FormatError);
        EXPECT_EQ(shortBuffer.back(), '\x5a');
    }
    return listing;
}

// Compares lines with a reviewed golden file; UPDATE_GOLDEN=1 rewrites it.
inline void expectGolden(const QStringList& lines, const QString& goldenPath)
{
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile f(goldenPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QFile f(goldenPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

}  // namespace fieldtest
