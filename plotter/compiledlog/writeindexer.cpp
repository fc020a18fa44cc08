#include "plotter/compiledlog/writeindexer.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace plot {

namespace {

// Records gathered before the thread takes them: few hand-overs, little
// memory. A batch has room for one more record of the largest size.
constexpr std::size_t BatchBytes = 1 << 20;
constexpr std::size_t BatchRoom = BatchBytes + sizeof(qint64) + 4 + 0xFFFF;

}  // namespace

WriteIndexer::WriteIndexer()
{
    m_index.begin(-1);
    m_filling.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(BatchRoom);
    m_handed.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(BatchRoom);
    m_thread = std::thread([this] { work(); });
}

WriteIndexer::~WriteIndexer()
{
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_gaveUp = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WriteIndexer::record(qint64 at, const std::uint8_t* record, qsizetype size)
{
    if (m_gaveUp)
        return;
    // Plain copies: a compile writes millions of records.
    std::uint8_t* to = m_filling.bytes.get() + m_filling.size;
    std::memcpy(to, &at, sizeof at);
    std::memcpy(to + sizeof at, record, std::size_t(size));
    m_filling.size += sizeof at + std::size_t(size);
    if (m_filling.size >= BatchBytes)
        handOver(false, 0);
}

void WriteIndexer::handOver(bool last, qint64 end)
{
    {
        std::unique_lock lock(m_mutex);
        // A thread that gave up takes nothing more.
        m_changed.wait(lock, [this] { return !m_haveHanded || m_gaveUp; });
        if (!m_gaveUp) {
            std::swap(m_handed, m_filling);
            m_haveHanded = true;
        }
        m_filling.size = 0;
        if (last) {
            m_ended = true;
            m_end = end;
        }
    }
    m_changed.notify_all();
}

void WriteIndexer::allWritten(qint64 end)
{
    handOver(true, end);
}

std::optional<QByteArray> WriteIndexer::take()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended)
            m_gaveUp = true;  // the records did not all come
        m_ended = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_gaveUp)
        return std::nullopt;
    return std::move(m_saved);
}

void WriteIndexer::work()
{
    Batch batch{std::make_unique_for_overwrite<std::uint8_t[]>(BatchRoom), 0};
    // However it ends, a compile waiting to hand over hears of it.
    struct Ended {
        WriteIndexer& w;
        ~Ended() { w.m_changed.notify_all(); }
    } ended{*this};
    for (;;) {
        bool last = false;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_haveHanded || m_ended; });
            if (m_gaveUp)
                return;
            if (m_haveHanded) {
                std::swap(batch, m_handed);
                m_haveHanded = false;
            }
            last = m_ended;
        }
        m_changed.notify_all();
        try {
            if (!m_gaveUp)
                noteBatch(batch);
            batch.size = 0;
            if (last) {
                if (!m_gaveUp) {
                    endWritten(m_end);
                    m_index.endRuns();
                    settle();
                    m_index.copyKept([this](qint64 at, char* to, qint64 n) { copyStored(at, to, n); });
                    m_saved = m_index.saved();
                }
                return;
            }
        } catch (...) {
            // Bytes this class wrote itself do not fail to read; should they,
            // the log is indexed when it is replayed.
            std::lock_guard lock(m_mutex);
            m_gaveUp = true;
            return;
        }
    }
}

void WriteIndexer::noteBatch(const Batch& batch)
{
    std::size_t at = 0;
    while (at < batch.size && !m_gaveUp) {
        qint64 position;
        std::memcpy(&position, batch.bytes.get() + at, sizeof position);
        const std::uint8_t* record = batch.bytes.get() + at + sizeof position;
        const std::size_t length = std::size_t(record[2] | (record[3] << 8));
        note(position, record);
        at += sizeof position + 4 + length;
    }
}

void WriteIndexer::note(qint64 at, const std::uint8_t* record)
{
    const std::uint16_t code = std::uint16_t(record[0] | (record[1] << 8));
    if (!knv::withKnvBody(code, [&](auto body) { noteWritten<decltype(body)>(at, record + 4); }))
        giveUp();
}

void WriteIndexer::giveUp()
{
    {
        std::lock_guard lock(m_mutex);
        m_gaveUp = true;
    }
    m_changed.notify_all();
}

void WriteIndexer::endWritten(qint64 end)
{
    if (m_written != Written::None) {
        m_index.add(m_writtenAt, end, m_writtenNote);
        settle();
    }
    m_written = Written::None;
    m_capturing = false;
}

