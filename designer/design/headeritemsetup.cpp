/*
 * Moves the header line, rectangle, symbol and pattern boxes to and from the setups their dialogs
 * edit. Each ...SetupOf reads the box edges and reads the pen or fill fields through a view on
 * box.record. Each Apply... writes the edges back into the box and the fields back through an edit
 * on the same record. A line keeps a 2-pixel margin between its box and its ends and records which
 * diagonal it follows. The other kinds take the typed edges, put in order by ApplyEdges.
 */
#include "designer/design/headeritemsetup.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"

#include <utility>

namespace designer {

HeaderLineSetup HeaderLineSetupOf(const TWDComp& box)
{
    const designfile::HeaderLineView line(box.record);
    HeaderLineSetup s;
    s.x1 = box.x1 + 2;
    s.x2 = box.x2 - 2;
    // Direction 1 draws from top-left to bottom-right, and 0 draws from bottom-left to top-right.
    // For example, the box (10,10)-(52,30) with direction 0 gives the ends (12,28) and (50,12).
    if (line.direction()) {
        s.y1 = box.y1 + 2;
        s.y2 = box.y2 - 2;
    } else {
        s.y1 = box.y2 - 2;
        s.y2 = box.y1 + 2;
    }
    s.thickness = line.thickness();
    s.penStyle = line.penStyle();
    s.color = line.color();
    return s;
}

void ApplyHeaderLine(TWDComp& box, const HeaderLineSetup& s)
{
    int x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    int direction;
    // Typed (50,12)-(12,28) becomes x 12..50 with the left end at y 28 and the right end at y 12.
    // That is up to the right, so direction 0, and the y values stay 12..28. Direction 1 swaps
    // them so y1 is the smaller value.
    if (x1 > x2) {
        std::swap(x1, x2);
        // The left end is now the second point.
        direction = y2 <= y1 ? 1 : 0;
        if (direction == 1)
            std::swap(y1, y2);
    } else {
        // The ends are already in x order. A right end at the same y or lower on screen gives
        // direction 1. Otherwise the y values are swapped so the box keeps y1 <= y2.
        direction = y2 >= y1 ? 1 : 0;
        if (direction == 0)
            std::swap(y1, y2);
    }
    // This is the inverse of HeaderLineSetupOf: the ordered ends (12,12)-(50,28) give the box
    // (10,10)-(52,30).
    box.x1 = x1 - 2;
    box.y1 = y1 - 2;
    box.x2 = x2 + 2;
    box.y2 = y2 + 2;
    designfile::HeaderLineEdit line(box.record);
    line.setDirection(std::uint8_t(direction));
    line.setThickness(std::int16_t(s.thickness));
    line.setPenStyle(std::uint8_t(s.penStyle));
    line.setColor(s.color);
}

HeaderRectSetup HeaderRectSetupOf(const TWDComp& box)
{
    HeaderRectSetup s;
    s.left = box.x1;
    s.top = box.y1;
    s.right = box.x2;
    s.bottom = box.y2;
    const designfile::HeaderRectView rect(box.record);
    s.thickness = rect.thickness();
    s.penStyle = rect.penStyle();
    s.color = rect.color();
    return s;
}

void ApplyEdges(TWDComp& box, int left, int top, int right, int bottom)
{
    // The edges are put in order so the box always has x1 <= x2 and y1 <= y2. For example, left 40
    // and right 10 are stored as 10..40.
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
    designfile::HeaderRectEdit rect(box.record);
    rect.setThickness(std::int16_t(s.thickness));
    rect.setPenStyle(std::uint8_t(s.penStyle));
    rect.setColor(s.color);
}

HeaderSymbolSetup HeaderSymbolSetupOf(const TWDComp& box)
{
    const designfile::HeaderSymbolView symbol(box.record);
    return {box.x1, box.y1, box.x2, box.y2, symbol.frame(), symbol.symbol(), symbol.color()};
}

void ApplyHeaderSymbol(TWDComp& box, const HeaderSymbolSetup& s)
{
    ApplyEdges(box, s.left, s.top, s.right, s.bottom);
    designfile::HeaderSymbolEdit symbol(box.record);
    symbol.setFrame(s.frame);
    symbol.setSymbol(s.symbol);
    symbol.setColor(s.color);
}

HeaderPatternSetup HeaderPatternSetupOf(const TWDComp& box)
{
    const designfile::HeaderPatternView pattern(box.record);
    // whiteBackground is filled from the record's colour mode, and ApplyHeaderPattern never writes
    // it back. The int16 cast keeps only the low 16 bits of the pattern field.
    return {box.x1,
            box.y1,
            box.x2,
            box.y2,
            pattern.frame() != 0,
            std::int16_t(pattern.pattern()),
            double(pattern.density()),
            pattern.color(),
            pattern.colorMode()};
}

void ApplyHeaderPattern(TWDComp& box, const HeaderPatternSetup& s)
{
    ApplyEdges(box, s.left, s.top, s.right, s.bottom);
    designfile::HeaderPatternEdit pattern(box.record);
    pattern.setFrame(s.frame);
    // The 16-bit pattern is widened with its sign, so -1 is stored as -1 and not as 65535.
    pattern.setPattern(std::int32_t(s.pattern));
    pattern.setDensity(float(s.density));
    pattern.setColor(s.color);
}

}  // namespace designer
