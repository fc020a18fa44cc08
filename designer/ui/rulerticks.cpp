/*
 * Computes ruler ticks across a width in pixels: 12 per inch or 10 per centimetre. Each tick gets
 * a height by rank, and every whole unit gets a label.
 */
#include "designer/ui/rulerticks.h"

#include <cmath>

namespace designer {

std::vector<RulerTick> RulerTicks(bool inches, int ppi, int width)
{
    std::vector<RulerTick> ticks;
    // Without this guard, a ppi of 0 would leave every x at 0 and the loop would never end.
    if (ppi <= 0)
        return ticks;
    const double perUnit = inches ? 12.0 : 10.0;  // ticks per inch or per centimetre
    const double unitPixels = inches ? ppi : ppi / 2.54;
    for (int i = 0;; ++i) {
        // At 96 ppi in inches, tick 3 lands at 3 × 96 / 12 = 24 pixels.
        const int x = int(std::nearbyint(i * unitPixels / perUnit));
        if (x >= width)
            break;
        int n = 1;
        if (inches) {
            // Heights are 6 pixels per rank. In inches, tick 12 scores on all three tests and gets
            // 24; in centimetres, tick 5 gets 12.
            n += (i % 3 == 0) + (i % 6 == 0) + (i % 12 == 0);
        } else {
            n += (i % 5 == 0) + (i % 10 == 0);
        }
        const int whole = inches ? 12 : 10;
        // Tick 0 has no label; in inches, tick 24 is labelled 2.
        ticks.push_back({x, 6 * n, (i > 0 && i % whole == 0) ? QString::number(i / whole) : QString()});
    }
    return ticks;
}

}  // namespace designer
