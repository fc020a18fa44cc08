#pragma once
// TextBlockLayout: how a text block of a compiled log is set on a page, the
// one rule that the screen, the printer and the metafile follow, so that
// each shows the same lines in the same size, cut at the same place.
//
// The block is laid out in the device units of a measuring canvas whose
// font is the one in force: the text area inset from the box, lines a
// font's height apart in a framed box or spread over the box otherwise, a
// line too wide for the area drawn in a smaller font, and the lines that
// start below the text area cut off. The canvas font is left at the height
// of the last line laid out, which the next block starts from.

#include "platform/canvas.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace plot {

class TextBlockLayout {
public:
    // box: the block's corners on the measuring device (left, top, right,
    // bottom); unitsPerInch: that device's resolution, for the insets.
    TextBlockLayout(std::uint8_t layout, std::uint8_t frame, const platform::Rect& box, int unitsPerInch,
                    const QByteArray& text);

    // The area the lines are set in; the cut is its bottom: nothing of the
    // block shows below it.
    const platform::Rect& area() const { return m_area; }
    int cutBottom() const { return m_area.bottom; }
    // The lines: the text up to each carriage return (what follows the last
    // one is no line).
    int lineCount() const { return m_count; }

    // One line as it is set: its index, its top-left corner and text, and
    // the font height it is drawn in.
    struct Line {
        int index = 0;
        int left = 0, top = 0;
        QString text;
        int fontHeight = 0;
    };
    // Lays the lines out on the measuring canvas, from its font, and hands
    // each one that shows(index, top) asks for to draw, in order. A line is
    // measured only when it is drawn or when it is the last one laid out,
    // whose height the canvas font keeps afterwards.
    void layOut(platform::Canvas& measure, const std::function<bool(int index, int top)>& shows,
                const std::function<void(const Line&)>& draw) const;

    // The font height, from start (signed as a font height is) down to one
    // device unit, at which line is no wider than width.
    static int fittingHeight(platform::Canvas& c, platform::Font font, const QString& line, int width, int start);

private:
    QByteArray m_text;
    std::uint8_t m_frame = 0;
    platform::Rect m_area;
    int m_count = 0;
};

}  // namespace plot
