/*
 * Draws text as strokes from the symbol library: each character's code picks a symbol. The
 * symbol's strokes are scaled to the character cell, shifted by the running advance, rotated by
 * the bearing and handed to the caller's line function, while a LabelBox gathers their extent.
 * measureStrokeText runs the same drawing with no line function, only to read the box.
 */
#include "graphics/stroketext.h"

#include "graphics/symbollib.h"
#include "platform/codepage.h"

#include <cmath>
#include <numbers>

namespace gfx {

void LabelBox::widen(double x, double y)
{
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
}

LabelBox drawStrokeText(TSymbolLib* lib, double bearing, const QString& text, double x, double y, double cw,
                        double ch, const LineFn& line)
{
    LabelBox box;
    // Rotation by the bearing's mathematical angle, counter-clockwise from +x.
    const double a = (90.0 - bearing) * std::numbers::pi / 180.0;
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const QByteArray chars = platform::toWindows1252(text.left(StrokeTextMaxChars));
    const bool usable = lib && lib->isOpen();
    double advance = 0.0;
    char previous = '+';
    for (const char c : chars) {
        if (c == '`' || c == '|') {
            previous = c;
            continue;
        }
        const int number = int(static_cast<unsigned char>(c));
        if (usable && !lib->Get(number))
            break;  // the library has reported it; once is enough
        if (usable) {
            const TSymbolRec& rec = lib->rec();
            const double shift = previous == '`' ? ch * 0.5 : previous == '|' ? -ch * 0.5 : 0.0;
            for (int i = 0; i < rec.strokeCount(); ++i) {
                const Stroke& s = rec.strokes[size_t(i)];
                // Symbol x units are a fifth of the character width and y units a thirteenth of
                // its height. With cw 10, a stroke at x 5 in the second character lies at 12 + 10
                // = 22.
                const double lx1 = advance + cw * 0.2 * s.x1;
                const double ly1 = ch * s.y1 / 13.0 + shift;
                const double lx2 = advance + cw * 0.2 * s.x2;
                const double ly2 = ch * s.y2 / 13.0 + shift;
                const double x1 = lx1 * ca - ly1 * sa + x;
                const double y1 = ly1 * ca + lx1 * sa + y;
                const double x2 = lx2 * ca - ly2 * sa + x;
                const double y2 = ly2 * ca + lx2 * sa + y;
                // Blanks are skipped only after the transform, so they still advance by 1.2 cw.
                if (c == ' ')
                    continue;
                if (line)
                    line(x1, y1, x2, y2);
                box.widen(x1, y1);
                box.widen(x2, y2);
            }
        }
        advance += cw * 1.2;
        previous = c;
    }
    return box;
}

void measureStrokeText(TSymbolLib* lib, double bearing, const QString& text, double cw, double ch, double& width,
                       double& height)
{
    const LabelBox box = drawStrokeText(lib, bearing, text, 0.0, 0.0, cw, ch, LineFn());
    width = box.isEmpty() ? 0.0 : std::abs(box.xmax - box.xmin);
    height = box.isEmpty() ? 0.0 : std::abs(box.ymax - box.ymin);
}

}  // namespace gfx
