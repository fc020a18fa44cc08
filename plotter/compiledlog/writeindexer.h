#pragma once
// WriteIndexer: the index of runs of a compiled log, made from its records
// as a compile writes them, on a thread of its own, so that the compile
// itself hardly waits for it. Each record is noted as a replay of the file
// would note it, from its bytes as stored.

#include "plotter/compiledlog/recordindex.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plot {

class WriteIndexer {
public:
    WriteIndexer();
    // Stops the thread; the index is dropped unless taken.
    ~WriteIndexer();
    WriteIndexer(const WriteIndexer&) = delete;
    WriteIndexer& operator=(const WriteIndexer&) = delete;

    // A record written at file position at: its code, length and body. The
    // bytes after a body (a text block's string, a picture's bytes) belong
    // to the record until the next one.
    void record(qint64 at, const std::uint8_t* record, qsizetype size);
    // The last record ends at end: the runs are closed and grouped while the
    // compile closes its file.
    void allWritten(qint64 end);
    // Waits for the thread; the index as RecordIndex::saved gives it, or
    // nothing when the log holds records that a compile does not write and
    // only a replay can index.
    std::optional<QByteArray> take();

private:
    void work();
    // Records as handed over: each its file position, then its bytes.
    struct Batch {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
    };
    void noteBatch(const Batch& batch);
    void handOver(bool last, qint64 end);
    void note(qint64 at, const std::uint8_t* record);
    template <class Body>
    void noteWritten(qint64 at, const std::uint8_t* stored);
    void endWritten(qint64 end);
    void giveUp();
    // Runs closed since the last look: the copies of their kept records are
    // kept, the other records' bytes dropped.
    void settle();
    void capture(const std::uint8_t* bytes, std::size_t n, bool starts, qint64 at);
    void copyStored(qint64 at, char* to, qint64 n) const;

    // Filled by the compile, handed to the thread whole.
    Batch m_filling;
    Batch m_handed;
    bool m_haveHanded = false;
    bool m_ended = false;
    qint64 m_end = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;

    // The thread's own: the index being made and the record noted last,
    // which the next one ends: none, one record, a point list, or a list
    // closed by its fill.
    enum class Written : std::uint8_t { None, Record, List, ListDone };
    RecordIndex m_index;
    std::atomic<bool> m_gaveUp = false;
    Written m_written = Written::None;
    qint64 m_writtenAt = 0;
    RecordNote m_writtenNote;
    QByteArray m_saved;

    // The bytes of the records that set drawing state, while the run they
    // are in may keep them (a run keeps a few), and of the kept ones after:
    // the index holds copies of them, made here without reading the file.
    struct Captured {
        qint64 at = 0;
        std::size_t offset = 0, length = 0;
    };
    bool m_capturing = false;
    std::vector<std::uint8_t> m_captureBytes;
    std::vector<Captured> m_captures;
    std::vector<std::uint8_t> m_storedBytes;
    std::vector<Captured> m_stored;
    std::size_t m_runsSeen = 0, m_keptSeen = 0;

    std::thread m_thread;
};

}  // namespace plot
