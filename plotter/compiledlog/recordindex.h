#pragma once
// RecordIndex: which records of a compiled log a page may pass over.
//
// A whole replay of the file, drawing nothing, tells the index what each
// record drew and did (a RecordNote, one per record). The index gathers
// consecutive records into runs with the depths they reach, and keeps, for
// each run, the records that set the drawing state the run leaves. Later
// replays ask the renderer whether a run can land on its page; a run that
// cannot is passed over by replaying only its kept records.
//
// What a record kind does to the index whatever its body holds is written
// once, in recordTraits(); what its body adds (depths, sizes) in the
// noteBody overloads. A record kind the table does not know would join runs
// as one that draws nothing, so every kind of the record list must be in it.

#include "plotter/compiledlog/knvcodes.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace plot {

// Bits of the drawing state that a record sets whatever the state before
// it: pen colour, style and width, brush, font (face, style and height),
// font height alone, and the strike-and-dip symbol size.
enum RunStateBits : std::uint8_t {
    SetsPenColor = 1,
    SetsPenStyle = 2,
    SetsPenWidth = 4,
    SetsBrush = 8,
    SetsFont = 16,
    SetsFontHeight = 32,
    SetsStrikeDipSize = 64,
    // Not a part of the state: a text block, which shrinks the font it
    // finds; below the page it must be replayed with the font before it.
    ShrinksFont = 128,
};

// How a replay goes on at a run: draws it, passes over it playing the
// records it keeps, passes over it where its text blocks lie above the
// page's body and show and change nothing (fewer records kept), or passes
// over it playing nothing because the renderer has left the state as the
// run would.
enum class RunPass : std::uint8_t { Draw, PassOver, PassOverQuietly, Skip };

// What the drawings of a record, or of a run of records, reach beyond
// their depths: the largest symbol size; text heights in depth units
// (angle 0, sizes in depth units), in points, and in points per depth unit
// (turned texts sized in depth units); the longest text in characters; the
// smallest sizes in depth units and in points, as a size that rounds to no
// height leaves the canvas's default font; and the widest pen selected (as
// the record gives it).
struct RunReach {
    double symbolSize = 0;
    double textDepthSize = 0, textPointSize = 0, textTurnedSize = 0;
    int textChars = 0;
    double textDepthLeast = std::numeric_limits<double>::infinity();
    double textPointLeast = std::numeric_limits<double>::infinity();
    std::int32_t penWidth = 0;
    // Takes in what another record or run reaches.
    void widen(const RunReach& o);
};

// Consecutive records of a compiled log, as the first whole replay of the
// file found them, so that later replays can pass over the runs a page does
// not show and still leave the drawing state as the run would have left
// it. A run holds only records whose effect on the drawing state does not
// depend on the state before them (or that have none) and whose place is
// body depth; anything else (headers, text blocks, pictures...) stands
// between runs and is replayed on every page.
struct RecordRun {
    qint64 start = 0;  // file position of the first record's code
    qint64 end = 0;    // position after the last record
    // Depths of everything the run draws: the ends of its lines and boxes,
    // circles with their radius, the anchors of its texts and symbols.
    double yMin = 0, yMax = 0;
    // The end of the last line: where the pen stands after a run of lines.
    double lastX = 0, lastY = 0;
    bool hasLine = false;
    // False when a coordinate is not a number: such a run is always drawn.
    bool finite = true;
    bool linesOnly = true;
    // Lithology boxes: their pattern fill may leave the brush changed on a
    // device of more than 100 pixels per inch.
    bool patternBoxes = false;
    bool textBlocks = false;
    // What the run does to the clip: nothing, selects the body for certain,
    // or may select it (a drawing that can end before it draws).
    enum class Clip : std::uint8_t { Unchanged, Body, MaybeBody };
    Clip clip = Clip::Unchanged;
    RunReach reach;
    // The records that set the state the run leaves: positions in
    // RecordIndex::keptRecords() from keepBegin to keepEnd, and from
    // belowBegin to belowEnd when its text blocks must be replayed too.
    std::uint32_t keepBegin = 0, keepEnd = 0;
    std::uint32_t belowBegin = 0, belowEnd = 0;
};

