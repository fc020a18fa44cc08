/*
 * Rectangle dialog: HeaderShapeDlg with edge captions, a thickness hint and help context 33.
 * RunHeaderRectDlg passes left, top, right and bottom as coordinates 0 to 3 and reads them back in
 * the same order. An empty result from ask means Cancel, and the box is then left untouched.
 */
#include "designer/ui/thedgrxdlg.h"

#include "designer/design/headeritemsetup.h"

namespace designer {

THedGrxDlg::THedGrxDlg(QWidget* parent)
    : HeaderShapeDlg({.title = tr("Rectangle Setup"),
                      .captions = {tr("Left:"), tr("Top:"), tr("Right:"), tr("Bottom:")},
                      .coordinateHint = QString(),
                      .thicknessCaptionHint = tr("Enter a line thickness from 0 to 10. If you pick a width thicker "
                                                 "than 1 the line will always be solid."),
                      .thicknessHint = QString(),
                      .helpContext = 33,
                      .focusFirst = false},
                     parent)
{
}

bool RunHeaderRectDlg(TWDComp& box, QWidget* parent)
{
    THedGrxDlg d(parent);
    const HeaderRectSetup s = HeaderRectSetupOf(box);
    const auto e = d.ask({{s.left, s.top, s.right, s.bottom}, s.thickness, s.penStyle, s.color});
    if (!e)
        return true;
    const auto& c = e->coordinates;
    ApplyHeaderRect(box, {c[0], c[1], c[2], c[3], e->thickness, e->penStyle, e->color});
    return false;
}

}  // namespace designer
