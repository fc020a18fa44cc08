/*
 * Drives one log compile and holds the helpers that block readers share through CompileState.
 * CompileLog runs four stages in a fixed order: it reads the key file, finds the SETUP: line for
 * the plot range and coordinates, reads the format file, then makes a data pass. The data pass
 * reads headings and hands each block to its reader from a keyword table. Any stage that fails
 * sets the result's code and returns at once. A cleanup object then clears the kept entities and
 * keywords, closes the scanner and clears the busy state on every exit. Readers share row reading,
 * clipping against the range, inverted-interval handling and entity lookup.
 */
#include "plotter/compiler/makeplot.h"

#include "plotter/compiler/blockreaders.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/gd_services.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/readdesign.h"

#include "base/error.h"
#include "base/real6.h"
#include "platform/prompter.h"
#include "platform/vectorstate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plot {

// (1 + 0x59C7DCED54 / 2^39) * 2^-126: exactly the six-byte real 03 54 ED DC C7 59.
const double MissingValue = (1.0 + double(0x59C7DCED54LL) / 549755813888.0) * 0x1p-126;

// The bound of 2.1e-38 sits just above the marker's 2.0e-38, so the marker passes even after
// rounding. Zero is excluded explicitly, because a real 0 value must not read as missing.
bool IsTinyNonZero(double value)
{
    return value != 0 && std::fabs(value) <= 2.1e-38;
}

double rangePrecision(double depth)
{
    // A settings depth beyond the six-byte reals (single precision reaches
    // 3.4e38) stays as it is: no row lies past it anyway.
    return std::isfinite(depth) && base::fitsReal6(depth) ? base::roundToReal6(depth) : depth;
}

// With pt=0 and pb=-100: 10..-50 gives ClipTop, -20..-150 gives ClipBottom, 10..-150 gives
// ClipBoth, and -120..-150 or 50..20 give Outside. All four depths are rounded the same way first.
ClipResult ClipInterval(double topDepth, double bottomDepth, double ptDepth, double pbDepth)
{
    const double top = rangePrecision(topDepth), bottom = rangePrecision(bottomDepth);
    const double pt = rangePrecision(ptDepth), pb = rangePrecision(pbDepth);
    const bool topInside = top <= pt;
    const bool bottomInside = bottom >= pb;
    if (topInside && bottomInside)
        return ClipResult::Inside;
    // The extra bound on bottom keeps an interval that lies wholly above the range (both ends
    // above pt) out of ClipTop, so it reaches Outside.
    if (top > pt && bottom >= pb && bottom <= pt)
        return ClipResult::ClipTop;
    if (top >= pb && top <= pt && bottom < pb)
        return ClipResult::ClipBottom;
    if (top > pt && bottom < pb)
        return ClipResult::ClipBoth;
    return ClipResult::Outside;
}

// Kinds without a limit here get 0.
int keptEntityCapacity(int kind)
{
    switch (kind) {
    case designfile::ekEditText: return 75;
    case designfile::ekLithology: return 30;
    case designfile::ekDescription: return 20;
    case designfile::ekCurve: return 40;
    case designfile::ekHistogram: return 40;
    case designfile::ekFillBar: return 40;
    case designfile::ekTextColumn: return 25;
    case designfile::ekPercent: return 5;
    case designfile::ekSymbolColumn: return 30;
    case designfile::ekBitmapColumn: return 10;
    case designfile::ekWellColumn: return 10;
    default: return 0;
    }
}

QString CompileState::blockName(bool cut) const
{
    // This relies on the heading's keyword having already been taken from the scanner, so line()
    // holds only the rest of the heading.
    const QString name = TTextScanner::TrimToString(scanner.line());
    return cut ? name.left(20) : name;
}

const designfile::TDesignEntity* CompileState::findEntity(int kind, const QString& name) const
{
    if (kind < 0 || kind >= int(kept.size()))
        return nullptr;
    const auto& list = kept[kind];
    // Scans backwards so that, among duplicate names, the entity latest in the format file wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->name().compare(name, Qt::CaseInsensitive) == 0)
            return &*it;
    return nullptr;
}

