#pragma once
// TDesignEntity: one 161-byte entity record of a format file.
//
// The record is kept as its bytes, exactly as read, and every field is read
// and written in place, where entityfields.h says it lies. That way a record always
// writes back byte for byte, including the bytes that its kind does not use
// (older designers left data there that nothing must lose).
//
// Coordinates are inches. The box (x1, y1)-(x2, y2) is relative to the
// top-left corner of the entity's page area, y growing downwards.

#include "designfile/entityfields.h"
#include "designfile/entitykind.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace designfile {

class TDesignEntity {
public:
    using Bytes = std::array<std::uint8_t, EntityRecordSize>;

    TDesignEntity() { m_bytes.fill(0); }
    explicit TDesignEntity(TEntityKind kind) : TDesignEntity() { setKind(kind); }
    explicit TDesignEntity(const Bytes& bytes) : m_bytes(bytes) {}

    const Bytes& bytes() const { return m_bytes; }
    Bytes& bytes() { return m_bytes; }

    int kind() const { return m_bytes[0]; }
    void setKind(int kind) { m_bytes[0] = std::uint8_t(kind); }

    double x1() const { return get(layout::box.x1); }
    double y1() const { return get(layout::box.y1); }
    double x2() const { return get(layout::box.x2); }
    double y2() const { return get(layout::box.y2); }
    // Throws base::OverflowError for a value a six-byte real cannot hold.
    void setBox(double x1, double y1, double x2, double y2);

    // The S[20] entity name of the kinds that have one; empty otherwise.
    QString name() const;
    // Does nothing for a kind without a name field.
    void setName(const QString& name);
    // The page area of header kinds; daBody for body kinds.
    int area() const;
    void setArea(int area);

    // A field of the kind's layout, e.g. get(layout::curve.symbol). A field
    // the kind lacks (offset -1) throws base::FormatError.
    template <class S>
    typename S::Value get(EntityField<S> f) const;
    template <class S>
    void set(EntityField<S> f, const typename S::Value& v);
    // A text field's bytes as stored, without conversion.
    template <int N>
    QByteArray textBytes(TextField<N> f) const { return shortStringBytes(f.offset, N); }

    // Typed access at an offset; every read and write is bounds-checked
    // (an offset outside the record throws base::FormatError).
    std::uint8_t u8(int offset) const;
    std::int16_t i16(int offset) const;
    std::int32_t i32(int offset) const;
    float f32(int offset) const;
    double real6(int offset) const;
    // S[n] at offset: the length byte is clamped to the capacity n.
    QByteArray shortStringBytes(int offset, int capacity) const;
    QString shortString(int offset, int capacity) const;

    void setU8(int offset, std::uint8_t v);
    void setI16(int offset, std::int16_t v);
    void setI32(int offset, std::int32_t v);
    void setF32(int offset, float v);
    void setReal6(int offset, double v);
    // Cut to the capacity; the bytes after the text are set to zero.
    void setShortStringBytes(int offset, int capacity, const QByteArray& text);
    void setShortString(int offset, int capacity, const QString& text);

    TValueGrid valueGrid(int offset) const;
    void setValueGrid(int offset, const TValueGrid& g);
    TDepthGrid depthGrid(int offset) const;
    void setDepthGrid(int offset, const TDepthGrid& g);

    // The picture bytes that follow an ekHeaderPicture record in the file.
    // The writer keeps the record's byte count equal to their size.
    QByteArray picture;

    friend bool operator==(const TDesignEntity& a, const TDesignEntity& b)
    {
        return a.m_bytes == b.m_bytes && a.picture == b.picture;
    }

private:
    void check(int offset, int width) const;
    template <class Rec>
    Rec record(int offset, int size) const;
    template <class Rec>
    void setRecord(int offset, int size, const Rec& rec);
    Bytes m_bytes;
};

template <class S>
typename S::Value TDesignEntity::get(EntityField<S> f) const
{
    if constexpr (S::type == FieldType::U8)
        return u8(f.offset);
    else if constexpr (S::type == FieldType::I16)
        return i16(f.offset);
    else if constexpr (S::type == FieldType::I32)
        return i32(f.offset);
    else if constexpr (S::type == FieldType::Color)
        return std::uint32_t(i32(f.offset));
    else if constexpr (S::type == FieldType::F32)
        return f32(f.offset);
    else if constexpr (S::type == FieldType::Real6)
        return real6(f.offset);
    else if constexpr (S::type == FieldType::Text)
        return shortString(f.offset, S::width - 1);
    else if constexpr (S::type == FieldType::ValueGrid)
        return valueGrid(f.offset);
    else
        return depthGrid(f.offset);
}

template <class S>
void TDesignEntity::set(EntityField<S> f, const typename S::Value& v)
{
    if constexpr (S::type == FieldType::U8)
        setU8(f.offset, v);
    else if constexpr (S::type == FieldType::I16)
        setI16(f.offset, v);
    else if constexpr (S::type == FieldType::I32)
        setI32(f.offset, v);
    else if constexpr (S::type == FieldType::Color)
        setI32(f.offset, std::int32_t(v));
    else if constexpr (S::type == FieldType::F32)
        setF32(f.offset, v);
    else if constexpr (S::type == FieldType::Real6)
        setReal6(f.offset, v);
    else if constexpr (S::type == FieldType::Text)
        setShortString(f.offset, S::width - 1, v);
    else if constexpr (S::type == FieldType::ValueGrid)
        setValueGrid(f.offset, v);
    else
        setDepthGrid(f.offset, v);
}

}  // namespace designfile
