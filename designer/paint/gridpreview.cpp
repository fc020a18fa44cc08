/*
 * Draws a preview of a column's grids with the pen style codes and colours stored in the grid
 * records. The depth grid spans 200 × scale pixels below top. The value grid spans x1..x2 and is
 * either evenly divided or laid out in decades by the logarithms of the bounds.
 */
#include "designer/paint/gridpreview.h"

#include "designer/design/designroutines.h"
#include "designer/paint/penbrush.h"

#include <cmath>
#include <cstdlib>

namespace designer {

namespace {

platform::Pen gridPen(int style, std::int32_t color, int width = 1)
{
    // Style codes outside 0..4 fall back to solid, as in PenStyleOfCode.
    return platform::Pen{style >= 0 && style <= 4 ? platform::PenStyle(style) : platform::PenStyle::Solid, width,
                         std::uint32_t(color)};
}

void hline(platform::Canvas& c, int x1, int x2, int y)
{
    c.moveTo(x1, y);
    c.lineTo(x2, y);
}

void vline(platform::Canvas& c, int x, int y1, int y2)
{
    c.moveTo(x, y1);
    c.lineTo(x, y2);
}

}  // namespace

void DrawDepthGridPreview(platform::Canvas& canvas, const designfile::TDepthGrid& grid, int x1, int x2, int top,
                          double scale)
{
    if (grid.minorInterval > 0) {
        const double ratio = grid.majorInterval / grid.minorInterval;
        // The ratio is rounded, then multiplied by four. A non-finite or huge ratio gives no minor
        // lines instead of an overflowing count. Example: major 10 and minor 2 give 20 divisions,
        // so 19 lines spaced 10 × scale apart.
        const int n = std::isfinite(ratio) && std::abs(ratio) < 1e6 ? 4 * RoundEven(ratio) : 0;
        if (n > 0) {
            canvas.setPen(gridPen(grid.minorPenStyle, grid.minorColor));
            const double step = scale * 200 / n;
            for (int i = 1; i < n; ++i)
                hline(canvas, x1, x2, RoundEven(i * step) + top);
        }
    }
    if (grid.majorInterval > 0) {
        canvas.setPen(gridPen(grid.majorPenStyle, grid.majorColor));
        // Major lines sit at the quarters of the span; with scale 1 they fall at 50, 100 and 150
        // below top.
        const double step = scale * 200 * 0.25;
        for (int i = 1; i <= 3; ++i)
            hline(canvas, x1, x2, RoundEven(i * step) + top);
    }
}

void DrawValueGridPreview(platform::Canvas& canvas, const designfile::TValueGrid& grid, int x1, int x2, int y1, int y2,
                          double minimum, double maximum, double)
{
    if (grid.linear) {
        const std::pair<int, platform::Pen> sets[] = {
            {grid.minorDivisions, gridPen(grid.minorPenStyle, grid.minorColor)},
            {grid.majorDivisions, gridPen(grid.majorPenStyle, grid.majorColor)}};
        for (const auto& [m, pen] : sets) {
            if (m <= 0)
                continue;
            canvas.setPen(pen);
            // m divisions give m − 1 inner lines; the edges themselves are not drawn.
            const double step = double(x2 - x1) / m;
            for (int i = 1; i <= m - 1; ++i)
                vline(canvas, RoundEven(i * step) + x1, y1, y2);
        }
        return;
    }
    if (!(minimum > 0) || !(maximum > 0))
        return;
    // There is one decade per power of ten between the bounds. Example: 1 to 1000 gives d = 3,
    // with each decade width / 3 pixels wide.
    const int d = std::abs(RoundEven(Log10(maximum) - Log10(minimum)));
    if (d == 0)
        return;
    const double w = std::abs(x2 - x1) / double(d);
    // When the maximum is not above the minimum, offsets are counted leftward from x2.
    const bool mirrored = !(maximum > minimum);
    auto at = [&](int offset) { return mirrored ? x2 - offset : offset + x1; };
    for (int k = 0; k <= d; ++k) {
        canvas.setPen(gridPen(grid.majorPenStyle, grid.majorColor, 0));
        vline(canvas, at(RoundEven(w * k)), y1, y2);
        if (k == d)
            break;
        canvas.setPen(gridPen(grid.minorPenStyle, grid.minorColor, 0));
        for (int j = 2; j <= 9; ++j)
            vline(canvas, at(RoundEven((Log10(j * 0.1) + k + 1) * w)), y1, y2);
    }
}

}  // namespace designer
