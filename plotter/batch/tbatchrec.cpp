/*
 * Converts batch items to and from the fixed-size TBatchRec records of a batch list file, and
 * reads and writes whole files of them. Writing checks every path for Windows-1252 and field
 * length before any byte is encoded. Reading first checks that the size is a whole number of
 * records, then cuts each path field at its first zero and refuses a scale that plotLengthProblem
 * rejects, so a damaged file yields no items at all. listBatchFile prints the fields of each whole
 * record without any of these checks.
 */
#include "plotter/batch/tbatchrec.h"

#include "plotter/datafile/dialogrules.h"

#include "base/byteio.h"
#include "base/error.h"
#include "plotter/batch/ioerrorcode.h"
#include "plotter/datafile/filetext.h"
#include "platform/codepage.h"
#include "platform/savefile.h"

#include <QFile>

namespace plot {

namespace {

// Returns the path as file text, or throws a FormatError at offset 0 naming which path of the item
// is at fault.
QByteArray pathBytes(const QString& path, const char* what, const QString& fileName)
{
    // The list keeps Windows-1252 text: a character it cannot hold would be
    // stored as "?", and the list would name, and its run write, another file.
    if (!platform::isWindows1252(path))
        throw base::FormatError(fileName, 0,
                               QStringLiteral("The %1 path [%2] holds a character that a batch file cannot hold.")
                                   .arg(QLatin1String(what), path));
    const QByteArray bytes = toFileText(path);
    // The test is >= because the field must keep one byte for the ending zero: a field of
    // BatchPathField bytes holds at most BatchPathField - 1 path bytes, the number the message
    // quotes.
    if (bytes.size() >= BatchPathField)
        throw base::FormatError(fileName, 0,
                               QStringLiteral("The %1 path [%2] is longer than the %3 characters a batch file can hold.")
                                   .arg(QLatin1String(what), path)
                                   .arg(BatchPathField - 1));
    return bytes;
}

// The field as read holds all its bytes; the path ends at the first zero.
void endAtZero(QByteArray& field, const char* what, int record, const QString& fileName)
{
    // Without a zero the path's end is unknown, so the whole load fails; the offset is the
    // record's start, so item 3 is reported at 2 * BatchRecSize.
    const qsizetype zero = field.indexOf('\0');
    if (zero < 0)
        throw base::FormatError(fileName, qint64(record - 1) * BatchRecSize,
                               QStringLiteral("The batch file [%1] is damaged: the %2 path of item %3 does not end "
                                              "inside its field. The file was not loaded.")
                                   .arg(fileName, QLatin1String(what))
                                   .arg(record));
    field.truncate(zero);
}

}  // namespace

// Each path goes through pathBytes, so an item with a path the list cannot hold throws before any
// record is returned; fileName only names the list in the error.
TBatchRec toBatchRec(const TBatchObj& item, const QString& fileName)
{
    TBatchRec r;
    r.dataFile = pathBytes(item.dataFile, "data file", fileName);
    r.formatFile = pathBytes(item.formatFile, "format file", fileName);
    r.topDepth = item.topDepth;
    r.bottomDepth = item.bottomDepth;
    r.scale = item.scale;
    r.headerOnEveryPage = item.headerOnEveryPage;
    r.print = item.print;
    r.outputFile = pathBytes(item.outputFile, "output file", fileName);
    return r;
}

// Copies field by field without checks; decodeBatchFile cuts the path fields at their first zero
// before calling it.
TBatchObj fromBatchRec(const TBatchRec& rec)
{
    TBatchObj item;
    item.dataFile = fromFileText(rec.dataFile);
    item.formatFile = fromFileText(rec.formatFile);
    item.topDepth = rec.topDepth;
    item.bottomDepth = rec.bottomDepth;
    item.scale = rec.scale;
    item.headerOnEveryPage = rec.headerOnEveryPage;
    item.print = rec.print;
    item.outputFile = fromFileText(rec.outputFile);
    return item;
}

std::vector<TBatchObj> decodeBatchFile(const QByteArray& bytes, const QString& fileName)
{
    // The size is checked before any record is read, so a cut-off file is refused as a whole; an
    // empty file passes and gives no items.
    if (bytes.size() % BatchRecSize != 0)
        throw base::FormatError(fileName, bytes.size(),
                               QStringLiteral("The batch file [%1] is damaged: its size of %2 bytes is not a whole "
                                              "number of %3-byte items. The file was not loaded.")
                                   .arg(fileName)
                                   .arg(bytes.size())
                                   .arg(BatchRecSize));
    std::vector<TBatchObj> items;
    items.reserve(size_t(bytes.size() / BatchRecSize));
    base::ByteReader r(bytes, fileName);
    for (int n = 1; !r.atEnd(); ++n) {
        // readFields moves r past one whole record, so r.pos() - BatchRecSize below is the start
        // of that record.
        TBatchRec rec = base::readFields<TBatchRec>(r);
        endAtZero(rec.dataFile, "data file", n, fileName);
        endAtZero(rec.formatFile, "format file", n, fileName);
        endAtZero(rec.outputFile, "output file", n, fileName);
        // The editor never stores such a scale, nor one that makes the
        // item's log endless; the pages could not be counted.
        if (const auto problem = plotLengthProblem(rec.topDepth, rec.bottomDepth, rec.scale))
            throw base::FormatError(fileName, r.pos() - BatchRecSize,
                                   QStringLiteral("The batch file [%1] is damaged: item %2 has a scale of %3. %4 The "
                                                  "file was not loaded.")
                                       .arg(fileName)
                                       .arg(n)
                                       .arg(double(rec.scale), 0, 'g', 9)
                                       .arg(*problem));
        // An item is kept only after all its checks pass, and any throw discards the items read
        // before it.
        items.push_back(fromBatchRec(rec));
    }
    return items;
}

QByteArray encodeBatchFile(const std::vector<TBatchObj>& items, const QString& fileName)
{
    base::ByteWriter w;
    for (const TBatchObj& item : items)
        base::writeFields(w, toBatchRec(item, fileName));
    return w.data();
}

std::vector<TBatchObj> readBatchFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        const int code = openErrorCode(fileName);
        throw base::IoError(code, fileName, QStringLiteral("I/O Error %1: Unable to open file.").arg(code));
    }
    // A list file of a few hundred wells is a few hundred kilobytes; anything
    // far beyond that is not a batch file.
    constexpr qint64 MaxBytes = qint64(BatchRecSize) * 100000;
    // The size is tested before readAll, so a file over 100000 records is never loaded into
    // memory.
    if (f.size() > MaxBytes)
        throw base::FormatError(fileName, 0,
                               QStringLiteral("The batch file [%1] is too large to be a batch file. The file was not "
                                              "loaded.")
                                   .arg(fileName));
    const QByteArray bytes = f.readAll();
    // A read failure after a good open is reported as ReadPastEnd with the same text as a failed
    // open.
    if (f.error() != QFileDevice::NoError)
        throw base::IoError(base::IoError::ReadPastEnd, fileName,
                           QStringLiteral("I/O Error %1: Unable to open file.").arg(base::IoError::ReadPastEnd));
    return decodeBatchFile(bytes, fileName);
}

