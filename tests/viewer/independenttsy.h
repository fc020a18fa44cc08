/*
 * IndependentTsy appends each record to one ByteWriter as a 16-bit code, a 16-bit body length and
 * then the body, so bytes() grows in call order, starting with the header record that the
 * constructor writes. Most bodies are real6 values packed by record(). The others build their
 * bytes in a local writer and hand them to raw(). readRecords walks a saved file the same way into
 * RawRecord code and body pairs. recordsOf picks one code out of them, and RawRecord::reals
 * decodes real6 values from a byte offset, so tests can compare bodies they rebuild themselves.
 */
#pragma once
// TSY files written byte by byte from the format's record table, without
// the project's writer, and read back record by record the same way: the
// converter tests judge the converters by a writer and reader of their own.

#include "base/byteio.h"

#include <QFile>
#include <QString>
#include <vector>

namespace viewertest {

class IndependentTsy {
public:
    // The header, code 11, holds xmin, xmax, ymin, ymax, zmin and zmax in that order. Readers take
    // its first four reals as the extents, and a minimum above its maximum gives a header with no
    // extent.
    IndependentTsy(double xmin, double xmax, double ymin, double ymax, double zmin = 0, double zmax = 0)
    {
        record(11, {xmin, xmax, ymin, ymax, zmin, zmax});
    }
    void line3d(double x1, double y1, double z1, double x2, double y2, double z2) { record(12, {x1, y1, z1, x2, y2, z2}); }
    void line(double x, double y, double length, double bearing) { record(20, {x, y, length, bearing}); }
    void circle(double x, double y, double r) { record(5, {x, y, r}); }
    void polyline(const std::vector<std::pair<double, double>>& pts, double z = 0)
    {
        record(19, {z});
        list(pts);
    }
    // The polygon record, code 6, carries one zero byte rather than a z before its point list.
    void polygon(const std::vector<std::pair<double, double>>& pts)
    {
        base::ByteWriter b;
        b.u8(0);
        raw(6, b.data());
        list(pts);
    }
    void penColor(std::uint32_t c)
    {
        base::ByteWriter b;
        b.u32(c);
        raw(14, b.data());
    }
    // Record 29 holds x, y, z and size as real6 values, the 16-bit value 90, the anchor byte, and
    // then text60's length byte and 60 text bytes, so the text has to fit in 60 bytes.
    void angledText(double x, double y, double z, double size, int anchor, const QByteArray& text)
    {
        base::ByteWriter b;
        for (double v : {x, y, z, size})
            b.real6(v);
        b.i16(90);
        b.u8(std::uint8_t(anchor));
        text60(b, text);
        raw(29, b.data());
    }
    void symbol(double x, double y, double z, int n, double w, double h)
    {
        base::ByteWriter b;
        for (double v : {x, y, z})
            b.real6(v);
        b.u16(std::uint16_t(n));
        for (double v : {w, h, 90.0})
            b.real6(v);
        raw(26, b.data());
    }
    // The image length and four zero bytes end the body, but the image itself follows outside the
    // record's length. That is why readRecords reads the length back at byte 24 for code 33.
    void bitmap(double x1, double y1, double x2, double y2, const QByteArray& image)
    {
        base::ByteWriter b;
        for (double v : {x1, y1, x2, y2})
            b.real6(v);
        b.u32(std::uint32_t(image.size()));
        b.zeros(4);
        raw(33, b.data());
        m_w.bytes(image);
    }
    // Record 25 holds the four box sides, two 16-bit ones, a zero byte, and then a length byte
    // with the text padded to 255 bytes.
    void boxText(double l, double b_, double r, double t, const QByteArray& text)
    {
        base::ByteWriter b;
        for (double v : {l, b_, r, t})
            b.real6(v);
        b.i16(1);
        b.i16(1);
        b.u8(0);
        b.u8(std::uint8_t(text.size()));
        b.bytes(text);
        b.zeros(255 - text.size());
        raw(25, b.data());
    }

    const QByteArray& bytes() const { return m_w.data(); }
    // This returns true only when the file opens and every byte is written.
    bool save(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(m_w.data()) == m_w.data().size();
    }

private:
    // Each point is its own code 17 record. A code 9 record with a one-byte zero body closes the
    // list, which is how both polyline and polygon end.
    void list(const std::vector<std::pair<double, double>>& pts)
    {
        for (const auto& p : pts)
            record(17, {p.first, p.second});
        raw(9, QByteArray(1, '\0'));
    }
    static void text60(base::ByteWriter& b, const QByteArray& text)
    {
        b.u8(std::uint8_t(text.size()));
        b.bytes(text);
        b.zeros(60 - text.size());
    }
    void record(std::uint16_t code, std::initializer_list<double> reals)
    {
        base::ByteWriter b;
        for (double v : reals)
            b.real6(v);
        raw(code, b.data());
    }
    // The length field counts the body only and is cut to 16 bits.
    void raw(std::uint16_t code, const QByteArray& body)
    {
        m_w.u16(code);
        m_w.u16(std::uint16_t(body.size()));
        m_w.bytes(body);
    }
    base::ByteWriter m_w;
};

// One record of a file as stored: its code and its body's values.
struct RawRecord {
    int code;
    QByteArray body;
    // This reads n consecutive real6 values from byte offset at. Each value takes six bytes, which
    // the skips of 24 and 30 used with this reader rely on.
    std::vector<double> reals(int n, int at = 0) const
    {
        base::ByteReader r(body);
        r.skip(at);
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(r.real6());
        return v;
    }
};

// An unreadable file gives an empty list. Reading stops once fewer than four bytes, the size of
// one record head, remain.
inline std::vector<RawRecord> readRecords(const QString& path)
{
    QFile f(path);
    std::vector<RawRecord> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    base::ByteReader r(all);
    while (r.remaining() >= 4) {
        const int code = r.u16();
        const int n = r.u16();
        RawRecord rec{code, r.bytes(n)};
        if (code == 33) {  // the image bytes follow outside the length
            base::ByteReader b(rec.body);
            b.skip(24);
            // The length sits after the four corner reals (4 × 6 = 24 bytes). Joining the image to
            // the body lets body comparisons cover it.
            const std::uint32_t len = b.u32();
            rec.body += r.bytes(len);
        }
        out.push_back(rec);
    }
    return out;
}

inline std::vector<RawRecord> recordsOf(const std::vector<RawRecord>& all, int code)
{
    std::vector<RawRecord> out;
    for (const RawRecord& r : all)
        if (r.code == code)
            out.push_back(r);
    return out;
}

}  // namespace viewertest