std::vector<const designfile::TDesignEntity*> CompileState::findEntities(int kind, const QString& name) const
{
    std::vector<const designfile::TDesignEntity*> out;
    if (kind < 0 || kind >= int(kept.size()))
        return out;
    // Forward scan: the pointers come out in format-file order and point into kept, so they stay
    // valid only while that list is unchanged.
    for (const auto& e : kept[kind])
        if (e.name().compare(name, Qt::CaseInsensitive) == 0)
            out.push_back(&e);
    return out;
}

BlockLine CompileState::CheckBlockLine()
{
    // Every heading and the terminator end in ":"; a row without one is
    // data, whatever else it holds.
    if (!scanner.lineContains(':'))
        return BlockLine::Data;
    const QString upper = asciiUpper(scanner.line());
    // The terminator is tested before the headings, so a line holding END-DATA: ends the block
    // even if it also holds a heading.
    if (upper.contains(QLatin1String("END-DATA:")))
        return BlockLine::End;
    // The data editor refuses an edit text that holds one of these
    // headings, so both look them up in one list.
    if (headingInBlockLine(upper).isEmpty())
        return BlockLine::Data;
    const QString question = keyword == QLatin1String("EDIT-TEXT:")
        ? QStringLiteral("The %1 block has no text.%2Abort or Ignore?").arg(QStringLiteral("EDIT-TEXT:"), QStringLiteral("\r"))
        : QStringLiteral("The data block [%1] is missing its %2 terminator.%3Abort or Ignore?")
              .arg(keyword, QStringLiteral("END-DATA:"), QStringLiteral("\r"));
    const platform::Answer a =
        platform::prompter().ask(question, platform::Buttons::AbortIgnore, QString(), platform::MessageKind::Warning);
    // Any answer other than Abort is treated as Ignore.
    return a == platform::Answer::Abort ? BlockLine::Abort : BlockLine::Ignore;
}

bool CompileState::nextRow()
{
    scanner.ReadLine();
    // End of file ends the block with no error and no question, so a last block without END-DATA:
    // is accepted.
    if (scanner.atEnd())
        return false;
    switch (CheckBlockLine()) {
    case BlockLine::Data: return true;
    case BlockLine::End: return false;
    case BlockLine::Abort:
        fail(keyword == QLatin1String("EDIT-TEXT:") ? ceEditTextNoData : ceMissingEndData);
        return false;
    // The heading line is kept: dataPass sees reuseLine and treats this line as the next block's
    // heading instead of reading a new one.
    case BlockLine::Ignore: reuseLine = true; return false;
    }
    return false;
}

bool CompileState::acceptInterval(double& top, double& bottom, bool asWarning, bool cancelIgnore)
{
    // Equal depths are not inverted, and neither is a NaN depth. Only top < bottom prompts, e.g.
    // top 100 and bottom 120 become 120 and 100.
    if (!(top < bottom))
        return true;
    if (!acceptInverted) {
        const QString text = QStringLiteral("The Top of this interval [%1] is lower than the Bottom [%2]. ")
                                 .arg(QString::number(top, 'f', 2), QString::number(bottom, 'f', 2));
        const platform::Answer a = platform::prompter().ask(
            text, cancelIgnore ? platform::Buttons::CancelIgnore : platform::Buttons::AbortIgnore, QString(),
            asWarning ? platform::MessageKind::Warning : platform::MessageKind::Error);
        // Both Abort and Cancel fail the interval.
        if (a != platform::Answer::Ignore) {
            fail(ceDepthColumn);
            return false;
        }
        acceptInverted = true;
    }
    std::swap(top, bottom);
    return true;
}

// Nothing here stops reading. The reader returns, and dataPass's loop stops on failed().
void CompileState::fail(int code, int column)
{
    result.errorCode = code;
    result.errorColumn = column;
}

void CompileState::SetPen(std::uint32_t color, std::int32_t width, std::uint8_t style)
{
    log.WritePenStyle(style);
    log.WritePenColor(color);
    log.WritePenWidth(width);
}

