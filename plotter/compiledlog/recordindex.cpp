#include "plotter/compiledlog/recordindex.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/real6.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace plot {

namespace {

using Clip = RecordRun::Clip;

constexpr int RecordsPerRun = RecordIndex::RecordsPerRun;
constexpr qint64 LineRecord = RecordIndex::LineRecord;

// What a run must allow for around its depths and its clip, widened by one
// of its records or by a following run.
template <class Part>
void widenReach(RecordRun& run, const Part& p)
{
    if (p.clip == Clip::Body)
        run.clip = Clip::Body;
    else if (p.clip == Clip::MaybeBody && run.clip == Clip::Unchanged)
        run.clip = Clip::MaybeBody;
    run.reach.widen(p.reach);
}

}  // namespace

std::optional<RecordTraits> recordTraits(std::uint16_t code)
{
    // breaks, clip, sets, readsFont, patternBox, textBlock
    switch (code) {
    // Lines draw in the body and reach nothing beyond their ends.
    case KnvLine: return RecordTraits{false, Clip::Body, 0, false};
    // Drawings in the body.
    case KnvArc:
    case KnvCircle:
    case KnvStrikeDip:
    case KnvBearingLine:
    case KnvBox:
    case KnvRectangle:
    case KnvPie:
    case KnvSymbol: return RecordTraits{false, Clip::Body, 0, false};
    // Drawings that can end before they select the body.
    case KnvGrid:
    case KnvPolyline:
    case KnvStrokeText: return RecordTraits{false, Clip::MaybeBody, 0, false};
    case KnvPatternBox: return RecordTraits{false, Clip::MaybeBody, 0, false, true};
    case KnvPolygon: return RecordTraits{false, Clip::Body, SetsBrush, false};
    case KnvFilledRect: return RecordTraits{false, Clip::Body, SetsPenColor | SetsBrush, false};
    // A text sets the font height from its own size; its mode may make it
    // stand between runs (its body tells).
    case KnvRotatedText: return RecordTraits{false, Clip::Body, SetsFontHeight, true};
    // Its font shrinks from the font before it until the lines fit.
    case KnvTextBlock: return RecordTraits{false, Clip::MaybeBody, ShrinksFont, true, false, true};
    // The drawing state.
    case KnvPenColor: return RecordTraits{false, Clip::Unchanged, SetsPenColor, false};
    case KnvPenStyle: return RecordTraits{false, Clip::Unchanged, SetsPenStyle, false};
    case KnvPenWidth: return RecordTraits{false, Clip::Unchanged, SetsPenWidth, false};
    case KnvFont: return RecordTraits{false, Clip::Unchanged, SetsFont | SetsFontHeight, false};
    case KnvStrikeDipSize: return RecordTraits{false, Clip::Unchanged, SetsStrikeDipSize, false};
    // Parts of a point list, noted with the list.
    case KnvPoint:
    case KnvPolyFill: return RecordTraits{false, Clip::Unchanged, 0, false};
    // Its labels reach beyond its frame by their own measure.
    case KnvAxis: return RecordTraits{true, Clip::Unchanged, 0, false};
    // It draws in the clip it finds and may leave none.
    case KnvBitmapBox: return RecordTraits{true, Clip::Unchanged, 0, false};
    // Page coordinates.
    case KnvHeaderLine:
    case KnvHeaderSymbol:
    case KnvHeaderPattern: return RecordTraits{true, Clip::Unchanged, 0, false};
    case KnvHeaderText:
    case KnvPicture: return RecordTraits{true, Clip::Unchanged, 0, true};
    // Draw nothing of the body here: a header after the first, a string
    // outside a text block, a plain text.
    case KnvHeader:
    case KnvString:
    case KnvPlainText: return RecordTraits{};
    default: return std::nullopt;
    }
}

void RunReach::widen(const RunReach& o)
{
    symbolSize = std::max(symbolSize, o.symbolSize);
    textDepthSize = std::max(textDepthSize, o.textDepthSize);
    textPointSize = std::max(textPointSize, o.textPointSize);
    textTurnedSize = std::max(textTurnedSize, o.textTurnedSize);
    textChars = std::max(textChars, o.textChars);
    textDepthLeast = std::min(textDepthLeast, o.textDepthLeast);
    textPointLeast = std::min(textPointLeast, o.textPointLeast);
    penWidth = std::max(penWidth, o.penWidth);
}

// ---------------------------------------------------------------- notes

