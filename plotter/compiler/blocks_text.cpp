// Lithology, text-column and edit-text blocks: patterns and word-wrapped
// texts from the data.

#include "plotter/compiler/blockhelpers.h"
#include "designfile/entityviews.h"
#include "plotter/compiler/blockreaders.h"
#include "plotter/compiler/compilestate.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/textblockarea.h"

#include "designfile/designentity.h"
#include "graphics/librarystrokes.h"
#include "platform/asciicopy.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace plot {

using designfile::TDesignEntity;

const TKeyRec* FindKeyword(const CompileState& s, const QString& text)
{
    const QString wanted = TTextScanner::TrimToString(text);
    for (const TKeyRec& k : s.keywords)
        if (TTextScanner::TrimToString(k.keyword).compare(wanted, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

std::unique_ptr<TextMeasurer> makeMeasurer(const CompileState& s)
{
    if (s.measureCanvas)
        return std::make_unique<CanvasMeasurer>(*s.measureCanvas);
    return std::make_unique<FixedMeasurer>(8, 16, s.pixelsPerInch);
}

std::optional<Measured> MeasureText(const CompileState& s, TextMeasurer& m, const QString& text, double left,
                                    double right, int height, std::uint8_t layout, std::uint8_t frame)
{
    const int ppi = s.pixelsPerInch > 0 ? s.pixelsPerInch : 96;
    // The box's edges in pixels as the page maps them (inches over the
    // inches to the pixel, halves to even), then the page's insets.
    const double inchesPerPixel = 1.0 / ppi;
    const platform::Rect box{gfx::roundToPixel(left / inchesPerPixel), 0, gfx::roundToPixel(right / inchesPerPixel),
                             height};
    const platform::Rect area = TextBlockArea(layout, frame, box, ppi);
    WrapRect r{area.left, 0, area.right, height};
    const int flags = s.settings.breakOnSpace ? (wfCalcRect | wfNoClip | wfWordBreak)
                                              : (wfCalcRect | wfNoClip | wfEditControl);
    // One string for the lines of every text: a log wraps thousands.
    static thread_local QString joined;
    if (!WrapDrawTextJoined(m, text, -1, flags, r, joined))
        return std::nullopt;
    return Measured{logText(joined), r.bottom};
}

bool endsTextContinuation(const QString& line)
{
    // Any other heading is text of the entry; only the ends of the block and
    // of the log stop it, so that a missing terminator cannot swallow them.
    if (!line.contains(QLatin1Char(':')))
        return false;
    const QString upper = asciiUpper(line);
    return upper.contains(QLatin1String("END-DATA:")) ||
           TTextScanner::TrimToString(upper).startsWith(QLatin1String("END-LOG:"));
}

QByteArray logText(const QString& text)
{
    // Descriptions are mostly plain ASCII, which the code page keeps as it is.
    QByteArray out(text.size(), Qt::Uninitialized);
    if (!platform::narrowAscii(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), out.data()))
        return platform::toWindows1252(text);
    return out;
}

namespace {

// The pixel rows of a depth interval, as the text measurer takes them. The
// interval and the scale come from files: a count past what an int holds is
// cut there rather than converted into nonsense.
int rowsOf(double depths, double dpp)
{
    const double rows = std::trunc(depths / dpp);
    if (std::isnan(rows))
        return 1;
    return int(std::clamp(rows, -double(1 << 30), double(1 << 30))) + 1;
}

void setFonts(CompileState& s, TextMeasurer& m, const TDesignEntity& e)
{
    const designfile::EntityFontView font(e);
    const QByteArray face = font.nameBytes();
    s.log.WriteFont(face, font.size(), font.style());
    m.setFont(platform::fromWindows1252(face), font.size(), font.style());
}

// Reads continuation lines until one holds the terminator (removed, its
// first occurrence). False after setting the error when 20 lines hold
// none, or the block or the file ends first.
bool readContinuation(CompileState& s, QString& text, bool leadingBlank, int column)
{
    const QChar term = s.settings.terminator;
    for (int n = 0; n < 20; ++n) {
        if (leadingBlank)
            text += QLatin1Char(' ');
        s.scanner.ReadLine();
        ++s.blockStartLine;
        const QString& line = s.scanner.line();
        // Only a line with a colon can end the block: most lines of a
        // description are not searched for one.
        if (s.scanner.atEnd() || (s.scanner.lineContains(':') && endsTextContinuation(line))) {
            s.fail(ceDescriptionTerminator, column);
            return false;
        }
        const qsizetype at = line.indexOf(term);
        if (at >= 0) {
            text += QStringView(line).left(at);
            text += QStringView(line).mid(at + 1);
        } else {
            text += line;
        }
        text += QLatin1Char(' ');
        if (at >= 0)
            return true;
    }
    s.fail(ceDescriptionTerminator, column);
    return false;
}

}  // namespace

void ReadLithologyBlock(CompileState& s)
{
    const QString name = s.blockName();
    const TDesignEntity* L = s.findEntity(designfile::ekLithology, name);
    const TDesignEntity* D = s.findEntity(designfile::ekDescription, name);
    auto measurer = makeMeasurer(s);
    double x1d = 0, x2d = 0;
    if (D) {
        setFonts(s, *measurer, *D);
        x1d = D->x1() + 0.1;
        x2d = D->x2() - 0.1;
    }
    const double dpp = s.depthPerPixel();
    double shift = 0, lastEnd = 1.0e20;
    const QChar term = s.settings.terminator;
    // Each entry's keyword and text are built in the same strings: their
    // room is kept.
    QString k, text;
    // A log names a few lithologies over and over: each is looked up in the
    // keywords once a block, the most recent first.
    std::vector<std::pair<QString, const TKeyRec*>> keysFound;

    while (s.nextRow()) {
        double top = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceLithologyData, 0);
        double bottom = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceLithologyData, 1);
        if (!s.acceptInterval(top, bottom, true))
            return;
        // The scanner's line, good until the next line is read.
        const QString& rest = s.scanner.line();
        if (rest.size() >= 61)
            return s.fail(ceKeywordTooLong, 2);
        k.resize(0);
        k += TTextScanner::Trimmed(rest).left(60);
        text.resize(0);
        const qsizetype at = k.indexOf(term);
        if (at >= 0) {
            k.remove(at, 1);
            text += k;
        } else {
            text += k;
            text += QStringLiteral(": ");
            if (!readContinuation(s, text, false, -1))
                return;
        }

        // Only an interval that overlaps the range: one that merely touches
        // its edge would be a pattern box of no height.
        if (!(rangePrecision(s.PT) > rangePrecision(bottom) && rangePrecision(top) > rangePrecision(s.PB)))
            continue;
        top = std::min(top, s.PT);
        bottom = std::max(bottom, s.PB);

        if (L) {
            auto found = std::find_if(keysFound.begin(), keysFound.end(), [&](const auto& f) { return f.first == k; });
            if (found == keysFound.end()) {
                constexpr std::size_t Kept = 16;
                if (keysFound.size() >= Kept)
                    keysFound.pop_back();
                found = keysFound.emplace(keysFound.begin(), k, FindKeyword(s, k));
            } else {
                std::rotate(keysFound.begin(), found, found + 1);
                found = keysFound.begin();
            }
            if (const TKeyRec* key = found->second) {
                const double density = key->density * double(s.settings.patternDensityFactor);
                const double x = L->x1() + (L->x2() - L->x1()) * key->fillWidth * 0.01;
                s.log.WritePenColor(key->color);
                s.log.WritePatternBox(L->x1(), bottom, x, top, key->pattern, density, density,
                                      key->border ? 1 : 0);
            }
        }
        if (!D)
            continue;
        s.log.WritePenColor(0);
        if (!designfile::DescriptionView(*D).offset()) {
            const int h = rowsOf(top - bottom, dpp);
            if (auto m = MeasureText(s, *measurer, text, x1d, x2d, h, 0, 1))
                s.log.WriteTextBlock(0, 1, x1d, top, x2d, bottom, m->text);
            continue;
        }
        // Offset layout: a description taller than its interval pushes its box
        // down, and the following boxes with it until one starts below.
        if (lastEnd > top)
            shift = 0;
        const double tt = top - shift;
        double tb = bottom - shift;
        const int h = rowsOf(tt - tb, dpp);
        auto m = MeasureText(s, *measurer, text, x1d, x2d, h, 1, 0);
        if (!m)
            continue;
        const int n = m->height;
        if (n <= h) {
            if (shift > 0) {
                const double d = dpp * (n - h);
                shift = std::max(0.0, shift + d);
                tb -= d;
                if (tb > bottom)
                    tb = bottom;
            }
        } else {
            const double d = dpp * (n - h);
            tb -= d;
            shift += d;
        }
        lastEnd = tb;
        s.log.WriteTextBlock(1, 0, x1d, tt, x2d, tb, m->text);
        const double c = 0.07, X1 = D->x1(), X2 = D->x2();
        s.log.WriteLine(X1, top, 0, X1 + c, tt, 0);
        s.log.WriteLine(X1 + c, tt, 0, X2 - c, tt, 0);
        s.log.WriteLine(X2 - c, tt, 0, X2, top, 0);
        s.log.WriteLine(X2, top, 0, X2, bottom, 0);
        s.log.WriteLine(X2, bottom, 0, X2 - c, tb, 0);
        s.log.WriteLine(X2 - c, tb, 0, X1 + c, tb, 0);
        s.log.WriteLine(X1 + c, tb, 0, X1, bottom, 0);
        s.log.WriteLine(X1, bottom, 0, X1, top, 0);
    }
}