// For example, a scale of 240 at 96 pixels per inch gives 2.5 depth units per pixel. A pixel count
// of zero or less falls back to 96.
double CompileState::depthPerPixel() const
{
    return double(settings.scale) / double(pixelsPerInch > 0 ? pixelsPerInch : 96);
}

void SkipBlockRows(CompileState& s)
{
    // Consumes rows until the terminator, end of file, the next heading (left for reuse) or a
    // failure.
    while (s.nextRow()) {
    }
}

gd_object& NewPlotObject(std::unique_ptr<gd_object>& slot, const PlotObjectFactory& make, const QString& outputFile,
                         bool openForWriting, const TLogEdSettings& settings)
{
    // The old object is released before the new one is made, so the two are never alive together.
    slot.reset();
    slot = make ? make() : std::make_unique<gd_object>();
    slot->Create(settings.patternLibrary, settings.symbolLibrary);
    slot->FileName = outputFile;
    if (openForWriting)
        slot->OpenWrite();
    return *slot;
}

namespace {

using Reader = void (*)(CompileState&);

struct Dispatch {
    const char* keyword;
    Reader reader;
};

// The order in which the data pass tries the keywords.
constexpr Dispatch kDispatch[] = {
    {"LITH:", ReadLithologyBlock},
    {"HISTOGRAM:", ReadHistogramBlock},
    {"CURVE:", ReadCurveBlock},
    {"FILLBAR:", ReadFillBarBlock},
    {"WELL-COLUMN:", ReadWellBlock},
    {"TEXT-COLUMN:", ReadTextColumnBlock},
    {"EDIT-TEXT:", ReadEditTextBlock},
    {"MULTICURVE:", ReadMultiCurveBlock},
    {"MULTIHISTOGRAM:", ReadMultiHistogramBlock},
    {"BITMAP:", ReadBitmapBlock},
    {"PERCENT:", ReadPercentBlock},
    {"SYMBOL-COLUMN:", ReadSymbolBlock},
};

// Releases the compile's memory and restores the cursor on every path.
struct CompileCleanup {
    CompileState& s;
    // Runs on each return from CompileLog, whether a stage failed or not.
    ~CompileCleanup()
    {
        for (auto& list : s.kept)
            list.clear();
        s.keywords.clear();
        s.scanner.Close();
        platform::prompter().setBusy(false);
    }
};

bool readKeywords(CompileState& s)
{
    // The record count is checked before the whole file is read, so an oversized key file is
    // refused without loading it.
    const qint64 count = keyFileRecordCount(s.settings.keywordFile);
    if (count < 0) {
        s.result.errorCode = ceKeyFileMissing;
        return false;
    }
    if (count > MaxKeyRecords) {
        s.result.errorCode = ceKeyFileTooLong;
        return false;
    }
    try {
        s.keywords = readKeyFile(s.settings.keywordFile);
    } catch (const base::IoError&) {
        s.result.errorCode = ceKeyFileMissing;
        return false;
    }
    return true;
}

// A depth of the settings is single precision: -0.05 there is
// -0.0500000007. It stands for the decimal it was typed or read as, the
// shortest one that gives the same float back, so that a row exactly at the
// top or bottom depth lies inside the plot.
double settingsDepth(float depth)
{
    char text[32];
    // to_chars without a precision writes the shortest text that reads back as the same float. For
    // example, -0.05f gives "-0.05", which reads back as the double -0.05. If conversion fails,
    // the float's exact value is kept.
    const auto end = std::to_chars(text, text + sizeof text, depth);
    double v = double(depth);
    if (end.ec == std::errc())
        std::from_chars(text, end.ptr, v);
    return v;
}

bool setupPass(CompileState& s, const QString& dataFile, bool useFileDepths)
{
    s.scanner.Open(dataFile);
    bool found = false;
    do {
        s.scanner.ReadLine();
        const QString keyword = s.scanner.NextTokenUpper().left(60);
        if (keyword == QLatin1String("SETUP:")) {
            found = true;
            s.result.section = QStringLiteral("SETUP:");
            // Both depths are read even when the settings replace them, so the scanner reaches the
            // coordinates that follow.
            s.PT = s.scanner.NextReal();
            s.PB = s.scanner.NextReal();
            if (!useFileDepths) {
                s.PT = settingsDepth(s.settings.topDepth);
                s.PB = settingsDepth(s.settings.bottomDepth);
            }
            double* targets[] = {&s.easting, &s.northing, &s.elevation};
            for (double* t : targets) {
                const double v = s.scanner.NextReal();
                *t = s.scanner.numberValid() ? v : 0.0;
            }
        }
    } while (!found && !s.scanner.atEnd());
    // Only the first SETUP: line is used. dataPass reopens the file from its start and skips that
    // line by its keyword.
    s.scanner.Close();
    if (!found)
        s.result.errorCode = ceNoSetup;
    return found;
}

void dataPass(CompileState& s, const QString& dataFile)
{
    s.scanner.Open(dataFile);
    services::writeStatusLine(QStringLiteral("Processing data..."));
    // Progress starts where the format stage left it (0.05) and rises by 0.01 per heading, never
    // beyond 1.0.
    double progress = 0.05;
    QString keyword;
    do {
        if (!s.reuseLine)
            s.scanner.ReadLine();
        s.reuseLine = false;
        services::writeStatusLine(s.scanner.line());
        s.result.section = TTextScanner::TrimToString(s.scanner.line());
        s.blockStartLine = s.scanner.lineCount();
        keyword = s.scanner.NextTokenUpper().left(60);
        s.keyword = keyword;
        services::writeStatusLine(QStringLiteral("Processing: ") + keyword);
        progress += 0.01;
        services::showProgress(std::min(progress, 1.0));
        // Each block starts from the same pen, so no block inherits the previous one's pen.
        s.SetPen(0, 1, 0);

        // A blank line between blocks (or the end of the file) has no keyword
        // and is not a misspelt heading.
        if (keyword.isEmpty() || keyword == QLatin1String("END-LOG:") || keyword == QLatin1String("SETUP:"))
            continue;
        Reader reader = nullptr;
        for (const Dispatch& d : kDispatch)
            if (keyword == QLatin1String(d.keyword)) {
                reader = d.reader;
                break;
            }
        // An unknown keyword ends the pass with error 16 without reading the block.
        if (!reader) {
            s.fail(ceBadBlockType);
            break;
        }
        reader(s);
    } while (!s.failed() && keyword != QLatin1String("END-LOG:") && !s.scanner.atEnd());
    s.result.lineNumber = s.scanner.lineCount();
    s.result.errorRow = s.result.lineNumber - s.blockStartLine;
    s.scanner.Close();
}

}  // namespace

