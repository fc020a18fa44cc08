/*
 * Copies a scale bar's settings between its record and the dialog's setup, and converts a pair of
 * tick extents to a side and a size for the dialog's lists. On apply it recomputes only the box's
 * horizontal edges, from the bar position, the major ticks, the label offset, the label angle and
 * the font height. The vertical edges stay as they are.
 */
#include "designer/design/scalebarsetup.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"

#include <cmath>
#include <cstdlib>

namespace designer {

namespace {

int roundEven(double v)
{
    return int(std::nearbyint(v));
}

constexpr double MajorSizes[] = {5, 10, 15};
constexpr double MinorSizes[] = {2.5, 5, 7.5};

}  // namespace

TickSetup TickSetupOf(double left, double right)
{
    // Ticks on both sides, (-5, 5), become Both with size 5, half the span. Otherwise the left
    // extent picks the side and the whole span is the size: (0, 10) is Right 10, (-10, 0) is Left
    // 10, and (0, 0) is Right 0.
    if (right > 0 && left < 0)
        return {TickSide::Both, (right - left) * 0.5};
    return {left < 0 ? TickSide::Left : TickSide::Right, right - left};
}

void TickExtents(const TickSetup& s, double& left, double& right)
{
    switch (s.side) {
    case TickSide::Right:
        left = 0;
        right = s.size;
        break;
    case TickSide::Left:
        right = 0;
        left = -s.size;
        break;
    case TickSide::Both:
        right = s.size;
        left = -s.size;
        break;
    }
}

int TickSizeIndex(double size, bool major)
{
    const double* sizes = major ? MajorSizes : MinorSizes;
    // The absolute size must equal a listed value exactly. A minor size of -7.5 gives 2, and 12
    // gives 3 ("Other").
    for (int i = 0; i < 3; ++i)
        if (std::fabs(size) == sizes[i])
            return i;
    return 3;
}

double TickSizeOfIndex(int index, bool major)
{
    // The index "Other" (3), and any index outside 0..2, gives the size 0.
    return index >= 0 && index < 3 ? (major ? MajorSizes : MinorSizes)[index] : 0;
}

ScaleBarSetup ScaleBarSetupOf(const TWDComp& box)
{
    const designfile::ScaleBarView r(box.record);
    ScaleBarSetup s;
    s.bar = r.barX();
    s.majorLeft = r.majorLeft();
    s.majorRight = r.majorRight();
    s.minorLeft = r.minorLeft();
    s.minorRight = r.minorRight();
    s.majorIncrement = r.majorIncrement();
    s.minorIncrement = r.minorIncrement();
    s.labelOffset = r.labelOffset();
    s.decimals = r.decimals();
    s.angle = r.angle();
    s.absolute = r.absolute();
    s.elevation = r.elevation();
    s.font.name = r.fontName();
    s.font.size = r.fontSize();
    s.font.style = r.fontStyle();
    return s;
}

void ApplyScaleBar(TWDComp& box, const ScaleBarSetup& s, int ppi)
{
    designfile::ScaleBarEdit r(box.record);
    r.setBarX(s.bar);
    int x1 = box.x1;
    // This right edge is kept only when labelOffset is 0 or less. For example, bar 100 with
    // majorRight 10 gives 100 + 2 + 10 = 112.
    int x2 = roundEven(s.bar) + 2;
    r.setMajorLeft(s.majorLeft);
    r.setMajorRight(s.majorRight);
    r.setMinorLeft(s.minorLeft);
    r.setMinorRight(s.minorRight);
    if (s.majorRight > 0)
        x2 += roundEven(s.majorRight);
    r.setMajorIncrement(s.majorIncrement);
    r.setMinorIncrement(s.minorIncrement);
    r.setLabelOffset(s.labelOffset);
    r.setDecimals(std::int16_t(s.decimals));
    r.setAngle(std::int16_t(s.angle));
    r.setAbsolute(s.absolute);
    r.setElevation(s.elevation);
    r.setFontName(s.font.name);
    r.setFontSize(std::int16_t(s.font.size));
    r.setFontStyle(s.font.style);

    // The labels' height in pixels, as the font of that many points takes
    // on the screen.
    const int fontHeight = std::abs(int(std::lround(double(s.font.size) * ppi / 72.0)));
    // Labels on the right: a negative angle adds the font height, 10 pt at 96 ppi giving 13
    // pixels; angle 0 adds a fixed 25; a positive angle adds nothing. For example, bar 100, offset
    // 20, angle 0 and majorLeft -5 give x1 95 and x2 145.
    if (s.labelOffset > 0) {
        x2 = roundEven(s.bar + s.labelOffset);
        if (s.angle < 0)
            x2 += fontHeight;
        else if (s.angle == 0)
            x2 += 25;
        x1 = s.majorLeft < 0 ? roundEven(s.bar + s.majorLeft) : roundEven(s.bar) - 2;
    } else {
        // Labels on the left or on the bar: the left edge is the label start, pulled left by the
        // font height for a negative angle.
        x1 = roundEven(s.bar + s.labelOffset);
        if (s.angle < 0)
            x1 -= fontHeight;
    }
    box.x1 = x1;
    box.x2 = x2;
}

}  // namespace designer
