#include "plotter/render/textblocklayout.h"

#include "platform/codepage.h"
#include "plotter/compiledlog/textblockarea.h"

#include <algorithm>
#include <cstdlib>

namespace plot {

TextBlockLayout::TextBlockLayout(std::uint8_t layout, std::uint8_t frame, const platform::Rect& box,
                                 int unitsPerInch, const QByteArray& text)
    : m_text(text), m_frame(frame), m_area(TextBlockArea(layout, frame, box, unitsPerInch))
{
    m_count = int(std::count(text.cbegin(), text.cend(), '\r'));
}

void TextBlockLayout::layOut(platform::Canvas& measure, const std::function<bool(int, int)>& shows,
                             const std::function<void(const Line&)>& draw) const
{
    if (m_count == 0)
        return;
    const int n = m_count;
    const int lineHeight = m_frame ? measure.textExtent(QStringLiteral("Xy")).cy : m_area.height() / n;
    platform::Font font = measure.font();
    int startHeight = font.height;
    if (startHeight == 0)
        startHeight = measure.fontMetrics().height;
    // The lines end after the first one whose top lies below the text area;
    // that line, or the last, leaves its height to the font.
    int last = n - 1;
    for (int i = 0, top = m_area.top; i < n; ++i, top += lineHeight)
        if (top > m_area.bottom) {
            last = i;
            break;
        }
    const char* bytes = m_text.constData();
    qsizetype from = 0;
    int top = m_area.top;
    for (int i = 0; i <= last; ++i, top += lineHeight) {
        const qsizetype end = m_text.indexOf('\r', from);
        const bool drawn = shows(i, top);
        if (drawn || i == last) {
            QString text = platform::fromWindows1252(QByteArray::fromRawData(bytes + from, end - from));
            text.remove(QLatin1Char('\n'));
            font.height = fittingHeight(measure, font, text, m_area.width(), startHeight);
            measure.setFont(font);
            if (drawn)
                draw(Line{i, m_area.left, top, text, font.height});
        }
        from = end + 1;
    }
}

// The height, from start down to one unit, at which the line is no wider
// than width: the first that fits when going down one unit at a time. A
// font from the file may be thousands of units tall, so a tall one jumps
// close to the fitting height first and, should the jump land below a
// height that fits too, climbs back to it.
int TextBlockLayout::fittingHeight(platform::Canvas& c, platform::Font font, const QString& line, int width,
                                   int start)
{
    const int sign = start < 0 ? -1 : 1;
    auto widthAt = [&](int h) {
        font.height = sign * h;
        c.setFont(font);
        return c.textExtent(line).cx;
    };
    int h = std::abs(start), above = h + 1;
    int w = widthAt(h);
    while (h > 1 && w > width) {
        above = h;
        int next = h - 1;
        if (h > 64 && w > 0)
            next = std::min(next, std::max(1, int(double(h) * width / w) + 1));
        h = next;
        w = widthAt(h);
    }
    while (h + 1 < above && widthAt(h + 1) <= width)
        ++h;
    return sign * h;
}

}  // namespace plot