void CompileLog(gd_object& log, const TLogEdSettings& settings, const QString& dataFile,
                platform::Canvas* measureBox, bool useFileDepths, CompileResult& result, int pixelsPerInch)
{
    // lineNumber and section are not reset, so a compile that fails before the data pass leaves
    // the caller's values in them.
    result.errorCode = 0;
    result.errorRow = -1;
    result.errorColumn = -1;
    result.detail.clear();
    // Painting since the program started may have left it set again.
    platform::clearVectorUpperState();

    CompileState s(log, settings, result);
    s.measureCanvas = measureBox;
    s.pixelsPerInch = pixelsPerInch;
    CompileCleanup cleanup{s};

    if (!readKeywords(s))
        return;
    if (!setupPass(s, dataFile, useFileDepths))
        return;

    services::writeStatusLine(QStringLiteral("Reading format information from ") + settings.formatFile
                              + QStringLiteral(" ..."));
    if (!ReadDesignForCompile(s))
        return;
    services::writeStatusLine(QStringLiteral("Done reading format information."));
    services::showProgress(0.05);

    dataPass(s, dataFile);

    // Also runs after a failed data pass, because only earlier stages return before this point.
    log.extents().Zmin = s.header1Height;
    log.extents().Zmax = s.header2Height;
}

}  // namespace plot
