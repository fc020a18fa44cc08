#include "plotter/compiledlog/savedindex.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/ownfile.h"
#include "platform/regularfile.h"

#include <cstring>

namespace plot {

namespace {

// Every index begins with it: a file at the index's name without it is not
// one the program made.
constexpr char Magic[8] = {'K', 'N', 'V', 'I', 'N', 'D', 'E', 'X'};
constexpr QByteArrayView Mark(Magic, sizeof Magic);
constexpr std::uint32_t Version = 1;

void putU64(base::ByteWriter& w, std::uint64_t v)
{
    w.u32(std::uint32_t(v));
    w.u32(std::uint32_t(v >> 32));
}

std::uint64_t takeU64(base::ByteReader& r)
{
    const std::uint64_t lo = r.u32();
    return lo | (std::uint64_t(r.u32()) << 32);
}

std::uint64_t mixWord(std::uint64_t h, std::uint64_t w)
{
    h ^= w;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
}

QByteArray stampBytes(const LogStamp& s)
{
    base::ByteWriter w;
    w.bytes(Magic, sizeof Magic);
    w.u32(Version);
    putU64(w, s.id.device);
    putU64(w, s.id.inode);
    putU64(w, std::uint64_t(s.id.size));
    putU64(w, std::uint64_t(s.id.modifiedNs));
    putU64(w, std::uint64_t(s.id.changedNs));
    w.u32(std::uint32_t(s.head.size()));
    w.bytes(s.head);
    return w.data();
}

}  // namespace

QString SavedIndexFile(const QString& log)
{
    return log + QStringLiteral(".idx");
}

void RemoveSavedIndex(const QString& log)
{
    platform::removeOwnFile(SavedIndexFile(log), Mark);
}

QString SavedIndexOutput(const QString& log)
{
    const QString idx = SavedIndexFile(log);
    return platform::isFreeOrOwnFile(idx, Mark) ? idx : QString();
}

bool WriteSavedIndex(const QString& log, const LogStamp& stamp, const QByteArray& index)
{
    base::ByteWriter tail;
    putU64(tail, std::uint64_t(index.size()));
    SavedIndexReader::Sum sum;
    sum.add(index.constData(), index.size());
    putU64(tail, sum.value(index.size()));
    try {
        platform::saveOwnFile(SavedIndexFile(log), {stampBytes(stamp), tail.data(), index}, QString(), Mark);
    } catch (const base::Error&) {
        return false;
    }
    return true;
}

void SavedIndexReader::Sum::add(const char* p, qint64 n)
{
    while (n > 0) {
        const int take = int(std::min<qint64>(n, 8 - carried));
        std::uint64_t part = 0;
        std::memcpy(&part, p, std::size_t(take));
        carry |= part << (8 * carried);
        carried += take;
        p += take;
        n -= take;
        if (carried == 8) {
            h = mixWord(h, carry);
            carry = 0;
            carried = 0;
        }
        // Whole words straight from the bytes.
        for (; carried == 0 && n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = mixWord(h, w);
        }
    }
}

std::uint64_t SavedIndexReader::Sum::value(qint64 size) const
{
    return mixWord(mixWord(h, carry), std::uint64_t(size));
}

SavedIndexReader::SavedIndexReader(const QString& log, const LogStamp& stamp) :
    m_file(SavedIndexFile(log), platform::RegularFileReader::Accept::OwnFile)
{
    if (!m_file.isOpen())
        return;
    const QByteArray expected = stampBytes(stamp);
    QByteArray head(expected.size() + 16, Qt::Uninitialized);
    if (m_file.read(head.data(), head.size()) != head.size() || !head.startsWith(expected))
        return;
    base::ByteReader r(head);
    r.skip(expected.size());
    const std::uint64_t size = takeU64(r);
    m_sum = takeU64(r);
    // The rest of the file is the index, all of it; and an index takes a
    // few bytes for each record of the log at the most: a larger file is
    // not one.
    if (size != std::uint64_t(m_file.size() - head.size())
        || size > std::uint64_t(4 * stamp.id.size + (1 << 20)))
        return;
    m_size = m_left = qint64(size);
    m_found = true;
}

qint64 SavedIndexReader::read(char* to, qint64 n)
{
    if (!m_found)
        return -1;
    const qint64 got = m_file.read(to, std::min(n, m_left));
    if (got < 0)
        return -1;
    m_running.add(to, got);
    m_left -= got;
    return got;
}

bool SavedIndexReader::whole() const
{
    return m_found && m_left == 0 && m_running.value(m_size) == m_sum;
}

}  // namespace plot
