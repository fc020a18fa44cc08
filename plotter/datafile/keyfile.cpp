/*
 * Reads and writes keyword files as back-to-back records of a fixed size. The byte layout of each
 * record is defined once, by the header's fields() description, which base::writeFields and
 * base::readFields run in both directions. Reading decodes one record per full chunk. Writing
 * encodes every record into one buffer and hands it to platform::saveFile.
 */
#include "plotter/datafile/keyfile.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/savefile.h"
#include "plotter/datafile/filetext.h"

#include <QFile>
#include <QFileInfo>

namespace plot {

QByteArray encodeKeyRec(const TKeyRec& rec)
{
    base::ByteWriter w;
    // This overload appends to a fresh writer, so both overloads share one encoding.
    encodeKeyRec(rec, w);
    return w.data();
}

void encodeKeyRec(const TKeyRec& rec, base::ByteWriter& w)
{
    base::writeFields(w, rec);
}

TKeyRec decodeKeyRec(base::ByteReader& r)
{
    return base::readFields<TKeyRec>(r);
}

qint64 keyFileRecordCount(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return -1;
    // Integer division drops a partial tail: a 160-byte file counts as 2 records.
    return info.size() / KeyRecSize;
}

std::vector<TKeyRec> readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::IoError(file.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, path,
                           QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
    // Read record by record, so that the list only grows with data that is
    // really there.
    std::vector<TKeyRec> records;
    for (;;) {
        const QByteArray bytes = file.read(KeyRecSize);
        // A short read ends the loop: the end of the file or a partial tail stops it quietly, and
        // only a device error throws.
        if (bytes.size() < KeyRecSize) {
            if (file.error() != QFileDevice::NoError)
                throw base::IoError(base::IoError::ReadPastEnd, path, QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
            break;
        }
        base::ByteReader r(bytes, path);
        records.push_back(decodeKeyRec(r));
    }
    return records;
}

void writeKeyFile(const QString& path, const std::vector<TKeyRec>& records)
{
    base::ByteWriter w;
    // Every record is encoded before saveFile is called, so a density that overflows throws before
    // the file is touched.
    for (const TKeyRec& rec : records)
        encodeKeyRec(rec, w);
    platform::saveFile(path, w.data());
}

}  // namespace plot
