#include "viewer/convert/appendgraphicfile.h"

#include "graphics/g_object.h"
#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"
#include "base/error.h"
#include "kit/status.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace viewer {

namespace {

constexpr qint64 BlockSize = 1024;
constexpr qint64 HeaderRecordSize = 4 + 36;

using Extents = gfx::tsy::Header;

std::optional<Extents> headerOf(const QString& file)
{
    gfx::g_object g;
    g.FileName = file;
    g.OpenRead();
    if (!g.IsOpen())
        return std::nullopt;
    g.Close();
    // The records are copied as bytes: one cut short would swallow what
    // comes after it.
    gfx::requireWholeRecords(file);
    return Extents{g.Xmin, g.Xmax, g.Ymin, g.Ymax, g.Zmin, g.Zmax};
}

[[noreturn]] void fail(const QString& file, const QFileDevice& f)
{
    throw base::IoError(base::IoError::WriteFailed, file,
                       QStringLiteral("Cannot append to %1: %2").arg(file, f.errorString()));
}

}  // namespace

namespace {

// Copies the source's records to out, which stands at the end of a drawing
// whose header extents are t, and rewrites that header. Cancelled leaves
// the header alone; the caller puts out back as it was then, and when this
// throws.
AppendResult appendRecords(QFileDevice& out, const QString& target, const Extents& t, const QString& source,
                           const Extents& s)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::FileNotFound, source,
                           QStringLiteral("Cannot open %1: %2").arg(source, in.errorString()));
    const qint64 size = in.size();
    // The records start after the header record, whatever length it gives.
    const QByteArray head = in.read(4);
    qint64 start = HeaderRecordSize;
    if (head.size() == 4)
        start = 4 + (quint8(head[2]) | (quint8(head[3]) << 8));
    in.seek(std::min(start, size));
    while (in.pos() + BlockSize < size) {
        const QByteArray block = in.read(BlockSize);
        if (block.size() != BlockSize || out.write(block) != block.size())
            fail(target, out);
        kit::ShowProgress(double(in.pos()) / double(size));
        if (kit::CheckCancel()) {
            kit::SetCancelRequested(false);
            return AppendResult::Cancelled;
        }
    }
    const QByteArray rest = in.readAll();
    if (!rest.isEmpty() && out.write(rest) != rest.size())
        fail(target, out);

    // A source with nothing drawn has its placeholder extents, minimum
    // above maximum: they would widen nothing but spoil the header.
    Extents e = t;
    if (s.xmin <= s.xmax && s.ymin <= s.ymax) {
        e.xmin = std::min(e.xmin, s.xmin);
        e.xmax = std::max(e.xmax, s.xmax);
        e.ymin = std::min(e.ymin, s.ymin);
        e.ymax = std::max(e.ymax, s.ymax);
    }
    const QByteArray header = gfx::tsy::bodyBytes(e);
    if (!out.seek(4) || out.write(header) != header.size() || !out.flush())
        fail(target, out);
    return AppendResult::Appended;
}

}  // namespace

AppendResult AppendGraphicFile(const QString& target, const QString& source)
{
    kit::WriteStatusLine(QStringLiteral("Appending ") + source + QStringLiteral(" to ") + target
                         + QStringLiteral(" ..."));
    const std::optional<Extents> t = headerOf(target);
    if (!t)
        return AppendResult::NotGraphicsFile;
    const std::optional<Extents> s = headerOf(source);
    if (!s)
        return AppendResult::NotGraphicsFile;
    QFile out(target);
    if (!out.open(QIODevice::ReadWrite))
        throw base::IoError(base::IoError::AccessDenied, target,
                           QStringLiteral("Cannot open %1: %2").arg(target, out.errorString()));
    const qint64 oldSize = out.size();
    // Whatever stops the copy puts the target back as it was.
    auto restore = [&] {
        out.resize(oldSize);
        out.close();
    };
    out.seek(oldSize);
    AppendResult r;
    try {
        r = appendRecords(out, target, *t, source, *s);
    } catch (...) {
        restore();
        throw;
    }
    if (r != AppendResult::Appended) {
        restore();
        return r;
    }
    out.close();
    return r;
}

AppendResult AppendGraphicRecords(QFileDevice& out, const QString& targetName, const QString& copied,
                                  const QString& source)
{
    kit::WriteStatusLine(QStringLiteral("Appending ") + source + QStringLiteral(" to ") + targetName
                         + QStringLiteral(" ..."));
    const std::optional<Extents> t = headerOf(copied);
    if (!t)
        return AppendResult::NotGraphicsFile;
    const std::optional<Extents> s = headerOf(source);
    if (!s)
        return AppendResult::NotGraphicsFile;
    return appendRecords(out, targetName, *t, source, *s);
}

}  // namespace viewer
