/*
 * Builds the edit text dialog: the shared text form with a name row and help context 31.
 * RunEditTextDlg runs it on an entity box through RunTextDialog.
 */
#include "designer/ui/tedtxtdlg.h"

#include "designer/ui/textdialogrun.h"

namespace designer {

TEdTxtDlg::TEdTxtDlg(QWidget* parent) : TextEntityDialog(true, 31, parent)
{
    setWindowTitle(tr("Edit Text Setup"));
    Edit3 = m_nameEdit;
    Edit4 = m_textEdit;
    Edit5 = m_angleEdit;
}

bool RunEditTextDlg(TWDComp& box, DesignState& state, QWidget* parent)
{
    TEdTxtDlg dialog(parent);
    return RunTextDialog(dialog, box, state);
}

}  // namespace designer
