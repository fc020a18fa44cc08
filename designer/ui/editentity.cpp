#include "designer/ui/editentity.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/tedtxtdlg.h"
#include "designer/ui/thedgrxdlg.h"
#include "designer/ui/thedlindlg.h"
#include "designer/ui/tpctdlg.h"
#include "designer/ui/tstxtsetupdlg.h"

namespace designer {

bool EditEntity(TWDComp& box, DesignState& state, QWidget* parent)
{
    switch (box.kind()) {
    case design::ekStaticText:
        return RunStaticTextDlg(box, state, parent);
    case design::ekEditText:
        return RunEditTextDlg(box, state, parent);
    case design::ekHeaderLine:
        return RunHeaderLineDlg(box, parent);
    case design::ekHeaderRect:
        return RunHeaderRectDlg(box, parent);
    case design::ekHeaderPicture:
        return RunHeaderPictureDlg(box, parent);
    default:
        return false;
    }
}

}  // namespace designer
