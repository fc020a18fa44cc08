#pragma once
// Little-endian assembly of values, byte by byte, for every binary format of
// the system. The reader checks each access against the bytes that remain;
// the writers put each value's bytes in place with shifts, whatever the
// machine's own byte order.

#include "base/error.h"
#include "base/real6.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace base {

class ByteReader {
public:
    ByteReader(const char* data, qsizetype size, QString what = QString())
        : m_data(reinterpret_cast<const std::uint8_t*>(data)), m_size(size), m_what(std::move(what)) {}
    explicit ByteReader(const QByteArray& a, QString what = QString())
        : ByteReader(a.constData(), a.size(), std::move(what)) {}
    // The reader keeps a pointer into the bytes: a temporary would be gone
    // before the first read.
    explicit ByteReader(QByteArray&&, QString = QString()) = delete;

    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_size; }
    qsizetype remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }
    void seek(qsizetype p) { need(p - m_pos, p); m_pos = p; }
    void skip(qsizetype n) { need(n); m_pos += n; }

    std::uint8_t u8() { need(1); return m_data[m_pos++]; }
    std::int8_t i8() { return std::int8_t(u8()); }
    std::uint16_t u16() { need(2); std::uint16_t v = std::uint16_t(m_data[m_pos] | (m_data[m_pos + 1] << 8)); m_pos += 2; return v; }
    std::int16_t i16() { return std::int16_t(u16()); }
    std::uint32_t u32()
    {
        need(4);
        std::uint32_t v = std::uint32_t(m_data[m_pos]) | (std::uint32_t(m_data[m_pos + 1]) << 8)
            | (std::uint32_t(m_data[m_pos + 2]) << 16) | (std::uint32_t(m_data[m_pos + 3]) << 24);
        m_pos += 4;
        return v;
    }
    std::int32_t i32() { return std::int32_t(u32()); }
    float f32() { std::uint32_t u = u32(); float f; std::memcpy(&f, &u, 4); return f; }
    double f64()
    {
        std::uint64_t lo = u32();
        std::uint64_t hi = u32();
        std::uint64_t u = lo | (hi << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    double real6() { need(6); double v = real6ToDouble(m_data + m_pos); m_pos += 6; return v; }
    QByteArray bytes(qsizetype n) { need(n); QByteArray a(reinterpret_cast<const char*>(m_data + m_pos), n); m_pos += n; return a; }
    const std::uint8_t* raw(qsizetype n) { need(n); const std::uint8_t* p = m_data + m_pos; m_pos += n; return p; }

private:
    void need(qsizetype n, qsizetype target = -1) const
    {
        if (n < 0 ? (target < 0) : (n > m_size - m_pos)) [[unlikely]]
            endOfData();
    }
    // Out of line: the check above stays a compare in every field a reader reads.
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void endOfData() const
    {
        throw FormatError(m_what, m_pos, QStringLiteral("Unexpected end of data in %1 at byte %2").arg(m_what.isEmpty() ? QStringLiteral("file") : m_what).arg(m_pos));
    }

    const std::uint8_t* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QString m_what;
};

// The little-endian encodings that every writer shares. Out hands out room
// for n more bytes (room(n)); each value is put there whole, so that a record
// costs a few stores, not one growth of a byte array per byte.
template <class Out>
class ByteEncoder {
public:
    void u8(std::uint8_t v) { *room(1) = v; }
    void i8(std::int8_t v) { u8(std::uint8_t(v)); }
    void u16(std::uint16_t v)
    {
        std::uint8_t* p = room(2);
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    }
    void i16(std::int16_t v) { u16(std::uint16_t(v)); }
    void u32(std::uint32_t v)
    {
        std::uint8_t* p = room(4);
        for (int i = 0; i < 4; ++i)
            p[i] = std::uint8_t(v >> (8 * i));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f32(float f) { std::uint32_t u; std::memcpy(&u, &f, 4); u32(u); }
    void f64(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        std::uint8_t* p = room(8);
        for (int i = 0; i < 8; ++i)
            p[i] = std::uint8_t(u >> (8 * i));
    }
    // Converted before the room is taken: a value that overflows leaves the
    // bytes written so far as they were. Doubles (and floats) take the
    // conversion from a double's bits; integers, exact only in long double,
    // and long doubles the wider one.
    template <class T>
        requires std::is_arithmetic_v<T>
    void real6(T v)
    {
        if constexpr (std::is_floating_point_v<T> && sizeof(T) <= sizeof(double)) {
            const std::uint64_t word = real6Word(double(v));
            storeReal6Word(word, room(6));
        } else {
            std::uint8_t b[6];
            doubleToReal6((long double)v, b);
            std::memcpy(room(6), b, 6);
        }
    }
    void bytes(const QByteArray& a) { bytes(a.constData(), a.size()); }
    void bytes(const void* p, qsizetype n)
    {
        if (n > 0)
            std::memcpy(room(n), p, size_t(n));
    }
    void zeros(qsizetype n)
    {
        if (n > 0)
            std::memset(room(n), 0, size_t(n));
    }

private:
    std::uint8_t* room(qsizetype n) { return static_cast<Out*>(this)->room(n); }
};

// Writes into a byte array that grows as needed.
class ByteWriter : public ByteEncoder<ByteWriter> {
public:
    QByteArray& data() { return m_data; }
    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    friend class ByteEncoder<ByteWriter>;
    std::uint8_t* room(qsizetype n)
    {
        const qsizetype at = m_data.size();
        m_data.resize(at + n);  // grows the allocation geometrically
        return reinterpret_cast<std::uint8_t*>(m_data.data()) + at;
    }

    QByteArray m_data;
};

// Writes into a buffer of fixed size that the caller owns: a record whose
// size is known before it is written (millions of them in a compile) is
// put together on the stack and handed on in one piece.
class BufferWriter : public ByteEncoder<BufferWriter> {
public:
    BufferWriter(std::uint8_t* buffer, qsizetype capacity) : m_buffer(buffer), m_capacity(capacity) {}

    qsizetype size() const { return m_size; }

private:
    friend class ByteEncoder<BufferWriter>;
    std::uint8_t* room(qsizetype n)
    {
        if (n > m_capacity - m_size)
            tooSmall();
        std::uint8_t* p = m_buffer + m_size;
        m_size += n;
        return p;
    }
    // Out of line, so that room stays small enough to inline.
    [[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void tooSmall() const
    {
        throw FormatError(QString(), m_size,
                          QStringLiteral("Record of more than %1 bytes written to a buffer of that size").arg(m_capacity));
    }

    std::uint8_t* m_buffer;
    qsizetype m_capacity;
    qsizetype m_size = 0;
};

}  // namespace base
