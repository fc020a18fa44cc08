#pragma once
// The format file (".wdf"): the one codec both programs use.
//
// Layout, little-endian, no magic number and no trailer:
//   TDesignHeader (14 bytes): int16 entity count, Real6 header-1 height,
//                             Real6 header-2 height (inches)
//   count x TDesignEntity (161 bytes each), in drawing order (first at the
//   bottom); an ekHeaderPicture record is followed at once by its picture
//   bytes, as many as the record's byte count says.
// A file without pictures is 14 + 161 n bytes long.
//
// Typical use:
//   designfile::DesignFile d = designfile::readDesignFile(path);     // throws on damage
//   for (const designfile::TDesignEntity& e : d.entities) ...
//   designfile::writeDesignFile(path, d);                        // temp file + rename

#include "designfile/designentity.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace designfile {

constexpr int DesignHeaderSize = 14;
constexpr int MaxDesignEntities = 1000;

struct TDesignHeader {
    std::int16_t count = 0;       // as read; the writer stores the entity list's size
    double header1Height = 0;     // inches: lowest bottom edge of the header-1 items
    double header2Height = 0;     // inches, the same for header 2
};

template <class V>
void fields(V& v, TDesignHeader& h)
{
    v.i16("count", h.count);
    v.real6("header1", h.header1Height);
    v.real6("header2", h.header2Height);
}

struct DesignFile {
    TDesignHeader header;
    std::vector<TDesignEntity> entities;
};

// Where a tolerant read stopped.
enum class DesignDamage {
    None,
    HeaderShort,     // fewer bytes than the header
    NegativeCount,   // the header's entity count is below 0
    RecordShort,     // the file ends inside a record (or where one should start)
    PictureOverrun,  // a picture's byte count is negative or runs past the end
};

// Result of a tolerant read: everything up to the first damaged part.
struct DesignReadResult {
    DesignFile design;
    bool complete = true;
    QString problem;  // why the read stopped early; empty when complete
    DesignDamage damage = DesignDamage::None;
    // The record at which the read stopped, not among design.entities: for
    // RecordShort the bytes that arrived with zeros after them, for
    // PictureOverrun the record without its picture.
    std::optional<TDesignEntity> cutShort;
    qint64 dataSize = 0;  // bytes read
};

// Strict: throws base::FormatError (naming the file and offset) when the head
// or a record ends early, the count is negative, or a picture's byte count is
// negative or runs past the end of the data. Bytes after the last record are
// ignored.
DesignFile decodeDesign(const QByteArray& data, const QString& fileName = QString());
// The designer's reading: as far as the file goes, never throws on content.
DesignReadResult decodeDesignPartial(const QByteArray& data, const QString& fileName = QString());

// Throws base::IoError when the file cannot be read, else as decodeDesign.
DesignFile readDesignFile(const QString& path);
DesignReadResult readDesignFilePartial(const QString& path);

// Writes the header (count = number of entities; more than 32767 throws
// base::OverflowError), the records as they are with each picture's byte
// count set to its size, and the picture bytes.
QByteArray encodeDesign(const DesignFile& design);
// Writes through a temporary file renamed over the target; throws base::IoError.
void writeDesignFile(const QString& path, const DesignFile& design);

}  // namespace designfile
