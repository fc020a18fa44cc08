/*
 * Maps the fill swatches 1..8 to brush style codes and back through one table; for example, swatch
 * 2 is style 5.
 */
#include "designer/design/brushswatch.h"

namespace designer {

namespace {
constexpr int StyleOfSwatch[8] = {0, 5, 4, 6, 7, 2, 3, 1};
}

int SwatchOfBrushStyle(int style)
{
    for (int i = 0; i < 8; ++i)
        if (StyleOfSwatch[i] == style)
            return i + 1;
    return 9;
}

int BrushStyleOfSwatch(int swatch)
{
    return swatch >= 1 && swatch <= 8 ? StyleOfSwatch[swatch - 1] : -1;
}

}  // namespace designer
