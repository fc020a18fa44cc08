/*
 * Gives the shared text entity dialog a static text title and public names for its text and angle
 * edits; RunStaticTextDlg hands it to RunTextDialog.
 */
#include "designer/ui/tstxtsetupdlg.h"

#include "designer/ui/textdialogrun.h"

namespace designer {

TSTxtSetupDlg::TSTxtSetupDlg(QWidget* parent) : TextEntityDialog(false, 30, parent)
{
    setWindowTitle(tr("Static Text Setup"));
    Edit3 = m_textEdit;
    Edit4 = m_angleEdit;
}

bool RunStaticTextDlg(TWDComp& box, DesignState& state, QWidget* parent)
{
    TSTxtSetupDlg dialog(parent);
    return RunTextDialog(dialog, box, state);
}

}  // namespace designer
