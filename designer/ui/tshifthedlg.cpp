/*
 * Builds a fixed-size dialog with two integer edits for an X and a Y shift, a check box and the
 * standard buttons. It reads nothing back itself: its caller fills and reads the public widgets
 * around running it.
 */
#include "designer/ui/tshifthedlg.h"

#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace designer {

TShiftHedDlg::TShiftHedDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Shift Header Items"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit1 = NewIntegerEdit(this, 0, 0);
    Edit2 = NewIntegerEdit(this, 0, 0);
    form->addRow(tr("X shift:"), Edit1);
    form->addRow(tr("Y shift:"), Edit2);
    CheckBox1 = new QCheckBox(tr("Eliminate dead space at top"), this);
    CheckBox1->setToolTip(tr("Move entities up."));
    layout->addWidget(CheckBox1);
    // Its help opens the topic of the header tools.
    OKBtn = AddDialogButtons(*this, *layout, 13).ok;
    // A fixed-size constraint holds the dialog at its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace designer
