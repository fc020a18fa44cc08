/*
 * Turns a read design into text lines: the header, then each record listed field by field in the
 * order of its kind's field table. Records of unknown kind are dumped as raw hex. listField picks
 * the lister call from the field's type and reads the value at the field's offset.
 */
#include "designfile/entitylisting.h"

#include "base/fields.h"

#include <QCryptographicHash>

namespace designfile {

namespace {

void listField(base::FieldLister& l, const TDesignEntity& e, const FieldInfo& f)
{
    switch (f.type) {
    case FieldType::U8: l.u8(f.name, e.u8(f.offset)); break;
    case FieldType::I16: l.i16(f.name, e.i16(f.offset)); break;
    case FieldType::I32: l.i32(f.name, e.i32(f.offset)); break;
    // The stored i32 is reinterpreted as unsigned, so a colour with the top bit set lists as a
    // large positive number rather than a negative one.
    case FieldType::Color: l.color(f.name, std::uint32_t(e.i32(f.offset))); break;
    case FieldType::F32: l.f32(f.name, e.f32(f.offset)); break;
    case FieldType::Real6: l.real6(f.name, e.real6(f.offset)); break;
    // width - 1 is passed both as the number of bytes read from the record and as the size the
    // lister is given.
    case FieldType::Text: l.shortString(f.name, e.shortStringBytes(f.offset, f.width - 1), f.width - 1); break;
    case FieldType::ValueGrid: {
        TValueGrid g = e.valueGrid(f.offset);
        l.sub(f.name, g);
        break;
    }
    case FieldType::DepthGrid: {
        TDepthGrid g = e.depthGrid(f.offset);
        l.sub(f.name, g);
        break;
    }
    }
}

}  // namespace

QString listHeader(const TDesignHeader& h)
{
    return QStringLiteral("DesignHeader") + base::listFields(h);
}

QString listEntity(const TDesignEntity& e)
{
    const EntityKindInfo* info = entityKindInfo(e.kind());
    if (!info) {
        // The whole EntityRecordSize bytes are dumped, so an unknown record still shows every byte
        // it holds.
        const QByteArray raw(reinterpret_cast<const char*>(e.bytes().data()), EntityRecordSize);
        return QStringLiteral("Unknown kind=%1 bytes=%2").arg(e.kind()).arg(QString::fromLatin1(raw.toHex()));
    }
    base::FieldLister l;
    // Table entries with a null name are skipped, so they never appear in the line.
    for (const FieldInfo& f : info->fields)
        if (f.name)
            listField(l, e, f);
    QString line = QString::fromLatin1(info->listName) + l.text();
    // Picture lines also hash the picture bytes held on the record, so two dumps match only when
    // the pictures are equal byte for byte.
    if (e.kind() == ekHeaderPicture)
        line += QStringLiteral(" bytes=%1 sha1=%2")
                    .arg(e.picture.size())
                    .arg(QString::fromLatin1(QCryptographicHash::hash(e.picture, QCryptographicHash::Sha1).toHex()));
    return line;
}

QStringList listDesign(const DesignReadResult& read)
{
    QStringList lines;
    lines << listHeader(read.design.header);
    for (const TDesignEntity& e : read.design.entities)
        lines << listEntity(e);
    // The damaged line comes after every record the result holds, so a partial read still lists
    // what it got.
    if (!read.complete)
        lines << QStringLiteral("damaged: ") + read.problem;
    return lines;
}

}  // namespace designfile
