/*
 * Shows a bitmap column's name and edges through the shared NamedColumnDlg and adds check boxes
 * for stretching and borders. The choices are written into the column's record only when the user
 * confirms.
 */
#include "designer/ui/tbmpcoldlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace designer {

using namespace designfile;

TBMPColDlg::TBMPColDlg(QWidget* parent) : NamedColumnDlg(tr("Bitmap Column Setup"), parent)
{
    Edit3->setToolTip(tr("ID for this Bitmap column."));
    StretchCB = new QCheckBox(tr("Stretch bitmaps"), this);
    BorderCB = new QCheckBox(tr("Border around bitmaps"), this);
    WarningLbl1 = new QLabel(tr("WARNING: Non-stretched bitmaps will print"), this);
    WarningLbl2 = new QLabel(tr("smaller than they appear on the screen."), this);
    columnLayout()->addWidget(StretchCB);
    columnLayout()->addWidget(BorderCB);
    columnLayout()->addWidget(WarningLbl1);
    columnLayout()->addWidget(WarningLbl2);
    // Toggling Stretch only asks the two warning labels to repaint; their text stays the same.
    connect(StretchCB, &QCheckBox::toggled, this, [this] {
        WarningLbl1->update();
        WarningLbl2->update();
    });
    addButtons(71);
}

bool RunBitmapColumnDlg(TWDComp& box, QWidget* parent)
{
    // The edit view is bound to the record before the dialog runs, but its setters are reached
    // only after OK, so a cancel leaves the record as it was.
    BitmapColumnEdit column(box.record);
    TBMPColDlg d(parent);
    d.showColumn(box);
    d.StretchCB->setChecked(column.stretch() != 0);
    d.BorderCB->setChecked(column.border() != 0);
    if (ExecDialog(d) == QDialog::Rejected)
        return true;
    // The shared name and edges are applied first, then the two flags from the check box states.
    d.applyColumn(box);
    column.setStretch(d.StretchCB->isChecked());
    column.setBorder(d.BorderCB->isChecked());
    return false;
}

}  // namespace designer
