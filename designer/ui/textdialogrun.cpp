#include "designer/ui/textdialogrun.h"

#include "designer/design/designstate.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/textentitydialog.h"
#include "platform/paintercanvas.h"

#include <QImage>

namespace designer {

bool RunTextDialog(TextEntityDialog& dialog, TWDComp& box, DesignState& state)
{
    dialog.load(TextSetupOf(box));
    if (ExecDialog(dialog) == QDialog::Rejected)
        return true;
    // Texts are measured at the screen's resolution, as the box shows them.
    QImage surface(1, 1, QImage::Format_RGB32);
    platform::PainterCanvas canvas(&surface);
    canvas.setResolution(state.ScreenPpi, state.ScreenPpi);
    ApplyTextSetup(box, dialog.setup(), canvas, state.ScreenPpi, state.DefaultFont);
    return false;
}

}  // namespace designer
