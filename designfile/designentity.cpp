/*
 * Reads and writes the fields of one fixed-size entity record in place, in its byte array, low
 * byte first. Every access goes through check before touching a byte. Kind-dependent fields, the
 * name and the area, are found through entityKindInfo offsets, where a negative offset means the
 * kind lacks the field. Strings are length-prefixed Windows-1252. The two grid records are encoded
 * and decoded by the shared field-list readers and writers of base/fields.
 */
#include "designfile/designentity.h"

#include "base/byteio.h"
#include "base/fields.h"
#include "base/error.h"
#include "base/real6.h"
#include "platform/codepage.h"

#include <cstring>

namespace designfile {

// Refuses any range not wholly inside the record, and this is how a field with offset -1 throws.
// For example, offset 158 with width 6 ends at 164, past 161, and throws.
void TDesignEntity::check(int offset, int width) const
{
    if (offset < 0 || width < 0 || offset + width > EntityRecordSize)
        throw base::FormatError(QString(), offset,
                               QStringLiteral("Field at byte %1 (%2 bytes) lies outside the entity record").arg(offset).arg(width));
}

void TDesignEntity::setBox(double x1, double y1, double x2, double y2)
{
    set(layout::box.x1, x1);
    set(layout::box.y1, y1);
    set(layout::box.x2, x2);
    set(layout::box.y2, y2);
}

// An unknown kind, or a kind without a name field, gives an empty string rather than throwing.
QString TDesignEntity::name() const
{
    const EntityKindInfo* info = entityKindInfo(kind());
    if (!info || info->nameOffset < 0)
        return QString();
    return shortString(info->nameOffset, NameCapacity);
}

void TDesignEntity::setName(const QString& name)
{
    const EntityKindInfo* info = entityKindInfo(kind());
    if (info && info->nameOffset >= 0)
        setShortString(info->nameOffset, NameCapacity, name);
}

int TDesignEntity::area() const
{
    // Unknown kinds and kinds without an area byte fall back to daBody instead of throwing.
    const EntityKindInfo* info = entityKindInfo(kind());
    if (!info || info->areaOffset < 0)
        return daBody;
    return u8(info->areaOffset);
}

// The area is cut to one byte. Kinds without the field are left unchanged.
void TDesignEntity::setArea(int area)
{
    const EntityKindInfo* info = entityKindInfo(kind());
    if (info && info->areaOffset >= 0)
        setU8(info->areaOffset, std::uint8_t(area));
}

std::uint8_t TDesignEntity::u8(int offset) const
{
    check(offset, 1);
    return m_bytes[offset];
}

std::int16_t TDesignEntity::i16(int offset) const
{
    check(offset, 2);
    // The int16 cast makes the bytes FF FF read as -1.
    return std::int16_t(m_bytes[offset] | (m_bytes[offset + 1] << 8));
}

std::int32_t TDesignEntity::i32(int offset) const
{
    check(offset, 4);
    std::uint32_t v = std::uint32_t(m_bytes[offset]) | (std::uint32_t(m_bytes[offset + 1]) << 8)
        | (std::uint32_t(m_bytes[offset + 2]) << 16) | (std::uint32_t(m_bytes[offset + 3]) << 24);
    return std::int32_t(v);
}

float TDesignEntity::f32(int offset) const
{
    // Reuses i32 for the bounds check and byte order, then copies the 32 bits into a float.
    std::uint32_t u = std::uint32_t(i32(offset));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double TDesignEntity::real6(int offset) const
{
    check(offset, 6);
    return base::real6ToDouble(m_bytes.data() + offset);
}

QByteArray TDesignEntity::shortStringBytes(int offset, int capacity) const
{
    check(offset, capacity + 1);
    // A length byte above the capacity is cut to it, so the read never leaves the field. For
    // example, 255 in an S[20] name reads 20 bytes.
    int len = m_bytes[offset];
    if (len > capacity)
        len = capacity;
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data() + offset + 1), len);
}

QString TDesignEntity::shortString(int offset, int capacity) const
{
    return platform::fromWindows1252(shortStringBytes(offset, capacity));
}

void TDesignEntity::setU8(int offset, std::uint8_t v)
{
    check(offset, 1);
    m_bytes[offset] = v;
}

void TDesignEntity::setI16(int offset, std::int16_t v)
{
    check(offset, 2);
    m_bytes[offset] = std::uint8_t(v);
    m_bytes[offset + 1] = std::uint8_t(std::uint16_t(v) >> 8);
}

void TDesignEntity::setI32(int offset, std::int32_t v)
{
    check(offset, 4);
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = std::uint8_t(u >> (8 * i));
}

void TDesignEntity::setF32(int offset, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    setI32(offset, std::int32_t(u));
}

void TDesignEntity::setReal6(int offset, double v)
{
    check(offset, 6);
    std::uint8_t b[6];
    base::doubleToReal6(v, b);  // throws before anything changes
    std::memcpy(m_bytes.data() + offset, b, 6);
}

void TDesignEntity::setShortStringBytes(int offset, int capacity, const QByteArray& text)
{
    check(offset, capacity + 1);
    // Text longer than the capacity is cut. For example, 25 bytes into S[20] stores a length of 20
    // and the first 20 bytes.
    const int len = int(std::min<qsizetype>(text.size(), capacity));
    m_bytes[offset] = std::uint8_t(len);
    // Clearing the whole field first stops old characters surviving after a shorter text. That
    // keeps operator==, which compares the raw bytes, true for records holding the same text.
    std::memset(m_bytes.data() + offset + 1, 0, capacity);
    std::memcpy(m_bytes.data() + offset + 1, text.constData(), len);
}

void TDesignEntity::setShortString(int offset, int capacity, const QString& text)
{
    setShortStringBytes(offset, capacity, platform::toWindows1252(text));
}

template <class Rec>
Rec TDesignEntity::record(int offset, int size) const
{
    check(offset, size);
    // The reader sees only this field's slice, so decoding cannot run into the next field.
    base::ByteReader r(reinterpret_cast<const char*>(m_bytes.data()) + offset, size);
    return base::readFields<Rec>(r);
}

// Every field is encoded before the record changes, so a value that cannot
// be stored leaves it as it was.
template <class Rec>
void TDesignEntity::setRecord(int offset, int size, const Rec& rec)
{
    check(offset, size);
    base::ByteWriter w;
    base::writeFields(w, rec);
    // The field list must encode to exactly size bytes, since exactly size bytes are copied into
    // the record.
    Q_ASSERT(w.size() == size);
    std::memcpy(m_bytes.data() + offset, w.data().constData(), size_t(size));
}

TValueGrid TDesignEntity::valueGrid(int offset) const
{
    // Decoded in the order fields(TValueGrid) lists them: two int16s, two int32s, then four bytes.
    return record<TValueGrid>(offset, ValueGridSize);
}

void TDesignEntity::setValueGrid(int offset, const TValueGrid& g)
{
    setRecord(offset, ValueGridSize, g);
}

TDepthGrid TDesignEntity::depthGrid(int offset) const
{
    return record<TDepthGrid>(offset, DepthGridSize);
}

void TDesignEntity::setDepthGrid(int offset, const TDepthGrid& g)
{
    setRecord(offset, DepthGridSize, g);
}

}  // namespace designfile
