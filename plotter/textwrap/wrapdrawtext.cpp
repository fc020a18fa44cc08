#include "plotter/textwrap/wrapdrawtext.h"

#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plot {

bool TextMeasurer::cumulativeWidths(QStringView, CumulativeWidths&)
{
    return false;
}

namespace {

// Characters whose advance is looked up by code: Latin-1 with the spacing
// modifiers, and the punctuation block Windows-1252 draws from. Anything
// else (controls, combining marks) is left to measuring.
constexpr int AdvanceSlots = 0x300 + 0x200;

int advanceSlot(char16_t c)
{
    if (c >= 0x20 && c < 0x300)
        return c;
    if (c >= 0x2000 && c < 0x2200)
        return 0x300 + (c - 0x2000);
    return -1;
}

// Measured once per font against the sum of its characters' advances; a
// font whose widths do not add up is measured run by run. It holds every
// printable ASCII character, so their advances are all known after it.
const QString& calibrationText()
{
    static const QString text = [] {
        QString t;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            t += QChar(c);
        t += QStringLiteral(" office fluff affix AVAT Ta Yo LT \u00e9t\u00e9 \u00c4\u00d6\u00dc\u00df \u2013\u20ac");
        return t + t;
    }();
    return text;
}

// The runs measured, looked up by the text's own view without copying it.
// Hashed and compared here rather than by Qt's string hash: that one leaves
// the processor's vector state dirty for the SSE code after it, which then
// pays on every lookup far more than the lookup itself.
struct RunHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        const char* p = reinterpret_cast<const char*>(s.data());
        std::size_t n = s.size() * sizeof(char16_t);
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
        }
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        return std::size_t(h ^ (h >> 32));
    }
};

struct RunEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
};

std::u16string_view runView(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

}  // namespace

struct CanvasMeasurer::FontData {
    platform::Font font;
    int dpi = 0;
    std::optional<platform::FontMetrics> metrics;
    std::unique_ptr<QFontMetricsF> advanceMetrics;
    std::vector<std::int32_t> advances;  // 1/64 pixel; -1 not yet looked up
    int trusted = -1;                    // -1 not yet calibrated
    // Runs measured on the canvas: logs repeat their descriptions, and a
    // run that lies near the edge once does so every time.
    std::unordered_map<std::u16string, int, RunHash, RunEqual> measured;

    std::int32_t advance(int slot, char16_t c)
    {
        std::int32_t& a = advances[std::size_t(slot)];
        if (a < 0)
            a = std::int32_t(std::llround(advanceMetrics->horizontalAdvance(QChar(c)) * 64));
        return a;
    }
};

CanvasMeasurer::CanvasMeasurer(platform::Canvas& canvas) : m_canvas(canvas) {}

CanvasMeasurer::~CanvasMeasurer() = default;

CanvasMeasurer::FontData& CanvasMeasurer::current()
{
    const platform::Font& font = m_canvas.font();
    const int dpi = m_canvas.dpiY();
    if (!m_fonts.empty() && m_fonts.back()->font == font && m_fonts.back()->dpi == dpi)
        return *m_fonts.back();
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
        if ((*it)->font == font && (*it)->dpi == dpi) {
            std::rotate(it, it + 1, m_fonts.end());
            return *m_fonts.back();
        }
    constexpr std::size_t Kept = 8;
    if (m_fonts.size() >= Kept)
        m_fonts.erase(m_fonts.begin());
    auto data = std::make_unique<FontData>();
    data->font = font;
    data->dpi = dpi;
    m_fonts.push_back(std::move(data));
    return *m_fonts.back();
}

void CanvasMeasurer::setFont(const QString& face, int points, int style)
{
    platform::Font f;
    f.face = face;
    f.height = platform::fontHeightForPoints(points, m_canvas.dpiY());
    platform::applyFontStyle(f, style);
    m_canvas.setFont(f);
}

int CanvasMeasurer::textWidth(QStringView text)
{
    FontData& d = current();
    const std::u16string_view run = runView(text);
    if (const auto it = d.measured.find(run); it != d.measured.end())
        return it->second;
    constexpr std::size_t Kept = 4096;
    if (d.measured.size() >= Kept)
        d.measured.clear();
    const int width = m_canvas.textExtent(text.toString()).cx;
    d.measured.emplace(run, width);
    return width;
}

