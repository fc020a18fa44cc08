#include "designer/paint/entityfigures.h"

#include "designer/paint/penbrush.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"
#include "platform/canvas.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace designer {

void PaintScaleBar(platform::Canvas& c, const designfile::TDesignEntity& record, int originX, int top, int bottom,
                   int dpi, double scale)
{
    const designfile::ScaleBarView bar(record);
    const int x = RoundEven(bar.barX() * scale - originX);
    c.moveTo(x, top);
    c.lineTo(x, bottom);
    const platform::Font font = EntityFont(bar.fontName(), bar.fontSize(), bar.fontStyle(), dpi, scale);
    const double major = bar.majorIncrement();
    const double minor = bar.minorIncrement();
    const int decimals = std::clamp<int>(bar.decimals(), 0, 20);
    const int angle = bar.angle();
    const int height = bottom - top;
    for (int i = 0; i <= 4; ++i) {
        const int y = RoundEven(height * i * 0.25) + top;
        c.moveTo(x + RoundEven(bar.majorLeft() * scale), y);
        c.lineTo(x + RoundEven(bar.majorRight() * scale), y);
        const QString label = QString::asprintf("%.*f", decimals, major * i);
        DrawRotatedText(x + RoundEven(bar.labelOffset() * scale), y, label, true, c, angle, font);
    }
    // No minor ticks where their count is not a positive number.
    if (!(minor != 0))
        return;
    const double ratio = major / minor;
    if (!std::isfinite(ratio) || std::abs(ratio) > 1e5)
        return;
    const int n = 4 * RoundEven(ratio);
    if (n <= 0)
        return;
    const double step = double(height) / n;
    for (int i = 0; i < n; ++i) {
        const int y = RoundEven(step * i) + top;
        c.moveTo(x + RoundEven(bar.minorLeft() * scale), y);
        c.lineTo(x + RoundEven(bar.minorRight() * scale), y);
    }
}

void PaintFillBar(platform::Canvas& c, const designfile::TDesignEntity& record, int left, int top, int right, int bottom)
{
    const designfile::FillBarView bar(record);
    const auto color = bar.color();
    const int style = bar.brushStyle();
    if (style == 1)
        SetPenColor(c, color);
    FileBrush(c, color, style);
    c.rectangle(left, top, right, bottom);
}

}  // namespace designer