void ReadTextColumnBlock(CompileState& s)
{
    const TDesignEntity* T = s.findEntity(designfile::ekTextColumn, s.blockName());
    if (!T)
        return SkipBlockRows(s);
    auto measurer = makeMeasurer(s);
    s.log.WritePenColor(0);
    setFonts(s, *measurer, *T);
    const QChar term = s.settings.terminator;
    while (s.nextRow()) {
        const double depth = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceTextColumnDepth, 0);
        QString text = s.scanner.line().mid(1);
        const qsizetype at = text.indexOf(term);
        if (at >= 0)
            text.remove(at, 1);
        else if (!readContinuation(s, text, true, 1))
            return;
        auto m = MeasureText(s, *measurer, text, T->x1(), T->x2(), 0, 0, 0);
        if (!m)
            continue;
        if (s.clip(depth, depth) == ClipResult::Inside)
            s.log.WriteTextBlock(0, 0, T->x1(), depth, T->x2(), s.PB, m->text);
    }
}

// An edit-text block is one text line, not rows up to "END-DATA:".
void ReadEditTextBlock(CompileState& s)
{
    const QString name = s.blockName();
    s.scanner.ReadLine();
    if (s.scanner.atEnd())
        return;
    switch (s.CheckBlockLine()) {
    case BlockLine::Abort: s.fail(ceEditTextNoData); return;
    case BlockLine::Ignore: s.reuseLine = true; return;
    case BlockLine::End: return;
    case BlockLine::Data: break;
    }
    const QByteArray line = logText(s.scanner.line()).left(60);
    for (const TDesignEntity* e : s.findEntities(designfile::ekEditText, name)) {
        const designfile::TextView text(*e);
        s.log.WriteFont(text.fontNameBytes(), text.fontSize(), text.fontStyle());
        s.log.WriteHeaderText(text.fontSize(), text.angle(), text.anchorX(), text.anchorY(), line,
                              std::uint8_t(e->area()));
    }
}

}  // namespace plot
