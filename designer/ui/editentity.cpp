/*
 * Picks the property dialog for a box by its entity kind and passes on its answer as the cancel
 * flag that EditEntity's callers expect. Each dialog gets only what it uses from the design state:
 * the whole state, the default font alone, or, for the scale bar, the default font and the screen
 * resolution. Two dialogs answer the other way round and are negated here. A kind with no case
 * returns false, so it counts as confirmed and the box is left as it was.
 */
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
    case designfile::ekStaticText:
        return RunStaticTextDlg(box, state, parent);
    case designfile::ekEditText:
        return RunEditTextDlg(box, state, parent);
    case designfile::ekHeaderLine:
        return RunHeaderLineDlg(box, parent);
    case designfile::ekHeaderRect:
        return RunHeaderRectDlg(box, parent);
    case designfile::ekHeaderPicture:
        return RunHeaderPictureDlg(box, parent);
    case designfile::ekHeaderSymbol:
        return RunHeaderSymbolDlg(box, state, parent);
    case designfile::ekHeaderPattern:
        return RunHeaderPatternDlg(box, state, parent);
    // The lithology, percent and symbol column kinds all share one dialog.
    case designfile::ekLithology:
    case designfile::ekPercent:
    case designfile::ekSymbolColumn:
        return !RunLithologyDlg(box, parent);  // this one says whether it was confirmed
    case designfile::ekDescription:
        return RunDescriptionDlg(box, state.DefaultFont, parent);
    case designfile::ekFillBar:
        return RunFillBarDlg(box, parent);
    case designfile::ekTextColumn:
        return RunTextColumnDlg(box, state.DefaultFont, parent);
    case designfile::ekBodyLine:
        return RunBodyLineDlg(box, parent);
    case designfile::ekBitmapColumn:
        return RunBitmapColumnDlg(box, parent);
    case designfile::ekWellColumn:
        return !RunWellColumnDlg(box, parent);  // this one says whether it was confirmed
    case designfile::ekCurve:
        return RunCurveDlg(box, parent);
    case designfile::ekHistogram:
        return RunHistogramDlg(box, parent);
    case designfile::ekScaleBar:
        // The scale bar alone also needs the screen resolution, beside the default font.
        return RunScaleBarDlg(box, state.DefaultFont, state.ScreenPpi, parent);
    default:
        return false;
    }
}

}  // namespace designer
