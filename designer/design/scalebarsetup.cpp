#include "designer/design/scalebarsetup.h"

#include "designer/design/twdcomp.h"

#include <cmath>
#include <cstdlib>

namespace designer {

namespace o = design::off::scalebar;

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
    for (int i = 0; i < 3; ++i)
        if (std::fabs(size) == sizes[i])
            return i;
    return 3;
}

double TickSizeOfIndex(int index, bool major)
{
    return index >= 0 && index < 3 ? (major ? MajorSizes : MinorSizes)[index] : 0;
}

ScaleBarSetup ScaleBarSetupOf(const TWDComp& box)
{
    const auto& r = box.record;
    ScaleBarSetup s;
    s.bar = r.real6(o::BarX);
    s.majorLeft = r.real6(o::MajorLeft);
    s.majorRight = r.real6(o::MajorRight);
    s.minorLeft = r.real6(o::MinorLeft);
    s.minorRight = r.real6(o::MinorRight);
    s.majorIncrement = r.real6(o::MajorIncrement);
    s.minorIncrement = r.real6(o::MinorIncrement);
    s.labelOffset = r.real6(o::LabelOffset);
    s.decimals = r.i16(o::Decimals);
    s.angle = r.i16(o::Angle);
    s.absolute = r.u8(o::Absolute) != 0;
    s.elevation = r.u8(o::Elevation) != 0;
    s.font.name = r.shortString(o::FontName, 32);
    s.font.size = r.i16(o::FontSize);
    s.font.style = r.u8(o::FontStyle);
    return s;
}

void ApplyScaleBar(TWDComp& box, const ScaleBarSetup& s, int ppi)
{
    auto& r = box.record;
    r.setReal6(o::BarX, s.bar);
    int x1 = box.x1;
    int x2 = roundEven(s.bar) + 2;
    r.setReal6(o::MajorLeft, s.majorLeft);
    r.setReal6(o::MajorRight, s.majorRight);
    r.setReal6(o::MinorLeft, s.minorLeft);
    r.setReal6(o::MinorRight, s.minorRight);
    if (s.majorRight > 0)
        x2 += roundEven(s.majorRight);
    r.setReal6(o::MajorIncrement, s.majorIncrement);
    r.setReal6(o::MinorIncrement, s.minorIncrement);
    r.setReal6(o::LabelOffset, s.labelOffset);
    r.setI16(o::Decimals, std::int16_t(s.decimals));
    r.setI16(o::Angle, std::int16_t(s.angle));
    r.setU8(o::Absolute, s.absolute ? 1 : 0);
    r.setU8(o::Elevation, s.elevation ? 1 : 0);
    r.setShortString(o::FontName, 32, s.font.name);
    r.setI16(o::FontSize, std::int16_t(s.font.size));
    r.setU8(o::FontStyle, s.font.style);

    // The labels' height in pixels, as the font of that many points takes
    // on the screen.
    const int fontHeight = std::abs(int(std::lround(double(s.font.size) * ppi / 72.0)));
    if (s.labelOffset > 0) {
        x2 = roundEven(s.bar + s.labelOffset);
        if (s.angle < 0)
            x2 += fontHeight;
        else if (s.angle == 0)
            x2 += 25;
        x1 = s.majorLeft < 0 ? roundEven(s.bar + s.majorLeft) : roundEven(s.bar) - 2;
    } else {
        x1 = roundEven(s.bar + s.labelOffset);
        if (s.angle < 0)
            x1 -= fontHeight;
    }
    box.x1 = x1;
    box.x2 = x2;
}

}  // namespace designer
