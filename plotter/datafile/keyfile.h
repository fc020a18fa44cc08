#pragma once
// The keyword file: the lithology keywords with their fills. A sequence of
// 76-byte little-endian TKeyRec records with no header; the record count is
// the file size divided by 76 (a shorter tail is not a record).
//
// TKeyRec (byte offset: field):
//   0 int16  pattern number in the pattern library
//   2 Real6  pattern density
//   8 int32  pattern colour, 0x00BBGGRR (blue, green, red from high to low)
//  12 int16  fill width in percent of the column, 1 to 100
//  14 bool   draw a border around the fill
//  15 short string: a length byte and up to 60 characters (the keyword);
//     a length above 60 is taken as 60, unused bytes are written as zeros

#include "base/fields.h"
#include "plotter/datafile/filetext.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace plot {

inline constexpr int KeyRecSize = 76;
inline constexpr int KeywordMaxChars = 60;
// The most keywords the compiler takes from a keyword file; the keyword
// editor writes no more.
inline constexpr int MaxKeyRecords = 2000;

// A default-constructed record is the one a new keyword gets.
struct TKeyRec {
    std::int16_t pattern = 1;
    double density = 3.0;
    std::uint32_t color = 0;  // black
    std::int16_t fillWidth = 100;
    bool border = true;
    QString keyword = QStringLiteral("NEW KEY");  // at most 60 characters are stored

    friend bool operator==(const TKeyRec&, const TKeyRec&) = default;
};

template <class V>
void fields(V& v, TKeyRec& r)
{
    v.i16("pattern", r.pattern);
    v.real6("density", r.density);
    v.color("color", r.color);
    v.i16("width", r.fillWidth);
    v.boolean("border", r.border);
    v.shortString("keyword", r.keyword, KeywordMaxChars, base::Overlong::Clamp, FileTextCodec{});
}

// One record in memory; the keyword editor and selector keep one per item.
class TKey {
public:
    TKey() = default;  // a new keyword
    explicit TKey(const TKeyRec& rec) : m_rec(rec) {}

    const TKeyRec& rec() const { return m_rec; }
    TKeyRec& rec() { return m_rec; }
    const QString& keyword() const { return m_rec.keyword; }

private:
    TKeyRec m_rec;
};

// Exactly KeyRecSize bytes. Throws base::OverflowError for a density that a
// Real6 cannot hold.
QByteArray encodeKeyRec(const TKeyRec& rec);
void encodeKeyRec(const TKeyRec& rec, base::ByteWriter& w);
// Reads KeyRecSize bytes; throws base::FormatError when fewer remain.
TKeyRec decodeKeyRec(base::ByteReader& r);

// Number of whole records in the file; -1 when it does not exist.
qint64 keyFileRecordCount(const QString& path);
// All records in file order. Throws base::IoError when the file cannot be
// opened or read.
std::vector<TKeyRec> readKeyFile(const QString& path);
// Replaces the file (written to a temporary file and renamed). Throws
// base::IoError on failure.
void writeKeyFile(const QString& path, const std::vector<TKeyRec>& records);

}  // namespace plot
