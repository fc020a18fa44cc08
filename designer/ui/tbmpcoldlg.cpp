#include "designer/ui/tbmpcoldlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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
    connect(StretchCB, &QCheckBox::toggled, this, [this] {
        WarningLbl1->update();
        WarningLbl2->update();
    });
    addButtons(71);
}

bool RunBitmapColumnDlg(designer::TWDComp& box, QWidget* parent)
{
    namespace f = off::bitmapcolumn;
    TBMPColDlg d(parent);
    d.showColumn(box);
    d.StretchCB->setChecked(box.record.u8(f::Stretch) != 0);
    d.BorderCB->setChecked(box.record.u8(f::Border) != 0);
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    d.applyColumn(box);
    box.record.setU8(f::Stretch, d.StretchCB->isChecked() ? 1 : 0);
    box.record.setU8(f::Border, d.BorderCB->isChecked() ? 1 : 0);
    return false;
}
