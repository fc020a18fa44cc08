#pragma once
// Where the horizontal ruler puts its ticks and numbers.

#include <QString>
#include <vector>

namespace designer {

struct RulerTick {
    int x;
    int length;    // pixels down from the top
    QString label; // the whole inch or centimetre, empty for the others
};

// Inches: a tick every 1/12 inch, lengths 6, 12, 18, 24 at twelfths,
// quarters, halves and whole inches. Centimetres: a tick every millimetre,
// lengths 6, 12, 18 at millimetres, half and whole centimetres. Every whole
// unit but 0 is numbered. Tick i lies at Round(i x ppi / ticks per unit),
// so that an inch or a centimetre on the ruler is one on the screen.
std::vector<RulerTick> RulerTicks(bool inches, int ppi, int width);

}  // namespace designer