void writeBatchFile(const QString& fileName, const std::vector<TBatchObj>& items)
{
    // Encoding comes before opening, so an item whose path cannot be stored throws before the list
    // file is touched.
    const QByteArray bytes = encodeBatchFile(items, fileName);
    platform::OutputFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        // Only path-not-found is passed on; every other failure to open, a missing file in a
        // present folder too, is reported as access denied.
        const int code = openErrorCode(fileName) == base::IoError::PathNotFound ? base::IoError::PathNotFound
                                                                               : base::IoError::AccessDenied;
        throw base::IoError(code, fileName, QStringLiteral("IOError %1 : Unable to create or open file.").arg(code));
    }
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw base::IoError(base::IoError::WriteFailed, fileName,
                           QStringLiteral("IOError %1 : Unable to create or open file.").arg(base::IoError::WriteFailed));
}

// Prints each whole record without the size, zero or scale checks: bytes after the last whole
// record are skipped, and a path field without a zero is shown whole.
QString listBatchFile(const QByteArray& bytes)
{
    QString out;
    base::ByteReader r(bytes);
    for (int n = 1; r.remaining() >= BatchRecSize; ++n) {
        TBatchRec rec = base::readFields<TBatchRec>(r);
        for (QByteArray* p : {&rec.dataFile, &rec.formatFile, &rec.outputFile}) {
            const qsizetype zero = p->indexOf('\0');
            if (zero >= 0)
                p->truncate(zero);
        }
        out += QStringLiteral("item %1:").arg(n) + base::listFields(rec) + QLatin1Char('\n');
    }
    return out;
}

}  // namespace plot