void RecordNote::depth(double y)
{
    if (!std::isfinite(y)) {
        finite = false;
        return;
    }
    if (!hasDepth) {
        yMin = yMax = y;
        hasDepth = true;
        return;
    }
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

void RecordNote::span(double y, double reach)
{
    reach = std::fabs(reach);
    if (!std::isfinite(reach)) {
        finite = false;
        return;
    }
    depth(y - reach);
    depth(y + reach);
}

void RecordNote::take(const RecordTraits& t)
{
    breaks = breaks || t.breaks;
    if (t.clip != Clip::Unchanged)
        clip = t.clip;
    sets |= t.sets;
    patternBox = patternBox || t.patternBox;
    textBlock = textBlock || t.textBlock;
}

void noteBody(RecordNote&, const knv::Axis&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::ArcFields& b, const NoteContext&)
{
    n.span(b.y, b.radius);
    n.finite = n.finite && std::isfinite(b.x);
}

void noteBody(RecordNote& n, const knv::Circle& b, const NoteContext&)
{
    n.span(b.y, b.radius);
    n.finite = n.finite && std::isfinite(b.x);
}

void noteBody(RecordNote&, const knv::PenColor&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::StrikeDip& b, const NoteContext& c)
{
    // The symbol's arms and its label stay within three arm lengths.
    n.span(b.y, c.strikeDipReach);
    n.finite = n.finite && std::isfinite(b.x);
}

void noteBody(RecordNote&, const knv::StrikeDipSize&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::Grid& b, const NoteContext&)
{
    n.depth(b.y1);
    n.depth(b.y2);
}

void noteBody(RecordNote& n, const knv::PatternBox& b, const NoteContext&)
{
    n.depth(b.y1);
    n.depth(b.y2);
}

void noteBody(RecordNote& n, const knv::Point& b, const NoteContext&)
{
    n.depth(b.y);
    n.finite = n.finite && std::isfinite(b.x);
}

// The points' depths are noted as the list is read.
void noteBody(RecordNote&, const knv::Polygon&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::Polyline&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::BearingLine& b, const NoteContext&)
{
    n.span(b.y, b.distance);
    n.finite = n.finite && std::isfinite(b.x);
}

void noteBody(RecordNote& n, const knv::Corners& b, const NoteContext&)
{
    n.depth(b.y1);
    n.depth(b.y2);
}

void noteBody(RecordNote&, const knv::PenStyle&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::Symbol& b, const NoteContext&)
{
    n.depth(b.y);
    n.reach.symbolSize = std::max(std::fabs(b.xSize), std::fabs(b.ySize));
    n.finite = n.finite && std::isfinite(b.x) && std::isfinite(n.reach.symbolSize);
}

void noteBody(RecordNote& n, const knv::StrokeText& b, const NoteContext&)
{
    // Turned any way, the characters stay within their count (and a
    // little more) of the larger character size from the anchor.
    n.span(b.y, 2.0 * (double(b.text.size()) + 2.0) * std::max(std::fabs(b.width), std::fabs(b.height)));
    n.finite = n.finite && std::isfinite(b.x);
}

void noteBody(RecordNote&, const knv::PlainText&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::PenWidth& b, const NoteContext&)
{
    n.reach.penWidth = b.width;
}

void noteBody(RecordNote& n, const knv::RotatedText& b, const NoteContext&)
{
    // A text sets the font height from its own size, except in the modes
    // that keep the height of the font before it: those depend on the
    // state and stand between runs.
    const double size = std::fabs(b.textSize);
    if (b.angle == 0 && b.mode <= 2)
        n.reach.textDepthSize = size;
    else if (b.mode >= 3 && b.mode <= 5 && (b.angle == 0 || b.mode != 4))
        n.reach.textPointSize = size;
    else if (b.angle != 0 && (b.mode == 0 || b.mode == 2))
        n.reach.textTurnedSize = size;
    else
        n.breaks = true;
    n.reach.textChars = int(b.text.size());
    if (n.reach.textPointSize > 0 || !(size > 0))
        n.reach.textPointLeast = n.reach.textPointSize;
    if (n.reach.textDepthSize > 0 || n.reach.textTurnedSize > 0 || !(size > 0))
        n.reach.textDepthLeast = size;
    n.depth(b.y);
    n.finite = n.finite && std::isfinite(b.x) && std::isfinite(size);
}

void noteBody(RecordNote&, const knv::Font&, const NoteContext&) {}

void noteBody(RecordNote& n, const knv::TextBlock& b, const NoteContext&)
{
    n.depth(b.y1);
    n.depth(b.y2);
    n.finite = n.finite && std::isfinite(b.x1) && std::isfinite(b.x2);
}

void noteBody(RecordNote& n, const knv::FilledRect& b, const NoteContext&)
{
    n.depth(b.y1);
    n.depth(b.y2);
}

// Standing between runs, they need no depths.
void noteBody(RecordNote&, const knv::BitmapBox&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::HeaderLine&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::HeaderText&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::Picture&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::HeaderSymbol&, const NoteContext&) {}
void noteBody(RecordNote&, const knv::HeaderPattern&, const NoteContext&) {}

// ---------------------------------------------------------------- making the index

void RecordIndex::clear()
{
    m_size = -1;
    m_runs.clear();
    m_groups.clear();
    m_kept.clear();
    m_keptLengths.clear();
    m_keptSets.clear();
    m_keptBytes.clear();
    m_keptCopies.clear();
    m_setters.clear();
    m_runRecords = 0;
    m_bitmaps.clear();
}

void RecordIndex::begin(qint64 fileSize)
{
    clear();
    // A log of curves is nearly all runs of lines, and a few more where
    // other records cut them short. Room that is never filled costs no
    // memory; one run too many would copy them all.
    const auto lineRuns = std::size_t(fileSize / (LineRecord * RecordsPerRun));
    m_runs.reserve(lineRuns + lineRuns / 4 + 64);
    // A described log keeps a record for every few hundred bytes: room
    // taken at once costs only what is filled, growing copies it all.
    const auto kept = std::size_t(fileSize / 256) + 64;
    m_kept.reserve(kept);
    m_keptLengths.reserve(kept);
    m_keptSets.reserve(kept);
}

void RecordIndex::openRun(qint64 at)
{
    m_run = RecordRun{};
    m_run.start = at;
    m_run.yMin = std::numeric_limits<double>::infinity();
    m_run.yMax = -std::numeric_limits<double>::infinity();
}

void RecordIndex::closeRun()
{
    if (m_runRecords > 0) {
        m_run.keepBegin = keepRecords(m_setters, false);
        m_run.keepEnd = std::uint32_t(m_kept.size());
        if (m_run.textBlocks) {
            m_run.belowBegin = keepRecords(m_setters, true);
            m_run.belowEnd = std::uint32_t(m_kept.size());
        } else {
            m_run.belowBegin = m_run.keepBegin;
            m_run.belowEnd = m_run.keepEnd;
        }
        m_runs.push_back(m_run);
    }
    m_runRecords = 0;
    m_setters.clear();
}

void RecordIndex::breakRun()
{
    closeRun();
}

void RecordIndex::add(qint64 at, qint64 end, const RecordNote& n)
{
    if (n.breaks) {
        closeRun();
        return;
    }
    if (m_runRecords == RecordsPerRun)
        closeRun();
    if (m_runRecords == 0)
        openRun(at);
    if (n.hasDepth) {
        m_run.yMin = std::min(m_run.yMin, n.yMin);
        m_run.yMax = std::max(m_run.yMax, n.yMax);
    }
    m_run.finite = m_run.finite && n.finite;
    m_run.linesOnly = false;
    m_run.patternBoxes = m_run.patternBoxes || n.patternBox;
    m_run.textBlocks = m_run.textBlocks || n.textBlock;
    widenReach(m_run, n);
    if (n.sets)
        m_setters.push_back({at, end, n.sets});
    m_run.end = end;
    ++m_runRecords;
}

void RecordIndex::addLine(qint64 at, double y1, double x2, double y2)
{
    // Its ends are its depths, it draws in the body and reaches nothing
    // beyond its ends.
    if (m_runRecords == RecordsPerRun)
        closeRun();
    if (m_runRecords == 0)
        openRun(at);
    m_run.yMin = std::min({m_run.yMin, y1, y2});
    m_run.yMax = std::max({m_run.yMax, y1, y2});
    m_run.clip = Clip::Body;
    m_run.hasLine = true;
    m_run.lastX = x2;
    m_run.lastY = y2;
    m_run.end = at + LineRecord;
    ++m_runRecords;
}

qint64 RecordIndex::takeLines(qint64 at, const std::uint8_t* p, qint64 span)
{
    // Lines are most of a long log: a stretch of them is read where it
    // stands, their ends only, and goes into the run without a note of its
    // own.
    auto isLine = [](const std::uint8_t* r) {
        return (r[0] | (r[1] << 8)) == KnvLine && (r[2] | (r[3] << 8)) == knv::Line::size;
    };
    qint64 used = 0;
    while (used + LineRecord <= span && isLine(p + used)) {
        if (m_runRecords == RecordsPerRun)
            closeRun();
        if (m_runRecords == 0)
            openRun(at + used);
        // The lines that still fit the run, their depths compared as
        // stored; only the extremes and the last end become doubles. A
        // six-byte real is always a finite number.
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        std::int64_t most = std::numeric_limits<std::int64_t>::min();
        const std::uint8_t* body = nullptr;
        int taken = 0;
        const int room = RecordsPerRun - m_runRecords;
        // A curve's lines join end to start: a start where the last line
        // ended adds nothing. No stored word is all ones.
        std::uint64_t lastEnd = ~std::uint64_t(0);
        // A line's body goes on after its last end: each real is read as
        // eight bytes, the two after it dropped.
        auto realWord = [](const std::uint8_t* b) {
            std::uint64_t w;
            std::memcpy(&w, b, sizeof w);
            return w & ((std::uint64_t(1) << 48) - 1);
        };
        static_assert(24 + 8 <= knv::Line::size);
        do {
            body = p + used + 4;
            const std::uint64_t start = realWord(body + 6);
            if (start != lastEnd) {
                const std::int64_t y1 = base::real6KeyOfWord(start);
                least = std::min(least, y1);
                most = std::max(most, y1);
            }
            lastEnd = realWord(body + 24);
            const std::int64_t y2 = base::real6KeyOfWord(lastEnd);
            least = std::min(least, y2);
            most = std::max(most, y2);
            used += LineRecord;
            ++taken;
        } while (taken < room && used + LineRecord <= span && isLine(p + used));
        m_run.yMin = std::min(m_run.yMin, base::real6KeyToDouble(least));
        m_run.yMax = std::max(m_run.yMax, base::real6KeyToDouble(most));
        m_run.clip = Clip::Body;
        m_run.hasLine = true;
        m_run.lastX = base::real6ToDouble(body + 18);
        m_run.lastY = base::real6ToDouble(body + 24);
        m_run.end = at + used;
        m_runRecords += taken;
    }
    return used;
}

void RecordIndex::finish(const ReadAt& read, const QString& file, qint64 size, qint64 modified)
{
    closeRun();
    groupRuns();
    copyKeptRecords(read);
    m_file = file;
    m_size = size;
    m_modified = modified;
    ++m_generation;
}

bool RecordIndex::fits(const QString& file, qint64 size, qint64 modified) const
{
    return m_size >= 0 && m_file == file && m_size == size && m_modified == modified;
}

void RecordIndex::addBitmap(const QByteArray& path)
{
    // A log names a few bitmaps, each many times.
    if (!path.isEmpty() && std::find(m_bitmaps.begin(), m_bitmaps.end(), path) == m_bitmaps.end())
        m_bitmaps.push_back(path);
}

namespace {

// Reaches are sizes: none below zero, none not a number.
bool saneReach(const RunReach& r)
{
    return r.symbolSize >= 0 && r.textDepthSize >= 0 && r.textPointSize >= 0 && r.textTurnedSize >= 0
           && r.textChars >= 0 && r.textDepthLeast >= 0 && r.textPointLeast >= 0;
}

// o's reach lies within r's.
bool holdsReach(const RunReach& r, const RunReach& o)
{
    return o.symbolSize <= r.symbolSize && o.textDepthSize <= r.textDepthSize && o.textPointSize <= r.textPointSize
           && o.textTurnedSize <= r.textTurnedSize && o.textChars <= r.textChars
           && o.textDepthLeast >= r.textDepthLeast && o.textPointLeast >= r.textPointLeast
           && o.penWidth <= r.penWidth;
}

int clipRank(Clip c)
{
    return c == Clip::Body ? 2 : c == Clip::MaybeBody ? 1 : 0;
}

// A run that draws nothing at a depth, as one is made: a renderer draws it
// whole.
bool noDepths(const RecordRun& r)
{
    return r.yMin == std::numeric_limits<double>::infinity() && r.yMax == -std::numeric_limits<double>::infinity();
}

}  // namespace

bool RecordIndex::fitsDepths(double yMin, double yMax) const
{
    // A run whose coordinates are not all numbers is always drawn: its
    // depths say nothing.
    auto fitsLog = [&](const RecordRun& r) {
        if (!saneReach(r.reach) || std::isnan(r.lastX) || std::isnan(r.lastY))
            return false;
        if (!r.finite)
            return true;
        if (noDepths(r))
            return !r.hasLine && r.clip != Clip::Body;
        return r.yMin >= yMin && r.yMin <= r.yMax && r.yMax <= yMax;
    };
    for (const RecordRun& r : m_runs)
        if (!fitsLog(r))
            return false;
    std::size_t i = 0;
    for (const RecordRun& g : m_groups) {
        if (!fitsLog(g))
            return false;
        while (i < m_runs.size() && m_runs[i].start < g.start)
            ++i;
        for (; i < m_runs.size() && m_runs[i].start < g.end; ++i) {
            const RecordRun& r = m_runs[i];
            // Clips rank Unchanged, MaybeBody, Body, as runs widen them.
            if (r.end > g.end || !holdsReach(g.reach, r.reach) || (g.finite && !r.finite) || (r.hasLine && !g.hasLine)
                || (g.linesOnly && !r.linesOnly) || (r.patternBoxes && !g.patternBoxes)
                || (r.textBlocks && !g.textBlocks) || clipRank(r.clip) > clipRank(g.clip))
                return false;
            if (g.finite && !noDepths(r) && (r.yMin < g.yMin || r.yMax > g.yMax))
                return false;
        }
    }
    return true;
}

void RecordIndex::groupRuns()
{
    // Runs per group: a page passes over a long log in a few hundred steps
    // while a group near the page falls back to its runs.
    constexpr std::size_t RunsPerGroup = 64;
    m_groups.clear();
    std::size_t first = 0;
    while (first < m_runs.size()) {
        std::size_t last = first + 1;
        while (last < m_runs.size() && last - first < RunsPerGroup && m_runs[last].start == m_runs[last - 1].end)
            ++last;
        if (last - first > 1) {
            RecordRun g = m_runs[first];
            for (std::size_t i = first + 1; i < last; ++i) {
                const RecordRun& r = m_runs[i];
                g.end = r.end;
                g.yMin = std::min(g.yMin, r.yMin);
                g.yMax = std::max(g.yMax, r.yMax);
                if (r.hasLine) {
                    g.hasLine = true;
                    g.lastX = r.lastX;
                    g.lastY = r.lastY;
                }
                g.finite = g.finite && r.finite;
                g.linesOnly = g.linesOnly && r.linesOnly;
                g.patternBoxes = g.patternBoxes || r.patternBoxes;
                widenReach(g, r);
            }
            // The group keeps, of its runs' kept records, those that set a
            // part of the state no later one sets again.
            std::vector<Setter> quiet, below;
            for (std::size_t i = first; i < last; ++i) {
                const RecordRun& r = m_runs[i];
                for (std::uint32_t k = r.keepBegin; k < r.keepEnd; ++k)
                    quiet.push_back({m_kept[k], keptEnd(k), m_keptSets[k]});
                for (std::uint32_t k = r.belowBegin; k < r.belowEnd; ++k)
                    below.push_back({m_kept[k], keptEnd(k), m_keptSets[k]});
                g.textBlocks = g.textBlocks || r.textBlocks;
            }
            g.keepBegin = keepRecords(quiet, false);
            g.keepEnd = std::uint32_t(m_kept.size());
            g.belowBegin = keepRecords(below, true);
            g.belowEnd = std::uint32_t(m_kept.size());
            m_groups.push_back(g);
        }
        first = last;
    }
}

std::uint32_t RecordIndex::keepRecords(std::span<const Setter> setters, bool withText)
{
    // Replayed from the end, a record is kept when it sets a part of the
    // state that no later kept record sets again; a text block replayed
    // needs the font before it.
    const std::uint32_t begin = std::uint32_t(m_kept.size());
    auto keep = [&](const Setter& s) {
        // No list this system writes comes near; one that does leaves the
        // file without an index, replayed whole.
        if (s.end - s.at > qint64(std::numeric_limits<std::uint32_t>::max()))
            throw base::FormatError(QString(), s.at, QStringLiteral("Record too long to index"));
        m_kept.push_back(s.at);
        m_keptLengths.push_back(std::uint32_t(s.end - s.at));
        m_keptSets.push_back(s.sets);
    };
    std::uint8_t later = 0;
    for (auto it = setters.rbegin(); it != setters.rend(); ++it) {
        const std::uint8_t sets = it->sets;
        if (sets & ShrinksFont) {
            if (!withText)
                continue;
            keep(*it);
            later &= std::uint8_t(~(SetsFont | SetsFontHeight));
            continue;
        }
        if (sets & ~later)
            keep(*it);
        later |= sets;
    }
    std::reverse(m_kept.begin() + begin, m_kept.end());
    std::reverse(m_keptLengths.begin() + begin, m_keptLengths.end());
    std::reverse(m_keptSets.begin() + begin, m_keptSets.end());
    return begin;
}

void RecordIndex::copyKeptRecords(const ReadAt& read)
{
    // Each kept record once, in file order, into memory of its final size.
    // Text blocks stay in the file: a passed run's text blocks are replayed
    // only when a later record reads the font they leave, which is seldom.
    std::vector<std::pair<qint64, qint64>> records;
    for (std::size_t k = 0; k < m_kept.size(); ++k)
        if (!(m_keptSets[k] & ShrinksFont))
            records.emplace_back(m_kept[k], keptEnd(k));
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  records.end());
    qint64 total = 0;
    std::vector<qint64> offsets(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        offsets[i] = total;
        total += records[i].second - records[i].first;
    }
    m_keptCopies.assign(m_kept.size(), -1);
    // Copies of more than two gigabytes: the records are read from the file.
    if (total > std::numeric_limits<std::int32_t>::max())
        return;
    m_keptBytes = QByteArray(qsizetype(total), Qt::Uninitialized);
    for (std::size_t i = 0; i < records.size(); ++i)
        read(records[i].first, m_keptBytes.data() + offsets[i], records[i].second - records[i].first);
    for (std::size_t k = 0; k < m_kept.size(); ++k) {
        if (m_keptSets[k] & ShrinksFont)
            continue;
        const auto it = std::lower_bound(records.begin(), records.end(), std::make_pair(m_kept[k], qint64(-1)));
        m_keptCopies[k] = std::int32_t(offsets[std::size_t(it - records.begin())]);
    }
}

