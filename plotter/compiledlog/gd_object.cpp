#include "plotter/compiledlog/gd_object.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/real6.h"
#include "platform/vectorstate.h"
#include "plotter/compiledlog/gd_services.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace plot {

namespace {

// Largest fixed body of the tables (KnvBitmapBox).
constexpr int MaxBodySize = 282;

// Longest text a KnvString can carry: its length field counts the zero too.
constexpr qsizetype MaxStringText = 0xFFFF - 1;

QByteArray headerRecord(const Extents& e)
{
    base::ByteWriter w;
    w.u16(KnvHeader);
    w.u16(knv::Header::size);
    base::writeFields(w, e);
    return w.data();
}


// What a run must allow for around its depths and its clip, widened by one
// of its records or by a following run.
template <class Part>
void widenReach(RecordRun& run, const Part& p)
{
    if (p.clip == RecordRun::Clip::Body)
        run.clip = RecordRun::Clip::Body;
    else if (p.clip == RecordRun::Clip::MaybeBody && run.clip == RecordRun::Clip::Unchanged)
        run.clip = RecordRun::Clip::MaybeBody;
    run.reach.widen(p.reach);
}

}  // namespace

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

// ---------------------------------------------------------------- lifecycle

void gd_object::OpenWrite()
{
    m_runs.clear();
    m_groups.clear();
    m_runsSize = -1;
    m_extents = Extents{};
    m_haveHead = false;
    file_object::OpenWrite();
    WriteGlobal(headerRecord(m_extents));
}

void gd_object::OpenRead()
{
    m_haveHead = false;
    file_object::OpenRead();
    // A file too short to hold a record code is as foreign as one that starts
    // with another record.
    if (Remaining() < 2 || ReadWord() != KnvHeader) {
        Close();
        services::showNumberedError(1033, QString());
        return;
    }
    const std::uint16_t length = ReadWord();
    m_extents = readBody<knv::Header>();
    if (length > knv::Header::size)
        SkipBytes(length - knv::Header::size);
}

// ---------------------------------------------------------------- extents

void gd_object::countX(double v)
{
    if (v < m_extents.Xmin)
        m_extents.Xmin = v;
    if (v > m_extents.Xmax)
        m_extents.Xmax = v;
}

void gd_object::countY(double v)
{
    if (v < m_extents.Ymin)
        m_extents.Ymin = v;
    if (v > m_extents.Ymax)
        m_extents.Ymax = v;
}

// ---------------------------------------------------------------- writing

template <class Body>
void gd_object::writeBody(const Body& body)
{
    // Code, length and body put together on the stack and written in one
    // piece: a compile writes millions of records.
    static_assert(Body::size <= 0xFFFF);
    std::array<std::uint8_t, 4 + Body::size> record;
    base::BufferWriter w(record.data(), qsizetype(record.size()));
    w.u16(Body::code);
    w.u16(std::uint16_t(Body::size));
    base::writeFields(w, body);
    Q_ASSERT(w.size() == qsizetype(record.size()));
    WriteBytes(record.data(), qint64(record.size()));
}

void gd_object::WritePenColor(std::uint32_t color)
{
    writeBody(knv::PenColor{color});
}

void gd_object::WritePolyFill()
{
    writeBody(knv::PolyFill{});
}

