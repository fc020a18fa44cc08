/*
 * Line dialog: HeaderShapeDlg with end-point captions, help context 32 and focus on the first
 * field. RunHeaderLineDlg maps x1, y1, x2 and y2 to coordinates 0 to 3 and back. An empty result
 * from ask means Cancel, and the box is left untouched.
 */
#include "designer/ui/thedlindlg.h"

#include "designer/design/headeritemsetup.h"

namespace designer {

THedLinDlg::THedLinDlg(QWidget* parent)
    : HeaderShapeDlg({.title = tr("Line Setup"),
                      .captions = {tr("X1:"), tr("Y1:"), tr("X2:"), tr("Y2:")},
                      .coordinateHint = tr("End point of the line."),
                      .thicknessCaptionHint = QString(),
                      .thicknessHint = tr("Line width."),
                      .helpContext = 32,
                      .focusFirst = true},
                     parent)
{
}

bool RunHeaderLineDlg(TWDComp& box, QWidget* parent)
{
    THedLinDlg d(parent);
    const HeaderLineSetup s = HeaderLineSetupOf(box);
    const auto e = d.ask({{s.x1, s.y1, s.x2, s.y2}, s.thickness, s.penStyle, s.color});
    if (!e)
        return true;
    const auto& c = e->coordinates;
    ApplyHeaderLine(box, {c[0], c[1], c[2], c[3], e->thickness, e->penStyle, e->color});
    return false;
}

}  // namespace designer