int CanvasMeasurer::maxCharWidth()
{
    FontData& d = current();
    if (!d.metrics)
        d.metrics = m_canvas.fontMetrics();
    return d.metrics->maxCharWidth;
}

int CanvasMeasurer::lineHeight()
{
    FontData& d = current();
    if (!d.metrics)
        d.metrics = m_canvas.fontMetrics();
    return d.metrics->height;
}

bool CanvasMeasurer::cumulativeWidths(QStringView text, CumulativeWidths& widths)
{
    FontData& d = current();
    if (d.trusted < 0) {
        d.advanceMetrics = std::make_unique<QFontMetricsF>(platform::toQFont(d.font, d.dpi));
        d.advances.assign(AdvanceSlots, -1);
        const QString& sample = calibrationText();
        std::int64_t sum = 0;
        for (QChar c : sample)
            sum += d.advance(advanceSlot(c.unicode()), c.unicode());
        // The canvas rounds the run's sum of advances once: a font whose
        // sample is anything else is measured run by run.
        d.trusted = m_canvas.textExtent(sample).cx == int((sum + 32) >> 6) ? 1 : 0;
    }
    if (!d.trusted)
        return false;
    widths.x.resize(std::size_t(text.size()) + 1);
    widths.unsure.resize(widths.x.size());
    std::int64_t* x = widths.x.data();
    std::int32_t* unsure = widths.unsure.data();
    // The calibration looked up every printable ASCII character: those,
    // nearly all of a log's text, need no check.
    const std::int32_t* ascii = d.advances.data();
    std::int64_t sum = 0;
    std::int32_t unsureSoFar = 0;
    x[0] = 0;
    // Printable ASCII first, where nothing is unsure: the loop only adds.
    qsizetype k = 0;
    for (; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c < 0x20 || c >= 0x7f)
            break;
        sum += ascii[c];
        x[k + 1] = sum;
    }
    std::fill(unsure, unsure + k + 1, 0);
    for (; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c >= 0x20 && c < 0x7f) {
            sum += ascii[c];
        } else {
            const int slot = advanceSlot(c);
            if (slot < 0)
                ++unsureSoFar;
            else
                sum += d.advance(slot, c);
        }
        x[k + 1] = sum;
        unsure[k + 1] = unsureSoFar;
    }
    // The canvas rounds the sum to whole pixels; twice that much leeway.
    widths.tolerance = 1;
    return true;
}

void CanvasMeasurer::distrustCumulativeWidths()
{
    current().trusted = 0;
}

void FixedMeasurer::setFont(const QString&, int points, int)
{
    const int em = std::max(1, int(std::lround(double(points) * m_ppi / 72.0)));
    m_lineHeight = em;
    m_charWidth = std::max(1, em / 2);
}

bool FixedMeasurer::cumulativeWidths(QStringView text, CumulativeWidths& widths)
{
    widths.x.resize(std::size_t(text.size()) + 1);
    widths.unsure.assign(widths.x.size(), 0);
    for (std::size_t k = 0; k < widths.x.size(); ++k)
        widths.x[k] = std::int64_t(k) * m_charWidth * 64;
    widths.tolerance = 0;
    return true;
}

namespace {

bool dropsAtBreak(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
}

// Whether runs of the text fit the width: decided from the cumulative widths
// where they are clear of the edge by more than their tolerance, measured
// otherwise. A measured width that strays beyond the tolerance marks the
// estimates as wrong, and the wrap is done again measuring every run.
class RunFit {
public:
    // widths: storage for the text's cumulative widths, reused from text to text.
    RunFit(TextMeasurer& measurer, const QString& text, qsizetype n, int available, CumulativeWidths& widths)
        : m_measurer(measurer), m_text(text), m_available(available), m_widths(widths)
    {
        m_estimated = measurer.cumulativeWidths(QStringView(text).left(n), m_widths);
    }