// ---------------------------------------------------------------- keeping the index

namespace {

// The kept index's encoding: little-endian words, and the many small
// numbers (positions as steps from the last, lengths, counts) in seven-bit
// groups, so that the index of a long log stays a few bytes a record.
class Packer {
public:
    explicit Packer(qsizetype most) : m_bytes(most, Qt::Uninitialized), m_at(m_bytes.data()) {}
    void u8(std::uint8_t v) { *m_at++ = char(v); }
    void f64(double v)
    {
        std::memcpy(m_at, &v, 8);  // little-endian, as the files are
        m_at += 8;
    }
    void count(std::uint64_t v)
    {
        while (v >= 0x80) {
            *m_at++ = char(0x80 | (v & 0x7F));
            v >>= 7;
        }
        *m_at++ = char(v);
    }
    void step(qint64 v) { count((quint64(v) << 1) ^ quint64(v >> 63)); }
    void bytes(const QByteArray& a)
    {
        std::memcpy(m_at, a.constData(), std::size_t(a.size()));
        m_at += a.size();
    }
    QByteArray take()
    {
        m_bytes.truncate(m_at - m_bytes.data());
        return std::move(m_bytes);
    }
    // The most bytes each takes.
    static constexpr qsizetype CountBytes = 10, WordBytes = 8;

private:
    QByteArray m_bytes;
    char* m_at;
};

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

// Reads the saved bytes as they come, through a small buffer: an index of a
// long log is read once, into what is made of it. Throws base::FormatError
// where they end early or hold what no index does.
class Unpacker {
public:
    Unpacker(const RecordIndex::Pull& pull, qint64 size) : m_pull(pull), m_left(size) {}
    std::uint8_t u8()
    {
        need(1);
        return *m_at++;
    }
    double f64()
    {
        need(8);
        double v;
        std::memcpy(&v, m_at, 8);
        m_at += 8;
        return v;
    }
    std::uint64_t count()
    {
        need(std::min<qint64>(Packer::CountBytes, remaining()));
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8();
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        bad();
    }
    qint64 step()
    {
        const std::uint64_t v = count();
        return qint64(v >> 1) ^ -qint64(v & 1);
    }
    std::uint32_t count32()
    {
        const std::uint64_t v = count();
        if (v > std::numeric_limits<std::uint32_t>::max())
            bad();
        return std::uint32_t(v);
    }
    QByteArray bytes(qint64 n)
    {
        if (n < 0 || n > remaining())
            bad();
        QByteArray a(qsizetype(n), Qt::Uninitialized);
        qint64 done = 0;
        while (done < n) {
            need(1);
            const qint64 take = std::min<qint64>(n - done, m_end - m_at);
            std::memcpy(a.data() + done, m_at, std::size_t(take));
            m_at += take;
            done += take;
        }
        return a;
    }
    // Bytes not yet taken.
    qint64 remaining() const { return m_left + (m_end - m_at); }
    [[noreturn]] void bad() const { throw base::FormatError(QString(), 0, QStringLiteral("Not an index")); }

private:
    void need(qint64 n)
    {
        if (n <= m_end - m_at) [[likely]]
            return;
        // What is left to the front, then as much as the buffer takes.
        const qint64 kept = m_end - m_at;
        std::memmove(m_buffer.data(), m_at, std::size_t(kept));
        m_at = m_buffer.data();
        m_end = m_at + kept;
        const qint64 want = std::min<qint64>(m_left, qint64(m_buffer.size()) - kept);
        const qint64 got = want > 0 ? m_pull(reinterpret_cast<char*>(m_end), want) : 0;
        if (got < 0 || got > want)
            bad();
        m_end += got;
        m_left -= got;
        if (n > m_end - m_at)
            bad();
    }
    const RecordIndex::Pull& m_pull;
    qint64 m_left;
    std::array<std::uint8_t, 1 << 16> m_buffer;
    std::uint8_t* m_at = m_buffer.data();
    std::uint8_t* m_end = m_buffer.data();
};

// A run's fields in the order they are kept: saving and restoring walk the
// one list, with a visitor that writes or reads each. Its place is kept
// apart (placeRun), as steps from the run before.
template <class Visit>
void eachField(RecordRun& r, Visit& v)
{
    v(r.yMin);
    v(r.yMax);
    v(r.lastX);
    v(r.lastY);
    v(r.hasLine);
    v(r.finite);
    v(r.linesOnly);
    v(r.patternBoxes);
    v(r.textBlocks);
    v(r.clip);
    v(r.reach.symbolSize);
    v(r.reach.textDepthSize);
    v(r.reach.textPointSize);
    v(r.reach.textTurnedSize);
    v(r.reach.textChars);
    v(r.reach.textDepthLeast);
    v(r.reach.textPointLeast);
    v(r.reach.penWidth);
    v(r.keepBegin);
    v(r.keepEnd);
    v(r.belowBegin);
    v(r.belowEnd);
}

struct PutField {
    Packer& p;
    void operator()(double v) { p.f64(v); }
    void operator()(bool v) { p.u8(v ? 1 : 0); }
    void operator()(std::uint32_t v) { p.count(v); }
    void operator()(std::int32_t v) { p.step(v); }
    void operator()(Clip v) { p.u8(std::uint8_t(v)); }
};

struct TakeField {
    Unpacker& u;
    void operator()(double& v) { v = u.f64(); }
    void operator()(bool& v)
    {
        const std::uint8_t b = u.u8();
        if (b > 1)
            u.bad();
        v = b == 1;
    }
    void operator()(std::uint32_t& v) { v = u.count32(); }
    void operator()(std::int32_t& v)
    {
        const qint64 s = u.step();
        if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
            u.bad();
        v = std::int32_t(s);
    }
    void operator()(Clip& v)
    {
        const std::uint8_t b = u.u8();
        if (b > std::uint8_t(Clip::MaybeBody))
            u.bad();
        v = Clip(b);
    }
};

// The fewest bytes a kept run or record takes: a count read from the file
// is checked against what remains before anything is made room for.
constexpr qint64 LeastRunBytes = 2 + 10 * 8 + 6 + 2 + 4;
constexpr qint64 LeastKeptBytes = 3;
// And the most.
constexpr qsizetype MostRunBytes = 2 * Packer::CountBytes + 10 * 8 + 6 + 6 * Packer::CountBytes;
constexpr qsizetype MostKeptBytes = 3 * Packer::CountBytes + 1;

void putRuns(Packer& p, const std::vector<RecordRun>& runs)
{
    p.count(runs.size());
    PutField put{p};
    qint64 after = 0;
    for (RecordRun r : runs) {
        p.count(quint64(r.start - after));
        p.count(quint64(r.end - r.start));
        after = r.end;
        eachField(r, put);
    }
}

bool takeRuns(Unpacker& u, std::vector<RecordRun>& runs, qint64 size, std::size_t kept)
{
    const std::uint64_t n = u.count();
    if (n > std::uint64_t(u.remaining() / LeastRunBytes))
        return false;
    runs.resize(std::size_t(n));
    TakeField take{u};
    qint64 after = 0;
    for (RecordRun& run : runs) {
        // In file order, apart, within the log; their kept records within
        // the index's.
        const std::uint64_t gap = u.count(), length = u.count();
        if (gap > std::uint64_t(size - after) || length > std::uint64_t(size - after) - gap)
            return false;
        run.start = after + qint64(gap);
        run.end = run.start + qint64(length);
        after = run.end;
        eachField(run, take);
        if (run.keepBegin > run.keepEnd || run.keepEnd > kept || run.belowBegin > run.belowEnd || run.belowEnd > kept)
            return false;
    }
    return true;
}

}  // namespace

