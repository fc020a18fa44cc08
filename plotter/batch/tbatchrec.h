#pragma once
// The batch list file (".btc"): TBatchRec records of 800 little-endian
// bytes each, one per list item, no header. The record is described once
// below; reading, writing and the listing all go through it.

#include "base/fields.h"
#include "plotter/batch/tbatchobj.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace plot {

inline constexpr int BatchRecSize = 800;
// A path field: up to 260 bytes and the zero that ends them.
inline constexpr int BatchPathField = 261;

// The stored form. Paths hold their bytes (Windows-1252) without the zero.
struct TBatchRec {
    QByteArray dataFile;
    QByteArray formatFile;
    float topDepth = 0.0f;
    float bottomDepth = -100.0f;
    float scale = 20.0f;
    bool headerOnEveryPage = false;
    bool print = true;
    QByteArray outputFile;
};

template <class V>
void fields(V& v, TBatchRec& r)
{
    v.bytes("data", r.dataFile, BatchPathField);
    v.bytes("format", r.formatFile, BatchPathField);
    v.pad(2);
    v.f32("top", r.topDepth);
    v.f32("bottom", r.bottomDepth);
    v.f32("scale", r.scale);
    v.boolean("multi", r.headerOnEveryPage);
    v.boolean("print", r.print);
    v.bytes("output", r.outputFile, BatchPathField);
    v.pad(1);
}

// Throws base::FormatError for a path that does not fit its field.
TBatchRec toBatchRec(const TBatchObj& item, const QString& fileName = QString());
TBatchObj fromBatchRec(const TBatchRec& rec);

// The records of a whole file. A size that is no whole number of records,
// or a path without its zero inside its field, throws base::FormatError
// naming the record.
std::vector<TBatchObj> decodeBatchFile(const QByteArray& bytes, const QString& fileName = QString());
QByteArray encodeBatchFile(const std::vector<TBatchObj>& items, const QString& fileName = QString());

// Reading and writing the file. A file that cannot be opened throws
// base::IoError with "I/O Error <code>: Unable to open file."; one that
// cannot be created "IOError <code> : Unable to create or open file.". The
// new file replaces the old one only when it was written whole.
std::vector<TBatchObj> readBatchFile(const QString& fileName);
void writeBatchFile(const QString& fileName, const std::vector<TBatchObj>& items);

// One line per record, the fields as name=value words.
QString listBatchFile(const QByteArray& bytes);

}  // namespace plot