    bool fits(qsizetype from, qsizetype length)
    {
        const auto a = std::size_t(from), b = std::size_t(from + length);
        const bool sure = m_estimated && m_widths.unsure[b] == m_widths.unsure[a];
        // All in 1/64 pixel, exactly: the estimate is a count of 64ths.
        const std::int64_t estimate = sure ? m_widths.x[b] - m_widths.x[a] : 0;
        const std::int64_t tolerance = std::int64_t(m_widths.tolerance) * 64;
        const std::int64_t available = std::int64_t(m_available) * 64;
        if (sure) {
            if (estimate + tolerance <= available)
                return true;
            if (estimate - tolerance > available)
                return false;
        }
        const int w = m_measurer.textWidth(QStringView(m_text).mid(from, length));
        if (sure && std::abs(std::int64_t(w) * 64 - estimate) > tolerance)
            m_strayed = true;
        return w <= m_available;
    }

    // The end of the longest run from `from` that surely fits: fits() of
    // every run from there that ends at or before it is true without
    // measuring. `from` where nothing is sure.
    qsizetype sureEnd(qsizetype from) const
    {
        if (!m_estimated)
            return from;
        const std::int64_t* x = m_widths.x.data();
        const std::int64_t room = (std::int64_t(m_available) - m_widths.tolerance) * 64;
        if (room < 0)
            return from;
        // The cumulative widths only grow: the last end within the room, by
        // halving without branches, which a wrap's few searches a line
        // would otherwise mispredict half the time.
        const std::int64_t limit = x[from] + room;
        const std::int64_t* last = x + from;
        for (std::size_t len = m_widths.x.size() - std::size_t(from); len > 1;) {
            const std::size_t half = len / 2;
            last = last[half] <= limit ? last + half : last;
            len -= half;
        }
        qsizetype e = last - x;
        // A run holding an unsure character is measured.
        const std::int32_t* unsure = m_widths.unsure.data();
        if (unsure[e] != unsure[from])
            e = std::upper_bound(unsure + from, unsure + e, unsure[from]) - unsure - 1;
        return std::max(e, from);
    }

    bool strayed() const { return m_strayed; }
    void measureAll() { m_estimated = false; }

private:
    TextMeasurer& m_measurer;
    const QString& m_text;
    int m_available;
    CumulativeWidths& m_widths;
    bool m_estimated = false;
    bool m_strayed = false;
};

// A line of the wrapped text: where it starts in the text and how long it is.
struct LineSpan {
    qsizetype start = 0, length = 0;
};

// The first position from i before end that holds one of the characters,
// or end. Texts are mostly letters: eight are looked at at once.
template <char16_t... Wanted>
qsizetype nextOf(const char16_t* text, qsizetype i, qsizetype end)
{
#if defined(__SSE2__)
    for (; end - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(Wanted))))), ...);
        if (const unsigned bits = unsigned(_mm_movemask_epi8(hit)))
            return i + std::countr_zero(bits) / 2;
    }
#endif
    for (; i < end; ++i)
        if (((text[i] == Wanted) || ...))
            return i;
    return end;
}

bool isBreakCandidate(char16_t c)
{
    return c == u'\t' || c == u'\r' || c == u' ' || c == u'-';
}

// Where a line may break.
qsizetype nextBreakCandidate(const char16_t* text, qsizetype i, qsizetype end)
{
    return nextOf<u'\t', u'\r', u' ', u'-'>(text, i, end);
}

