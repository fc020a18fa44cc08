#include "designer/design/headeritemsetup.h"

#include "designer/design/twdcomp.h"

#include <utility>

namespace designer {

namespace o = designfile::off;

HeaderLineSetup HeaderLineSetupOf(const TWDComp& box)
{
    HeaderLineSetup s;
    s.x1 = box.x1 + 2;
    s.x2 = box.x2 - 2;
    if (box.record.u8(o::headerline::Direction)) {
        s.y1 = box.y1 + 2;
        s.y2 = box.y2 - 2;
    } else {
        s.y1 = box.y2 - 2;
        s.y2 = box.y1 + 2;
    }
    s.thickness = box.record.i16(o::headerline::Thickness);
    s.penStyle = box.record.u8(o::headerline::PenStyle);
    s.color = std::uint32_t(box.record.i32(o::headerline::Color));
    return s;
}

void ApplyHeaderLine(TWDComp& box, const HeaderLineSetup& s)
{
    int x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    int direction;
    if (x1 > x2) {
        std::swap(x1, x2);
        // The left end is now the second point.
        direction = y2 <= y1 ? 1 : 0;
        if (direction == 1)
            std::swap(y1, y2);
    } else {
        direction = y2 >= y1 ? 1 : 0;
        if (direction == 0)
            std::swap(y1, y2);
    }
    box.x1 = x1 - 2;
    box.y1 = y1 - 2;
    box.x2 = x2 + 2;
    box.y2 = y2 + 2;
    box.record.setU8(o::headerline::Direction, std::uint8_t(direction));
    box.record.setI16(o::headerline::Thickness, std::int16_t(s.thickness));
    box.record.setU8(o::headerline::PenStyle, std::uint8_t(s.penStyle));
    box.record.setI32(o::headerline::Color, std::int32_t(s.color));
}

HeaderRectSetup HeaderRectSetupOf(const TWDComp& box)
{
    HeaderRectSetup s;
    s.left = box.x1;
    s.top = box.y1;
    s.right = box.x2;
    s.bottom = box.y2;
    s.thickness = box.record.i16(o::headerrect::Thickness);
    s.penStyle = box.record.u8(o::headerrect::PenStyle);
    s.color = std::uint32_t(box.record.i32(o::headerrect::Color));
    return s;
}

void ApplyEdges(TWDComp& box, int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    box.x1 = left;
    box.y1 = top;
    box.x2 = right;
    box.y2 = bottom;
}

void ApplyHeaderRect(TWDComp& box, const HeaderRectSetup& s)
{
    ApplyEdges(box, s.left, s.top, s.right, s.bottom);
    box.record.setI16(o::headerrect::Thickness, std::int16_t(s.thickness));
    box.record.setU8(o::headerrect::PenStyle, std::uint8_t(s.penStyle));
    box.record.setI32(o::headerrect::Color, std::int32_t(s.color));
}

HeaderSymbolSetup HeaderSymbolSetupOf(const TWDComp& box)
{
    const auto& r = box.record;
    return {box.x1, box.y1, box.x2, box.y2, r.u8(o::headersymbol::Frame) != 0, r.i32(o::headersymbol::Symbol),
            std::uint32_t(r.i32(o::headersymbol::Color))};
}

void ApplyHeaderSymbol(TWDComp& box, const HeaderSymbolSetup& s)
{
    ApplyEdges(box, s.left, s.top, s.right, s.bottom);
    box.record.setU8(o::headersymbol::Frame, s.frame ? 1 : 0);
    box.record.setI32(o::headersymbol::Symbol, s.symbol);
    box.record.setI32(o::headersymbol::Color, std::int32_t(s.color));
}

HeaderPatternSetup HeaderPatternSetupOf(const TWDComp& box)
{
    const auto& r = box.record;
    return {box.x1,
            box.y1,
            box.x2,
            box.y2,
            r.u8(o::headerpattern::Frame) != 0,
            std::int16_t(r.i32(o::headerpattern::Pattern)),
            double(r.f32(o::headerpattern::Density)),
            std::uint32_t(r.i32(o::headerpattern::Color)),
            r.u8(o::headerpattern::ColorMode) != 0};
}

void ApplyHeaderPattern(TWDComp& box, const HeaderPatternSetup& s)
{
    ApplyEdges(box, s.left, s.top, s.right, s.bottom);
    box.record.setU8(o::headerpattern::Frame, s.frame ? 1 : 0);
    box.record.setI32(o::headerpattern::Pattern, std::int32_t(s.pattern));
    box.record.setF32(o::headerpattern::Density, float(s.density));
    box.record.setI32(o::headerpattern::Color, std::int32_t(s.color));
}

}  // namespace designer