QByteArray RecordIndex::saved() const
{
    Packer p(3 * Packer::CountBytes + qsizetype(m_kept.size()) * MostKeptBytes + m_keptBytes.size()
             + qsizetype(m_runs.size() + m_groups.size()) * MostRunBytes);
    p.count(quint64(m_keptBytes.size()));
    p.bytes(m_keptBytes);
    p.count(m_kept.size());
    qint64 last = 0;
    for (std::size_t k = 0; k < m_kept.size(); ++k) {
        p.step(m_kept[k] - last);
        last = m_kept[k];
        p.count(m_keptLengths[k]);
        p.u8(m_keptSets[k]);
        // -1 (read from the file) as the largest count.
        if (!(m_keptSets[k] & ShrinksFont))
            p.count(std::uint32_t(m_keptCopies[k]));
    }
    putRuns(p, m_runs);
    putRuns(p, m_groups);
    return p.take();
}

bool RecordIndex::restore(const Pull& pull, qint64 bytes, const QString& file, qint64 size, qint64 modified)
{
    clear();
    auto take = [&] {
        Unpacker u(pull, bytes);
        const std::uint64_t copied = u.count();
        if (copied > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
            return false;
        m_keptBytes = u.bytes(qint64(std::min<std::uint64_t>(copied, std::uint64_t(u.remaining()) + 1)));
        const std::uint64_t kept = u.count();
        if (kept > std::uint64_t(u.remaining() / LeastKeptBytes))
            return false;
        m_kept.reserve(std::size_t(kept));
        m_keptLengths.reserve(std::size_t(kept));
        m_keptSets.reserve(std::size_t(kept));
        m_keptCopies.reserve(std::size_t(kept));
        qint64 last = 0;
        for (std::size_t k = 0; k < kept; ++k) {
            const qint64 step = u.step();
            const std::uint32_t length = u.count32();
            // Within the log, and a record takes some bytes.
            if (step < -last || step > size - last || length == 0 || qint64(length) > size - last - step)
                return false;
            last += step;
            const std::uint8_t sets = u.u8();
            // A text block is read from the log; any other kept record from
            // its copy, which must hold it whole, or (none) from the log too.
            std::int32_t copy = -1;
            if (!(sets & ShrinksFont)) {
                const std::uint32_t at = u.count32();
                if (at != std::uint32_t(-1)) {
                    if (length > copied || at > copied - length)
                        return false;
                    copy = std::int32_t(at);
                }
            }
            m_kept.push_back(last);
            m_keptLengths.push_back(length);
            m_keptSets.push_back(sets);
            m_keptCopies.push_back(copy);
        }
        return takeRuns(u, m_runs, size, std::size_t(kept)) && takeRuns(u, m_groups, size, std::size_t(kept))
               && u.remaining() == 0;
    };
    bool taken = false;
    try {
        taken = take();
    } catch (const base::FormatError&) {
    } catch (const std::bad_alloc&) {
        // Numbers no index of this log holds.
    }
    if (!taken) {
        clear();
        return false;
    }
    m_file = file;
    m_size = size;
    m_modified = modified;
    ++m_generation;
    return true;
}

// ---------------------------------------------------------------- reading the index

std::pair<std::uint32_t, std::uint32_t> RecordIndex::keptRange(const RecordRun& run, RunPass pass) const
{
    if (pass == RunPass::PassOver)
        return {run.belowBegin, run.belowEnd};
    return {run.keepBegin, run.keepEnd};
}

std::span<const qint64> RecordIndex::keptRecords(const RecordRun& run, RunPass pass) const
{
    const auto [begin, end] = keptRange(run, pass);
    return std::span<const qint64>(m_kept).subspan(begin, end - begin);
}

}  // namespace plot