void wrapLines(RunFit& fit, const QString& text, qsizetype n, bool editControl, std::vector<LineSpan>& lines)
{
    lines.clear();
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    // The next carriage return at or after a line's start, n for none.
    qsizetype cr = -1;
    qsizetype s = 0, b = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == s) {
            // Every candidate that ends a run within the line's sure width
            // fits: the last of them before any carriage return is the
            // line's break so far, and the wrap goes on after it.
            if (cr < s)
                cr = nextOf<u'\r'>(chars, s, n);
            const qsizetype stop = std::min(fit.sureEnd(s), cr);
            if (stop > s) {
                qsizetype last = -1;
                if (editControl || stop == n)
                    last = stop - 1;  // every character, or the last one, is a candidate
                else
                    for (qsizetype k = stop - 1; k >= s && last < 0; --k)
                        if (isBreakCandidate(chars[k]))
                            last = k;
                if (last >= 0)
                    b = last;
                i = stop;
                if (i >= n)
                    break;
            }
        }
        // The last character is always a candidate, and every one in an
        // edit control.
        if (!editControl)
            i = nextBreakCandidate(chars, i, n - 1);
        const QChar c = text[i];
        const bool fits = fit.fits(s, i - s + (dropsAtBreak(c) ? 0 : 1));
        const bool carriageReturn = c == QLatin1Char('\r');
        if (fits && !carriageReturn) {
            b = i;
            continue;
        }
        // A carriage return whose line fits ends the line right there; only a
        // line that overflows goes back to its last break.
        if (b > s && !(carriageReturn && fits))
            i = b;
        lines.push_back({s, i - s + (dropsAtBreak(text[i]) ? 0 : 1)});
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        s = b = i + 1;
    }
    // The last line as it was measured: a blank or tab that ends the text is
    // left out of the line's width, and so out of the line, where it would
    // make the line wider on the page than the width it was wrapped to.
    if (s < n && text[s] != QLatin1Char('\r'))
        lines.push_back({s, n - s - (dropsAtBreak(text[n - 1]) ? 1 : 0)});
}

// The lines of the text as WrapDrawText gives them, as spans of the text;
// false (rect untouched) where WrapDrawText gives nothing.
bool wrapSpans(TextMeasurer& measurer, const QString& text, int length, int flags, WrapRect& rect,
               std::vector<LineSpan>& lines)
{
    qsizetype n = length < 0 ? text.size() : std::min<qsizetype>(length, text.size());
    while (n > 0 && (text[n - 1] == QLatin1Char('\t') || text[n - 1] == QLatin1Char('\n') ||
                     text[n - 1] == QLatin1Char('\r')))
        --n;
    if (n == 0)
        return false;
    const int available = rect.right - rect.left;
    if (available < measurer.maxCharWidth())
        return false;
    const bool editControl = (flags & wfEditControl) != 0;

    // The compiler wraps thousands of texts: their widths share one buffer.
    static thread_local CumulativeWidths widths;
    RunFit fit(measurer, text, n, available, widths);
    wrapLines(fit, text, n, editControl, lines);
    if (fit.strayed()) {
        measurer.distrustCumulativeWidths();
        fit.measureAll();
        wrapLines(fit, text, n, editControl, lines);
    }
    rect.bottom = rect.top + int(lines.size() + 1) * measurer.lineHeight();
    return true;
}

}  // namespace

std::optional<QStringList> WrapDrawText(TextMeasurer& measurer, const QString& text, int length, int flags,
                                        WrapRect& rect)
{
    std::vector<LineSpan> spans;
    if (!wrapSpans(measurer, text, length, flags, rect, spans))
        return std::nullopt;
    QStringList lines;
    lines.reserve(qsizetype(spans.size()));
    for (const LineSpan& l : spans)
        lines << text.mid(l.start, l.length);
    return lines;
}

bool WrapDrawTextJoined(TextMeasurer& measurer, const QString& text, int length, int flags, WrapRect& rect,
                        QString& joined)
{
    // One list of spans for every text: the compiler wraps thousands.
    static thread_local std::vector<LineSpan> spans;
    if (!wrapSpans(measurer, text, length, flags, rect, spans))
        return false;
    qsizetype size = 0;
    for (const LineSpan& l : spans)
        size += l.length + 1;
    joined.resize(0);
    joined.reserve(size);
    const QStringView view(text);
    for (const LineSpan& l : spans) {
        joined += view.mid(l.start, l.length);
        joined += QLatin1Char('\r');
    }
    return true;
}

std::optional<QString> WrapDrawTextJoined(TextMeasurer& measurer, const QString& text, int length, int flags,
                                          WrapRect& rect)
{
    QString joined;
    if (!WrapDrawTextJoined(measurer, text, length, flags, rect, joined))
        return std::nullopt;
    return joined;
}

QString JoinLines(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        out += QLatin1Char('\r');
    }
    return out;
}

}  // namespace plot
