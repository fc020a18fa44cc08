#pragma once
// A format file writer of its own for the designer's round-trip tests: it
// lays every record out byte by byte from the published layout, without
// the codec or the designer's saver, so that a fault shared by both cannot
// hide. Coordinates are whole pixels at 96 per inch, as a designer writes
// them; bytes a kind does not use carry a filler that must survive.

#include "base/real6.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <QString>
#include <array>
#include <cstdint>

namespace indep {

constexpr int Ppi = 96;

class Record {
public:
    explicit Record(int kind) { m_b.fill(0); m_b[0] = std::uint8_t(kind); }
    Record& u8(int at, int v) { m_b[at] = std::uint8_t(v); return *this; }
    Record& i16(int at, int v) { u8(at, v & 0xFF); return u8(at + 1, (v >> 8) & 0xFF); }
    Record& i32(int at, std::int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            u8(at + k, int((std::uint32_t(v) >> (8 * k)) & 0xFF));
        return *this;
    }
    Record& f32(int at, float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(at, std::int32_t(u));
    }
    Record& real(int at, long double v) { base::doubleToReal6(base::roundToReal6(v), &m_b[at]); return *this; }
    Record& px(int at, int pixels) { return real(at, (long double)pixels / Ppi); }
    Record& str(int at, int capacity, const char* text)
    {
        const int n = std::min<int>(int(std::strlen(text)), capacity);
        u8(at, n);
        for (int k = 0; k < capacity; ++k)
            u8(at + 1 + k, k < n ? text[k] : 0);
        return *this;
    }
    Record& box(int x1, int y1, int x2, int y2) { return px(1, x1).px(7, y1).px(13, x2).px(19, y2); }
    // Fills bytes from `from` to the end of the record, which the kind does not use.
    Record& filler(int from)
    {
        for (int k = from; k < 161; ++k)
            m_b[k] = std::uint8_t(0xA0 + k % 16);
        return *this;
    }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(m_b.data()), 161); }

private:
    std::array<std::uint8_t, 161> m_b;
};

inline QByteArray header(int count, int header1BottomPx, int header2BottomPx)
{
    QByteArray h(14, '\0');
    h[0] = char(count & 0xFF);
    h[1] = char((count >> 8) & 0xFF);
    base::doubleToReal6(base::roundToReal6((long double)header1BottomPx / Ppi), reinterpret_cast<std::uint8_t*>(h.data() + 2));
    base::doubleToReal6(base::roundToReal6((long double)header2BottomPx / Ppi), reinterpret_cast<std::uint8_t*>(h.data() + 8));
    return h;
}

}  // namespace indep
