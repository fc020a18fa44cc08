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

qint64 modifiedMs(const QString& file)
{
    return QFileInfo(file).lastModified().toMSecsSinceEpoch();
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void gd_object::OpenWrite()
{
    m_index.clear();
    m_extents = Extents{};
    m_fontWritten.reset();
    m_bitmapsWritten.clear();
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

std::optional<LogStamp> gd_object::readStamp()
{
    const std::optional<platform::FileIdentity> id = ReadIdentity();
    constexpr qint64 HeadBytes = LogStampHeadBytes;
    if (!id || FileSize() < HeadBytes)
        return std::nullopt;
    const qint64 at = Position();
    LogStamp stamp{*id, QByteArray(HeadBytes, Qt::Uninitialized)};
    ReadFrom(0);
    ReadBytes(stamp.head.data(), HeadBytes);
    ReadFrom(at);
    return stamp;
}

void gd_object::saveIndex()
{
    // A log that is read in a blink is not worth a file beside it. An
    // index that a later open would refuse (a run beyond the log's extents)
    // is not kept either: it serves this open only.
    if (FileSize() < SavedIndexLeast || !m_index.fitsDepths(m_extents.Ymin, m_extents.Ymax))
        return;
    if (const std::optional<LogStamp> stamp = readStamp())
        WriteSavedIndex(FileName, *stamp, m_index.bitmaps(), m_index.saved());
}

bool gd_object::restoreSavedIndex()
{
    const std::optional<LogStamp> stamp = readStamp();
    if (!stamp)
        return false;
    SavedIndexReader saved(FileName, *stamp);
    if (!saved.found())
        return false;
    // Checked against the log's extents too: an index sealed again with
    // depths that are not the log's would pass over what the pages show.
    if (m_index.restore([&saved](char* to, qint64 n) { return saved.read(to, n); }, saved.size(), FileName,
                        FileSize(), modifiedMs(FileName))
        && saved.whole() && m_index.fitsDepths(m_extents.Ymin, m_extents.Ymax)) {
        m_index.setBitmaps(saved.bitmaps());
        return true;
    }
    m_index.clear();
    return false;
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
    m_fontWritten = knv::Font{name.left(knv::Font::nameCapacity), size, style};
    writeBody(*m_fontWritten);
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
    const knv::BitmapBox box{x1, y1, x2, y2, path.left(knv::BitmapBox::pathCapacity), frame, stretch};
    writeBody(box);
    // The name as a replay reads it back from the record.
    base::ByteWriter w;
    base::writeFields(w, box);
    base::ByteReader r(w.data());
    const QByteArray stored = base::readFields<knv::BitmapBox>(r).path;
    if (!stored.isEmpty() && std::find(m_bitmapsWritten.begin(), m_bitmapsWritten.end(), stored) == m_bitmapsWritten.end())
        m_bitmapsWritten.push_back(stored);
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

Extents gd_object::storedExtents() const
{
    base::ByteWriter w;
    base::writeFields(w, m_extents);
    base::ByteReader r(w.data());
    return base::readFields<Extents>(r);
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
    // Both words where they stand in the read buffer: a long log has
    // millions of records.
    if (Remaining() >= 4) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(PeekBytes(4));
        code = std::uint16_t(p[0] | (p[1] << 8));
        length = std::uint16_t(p[2] | (p[3] << 8));
        SkipBytes(4);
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
        const auto p = readNoted<knv::Point>();
        x = p.x;
        y = p.y;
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
// over before them must have shrunk it first.
bool readsFont(std::uint16_t code)
{
    const auto traits = recordTraits(code);
    return !traits || traits->readsFont;
}

// A turned text of these modes sets the font's height from its own size;
// the others keep the height of the font before it.
bool rotatedTextSetsHeight(std::int32_t angle, std::uint8_t mode)
{
    if (angle == 0)
        return mode <= 5;
    return mode == 0 || mode == 2 || mode == 3 || mode == 5;
}

}  // namespace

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

bool gd_object::indexFitsFile() const
{
    return m_index.fits(FileName, FileSize(), modifiedMs(FileName));
}

template <class Body>
Body gd_object::readNoted()
{
    const Body body = readBody<Body>();
    NoteContext context;
    context.strikeDipReach = 3 * m_strikeDipSize * (m_extents.Xmax - m_extents.Xmin);
    noteRecord(m_note, body, context);
    return body;
}

void gd_object::replayKept(std::uint32_t k)
{
    const qint64 at = m_index.keptAt(k);
    m_recordAt = at;
    if (const char* copy = m_index.keptCopy(k)) {
        BeginCopy(at, copy, m_index.keptEnd(k) - at);
    } else {
        EndCopy();
        ReadFrom(at);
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
    const auto [begin, end] = m_index.keptRange(run, pass);
    struct CopyEnd {
        gd_object& log;
        ~CopyEnd() { log.EndCopy(); }
    } copyEnd{*this};
    for (std::uint32_t k = begin; k < end; ++k) {
        const std::uint8_t sets = m_index.keptSets(k);
        // Text blocks wait until a later record reads the font they leave;
        // a record that sets the font height first makes them pointless.
        if (sets & ShrinksFont) {
            // A long log passes over a hundred thousand of them: one entry
            // per run stands for all that wait of it.
            if (!m_pendingText.empty() && m_pendingText.back().run == &run)
                m_pendingText.back().keptEnd = k + 1;
            else
                m_pendingText.push_back({&run, k, k + 1});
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
                    // Its other kept records have been played already.
                    for (std::uint32_t k = pending[t].kept; k < pending[t].keptEnd; ++k)
                        if (m_index.keptSets(k) & ShrinksFont)
                            replayKept(k);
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
    // Without an index for this file, the one kept beside it is taken when
    // it is this file's; else one is made first from the records alone,
    // without drawing, so that even the first page passes over what it does
    // not show, and kept beside the file for the next time it is opened. A
    // file the index cannot be made of is replayed whole, and fails where
    // it always did.
    if (!indexFitsFile() && !restoreSavedIndex() && indexRecords()) {
        saveIndex();
        Close();
        OpenRead();
    }
    if (!IsOpen())
        return;
    const bool useRuns = indexFitsFile();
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
                if (passAt(m_index.groups(), nextGroup) || passAt(m_index.runs(), nextRun)) {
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
        // A log written over in place while it was drawn has given records
        // of two logs: the page is none of them.
        CheckHeldUnchanged();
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
    // The points of fills are most of the records of a described log: a
    // stretch of them is read where it stands in the read buffer, each
    // noted by its depth alone (a six-byte real is always a finite number,
    // so its x adds nothing to the note).
    constexpr qint64 PointRecord = 4 + knv::Point::size;
    static_assert(knv::Point::size == 12);  // x, then y
    constexpr qint64 Span = PointRecord * 256;
    auto isPoint = [](const std::uint8_t* r) {
        return (r[0] | (r[1] << 8)) == KnvPoint && (r[2] | (r[3] << 8)) == knv::Point::size;
    };
    double x = 0, y = 0;
    for (;;) {
        if (!m_haveHead && Remaining() >= PointRecord) {
            const qint64 span = std::min(Remaining(), Span);
            const auto* p = reinterpret_cast<const std::uint8_t*>(PeekBytes(span));
            qint64 used = 0;
            for (; used + PointRecord <= span && isPoint(p + used); used += PointRecord)
                m_note.depth(base::real6ToDouble(p + used + 4 + 6));
            if (used > 0) {
                SkipBytes(used);
                continue;
            }
        }
        if (!nextListPoint(x, y))
            return;
    }
}

bool gd_object::indexRecords()
{
    m_index.begin(FileSize());
    // The strike-and-dip size is drawing state that the notes read.
    const double strikeDipSize = m_strikeDipSize;
    constexpr qint64 LineRecord = RecordIndex::LineRecord;
    // Lines are most of a long log: the index takes a run's worth at once
    // where they stand in the read buffer.
    constexpr qint64 LineSpan = LineRecord * RecordIndex::RecordsPerRun;
    try {
        while (m_haveHead || !AtEnd()) {
            const qint64 at = Position();
            const bool fromFile = !m_haveHead;
            if (fromFile && Remaining() >= LineRecord) {
                const qint64 span = std::min<qint64>(Remaining(), LineSpan);
                const qint64 used = m_index.takeLines(at, reinterpret_cast<const std::uint8_t*>(PeekBytes(span)), span);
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
                    m_index.addLine(at, b.y1, b.x2, b.y2);
                else
                    m_index.breakRun();
                continue;
            }
            replayRecord(code, length, false);
            // A record read from a head that a point list left, or one whose
            // list ran into another record, is not where a run could start
            // or end: it stands between runs.
            if (!fromFile || m_haveHead)
                m_index.breakRun();
            else
                m_index.add(at, Position(), m_note);
        }
        m_index.finish(
            [this](qint64 from, char* to, qint64 n) {
                ReadFrom(from);
                ReadBytes(to, n);
            },
            FileName, FileSize(), modifiedMs(FileName));
    } catch (...) {
        m_haveHead = false;
        m_strikeDipSize = strikeDipSize;
        m_index.clear();
        Close();
        OpenRead();
        return false;
    }
    m_haveHead = false;
    m_strikeDipSize = strikeDipSize;
    return true;
}

void gd_object::replayRecord(std::uint16_t code, std::uint16_t length, bool draw)
{
    switch (code) {
    case KnvAxis: {
        const auto b = readNoted<knv::Axis>();
        if (draw)
            DrawAxis(b);
        break;
    }
    case KnvArc: {
        const auto b = readNoted<knv::Arc>();
        if (draw)
            DrawArc(b.x, b.y, b.radius, b.start, b.end);
        break;
    }
    case KnvCircle: {
        const auto b = readNoted<knv::Circle>();
        if (draw)
            DrawCircle(b.x, b.y, b.radius);
        break;
    }
    case KnvPenColor: {
        const auto b = readNoted<knv::PenColor>();
        if (draw)
            SetPenColor(b.color);
        break;
    }
    case KnvStrikeDip: {
        const auto b = readNoted<knv::StrikeDip>();
        if (draw)
            DrawStrikeDip(b.x, b.y, b.strike, b.dip);
        break;
    }
    case KnvStrikeDipSize:
        SetStrikeDipSize(readNoted<knv::StrikeDipSize>().factor);
        break;
    // Outside a point list they draw nothing and reach no depth.
    case KnvPolyFill:
        readBody<knv::PolyFill>();
        break;
    case KnvGrid: {
        const auto b = readNoted<knv::Grid>();
        if (draw)
            DrawGrid(b.x1, b.y1, b.x2, b.y2, b.dx, b.dy);
        break;
    }
    case KnvPatternBox: {
        const auto b = readNoted<knv::PatternBox>();
        if (draw)
            DrawPatternBox(b.pattern, b.frame, b.x1, b.y1, b.x2, b.y2, b.xDensity, b.yDensity);
        break;
    }
    case KnvPoint:
        readBody<knv::Point>();
        break;
    case KnvPolygon: {
        const auto b = readNoted<knv::Polygon>();
        if (draw)
            DrawPolygon(b.pattern, b.xDensity, b.yDensity, b.outline);
        else
            passPointList();
        break;
    }
    case KnvPolyline:
        readNoted<knv::Polyline>();
        if (draw)
            DrawPolyline();
        else
            passPointList();
        break;
    case KnvBearingLine: {
        const auto b = readNoted<knv::BearingLine>();
        if (draw)
            DrawBearingLine(b.x, b.y, b.distance, b.bearing);
        break;
    }
    case KnvBox: {
        const auto b = readNoted<knv::Box>();
        if (draw)
            DrawBox(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case KnvRectangle: {
        const auto b = readNoted<knv::Rectangle>();
        if (draw)
            DrawRectangle(b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case KnvPie: {
        const auto b = readNoted<knv::Pie>();
        if (draw)
            DrawPie(b.x, b.y, b.radius, b.start, b.end);
        break;
    }
    case KnvPenStyle: {
        const auto b = readNoted<knv::PenStyle>();
        if (draw)
            SetPenStyle(b.style);
        break;
    }
    case KnvSymbol: {
        const auto b = readNoted<knv::Symbol>();
        if (draw)
            DrawSymbol(b.symbol, b.x, b.y, b.z, b.xSize, b.ySize, b.z2);
        break;
    }
    case KnvStrokeText: {
        const auto b = readNoted<knv::StrokeText>();
        if (draw)
            DrawStrokeText(b.bearing, b.text, b.x, b.y, b.z, b.width, b.height, true);
        break;
    }
    case KnvPlainText: {
        const auto b = readNoted<knv::PlainText>();
        if (draw)
            DrawPlainText(b.x, b.y, b.text);
        break;
    }
    case KnvPenWidth: {
        const std::int32_t width = readNoted<knv::PenWidth>().width;
        if (draw)
            SetPenWidth(width);
        break;
    }
    case KnvRotatedText: {
        const auto b = readNoted<knv::RotatedText>();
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
        break;
    }
    case KnvFont: {
        const auto b = readNoted<knv::Font>();
        if (draw)
            SetFont(b.name, b.pointSize, b.style);
        break;
    }
    case KnvTextBlock: {
        const auto b = readNoted<knv::TextBlock>();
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
                m_pendingText.push_back({nullptr, 0, 0, m_recordAt});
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
        const auto b = readNoted<knv::FilledRect>();
        if (draw)
            DrawFilledRect(b.brushStyle, b.color, b.x1, b.y1, b.x2, b.y2, b.frame);
        break;
    }
    case KnvBitmapBox: {
        const auto b = readNoted<knv::BitmapBox>();
        if (draw)
            DrawBitmapBox(b.path, b.frame, b.x1, b.y1, b.x2, b.y2, b.stretch);
        else
            m_index.addBitmap(b.path);
        break;
    }
    case KnvHeaderLine: {
        const auto b = readNoted<knv::HeaderLine>();
        if (draw)
            DrawHeaderLine(b.band, b.x1, b.y1, b.x2, b.y2);
        break;
    }
    case KnvHeaderText: {
        const auto b = readNoted<knv::HeaderText>();
        if (draw)
            DrawHeaderText(b.pointSize, b.angle, b.x, b.y, b.text, b.band);
        break;
    }
    case KnvPicture: {
        const auto b = readNoted<knv::Picture>();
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
        const auto b = readNoted<knv::HeaderSymbol>();
        if (draw)
            DrawHeaderSymbol(b.symbol, b.band, b.x, b.y, b.z, b.xSize, b.ySize, b.z2);
        break;
    }
    case KnvHeaderPattern: {
        const auto b = readNoted<knv::HeaderPattern>();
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