void WriteIndexer::capture(const std::uint8_t* bytes, std::size_t n, bool starts, qint64 at)
{
    if (starts)
        m_captures.push_back({at, m_captureBytes.size(), 0});
    m_captureBytes.insert(m_captureBytes.end(), bytes, bytes + n);
    m_captures.back().length += n;
}

void WriteIndexer::settle()
{
    const std::vector<RecordRun>& runs = m_index.runs();
    if (runs.size() == m_runsSeen)
        return;
    m_runsSeen = runs.size();
    // What the runs closed since keep, in file order.
    std::vector<qint64> kept;
    for (std::size_t k = m_keptSeen; k < m_index.keptCount(); ++k)
        if (!(m_index.keptSets(std::uint32_t(k)) & ShrinksFont))
            kept.push_back(m_index.keptAt(std::uint32_t(k)));
    m_keptSeen = m_index.keptCount();
    std::sort(kept.begin(), kept.end());
    const qint64 closedTo = runs.back().end;
    std::size_t left = 0, leftBytes = 0;
    for (const Captured& c : m_captures) {
        if (c.at >= closedTo) {
            // In the run still open: moved to the front.
            std::memmove(m_captureBytes.data() + leftBytes, m_captureBytes.data() + c.offset, c.length);
            m_captures[left++] = {c.at, leftBytes, c.length};
            leftBytes += c.length;
            continue;
        }
        if (std::binary_search(kept.begin(), kept.end(), c.at)
            && (m_stored.empty() || m_stored.back().at < c.at)) {
            m_stored.push_back({c.at, m_storedBytes.size(), c.length});
            m_storedBytes.insert(m_storedBytes.end(), m_captureBytes.begin() + qsizetype(c.offset),
                                 m_captureBytes.begin() + qsizetype(c.offset + c.length));
        }
    }
    m_captures.resize(left);
    m_captureBytes.resize(leftBytes);
}

void WriteIndexer::copyStored(qint64 at, char* to, qint64 n) const
{
    const auto it = std::lower_bound(m_stored.begin(), m_stored.end(), at,
                                     [](const Captured& c, qint64 a) { return c.at < a; });
    if (it == m_stored.end() || it->at != at || qint64(it->length) != n)
        throw base::FormatError(QString(), at, QStringLiteral("A kept record was not seen written"));
    std::memcpy(to, m_storedBytes.data() + it->offset, std::size_t(n));
}

template <class Body>
void WriteIndexer::noteWritten(qint64 at, const std::uint8_t* stored)
{
    // Noted from the bytes as stored, which a replay reads: the six-byte
    // reals are the written doubles rounded.
    auto storedBody = [&] {
        base::ByteReader r(reinterpret_cast<const char*>(stored), Body::size);
        return base::readFields<Body>(r);
    };
    constexpr std::size_t recordSize = 4 + Body::size;
    if (m_written == Written::List) {
        if constexpr (std::is_same_v<Body, knv::Point> || std::is_same_v<Body, knv::PolyFill>) {
            if (m_capturing)
                capture(stored - 4, recordSize, false, at);
            if constexpr (std::is_same_v<Body, knv::Point>)
                noteBody(m_writtenNote, storedBody(), NoteContext{});
            else
                m_written = Written::ListDone;
        } else {
            // A list that another record ends is not one a compile writes.
            giveUp();
        }
        return;
    }
    endWritten(at);
    if constexpr (std::is_same_v<Body, knv::Line>) {
        // Read as a replay of the file reads a stretch of lines.
        m_index.takeLines(at, stored - 4, RecordIndex::LineRecord);
        settle();
    } else if constexpr (std::is_same_v<Body, knv::Point> || std::is_same_v<Body, knv::PolyFill>) {
        // Outside a list, its parts draw nothing.
        m_writtenNote = RecordNote{};
        m_writtenAt = at;
        m_written = Written::Record;
    } else if constexpr (std::is_same_v<Body, knv::StrikeDip> || std::is_same_v<Body, knv::Header>
                         || std::is_same_v<Body, knv::Polyline>) {
        // What these reach depends on the drawing state, or they stand where
        // a compile writes none: a replay indexes such a log.
        giveUp();
    } else {
        m_writtenNote = RecordNote{};
        noteRecord(m_writtenNote, storedBody(), NoteContext{});
        m_writtenAt = at;
        m_written = std::is_same_v<Body, knv::Polygon> ? Written::List : Written::Record;
        // A text block is read from the file when it is replayed.
        m_capturing = (m_writtenNote.sets & ~ShrinksFont) != 0;
        if (m_capturing)
            capture(stored - 4, recordSize, true, at);
    }
}

}  // namespace plot
