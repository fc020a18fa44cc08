/*
 * Decodes and encodes a whole format file. decodeInto does the reading for both the strict
 * decoder, which lets its exception escape, and the tolerant one, which catches it and keeps what
 * came before the damage. Each record is copied whole into a TDesignEntity, so bytes no field
 * reads are written back unchanged. encodeDesign stores the current entity count and gives each
 * picture record the byte count of the bytes attached to it.
 */
#include "designfile/designformat.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"
#include "designfile/entityviews.h"
#include "kit/fileutil.h"
#include "platform/savefile.h"

#include <cstring>

namespace designfile {

namespace {

// Always throws. The message falls back to "format file" when no name is given, while the error's
// own file name stays as passed.
[[noreturn]] void damaged(const QString& fileName, qint64 offset, const QString& what)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("format file") : fileName;
    throw base::FormatError(fileName, offset, QStringLiteral("The format file %1 is damaged: %2 (byte %3).").arg(name, what).arg(offset));
}

// Where and why decodeInto stopped.
struct Stop {
    // Set before each throw, because damaged never returns and the tolerant reader needs it
    // afterwards.
    DesignDamage damage = DesignDamage::None;
    // The record being read when damage struck, kept out of out.entities.
    std::optional<TDesignEntity> cutShort;
};

// Reads into `out` and stops at the first damage, throwing it. `out` keeps
// everything read before the damage, and `stop` says where it was, so that
// the tolerant reader can use them.
void decodeInto(const QByteArray& data, const QString& fileName, DesignFile& out, Stop& stop)
{
    base::ByteReader r(data, fileName);
    if (r.remaining() < DesignHeaderSize) {
        stop.damage = DesignDamage::HeaderShort;
        damaged(fileName, 0, QStringLiteral("the header ends early"));
    }
    out.header = base::readFields<TDesignHeader>(r);
    if (out.header.count < 0) {
        stop.damage = DesignDamage::NegativeCount;
        damaged(fileName, 0, QStringLiteral("the entity count is negative"));
    }
    // The reservation is capped by what the data can actually hold. For example, a count of 30000
    // with 1000 bytes left reserves only 6 records.
    out.entities.reserve(std::min<qsizetype>(out.header.count, r.remaining() / EntityRecordSize));
    for (int i = 0; i < out.header.count; ++i) {
        const qint64 at = r.pos();
        TDesignEntity e;
        // The bytes that did arrive go into the zeroed entity, and the rest of the record stays
        // zero.
        if (r.remaining() < EntityRecordSize) {
            const qsizetype got = r.remaining();
            if (got > 0)
                std::memcpy(e.bytes().data(), r.raw(got), std::size_t(got));
            stop.damage = DesignDamage::RecordShort;
            stop.cutShort = std::move(e);
            damaged(fileName, at, QStringLiteral("entity %1 of %2 ends early").arg(i + 1).arg(out.header.count));
        }
        std::memcpy(e.bytes().data(), r.raw(EntityRecordSize), EntityRecordSize);
        if (e.kind() == ekHeaderPicture) {
            const std::int32_t count = PictureView(e).byteCount();
            // For example, a count of 500 with 300 bytes left is an overrun. The offset reported
            // is that of the byte-count field itself.
            if (count < 0 || count > r.remaining()) {
                const qint64 remaining = r.remaining();
                stop.damage = DesignDamage::PictureOverrun;
                stop.cutShort = std::move(e);
                damaged(fileName, at + layout::picture.byteCount.offset,
                        QStringLiteral("the picture of entity %1 claims %2 bytes where %3 remain")
                            .arg(i + 1).arg(count).arg(remaining));
            }
            // The picture bytes follow the record at once, and the next record starts after them.
            e.picture = r.bytes(count);
        }
        out.entities.push_back(std::move(e));
    }
}

}  // namespace

DesignFile decodeDesign(const QByteArray& data, const QString& fileName)
{
    DesignFile d;
    Stop stop;
    // stop is not used here; the exception from decodeInto reaches the caller.
    decodeInto(data, fileName, d, stop);
    return d;
}

DesignReadResult decodeDesignPartial(const QByteArray& data, const QString& fileName)
{
    DesignReadResult result;
    result.dataSize = data.size();
    Stop stop;
    try {
        decodeInto(data, fileName, result.design, stop);
    } catch (const base::Error& e) {
        result.complete = false;
        result.problem = e.message();
        result.damage = stop.damage;
        result.cutShort = std::move(stop.cutShort);
    }
    return result;
}

DesignFile readDesignFile(const QString& path)
{
    return decodeDesign(kit::ReadWholeFile(path, QStringLiteral("the format file")), path);
}

DesignReadResult readDesignFilePartial(const QString& path)
{
    return decodeDesignPartial(kit::ReadWholeFile(path, QStringLiteral("the format file")), path);
}

QByteArray encodeDesign(const DesignFile& design)
{
    // The limit is the largest value the int16 count in the header can hold.
    if (design.entities.size() > 32767)
        throw base::OverflowError(QStringLiteral("A format file holds at most 32767 entities"));
    base::ByteWriter w;
    TDesignHeader header = design.header;
    header.count = std::int16_t(design.entities.size());
    base::writeFields(w, header);
    for (const TDesignEntity& e : design.entities) {
        if (e.kind() == ekHeaderPicture) {
            // The byte count is set on a copy, so the caller's design is not changed and a stale
            // count in it cannot reach the file.
            TDesignEntity copy = e;
            PictureEdit(copy).setByteCount(std::int32_t(e.picture.size()));
            w.bytes(copy.bytes().data(), EntityRecordSize);
            w.bytes(e.picture);
        } else {
            w.bytes(e.bytes().data(), EntityRecordSize);
        }
    }
    return w.data();
}

void writeDesignFile(const QString& path, const DesignFile& design)
{
    platform::saveFile(path, encodeDesign(design), QStringLiteral("the format file"));
}

}  // namespace designfile
