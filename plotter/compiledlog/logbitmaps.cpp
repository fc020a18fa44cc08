#include "plotter/compiledlog/logbitmaps.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"
#include "platform/codepage.h"
#include "platform/fileidentity.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/compiledlog/savedindex.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>

#include <array>
#include <cstring>

namespace plot {

namespace {

// Reads a log from its start through a buffer of a fixed size; what lies
// between the records looked at is passed over without being kept.
class LogStream {
public:
    explicit LogStream(QIODevice& d) : m_device(d) {}
    // The next n bytes (n at most the buffer's size); false at the end.
    bool take(char* to, qint64 n)
    {
        if (!fill(n))
            return false;
        std::memcpy(to, m_buffer.data() + m_at, std::size_t(n));
        m_at += n;
        return true;
    }
    bool u16(std::uint16_t& v)
    {
        std::uint8_t b[2];
        if (!take(reinterpret_cast<char*>(b), 2))
            return false;
        v = std::uint16_t(b[0] | (b[1] << 8));
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        std::uint8_t b[4];
        if (!take(reinterpret_cast<char*>(b), 4))
            return false;
        v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
        return true;
    }
    // Passes over n bytes; false when the log ends before them.
    bool skip(qint64 n)
    {
        const qint64 held = m_end - m_at;
        if (n <= held) {
            m_at += n;
            return true;
        }
        n -= held;
        m_at = m_end = 0;
        if (!m_device.isSequential()) {
            const qint64 to = m_device.pos() + n;
            return to <= m_device.size() && m_device.seek(to);
        }
        while (n > 0) {
            const qint64 got = m_device.read(m_buffer.data(), std::min<qint64>(n, Size));
            if (got <= 0)
                return false;
            n -= got;
        }
        return true;
    }
    bool atEnd()
    {
        return m_at == m_end && !fill(1);
    }

private:
    static constexpr qint64 Size = 1 << 16;
    bool fill(qint64 n)
    {
        if (m_end - m_at >= n)
            return true;
        const qint64 kept = m_end - m_at;
        std::memmove(m_buffer.data(), m_buffer.data() + m_at, std::size_t(kept));
        m_at = 0;
        m_end = kept;
        while (m_end < n) {
            const qint64 got = m_device.read(m_buffer.data() + m_end, Size - m_end);
            if (got <= 0)
                return false;
            m_end += got;
        }
        return true;
    }
    QIODevice& m_device;
    std::array<char, Size> m_buffer;
    qint64 m_at = 0, m_end = 0;
};

}  // namespace

QStringList BitmapNames(const std::vector<QByteArray>& paths)
{
    QStringList names;
    QSet<QString> seen;
    for (const QByteArray& path : paths) {
        const QString name = platform::fromWindows1252(path);
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QStringList BitmapNamesOfLog(QIODevice& log)
{
    std::vector<QByteArray> paths;
    LogStream r(log);
    // Records are passed over as the replay passes them: every body at its
    // fixed size, a text block's string and a picture's bytes after it.
    // Each step takes at least a record head, so the walk ends with the bytes.
    try {
        std::uint16_t code = 0, length = 0;
        while (!r.atEnd() && r.u16(code) && r.u16(length)) {
            const int size = knvBodySize(code);
            if (size < 0) {
                if (!r.skip(length))
                    break;
                continue;
            }
            if (code == KnvBitmapBox) {
                std::array<char, knv::BitmapBox::size> body;
                if (!r.take(body.data(), size))
                    break;
                base::ByteReader b(body.data(), size);
                paths.push_back(base::readFields<knv::BitmapBox>(b).path);
                continue;
            }
            if (!r.skip(size))
                break;
            std::uint16_t word = 0;
            std::uint32_t n = 0;
            if (code == KnvTextBlock) {
                if (!r.u16(word) || !r.u16(word) || !r.skip(word))
                    break;
            } else if (code == KnvPicture) {
                if (!r.u16(word) || !r.u32(n) || !r.skip(n))
                    break;
            }
        }
    } catch (const base::Error&) {
        // Damaged from here on: what came before is what a drawing reads.
    }
    return BitmapNames(paths);
}

QStringList BitmapNamesOfLog(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return BitmapNamesOfLog(buffer);
}

std::vector<kit::NamedFile> BitmapInputs(const QStringList& names, const QString& folder, const QString& what)
{
    const QDir dir(folder);
    std::vector<kit::NamedFile> inputs;
    for (const QString& name : names)
        inputs.push_back({what, dir.absoluteFilePath(name)});
    return inputs;
}

std::vector<kit::NamedFile> LogBitmapInputs(const QString& knv, const QString& folder, const QString& what)
{
    QFile f(knv);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // The index kept for this very file holds the names: a long log's first
    // page then reads nothing of it.
    if (const std::optional<platform::FileIdentity> id = platform::fileIdentity(f)) {
        LogStamp stamp{*id, f.read(LogStampHeadBytes)};
        if (stamp.head.size() == LogStampHeadBytes) {
            const SavedIndexReader saved(knv, stamp);
            if (saved.found())
                return BitmapInputs(BitmapNames(saved.bitmaps()), folder, what);
        }
        f.seek(0);
    }
    return BitmapInputs(BitmapNamesOfLog(f), folder, what);
}

}  // namespace plot
