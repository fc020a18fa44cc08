/*
 * Writes and reads the file kept beside a log: the stamp (marker, Version, the log's identity and
 * header record), then two parts, the bitmap names and the index, each after a 16-byte head of its
 * size and its Sum. WriteSavedIndex lays these out in that order, and the reader's constructor
 * checks them in the same order, leaving found false at the first mismatch. After that, read
 * streams the index bytes through a running Sum, and whole compares that Sum with the kept one
 * once the last byte has come.
 */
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
// The ownfile functions take a file as the program's own only while it begins with these bytes.
constexpr QByteArrayView Mark(Magic, sizeof Magic);
// 2: the bitmap names ahead of the index.
constexpr std::uint32_t Version = 2;

// The low half goes first, then the high half; takeU64 reads them back in that order.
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

// One step of Sum: folds a word into the running value.
std::uint64_t mixWord(std::uint64_t h, std::uint64_t w)
{
    h ^= w;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
}

// The reader compares these bytes with startsWith, so a change in any field (identity, size,
// times, header length or bytes, Version) makes the index read as not found.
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

// A part of the file: its size, its sum and its bytes.
QByteArray partHead(const QByteArray& part)
{
    base::ByteWriter w;
    putU64(w, std::uint64_t(part.size()));
    SavedIndexReader::Sum sum;
    sum.add(part.constData(), part.size());
    // The sum folds in the part's size as well, and the head is 16 bytes, which is what the reader
    // takes as indexHead.
    putU64(w, sum.value(part.size()));
    return w.data();
}

QByteArray bitmapBytes(const std::vector<QByteArray>& bitmaps)
{
    base::ByteWriter w;
    w.u32(std::uint32_t(bitmaps.size()));
    for (const QByteArray& b : bitmaps) {
        // Each name is cut to pathCapacity bytes and written with its length in one byte ahead of
        // it.
        const QByteArray name = b.left(knv::BitmapBox::pathCapacity);
        w.u8(std::uint8_t(name.size()));
        w.bytes(name);
    }
    return w.data();
}

// The names as bitmapBytes wrote them; false for anything else.
bool takeBitmaps(const QByteArray& bytes, std::vector<QByteArray>& bitmaps)
{
    try {
        base::ByteReader r(bytes);
        // Checking n against the remaining bytes stops a damaged count from reserving a huge
        // vector.
        const std::uint32_t n = r.u32();
        // Each takes a byte at least.
        if (n > std::uint64_t(r.remaining()))
            return false;
        bitmaps.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint8_t length = r.u8();
            // A reader error from a name cut short ends in the catch below as false.
            bitmaps.emplace_back(reinterpret_cast<const char*>(r.raw(length)), length);
        }
        // Bytes left after the last name also reject the part.
        return r.atEnd();
    } catch (const base::Error&) {
        return false;
    }
}

}  // namespace

QString SavedIndexFile(const QString& log)
{
    return log + QStringLiteral(".idx");
}

void RemoveSavedIndex(const QString& log)
{
    // Anything at the name that does not begin with Mark stays.
    platform::removeOwnFile(SavedIndexFile(log), Mark);
}

QString SavedIndexOutput(const QString& log)
{
    const QString idx = SavedIndexFile(log);
    // An empty result tells the run not to write or remove the index.
    return platform::isFreeOrOwnFile(idx, Mark) ? idx : QString();
}

bool WriteSavedIndex(const QString& log, const LogStamp& stamp, const std::vector<QByteArray>& bitmaps,
                     const QByteArray& index)
{
    const QByteArray names = bitmapBytes(bitmaps);
    try {
        // If saveOwnFile throws base::Error, the write is reported as false.
        platform::saveOwnFile(SavedIndexFile(log),
                              {stampBytes(stamp), partHead(names), names, partHead(index), index}, QString(), Mark);
    } catch (const base::Error&) {
        return false;
    }
    return true;
}

void SavedIndexReader::Sum::add(const char* p, qint64 n)
{
    while (n > 0) {
        // Takes just enough bytes to fill the 8-byte carry, so words fall at the same offsets
        // however the input is split. For example, with 5 carried and 10 given, 3 bytes complete
        // and mix a word, and the last 7 wait in carry.
        const int take = int(std::min<qint64>(n, 8 - carried));
        std::uint64_t part = 0;
        std::memcpy(&part, p, std::size_t(take));
        // Later bytes go above the ones already carried.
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
    // A partial word is mixed even when empty, and then the size: "ab" and "ab" plus a zero byte
    // leave the same carry but differ in size, so their sums differ.
    return mixWord(mixWord(h, carry), std::uint64_t(size));
}

SavedIndexReader::SavedIndexReader(const QString& log, const LogStamp& stamp) :
    m_file(SavedIndexFile(log), platform::RegularFileReader::Accept::OwnFile)
{
    if (!m_file.isOpen())
        return;
    const QByteArray expected = stampBytes(stamp);
    // The stamp, followed by the names' 16-byte head.
    QByteArray head(expected.size() + 16, Qt::Uninitialized);
    if (m_file.read(head.data(), head.size()) != head.size() || !head.startsWith(expected))
        return;
    base::ByteReader r(head);
    r.skip(expected.size());
    // The bitmap names: one for each bitmap record of the log at the most.
    const std::uint64_t namesSize = takeU64(r);
    const std::uint64_t namesSum = takeU64(r);
    // Bounds namesSize by what is left of the file and by the log's size plus 4 before anything is
    // allocated for it.
    if (namesSize > std::uint64_t(m_file.size() - head.size()) || namesSize > std::uint64_t(stamp.id.size) + 4)
        return;
    QByteArray names(qsizetype(namesSize), Qt::Uninitialized);
    if (m_file.read(names.data(), names.size()) != names.size())
        return;
    Sum namesRunning;
    namesRunning.add(names.constData(), names.size());
    // The sum is checked before the names are parsed. m_bitmaps is cleared because takeBitmaps may
    // have filled part of it.
    if (namesRunning.value(names.size()) != namesSum || !takeBitmaps(names, m_bitmaps)) {
        m_bitmaps.clear();
        return;
    }
    QByteArray indexHead(16, Qt::Uninitialized);
    if (m_file.read(indexHead.data(), indexHead.size()) != indexHead.size()) {
        m_bitmaps.clear();
        return;
    }
    base::ByteReader ir(indexHead);
    // The index must fill the file exactly, so any bytes added or cut make the index not found.
    // With a 10 MiB log, the limit is 4 × 10 MiB + 1 MiB.
    const std::uint64_t size = takeU64(ir);
    m_sum = takeU64(ir);
    // The rest of the file is the index, all of it; and an index takes a
    // few bytes for each record of the log at the most: a larger file is
    // not one.
    if (size != std::uint64_t(m_file.size() - head.size() - names.size() - indexHead.size())
        || size > std::uint64_t(4 * stamp.id.size + (1 << 20))) {
        m_bitmaps.clear();
        return;
    }
    // m_left counts down as read hands out bytes.
    m_size = m_left = qint64(size);
    m_found = true;
}

qint64 SavedIndexReader::read(char* to, qint64 n)
{
    if (!m_found)
        return -1;
    // A read never asks for more than is left of the index, so it returns 0 once the index is used
    // up.
    const qint64 got = m_file.read(to, std::min(n, m_left));
    if (got < 0)
        return -1;
    m_running.add(to, got);
    m_left -= got;
    return got;
}

bool SavedIndexReader::whole() const
{
    // True only when all m_size bytes have been read and their running sum matches the kept one.
    return m_found && m_left == 0 && m_running.value(m_size) == m_sum;
}

}  // namespace plot