// What a record kind means to the index, whatever its body holds.
struct RecordTraits {
    // Stands between runs and is replayed on every page: page coordinates,
    // or a drawing that depends on the state or clip it finds.
    bool breaks = false;
    RecordRun::Clip clip = RecordRun::Clip::Unchanged;
    std::uint8_t sets = 0;  // RunStateBits
    // Its drawing may read the canvas's font: a text block passed over
    // before it must have shrunk the font first.
    bool readsFont = true;
    bool patternBox = false;
    bool textBlock = false;
};

// The traits of every kind of the record list; nullopt for codes outside it.
std::optional<RecordTraits> recordTraits(std::uint16_t code);

// What the record just replayed drew and did.
struct RecordNote {
    double yMin = 0, yMax = 0;
    bool hasDepth = false;
    bool finite = true;
    // Not to be part of a run: replayed on every page.
    bool breaks = false;
    bool patternBox = false;
    bool textBlock = false;
    RecordRun::Clip clip = RecordRun::Clip::Unchanged;
    std::uint8_t sets = 0;
    RunReach reach;
    void depth(double y);
    void span(double y, double reach);
    void take(const RecordTraits& t);
};

// What the drawing state adds to the depths a body reaches: the distance
// a strike-and-dip symbol reaches from its anchor at the current size.
struct NoteContext {
    double strikeDipReach = 0;
};

// What a record's body adds to its note: the depths it draws at and what
// it reaches beyond them. One per body the replay reads; a point adds to
// the note of the list it belongs to.
void noteBody(RecordNote& n, const knv::Axis& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::ArcFields& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Circle& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::PenColor& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::StrikeDip& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::StrikeDipSize& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Grid& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::PatternBox& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Point& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Polygon& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Polyline& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::BearingLine& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Corners& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::PenStyle& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Symbol& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::StrokeText& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::PlainText& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::PenWidth& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::RotatedText& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Font& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::TextBlock& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::FilledRect& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::BitmapBox& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::HeaderLine& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::HeaderText& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::Picture& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::HeaderSymbol& b, const NoteContext& c);
void noteBody(RecordNote& n, const knv::HeaderPattern& b, const NoteContext& c);

// The traits of the body's kind and what the body adds.
template <class Body>
void noteRecord(RecordNote& n, const Body& body, const NoteContext& c)
{
    if (const auto traits = recordTraits(Body::code))
        n.take(*traits);
    noteBody(n, body, c);
}

class RecordIndex {
public:
    // Records per run: short enough that a page passes over nearly all of
    // a curve that it does not show, long enough that the runs stay few.
    static constexpr int RecordsPerRun = 64;
    static constexpr qint64 LineRecord = 4 + knv::Line::size;

    // Making the index, from the records in file order. begin forgets any
    // index before; a record that cannot be part of a run is told with
    // breakRun; finish ends the last run, gathers runs into groups and
    // copies the kept records (read through read) into memory.
    void begin(qint64 fileSize);
    // Takes the lines that start at p (file position at) into runs, up to
    // span bytes; returns the bytes taken (0 when p holds no line).
    qint64 takeLines(qint64 at, const std::uint8_t* p, qint64 span);
    void addLine(qint64 at, double y1, double x2, double y2);
    // Record at..end with its note; a note that breaks stands between runs.
    void add(qint64 at, qint64 end, const RecordNote& note);
    void breakRun();
    using ReadAt = std::function<void(qint64 at, char* to, qint64 n)>;
    void finish(const ReadAt& read, const QString& file, qint64 size, qint64 modified);

    // No index (a damaged file, or a file being written).
    void clear();

