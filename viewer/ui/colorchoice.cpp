/*
 * Moves a colour kept as 0x00BBGGRR into a QColor for the dialog's starting choice, and packs the
 * chosen colour back the same way.
 */
#include "viewer/ui/colorchoice.h"

#include <QColorDialog>

namespace viewer {

bool ChooseColor(std::uint32_t& color, QWidget* parent)
{
    const QColor start(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, parent);
    // A cancelled dialog gives an invalid colour, and color is left as it was.
    if (!c.isValid())
        return false;
    color = std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
    return true;
}

}  // namespace viewer
