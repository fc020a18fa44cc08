#pragma once
// What the header line, rectangle and picture dialogs edit, and how their
// result goes back into the entity box.

#include <cstdint>

namespace designer {

class TWDComp;

// The line's two ends as the user types them, in area pixels.
struct HeaderLineSetup {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 1;
    int penStyle = 0;
    std::uint32_t color = 0;
};

// The ends of the line inside the box (2 pixels in from its edges).
HeaderLineSetup HeaderLineSetupOf(const TWDComp& box);
// The box around the typed line with a 2-pixel margin, its direction
// (1 running down to the right or level, 0 up to the right) and its pen.
void ApplyHeaderLine(TWDComp& box, const HeaderLineSetup& setup);

struct HeaderRectSetup {
    int left = 0, top = 0, right = 0, bottom = 0;
    int thickness = 1;
    int penStyle = 0;
    std::uint32_t color = 0;
};

HeaderRectSetup HeaderRectSetupOf(const TWDComp& box);
void ApplyHeaderRect(TWDComp& box, const HeaderRectSetup& setup);

// A header symbol: its edges, frame, number in the symbol library and colour.
struct HeaderSymbolSetup {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool frame = false;
    int symbol = 1;
    std::uint32_t color = 0;
};

HeaderSymbolSetup HeaderSymbolSetupOf(const TWDComp& box);
void ApplyHeaderSymbol(TWDComp& box, const HeaderSymbolSetup& setup);

// A header pattern: the colour mode is shown, never changed here.
struct HeaderPatternSetup {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool frame = false;
    std::int16_t pattern = 1;
    double density = 3.0;
    std::uint32_t color = 0;
    bool whiteBackground = true;
};

// The pattern number is the low 16 bits of its record field.
HeaderPatternSetup HeaderPatternSetupOf(const TWDComp& box);
// The pattern number goes back sign-extended.
void ApplyHeaderPattern(TWDComp& box, const HeaderPatternSetup& setup);

// The box's edges, swapped where the right lies left of the left or the
// bottom above the top.
void ApplyEdges(TWDComp& box, int left, int top, int right, int bottom);

}  // namespace designer
