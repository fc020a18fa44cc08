#include "plotter/compiledlog/logbitmaps.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"
#include "platform/codepage.h"
#include "plotter/compiledlog/knvcodes.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace plot {

QStringList BitmapNamesOfLog(const QByteArray& file)
{
    QStringList names;
    QSet<QString> seen;
    base::ByteReader r(file);
    // Records are passed over as the replay passes them: every body at its
    // fixed size, a text block's string and a picture's bytes after it.
    // Each step takes at least a record head, so the walk ends with the bytes.
    try {
        while (!r.atEnd()) {
            const std::uint16_t code = r.u16();
            const std::uint16_t length = r.u16();
            const int size = knvBodySize(code);
            if (size < 0) {
                r.skip(std::min<qsizetype>(length, r.remaining()));
                continue;
            }
            if (code == KnvBitmapBox) {
                base::ByteReader b(reinterpret_cast<const char*>(r.raw(size)), size);
                const knv::BitmapBox box = base::readFields<knv::BitmapBox>(b);
                const QString name = platform::fromWindows1252(box.path);
                if (!name.isEmpty() && !seen.contains(name)) {
                    seen.insert(name);
                    names << name;
                }
                continue;
            }
            r.skip(size);
            if (code == KnvTextBlock) {
                r.u16();
                r.skip(r.u16());
            } else if (code == KnvPicture) {
                r.u16();
                r.skip(r.u32());
            }
        }
    } catch (const base::Error&) {
        // Damaged from here on: what came before is what a drawing reads.
    }
    return names;
}

std::vector<kit::NamedFile> LogBitmapInputs(const QString& knv, const QString& folder, const QString& what)
{
    QFile f(knv);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QDir dir(folder);
    std::vector<kit::NamedFile> inputs;
    for (const QString& name : BitmapNamesOfLog(f.readAll()))
        inputs.push_back({what, dir.absoluteFilePath(name)});
    return inputs;
}

}  // namespace plot