    // The index as bytes, to be kept with the log it was made of, and
    // back. restore trusts no number it reads: every position must lie
    // within a log of size bytes and every range within the index, in
    // order, or it leaves no index and returns false.
    QByteArray saved() const;
    // pull gives up to n more of the saved bytes (fewer only at their end,
    // -1 on failure); there are bytes of them.
    using Pull = std::function<qint64(char* to, qint64 n)>;
    bool restore(const Pull& pull, qint64 bytes, const QString& file, qint64 size, qint64 modified);

    // The index holds for the file of that name, size and time.
    bool fits(const QString& file, qint64 size, qint64 modified) const;
    // What the index says fits a log of those extents: the depths of every
    // run lie within them, and each group holds the runs within it, their
    // depths and reaches. An index that does not was not made of the log;
    // a page that trusted it would pass over what it shows.
    bool fitsDepths(double yMin, double yMax) const;

    // The names of the log's bitmap records (as the records hold them),
    // each once, in the order they first appear: noted while the index is
    // made, or taken with a kept index.
    void addBitmap(const QByteArray& path);
    const std::vector<QByteArray>& bitmaps() const { return m_bitmaps; }
    void setBitmaps(std::vector<QByteArray> bitmaps) { m_bitmaps = std::move(bitmaps); }
    // Counts the indexes made; a renderer's notes on runs hold for one.
    std::uint64_t generation() const { return m_generation; }
    const std::vector<RecordRun>& runs() const { return m_runs; }
    // Adjacent runs gathered, so that a page passes over a long log in a
    // few hundred steps.
    const std::vector<RecordRun>& groups() const { return m_groups; }

    // File positions of the records a run keeps, in file order; their
    // numbers run from keptRange().first.
    std::span<const qint64> keptRecords(const RecordRun& run, RunPass pass) const;
    std::pair<std::uint32_t, std::uint32_t> keptRange(const RecordRun& run, RunPass pass) const;
    qint64 keptAt(std::uint32_t k) const { return m_kept[k]; }
    qint64 keptEnd(std::uint32_t k) const { return m_kept[k] + m_keptLengths[k]; }
    std::uint8_t keptSets(std::uint32_t k) const { return m_keptSets[k]; }
    // The kept record's bytes in memory; null for a text block, which is
    // read from the file when it is replayed.
    const char* keptCopy(std::uint32_t k) const
    {
        return m_keptCopies[k] >= 0 ? m_keptBytes.constData() + m_keptCopies[k] : nullptr;
    }

private:
    // A record that sets some of the drawing state: where it starts and
    // ends (with the records it reads after it) and what it sets.
    struct Setter {
        qint64 at = 0, end = 0;
        std::uint8_t sets = 0;
    };
    void openRun(qint64 at);
    void closeRun();
    // Appends to m_kept, from the end of setters (in file order) backwards,
    // what a passed run must replay, and returns where it begins. withText:
    // text blocks are replayed, and the font they find must be right.
    std::uint32_t keepRecords(std::span<const Setter> setters, bool withText);
    void groupRuns();
    void copyKeptRecords(const ReadAt& read);

    // The run being gathered, its record count and the records of it that
    // set some of the state.
    RecordRun m_run;
    int m_runRecords = 0;
    std::vector<Setter> m_setters;

    std::vector<RecordRun> m_runs;
    std::vector<RecordRun> m_groups;
    std::vector<qint64> m_kept;
    // How long each kept record is and what it sets (RunStateBits), beside
    // m_kept: an index of a long log holds hundreds of thousands, and its
    // memory is most of what opening the log costs.
    std::vector<std::uint32_t> m_keptLengths;
    std::vector<std::uint8_t> m_keptSets;
    // The kept records' bytes, so that passing over a run never reads the
    // file: where in m_keptBytes each kept record's copy begins (-1 for a
    // text block).
    QByteArray m_keptBytes;
    std::vector<std::int32_t> m_keptCopies;
    std::vector<QByteArray> m_bitmaps;
    QString m_file;
    qint64 m_size = -1;
    qint64 m_modified = 0;
    std::uint64_t m_generation = 0;
};

}  // namespace plot
