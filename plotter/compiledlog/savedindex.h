#pragma once
// The index of a compiled log's records, kept in a file beside the log
// once the log has been read for it, so that the next time the log is
// opened its first page need not read the whole log first. It
// holds for the one file it was made of: the log's device, inode, size,
// times and header record are kept with it, and all must be those of the
// file being read. Anything else (no index, another file, a damaged index)
// reads as no index, and the log is indexed by reading it as before.
//
// The index is the program's own file in the log's folder (ownfile.h): it
// is read, written and removed only while it is a regular file with no
// other name that begins with the index's header. Anything else at its name
// (a user's notes, a link, a second name of the log) stays as it is, and
// the log is then read for its index every time it is opened.

#include "platform/fileidentity.h"
#include "platform/regularfile.h"
#include "plotter/compiledlog/knvcodes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace plot {

// Logs smaller than this keep no index: they are indexed in a blink.
inline constexpr qint64 SavedIndexLeast = 1 << 20;

// The log's name with ".idx" after it.
QString SavedIndexFile(const QString& log);
// Removes the index kept for the log, when it is a file of the program's
// own; anything else at its name is left alone.
void RemoveSavedIndex(const QString& log);
// The index's name as an output of a run that opens or compiles the log,
// for the check that no output names an input: the name while the index
// may be written there (nothing there, or an index), empty while anything
// else has it, which the run then neither writes nor removes. So a link at
// that name to the log or to an input stops no run.
QString SavedIndexOutput(const QString& log);

// What the index holds for: the log's identity and its first bytes, its
// header record.
struct LogStamp {
    platform::FileIdentity id;
    QByteArray head;
};
inline constexpr qint64 LogStampHeadBytes = 4 + knv::Header::size;

// Through a file without a name in the log's folder; false when it could
// not be written, or something not the program's own has its name (nothing
// is left behind then, and that thing is not touched). The bitmap names the
// log's records hold (RecordIndex::bitmaps) are kept ahead of the index,
// so that they are read without it.
bool WriteSavedIndex(const QString& log, const LogStamp& stamp, const std::vector<QByteArray>& bitmaps,
                     const QByteArray& index);

// Reads the index kept for the log of that stamp, piece by piece, as
// RecordIndex::restore takes it, and checks it against the sum kept with it.
class SavedIndexReader {
public:
    SavedIndexReader(const QString& log, const LogStamp& stamp);
    // An index for this log is there.
    bool found() const { return m_found; }
    // The bitmap names kept with it.
    const std::vector<QByteArray>& bitmaps() const { return m_bitmaps; }
    qint64 size() const { return m_size; }
    // Up to n more bytes of the index, fewer only at its end; -1 when a
    // read fails.
    qint64 read(char* to, qint64 n);
    // Every byte has been read, and they are those that were written.
    bool whole() const;

    // The sum kept with an index, taken a piece at a time as it is read (or
    // all at once as it is written); catches an index cut or changed by
    // anything but this program.
    struct Sum {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        std::uint64_t carry = 0;
        int carried = 0;
        void add(const char* p, qint64 n);
        std::uint64_t value(qint64 size) const;
    };

private:
    platform::RegularFileReader m_file;
    bool m_found = false;
    qint64 m_size = 0, m_left = 0;
    std::uint64_t m_sum = 0;
    Sum m_running;
    std::vector<QByteArray> m_bitmaps;
};

}  // namespace plot
