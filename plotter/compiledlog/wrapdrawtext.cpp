/*
 * Wraps text for drawing into a given width. CanvasMeasurer takes widths and metrics from a
 * canvas, and FixedMeasurer estimates them from the point size. WrapDrawText breaks the text into
 * lines through either one, then sets the rect's bottom. JoinLines puts the lines back together,
 * each ending with a carriage return.
 */
#include "plotter/compiledlog/wrapdrawtext.h"

#include "platform/canvas.h"
#include "platform/fonts.h"

#include <algorithm>
#include <cmath>

namespace plot {

void CanvasMeasurer::setFont(const QString& face, int points, int style)
{
    platform::Font f;
    f.face = face;
    f.height = platform::fontHeightForPoints(points, m_canvas.dpiY());
    platform::applyFontStyle(f, style);
    m_canvas.setFont(f);
}

int CanvasMeasurer::textWidth(const QString& text)
{
    return m_canvas.textExtent(text).cx;
}

int CanvasMeasurer::maxCharWidth()
{
    return m_canvas.fontMetrics().maxCharWidth;
}

int CanvasMeasurer::lineHeight()
{
    return m_canvas.fontMetrics().height;
}

void FixedMeasurer::setFont(const QString&, int points, int)
{
    // At 12 points and 96 pixels per inch, em is 16, so the line height is 16 and the char width
    // 8.
    const int em = std::max(1, int(std::lround(double(points) * m_ppi / 72.0)));
    m_lineHeight = em;
    m_charWidth = std::max(1, em / 2);
}

namespace {

bool dropsAtBreak(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char(' ');
}

}  // namespace

std::optional<QStringList> WrapDrawText(TextMeasurer& measurer, const QString& text, int length, int flags,
                                        WrapRect& rect)
{
    // A negative length means the whole text. Trailing tabs, newlines and returns are trimmed, and
    // text with nothing left gives nullopt.
    qsizetype n = length < 0 ? text.size() : std::min<qsizetype>(length, text.size());
    while (n > 0 && (text[n - 1] == QLatin1Char('\t') || text[n - 1] == QLatin1Char('\n') ||
                     text[n - 1] == QLatin1Char('\r')))
        --n;
    if (n == 0)
        return std::nullopt;
    const int available = rect.right - rect.left;
    // An area narrower than the widest character gives nullopt.
    if (available < measurer.maxCharWidth())
        return std::nullopt;
    const bool editControl = (flags & wfEditControl) != 0;

    QStringList lines;
    qsizetype s = 0, b = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Lines may break at a tab, return, space or hyphen, or at the last character. With
        // wfEditControl, they may break at any character.
        const bool candidate = c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char(' ') ||
                               c == QLatin1Char('-') || i == n - 1 || editControl;
        if (!candidate)
            continue;
        // A space, tab or return at the break is not counted in the width, but a hyphen is.
        const int w = measurer.textWidth(text.mid(s, i - s + (dropsAtBreak(c) ? 0 : 1)));
        const bool fits = w <= available;
        const bool carriageReturn = c == QLatin1Char('\r');
        if (fits && !carriageReturn) {
            b = i;
            continue;
        }
        // A carriage return whose line fits ends the line right there; only a
        // line that overflows goes back to its last break.
        if (b > s && !(carriageReturn && fits))
            i = b;
        lines << text.mid(s, i - s + (dropsAtBreak(text[i]) ? 0 : 1));
        // A return followed by a newline counts as one break.
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        s = b = i + 1;
    }
    // The text after the last break becomes the final line unless it starts with a return.
    if (s < n && text[s] != QLatin1Char('\r'))
        lines << text.mid(s, n - s);
    // The height counts one line more than the lines returned: 3 lines of 16 give top + 64.
    rect.bottom = rect.top + int(lines.size() + 1) * measurer.lineHeight();
    return lines;
}

QString JoinLines(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines) {
        out += l;
        // The last line also ends with a return.
        out += QLatin1Char('\r');
    }
    return out;
}

}  // namespace plot
