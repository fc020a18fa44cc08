#include "designer/ui/editentity.h"

#include "designer/design/designstate.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/tbmpcoldlg.h"
#include "designer/ui/tcurvedlg.h"
#include "designer/ui/tdescsetupdlg.h"
#include "designer/ui/tedtxtdlg.h"
#include "designer/ui/tfillcoldlg.h"
#include "designer/ui/thdrpatterndlg.h"
#include "designer/ui/theadersymdlg.h"
#include "designer/ui/thedgrxdlg.h"
#include "designer/ui/thedlindlg.h"
#include "designer/ui/thistodlg.h"
#include "designer/ui/tlithsetupdlg.h"
#include "designer/ui/tloglinedlg.h"
#include "designer/ui/tpctdlg.h"
#include "designer/ui/tscalebardlg.h"
#include "designer/ui/tstxtsetupdlg.h"
#include "designer/ui/ttxtcoldlg.h"
#include "designer/ui/twellconstrdlg.h"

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
    case design::ekHeaderSymbol:
        return RunHeaderSymbolDlg(box, state, parent);
    case design::ekHeaderPattern:
        return RunHeaderPatternDlg(box, state, parent);
    case design::ekLithology:
    case design::ekPercent:
    case design::ekSymbolColumn:
        return !RunLithologyDlg(box, parent);  // this one says whether it was confirmed
    case design::ekDescription:
        return RunDescriptionDlg(box, state.DefaultFont, parent);
    case design::ekFillBar:
        return RunFillBarDlg(box, parent);
    case design::ekTextColumn:
        return RunTextColumnDlg(box, state.DefaultFont, parent);
    case design::ekBodyLine:
        return RunBodyLineDlg(box, parent);
    case design::ekBitmapColumn:
        return RunBitmapColumnDlg(box, parent);
    case design::ekWellColumn:
        return !RunWellColumnDlg(box, parent);  // this one says whether it was confirmed
    case design::ekCurve:
        return RunCurveDlg(box, parent);
    case design::ekHistogram:
        return RunHistogramDlg(box, parent);
    case design::ekScaleBar:
        return RunScaleBarDlg(box, state.DefaultFont, state.ScreenPpi, parent);
    default:
        return false;
    }
}

}  // namespace designer
