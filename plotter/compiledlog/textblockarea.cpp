/*
 * Insets a text block's box by a twentieth of an inch, or a fortieth from the top for an offset
 * layout, both rounded to pixels; at 600 units per inch, a twentieth is 30.
 */
#include "plotter/compiledlog/textblockarea.h"

#include "graphics/librarystrokes.h"

namespace plot {

platform::Rect TextBlockArea(std::uint8_t layout, std::uint8_t frame, const platform::Rect& box, int unitsPerInch)
{
    int dx = 0, dy = 0;
    const int twentieth = gfx::roundToPixel(unitsPerInch * 0.05);
    if (frame)
        dx = dy = twentieth;
    else if (layout == 0)
        dx = twentieth;
    else
        dy = gfx::roundToPixel(unitsPerInch * 0.025);
    return {box.left + dx, box.top + dy, box.right - dx, box.bottom + dy};
}

}  // namespace plot