void gd_object::WriteLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    writeBody(knv::Line{x1, y1, z1, x2, y2, z2});
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WritePatternBox(double x1, double y1, double x2, double y2, std::int32_t pattern, double xDensity,
                                double yDensity, std::uint8_t frame)
{
    writeBody(knv::PatternBox{x1, y1, x2, y2, pattern, xDensity, yDensity, frame});
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WritePoint(double x, double y)
{
    writeBody(knv::Point{x, y});
}

void gd_object::WritePolygon(std::int32_t pattern, double xDensity, double yDensity, std::uint8_t outline)
{
    writeBody(knv::Polygon{pattern, xDensity, yDensity, outline});
}

void gd_object::WriteBox(double x1, double y1, double x2, double y2)
{
    knv::Box b;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    writeBody(b);
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WritePenStyle(std::uint8_t style)
{
    writeBody(knv::PenStyle{style});
}

void gd_object::WriteSymbol(double x, double y, double z, std::uint16_t symbol, double xSize, double ySize, double z2)
{
    writeBody(knv::Symbol{x, y, z, symbol, xSize, ySize, z2});
    countX(x);
    countX(x + xSize);
    countY(y);
    countY(y + ySize);
}

void gd_object::WritePenWidth(std::int32_t width)
{
    writeBody(knv::PenWidth{width});
}

void gd_object::WriteRotatedText(std::int32_t size, std::int32_t angle, double x, double y, double z,
                                 std::uint8_t mode, const QByteArray& text)
{
    if (text.isEmpty())
        return;
    knv::RotatedText b;
    b.x = x;
    b.y = y;
    b.z = z;
    b.textSize = size;
    b.angle = angle;
    b.mode = mode;
    b.text = text.left(knv::RotatedText::textCapacity);
    writeBody(b);
    // The measurement is the renderer's; a class that measures nothing
    // leaves the box empty and the text counts towards no extent.
    m_measured = MeasuredBox{};
    DrawRotatedText(angle, mode, x, y, z, size, b.text, false);
    if (m_measured.isValid()) {
        countX(m_measured.xmin);
        countX(m_measured.xmax);
        countY(m_measured.ymin);
        countY(m_measured.ymax);
    }
}

void gd_object::WriteFont(const QByteArray& name, std::int32_t size, std::uint8_t style)
{
    writeBody(knv::Font{name.left(knv::Font::nameCapacity), size, style});
}

void gd_object::WriteTextBlock(std::uint8_t layout, std::uint8_t frame, double x1, double y1, double x2, double y2,
                               const QByteArray& text)
{
    writeBody(knv::TextBlock{x1, y1, x2, y2, layout, frame});
    // The text ends at its first zero; the record must stay within a 16-bit length.
    qsizetype n = text.indexOf('\0');
    if (n < 0)
        n = text.size();
    n = std::min(n, MaxStringText);
    const std::uint8_t head[4] = {std::uint8_t(KnvString & 0xFF), std::uint8_t(KnvString >> 8),
                                  std::uint8_t((n + 1) & 0xFF), std::uint8_t((n + 1) >> 8)};
    WriteBytes(head, 4);
    WriteBytes(text.constData(), n);
    WriteBytes("", 1);  // the terminating zero
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WriteFilledRect(double x1, double y1, double x2, double y2, std::uint8_t brushStyle,
                                std::uint32_t color, std::uint8_t frame)
{
    writeBody(knv::FilledRect{x1, y1, x2, y2, brushStyle, color, frame});
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WriteBitmapBox(double x1, double y1, double x2, double y2, const QByteArray& path,
                               std::uint8_t frame, std::uint8_t stretch)
{
    writeBody(knv::BitmapBox{x1, y1, x2, y2, path.left(knv::BitmapBox::pathCapacity), frame, stretch});
    countX(x1);
    countX(x2);
    countY(y1);
    countY(y2);
}

void gd_object::WriteHeaderLine(std::uint8_t band, double x1, double y1, double x2, double y2)
{
    writeBody(knv::HeaderLine{x1, y1, x2, y2, band});
    countX(x1);
    countX(x2);
}

void gd_object::WriteHeaderText(std::int32_t size, std::int32_t angle, double x, double y, const QByteArray& text,
                                std::uint8_t band)
{
    writeBody(knv::HeaderText{x, y, size, angle, text.left(knv::HeaderText::textCapacity), band});
    countX(x);
}

void gd_object::WritePicture(const QByteArray& block, double x1, double y1, double x2, double y2, std::uint8_t kind,
                             std::uint8_t band)
{
    if (quint64(block.size()) > 0xFFFFFFFFull)
        throw base::FormatError(FileName, Position(), QStringLiteral("Picture too large for a compiled log"));
    writeBody(knv::Picture{x1, y1, x2, y2, kind, band});
    WriteWord(0);
    base::ByteWriter count;
    count.u32(std::uint32_t(block.size()));
    WriteGlobal(count.data());
    // A short write of the bytes fails like any other write: the compile must
    // not report success over a damaged file.
    WriteGlobal(block);
    countX(x1);
    countX(x2);
}

void gd_object::WriteHeaderPattern(std::int32_t pattern, std::uint8_t frame, double x1, double y1, double x2,
                                   double y2, double xDensity, double yDensity, std::uint8_t band)
{
    writeBody(knv::HeaderPattern{x1, y1, x2, y2, pattern, xDensity, yDensity, frame, band});
    countX(x1);
    countX(x2);
}

void gd_object::WriteHeaderSymbol(std::uint16_t symbol, std::uint8_t band, double x, double y, double z,
                                  double xSize, double ySize, double z2)
{
    writeBody(knv::HeaderSymbol{x, y, z, symbol, xSize, ySize, z2, band});
    countX(x - xSize / 2);
    countX(x + xSize / 2);
}

void gd_object::Finish()
{
    if (m_extents.Ymin > m_extents.Ymax) {
        m_extents.Ymin = 0;
        m_extents.Ymax = 0;
    }
    OverwriteAt(0, headerRecord(m_extents));
}

// ---------------------------------------------------------------- reading

template <class Body>
Body gd_object::readBody()
{
    static_assert(Body::size <= MaxBodySize);
    std::array<char, MaxBodySize> buffer;
    const qint64 at = Position();
    ReadBytes(buffer.data(), Body::size);
    base::ByteReader r(buffer.data(), Body::size, FileName);
    try {
        return base::readFields<Body>(r);
    } catch (const base::FormatError& e) {
        throw base::FormatError(FileName, at, QStringLiteral("%1 (%2 at byte %3)").arg(e.message(), FileName).arg(at));
    }
}

void gd_object::readRecordHead(std::uint16_t& code, std::uint16_t& length)
{
    if (m_haveHead) {
        m_haveHead = false;
        code = m_headCode;
        length = m_headLength;
        return;
    }
    code = ReadWord();
    length = ReadWord();
}

bool gd_object::nextListPoint(double& x, double& y)
{
    if (!m_haveHead && AtEnd())
        return false;
    std::uint16_t code = 0, length = 0;
    readRecordHead(code, length);
    if (code == KnvPoint) {
        const auto p = readBody<knv::Point>();
        x = p.x;
        y = p.y;
        m_note.depth(y);
        m_note.finite = m_note.finite && std::isfinite(x);
        return true;
    }
    if (code == KnvPolyFill) {
        readBody<knv::PolyFill>();
        return false;
    }
    // Not part of a list this system writes: end the list here and leave the
    // record to the replay loop, which treats it like any other.
    m_haveHead = true;
    m_headCode = code;
    m_headLength = length;
    return false;
}

namespace {

// Records whose drawing may read the canvas's font: a text block passed
// over before them must have shrunk it first. The others draw with pens
// and brushes only, or set the font whole.
bool readsFont(std::uint16_t code)
{
    switch (code) {
    case KnvLine:
    case KnvPenColor:
    case KnvPenStyle:
    case KnvPenWidth:
    case KnvArc:
    case KnvCircle:
    case KnvStrikeDip:
    case KnvStrikeDipSize:
    case KnvPolyFill:
    case KnvGrid:
    case KnvPatternBox:
    case KnvPoint:
    case KnvPolygon:
    case KnvPolyline:
    case KnvBearingLine:
    case KnvBox:
    case KnvRectangle:
    case KnvPie:
    case KnvSymbol:
    case KnvStrokeText:
    case KnvAxis:
    case KnvFilledRect:
    case KnvBitmapBox:
    case KnvHeaderLine:
    case KnvHeaderSymbol:
    case KnvHeaderPattern:
    case KnvFont:
        return false;
    default:
        return true;
    }
}

// A turned text of these modes sets the font's height from its own size;
// the others keep the height of the font before it.
bool rotatedTextSetsHeight(std::int32_t angle, std::uint8_t mode)
{
    if (angle == 0)
        return mode <= 5;
    return mode == 0 || mode == 2 || mode == 3 || mode == 5;
}

// Records per indexed run: short enough that a page passes over nearly all
// of a curve that it does not show, long enough that the runs stay few.
constexpr int RecordsPerRun = 64;

qint64 modifiedMs(const QString& file)
{
    return QFileInfo(file).lastModified().toMSecsSinceEpoch();
}

}  // namespace

void gd_object::RecordNote::depth(double y)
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

void gd_object::RecordNote::span(double y, double reach)
{
    reach = std::fabs(reach);
    if (!std::isfinite(reach)) {
        finite = false;
        return;
    }
    depth(y - reach);
    depth(y + reach);
}

RunPass gd_object::PassRun(const RecordRun&)
{
    return RunPass::Draw;
}

bool gd_object::TextBlockUnseen(const knv::TextBlock&)
{
    return false;
}

bool gd_object::BeginPassedText(const RecordRun&)
{
    return false;
}

void gd_object::EndPassedText(const RecordRun&, bool) {}

void gd_object::RunDrawn(const RecordRun&) {}

bool gd_object::runsFitFile() const
{
    return m_runsSize >= 0 && m_runsFile == FileName && m_runsSize == FileSize() && m_runsModified == modifiedMs(FileName);
}

void gd_object::groupRuns()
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
                    quiet.push_back({m_kept[k], m_keptEnds[k], m_keptSets[k]});
                for (std::uint32_t k = r.belowBegin; k < r.belowEnd; ++k)
                    below.push_back({m_kept[k], m_keptEnds[k], m_keptSets[k]});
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

std::uint32_t gd_object::keepRecords(std::span<const Setter> setters, bool withText)
{
    // Replayed from the end, a record is kept when it sets a part of the
    // state that no later kept record sets again; a text block replayed
    // needs the font before it.
    const std::uint32_t begin = std::uint32_t(m_kept.size());
    auto keep = [&](const Setter& s) {
        m_kept.push_back(s.at);
        m_keptEnds.push_back(s.end);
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
    std::reverse(m_keptEnds.begin() + begin, m_keptEnds.end());
    std::reverse(m_keptSets.begin() + begin, m_keptSets.end());
    return begin;
}

void gd_object::copyKeptRecords()
{
    // Each kept record once, in file order, into memory of its final size.
    // Text blocks stay in the file: a passed run's text blocks are replayed
    // only when a later record reads the font they leave, which is seldom.
    std::vector<std::pair<qint64, qint64>> records;
    for (std::size_t k = 0; k < m_kept.size(); ++k)
        if (!(m_keptSets[k] & ShrinksFont))
            records.emplace_back(m_kept[k], m_keptEnds[k]);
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
    m_keptBytes = QByteArray(qsizetype(total), Qt::Uninitialized);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ReadFrom(records[i].first);
        ReadBytes(m_keptBytes.data() + offsets[i], records[i].second - records[i].first);
    }
    m_keptCopies.assign(m_kept.size(), -1);
    for (std::size_t k = 0; k < m_kept.size(); ++k) {
        if (m_keptSets[k] & ShrinksFont)
            continue;
        const auto it = std::lower_bound(records.begin(), records.end(), std::make_pair(m_kept[k], qint64(-1)));
        m_keptCopies[k] = offsets[std::size_t(it - records.begin())];
    }
}

void gd_object::replayKept(std::uint32_t k)
{
    m_recordAt = m_kept[k];
    if (m_keptCopies[k] >= 0) {
        BeginCopy(m_kept[k], m_keptBytes.constData() + m_keptCopies[k], m_keptEnds[k] - m_kept[k]);
    } else {
        EndCopy();
        ReadFrom(m_kept[k]);
    }
    std::uint16_t code = 0, length = 0;
    readRecordHead(code, length);
    replayRecord(code, length, true);
}

void gd_object::playKept(const RecordRun& run, RunPass pass)
{
    if (pass == RunPass::Skip) {
        SkipBytes(run.end - Position());
        return;
    }
    const std::uint32_t begin = pass == RunPass::PassOver ? run.belowBegin : run.keepBegin;
    const std::uint32_t end = pass == RunPass::PassOver ? run.belowEnd : run.keepEnd;
    struct CopyEnd {
        gd_object& log;
        ~CopyEnd() { log.EndCopy(); }
    } copyEnd{*this};
    for (std::uint32_t k = begin; k < end; ++k) {
        const std::uint8_t sets = m_keptSets[k];
        // Text blocks wait until a later record reads the font they leave;
        // a record that sets the font height first makes them pointless.
        if (sets & ShrinksFont) {
            m_pendingText.push_back({&run, k});
            continue;
        }
        if (sets & (SetsFont | SetsFontHeight))
            m_pendingText.clear();
        replayKept(k);
    }
    EndCopy();
    SkipBytes(run.end - Position());
}

void gd_object::playPendingText()
{
    if (m_pendingText.empty())
        return;
    std::vector<PendingText> pending;
    pending.swap(m_pendingText);
    const qint64 at = Position();
    const qint64 recordAt = m_recordAt;
    struct CopyEnd {
        gd_object& log;
        ~CopyEnd() { log.EndCopy(); }
    } copyEnd{*this};
    struct Playing {
        bool& flag;
        ~Playing() { flag = false; }
    } playing{m_playingPending};
    m_playingPending = true;
    // The blocks that waited outside a run are told as a run of no depth
    // that no renderer remembers.
    static const RecordRun outsideRuns = [] {
        RecordRun r;
        r.yMin = std::numeric_limits<double>::infinity();
        r.yMax = -std::numeric_limits<double>::infinity();
        r.finite = false;
        return r;
    }();
    for (std::size_t i = 0; i < pending.size();) {
        const RecordRun* inRun = pending[i].run;
        const RecordRun& run = inRun ? *inRun : outsideRuns;
        std::size_t j = i;
        while (j < pending.size() && pending[j].run == inRun)
            ++j;
        const bool recalled = BeginPassedText(run);
        if (!recalled)
            for (std::size_t t = i; t < j; ++t) {
                if (inRun) {
                    replayKept(pending[t].kept);
                    continue;
                }
                EndCopy();
                ReadFrom(pending[t].at);
                m_recordAt = pending[t].at;
                std::uint16_t code = 0, length = 0;
                readRecordHead(code, length);
                replayRecord(code, length, true);
            }
        EndPassedText(run, recalled);
        i = j;
    }
    EndCopy();
    ReadFrom(at);
    m_recordAt = recordAt;
}

void gd_object::Play()
{
    services::writeStatusLine(QStringLiteral("Processing graphic commands within ") + FileName + QStringLiteral(" ..."));
    services::showProgress(0);
    double lastShown = 0;
    // A library file may have been edited since the last page.
    forgetLibraryRecords();
    // Painting the last page may have left it set again.
    platform::clearVectorUpperState();
    OpenRead();
    if (!IsOpen())
        return;
    // Without an index for this file, one is made first from the records
    // alone, without drawing, so that even the first page passes over what
    // it does not show. A file the index cannot be made of is replayed
    // whole, and fails where it always did.
    if (!runsFitFile() && indexRecords()) {
        Close();
        OpenRead();
    }
    if (!IsOpen())
        return;
    const bool useRuns = runsFitFile();
    std::size_t nextRun = 0, nextGroup = 0;
    m_pendingText.clear();
    // Text blocks still waiting at the end leave a font that nothing reads.
    struct PendingEnd {
        std::vector<PendingText>& pending;
        ~PendingEnd() { pending.clear(); }
    } pendingEnd{m_pendingText};
    // Runs and groups answered Draw, innermost last, until they end.
    std::vector<const RecordRun*> drawing;
    auto endDrawn = [&](qint64 at) {
        while (!drawing.empty() && drawing.back()->end <= at) {
            const RecordRun* done = drawing.back();
            drawing.pop_back();
            RunDrawn(*done);
        }
    };
    try {
        while (m_haveHead || !AtEnd()) {
            const qint64 at = Position();
            const bool fromFile = !m_haveHead;
            if (useRuns && fromFile) {
                endDrawn(at);
                // A group, then a run, starting here: passed over, or drawn.
                auto passAt = [&](const std::vector<RecordRun>& runs, std::size_t& next) {
                    while (next < runs.size() && runs[next].start < at)
                        ++next;
                    if (next >= runs.size() || runs[next].start != at)
                        return false;
                    const RunPass pass = PassRun(runs[next]);
                    if (pass == RunPass::Draw) {
                        drawing.push_back(&runs[next]);
                        return false;
                    }
                    playKept(runs[next], pass);
                    ++next;
                    return true;
                };
                if (passAt(m_groups, nextGroup) || passAt(m_runs, nextRun)) {
                    if (services::checkCancel())
                        break;
                    continue;
                }
            }
            std::uint16_t code = 0, length = 0;
            m_recordAt = fromFile ? at : at - 4;
            readRecordHead(code, length);
            m_note = RecordNote{};
            if (code == KnvLine) {
                const auto b = readBody<knv::Line>();
                DrawLine(b.x1, b.y1, b.x2, b.y2);
            } else {
                // A turned text and a text block decide once their body is read.
                if (!m_pendingText.empty() && code != KnvRotatedText && code != KnvTextBlock) {
                    if (code == KnvFont)
                        m_pendingText.clear();
                    else if (readsFont(code))
                        playPendingText();
                }
                replayRecord(code, length, true);
            }
            const double fraction = FileSize() > 0 ? double(Position()) / double(FileSize()) : 1.0;
            if (fraction > lastShown + 0.1) {
                services::showProgress(fraction);
                lastShown = fraction;
            }
            if (services::checkCancel())
                break;
        }
        if (useRuns && AtEnd() && !m_haveHead)
            endDrawn(Position());
    } catch (...) {
        m_haveHead = false;
        Close();
        throw;
    }
    m_haveHead = false;
    Close();
}

void gd_object::passPointList()
{
    double x = 0, y = 0;
    while (nextListPoint(x, y)) {
    }
}

bool gd_object::indexRecords()
{
    m_runsSize = -1;
    m_runs.clear();
    m_groups.clear();
    m_kept.clear();
    m_keptEnds.clear();
    m_keptSets.clear();
    m_keptBytes.clear();
    m_keptCopies.clear();
    // The strike-and-dip size is drawing state that the notes read.
    const double strikeDipSize = m_strikeDipSize;
    constexpr qint64 LineRecord = 4 + knv::Line::size;
    // A log of curves is nearly all runs of lines, and a few more where
    // other records cut them short. Room that is never filled costs no
    // memory; one run too many would copy them all.
    const auto lineRuns = std::size_t(FileSize() / (LineRecord * RecordsPerRun));
    m_runs.reserve(lineRuns + lineRuns / 4 + 64);
    // The records of the run being gathered that set some of the state.
    std::vector<Setter> setters;
    RecordRun run;
    int runRecords = 0;
    auto closeRun = [&] {
        if (runRecords > 0) {
            run.keepBegin = keepRecords(setters, false);
            run.keepEnd = std::uint32_t(m_kept.size());
            if (run.textBlocks) {
                run.belowBegin = keepRecords(setters, true);
                run.belowEnd = std::uint32_t(m_kept.size());
            } else {
                run.belowBegin = run.keepBegin;
                run.belowEnd = run.keepEnd;
            }
            m_runs.push_back(run);
        }
        runRecords = 0;
        setters.clear();
    };
    auto openRun = [&](qint64 at) {
        run = RecordRun{};
        run.start = at;
        run.yMin = std::numeric_limits<double>::infinity();
        run.yMax = -std::numeric_limits<double>::infinity();
    };
    auto addToRun = [&](qint64 at, const RecordNote& n, bool line) {
        if (runRecords == RecordsPerRun)
            closeRun();
        if (runRecords == 0)
            openRun(at);
        if (n.hasDepth) {
            run.yMin = std::min(run.yMin, n.yMin);
            run.yMax = std::max(run.yMax, n.yMax);
        }
        run.finite = run.finite && n.finite;
        run.linesOnly = run.linesOnly && line;
        run.patternBoxes = run.patternBoxes || n.patternBox;
        run.textBlocks = run.textBlocks || n.textBlock;
        widenReach(run, n);
        if (n.sets)
            setters.push_back({at, Position(), n.sets});
        run.end = Position();
        ++runRecords;
    };
    // A line as addToRun takes a record: its ends are its depths, it draws
    // in the body and reaches nothing beyond its ends.
    auto addLine = [&](qint64 at, double y1, double x2, double y2) {
        if (runRecords == RecordsPerRun)
            closeRun();
        if (runRecords == 0)
            openRun(at);
        run.yMin = std::min({run.yMin, y1, y2});
        run.yMax = std::max({run.yMax, y1, y2});
        run.clip = RecordRun::Clip::Body;
        run.hasLine = true;
        run.lastX = x2;
        run.lastY = y2;
        run.end = at + LineRecord;
        ++runRecords;
    };
    try {
        while (m_haveHead || !AtEnd()) {
            const qint64 at = Position();
            const bool fromFile = !m_haveHead;
            // Lines are most of a long log: a stretch of them is read where
            // it stands in the read buffer, their ends only, and goes into
            // the run without a note of its own.
            if (fromFile && Remaining() >= LineRecord) {
                const qint64 span = std::min<qint64>(Remaining(), LineRecord * RecordsPerRun);
                const auto* p = reinterpret_cast<const std::uint8_t*>(PeekBytes(span));
                auto isLine = [](const std::uint8_t* r) {
                    return (r[0] | (r[1] << 8)) == KnvLine && (r[2] | (r[3] << 8)) == knv::Line::size;
                };
                qint64 used = 0;
                while (used + LineRecord <= span && isLine(p + used)) {
                    if (runRecords == RecordsPerRun)
                        closeRun();
                    if (runRecords == 0)
                        openRun(at + used);
                    // The lines that still fit the run, their depths compared
                    // as stored; only the extremes and the last end become
                    // doubles. A six-byte real is always a finite number.
                    std::int64_t least = std::numeric_limits<std::int64_t>::max();
                    std::int64_t most = std::numeric_limits<std::int64_t>::min();
                    const std::uint8_t* body = nullptr;
                    int taken = 0;
                    const int room = RecordsPerRun - runRecords;
                    // A curve's lines join end to start: a start where the
                    // last line ended adds nothing. No stored word is all ones.
                    std::uint64_t lastEnd = ~std::uint64_t(0);
                    // A line's body goes on after its last end: each real is
                    // read as eight bytes, the two after it dropped.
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
                    run.yMin = std::min(run.yMin, base::real6KeyToDouble(least));
                    run.yMax = std::max(run.yMax, base::real6KeyToDouble(most));
                    run.clip = RecordRun::Clip::Body;
                    run.hasLine = true;
                    run.lastX = base::real6ToDouble(body + 18);
                    run.lastY = base::real6ToDouble(body + 24);
                    run.end = at + used;
                    runRecords += taken;
                }
                if (used > 0) {
                    SkipBytes(used);
                    continue;
                }
            }
            std::uint16_t code = 0, length = 0;
            m_recordAt = fromFile ? at : at - 4;
            readRecordHead(code, length);
            m_note = RecordNote{};
            if (code == KnvLine) {
                const auto b = readBody<knv::Line>();
                if (fromFile)
                    addLine(at, b.y1, b.x2, b.y2);
                else
                    closeRun();
                continue;
            }
            replayRecord(code, length, false);
            // A record read from a head that a point list left, or one whose
            // list ran into another record, is not where a run could start
            // or end: it stands between runs.
            if (!fromFile || m_haveHead || m_note.breaks)
                closeRun();
            else
                addToRun(at, m_note, false);
        }
        closeRun();
        groupRuns();
        copyKeptRecords();
    } catch (...) {
        m_haveHead = false;
        m_strikeDipSize = strikeDipSize;
        m_runs.clear();
        m_groups.clear();
        m_kept.clear();
        m_keptEnds.clear();
        m_keptSets.clear();
        m_keptBytes.clear();
        m_keptCopies.clear();
        Close();
        OpenRead();
        return false;
    }
    m_haveHead = false;
    m_strikeDipSize = strikeDipSize;
    m_runsFile = FileName;
    ++m_indexGeneration;
    m_runsSize = FileSize();
    m_runsModified = modifiedMs(FileName);
    return true;
}

void gd_object::replayRecord(std::uint16_t code, std::uint16_t length, bool draw)
{
    switch (code) {
    case KnvAxis:
        // Its labels reach beyond its frame by their own measure.
        m_note.breaks = true;
    {
        const auto b = readBody<knv::Axis>();
        if (draw)
            DrawAxis(b);
    }
        break;
    case KnvArc: {
        const auto b = readBody<knv::Arc>();
        if (draw)
            DrawArc(b.x, b.y, b.radius, b.start, b.end);
        m_note.span(b.y, b.radius);
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvCircle: {
        const auto b = readBody<knv::Circle>();
        if (draw)
            DrawCircle(b.x, b.y, b.radius);
        m_note.span(b.y, b.radius);
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvPenColor:
    {
        const auto b = readBody<knv::PenColor>();
        if (draw)
            SetPenColor(b.color);
    }
        m_note.sets = SetsPenColor;
        break;
    case KnvStrikeDip: {
        const auto b = readBody<knv::StrikeDip>();
        if (draw)
            DrawStrikeDip(b.x, b.y, b.strike, b.dip);
        // The symbol's arms and its label stay within three arm lengths.
        m_note.span(b.y, 3 * m_strikeDipSize * (m_extents.Xmax - m_extents.Xmin));
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvStrikeDipSize:
        SetStrikeDipSize(readBody<knv::StrikeDipSize>().factor);
        m_note.sets = SetsStrikeDipSize;
        break;
    case KnvPolyFill:
        readBody<knv::PolyFill>();
        break;
    case KnvGrid: {
        const auto b = readBody<knv::Grid>();
        if (draw)
            DrawGrid(b.x1, b.y1, b.x2, b.y2, b.dx, b.dy);
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.clip = RecordRun::Clip::MaybeBody;
        break;
    }
    case KnvPatternBox: {
        const auto b = readBody<knv::PatternBox>();
        if (draw)
            DrawPatternBox(b.pattern, b.frame, b.x1, b.y1, b.x2, b.y2, b.xDensity, b.yDensity);
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.patternBox = true;
        m_note.clip = RecordRun::Clip::MaybeBody;
        break;
    }
    case KnvPoint:
        readBody<knv::Point>();
        break;
    case KnvPolygon: {
        const auto b = readBody<knv::Polygon>();
        if (draw)
            DrawPolygon(b.pattern, b.xDensity, b.yDensity, b.outline);
        else
            passPointList();
        // The points' depths were noted as the list was read.
        m_note.sets = SetsBrush;
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvPolyline:
        readBody<knv::Polyline>();
        if (draw)
            DrawPolyline();
        else
            passPointList();
        m_note.clip = RecordRun::Clip::MaybeBody;
        break;
    case KnvBearingLine: {
        const auto b = readBody<knv::BearingLine>();
        if (draw)
            DrawBearingLine(b.x, b.y, b.distance, b.bearing);
        m_note.span(b.y, b.distance);
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvBox: {
        const auto b = readBody<knv::Box>();
        if (draw)
            DrawBox(b.x1, b.y1, b.x2, b.y2);
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvRectangle: {
        const auto b = readBody<knv::Rectangle>();
        if (draw)
            DrawRectangle(b.x1, b.y1, b.x2, b.y2);
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvPie: {
        const auto b = readBody<knv::Pie>();
        if (draw)
            DrawPie(b.x, b.y, b.radius, b.start, b.end);
        m_note.span(b.y, b.radius);
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvPenStyle:
    {
        const auto b = readBody<knv::PenStyle>();
        if (draw)
            SetPenStyle(b.style);
    }
        m_note.sets = SetsPenStyle;
        break;
    case KnvSymbol: {
        const auto b = readBody<knv::Symbol>();
        if (draw)
            DrawSymbol(b.symbol, b.x, b.y, b.z, b.xSize, b.ySize, b.z2);
        m_note.depth(b.y);
        m_note.reach.symbolSize = std::max(std::fabs(b.xSize), std::fabs(b.ySize));
        m_note.finite = m_note.finite && std::isfinite(b.x) && std::isfinite(m_note.reach.symbolSize);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvStrokeText: {
        const auto b = readBody<knv::StrokeText>();
        if (draw)
            DrawStrokeText(b.bearing, b.text, b.x, b.y, b.z, b.width, b.height, true);
        // Turned any way, the characters stay within their count (and a
        // little more) of the larger character size from the anchor.
        m_note.span(b.y, 2.0 * (double(b.text.size()) + 2.0) * std::max(std::fabs(b.width), std::fabs(b.height)));
        m_note.finite = m_note.finite && std::isfinite(b.x);
        m_note.clip = RecordRun::Clip::MaybeBody;
        break;
    }
    case KnvPlainText: {
        const auto b = readBody<knv::PlainText>();
        if (draw)
            DrawPlainText(b.x, b.y, b.text);
        break;
    }
    case KnvPenWidth:
    {
        const std::int32_t width = readBody<knv::PenWidth>().width;
        if (draw)
            SetPenWidth(width);
        m_note.sets = SetsPenWidth;
        m_note.reach.penWidth = width;
        break;
    }
    case KnvRotatedText: {
        const auto b = readBody<knv::RotatedText>();
        // Text blocks passed over before it shrank only the font's height:
        // a text that sets the height itself reads nothing they leave.
        if (draw && !m_pendingText.empty()) {
            if (rotatedTextSetsHeight(b.angle, b.mode))
                m_pendingText.clear();
            else
                playPendingText();
        }
        if (draw)
            DrawRotatedText(b.angle, b.mode, b.x, b.y, b.z, b.textSize, b.text, true);
        // A text sets the font height from its own size, except in the modes
        // that keep the height of the font before it: those depend on the
        // state and stand between runs.
        const double size = std::fabs(b.textSize);
        if (b.angle == 0 && b.mode <= 2)
            m_note.reach.textDepthSize = size;
        else if (b.mode >= 3 && b.mode <= 5 && (b.angle == 0 || b.mode != 4))
            m_note.reach.textPointSize = size;
        else if (b.angle != 0 && (b.mode == 0 || b.mode == 2))
            m_note.reach.textTurnedSize = size;
        else
            m_note.breaks = true;
        m_note.sets = SetsFontHeight;
        m_note.reach.textChars = int(b.text.size());
        if (m_note.reach.textPointSize > 0 || !(size > 0))
            m_note.reach.textPointLeast = m_note.reach.textPointSize;
        if (m_note.reach.textDepthSize > 0 || m_note.reach.textTurnedSize > 0 || !(size > 0))
            m_note.reach.textDepthLeast = size;
        m_note.depth(b.y);
        m_note.finite = m_note.finite && std::isfinite(b.x) && std::isfinite(size);
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvFont: {
        const auto b = readBody<knv::Font>();
        if (draw)
            SetFont(b.name, b.pointSize, b.style);
        m_note.sets = SetsFont | SetsFontHeight;
        break;
    }
    case KnvTextBlock: {
        const auto b = readBody<knv::TextBlock>();
        // Its font shrinks from the font before it until the lines fit.
        m_note.sets = ShrinksFont;
        m_note.textBlock = true;
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.finite = m_note.finite && std::isfinite(b.x1) && std::isfinite(b.x2);
        m_note.clip = RecordRun::Clip::MaybeBody;
        ReadWord();  // the string record's code, taken as it comes
        const std::uint16_t n = ReadWord();
        const qint64 at = Position();
        auto noZero = [&] {
            return base::FormatError(FileName, at,
                                    QStringLiteral("Text of a text block without its terminating zero in %1 at byte %2")
                                        .arg(FileName)
                                        .arg(at));
        };
        // A block the renderer says shows nothing leaves only the font it
        // shrinks: it waits with the blocks of passed runs until a later
        // record reads the font, which is seldom.
        const bool waits = draw && !m_playingPending && TextBlockUnseen(b);
        if (!draw || waits) {
            // Only looked at, where it stands in the read buffer.
            if (n == 0 || n > Remaining() || !std::memchr(PeekBytes(n), 0, n))
                throw noZero();
            SkipBytes(n);
            if (waits)
                m_pendingText.push_back({nullptr, 0, m_recordAt});
            break;
        }
        if (!m_playingPending)
            playPendingText();
        const QByteArray bytes = ReadNewGlobal(n);  // checked against the file first
        const qsizetype end = bytes.indexOf('\0');
        if (end < 0)
            throw noZero();
        DrawTextBlock(b.layout, b.frame, b.x1, b.y1, b.x2, b.y2, bytes.left(end));
        break;
    }
    case KnvFilledRect: {
        const auto b = readBody<knv::FilledRect>();
        if (draw)
            DrawFilledRect(b.brushStyle, b.color, b.x1, b.y1, b.x2, b.y2, b.frame);
        m_note.depth(b.y1);
        m_note.depth(b.y2);
        m_note.sets = SetsPenColor | SetsBrush;
        m_note.clip = RecordRun::Clip::Body;
        break;
    }
    case KnvBitmapBox: {
        // It draws in the clip it finds and may leave none.
        m_note.breaks = true;
        const auto b = readBody<knv::BitmapBox>();
        if (draw)
            DrawBitmapBox(b.path, b.frame, b.x1, b.y1, b.x2, b.y2, b.stretch);
        break;
    }
    case KnvHeaderLine: {
        m_note.breaks = true;  // page coordinates
        const auto b = readBody<knv::HeaderLine>();
        if (draw)
            DrawHeaderLine(b.band, b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case KnvHeaderText: {
        m_note.breaks = true;  // page coordinates
        const auto b = readBody<knv::HeaderText>();
        if (draw)
            DrawHeaderText(b.pointSize, b.angle, b.x, b.y, b.text, b.band);
        break;
    }
    case KnvPicture: {
        m_note.breaks = true;  // page coordinates
        const auto b = readBody<knv::Picture>();
        ReadWord();  // the 16-bit 0, taken as it comes
        const std::uint32_t n = ReadLongWord();
        const qint64 at = Position();
        if (qint64(n) > Remaining())
            throw base::FormatError(FileName, at,
                                   QStringLiteral("Picture of %1 bytes beyond the end of %2 at byte %3")
                                       .arg(n)
                                       .arg(FileName)
                                       .arg(at));
        if (!draw) {
            SkipBytes(n);
            break;
        }
        const QByteArray block = ReadNewGlobal(n);
        DrawPicture(block, b.x1, b.y1, b.x2, b.y2, b.kind, b.band);
        break;
    }
    case KnvHeaderSymbol: {
        m_note.breaks = true;  // page coordinates
        const auto b = readBody<knv::HeaderSymbol>();
        if (draw)
            DrawHeaderSymbol(b.symbol, b.band, b.x, b.y, b.z, b.xSize, b.ySize, b.z2);
        break;
    }
    case KnvHeaderPattern: {
        m_note.breaks = true;  // page coordinates
        const auto b = readBody<knv::HeaderPattern>();
        if (draw)
            DrawHeaderPattern(b.pattern, b.frame, b.x1, b.y1, b.x2, b.y2, b.xDensity, b.yDensity, b.band);
        break;
    }
    default:
        // Strings outside a text block, headers after the first, and codes
        // outside the tables.
        SkipBytes(length);
        break;
    }
}

// ---------------------------------------------------------------- drawings that do nothing here

void gd_object::DrawBitmapBox(const QByteArray&, std::uint8_t, double, double, double, double, std::uint8_t) {}
void gd_object::SetPenColor(std::uint32_t) {}
void gd_object::DrawTextBlock(std::uint8_t, std::uint8_t, double, double, double, double, const QByteArray&) {}
void gd_object::DrawRotatedText(std::int32_t, std::uint8_t, double, double, double, double, const QByteArray&, bool)
{
}
void gd_object::SetFont(const QByteArray&, std::int32_t, std::uint8_t) {}
void gd_object::DrawHeaderLine(std::uint8_t, double, double, double, double) {}
void gd_object::DrawHeaderText(std::int32_t, std::int32_t, double, double, const QByteArray&, std::uint8_t) {}
void gd_object::DrawPicture(const QByteArray&, double, double, double, double, std::uint8_t, std::uint8_t) {}
void gd_object::DrawLine(double, double, double, double) {}
void gd_object::DrawHeaderPattern(std::int32_t, std::uint8_t, double, double, double, double, double, double,
                                  std::uint8_t)
{
}
void gd_object::DrawRectangle(double, double, double, double) {}
void gd_object::SetPenStyle(std::uint8_t) {}
void gd_object::DrawHeaderSymbol(std::uint16_t, std::uint8_t, double, double, double, double, double, double) {}
void gd_object::DrawFilledRect(std::uint8_t, std::uint32_t, double, double, double, double, std::uint8_t) {}
void gd_object::DrawPlainText(double, double, const QByteArray&) {}
void gd_object::SetPenWidth(std::int32_t) {}

}  // namespace plot
