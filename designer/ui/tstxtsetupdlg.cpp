#include "designer/ui/tstxtsetupdlg.h"

#include "designer/ui/textdialogrun.h"

TSTxtSetupDlg::TSTxtSetupDlg(QWidget* parent) : TextEntityDialog(false, 30, parent)
{
    setWindowTitle(tr("Static Text Setup"));
    Edit3 = m_textEdit;
    Edit4 = m_angleEdit;
}

bool RunStaticTextDlg(designer::TWDComp& box, designer::DesignState& state, QWidget* parent)
{
    TSTxtSetupDlg dialog(parent);
    return designer::RunTextDialog(dialog, box, state);
}
