#include "designer/ui/tbmpcoldlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace design;

TBMPColDlg::TBMPColDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Bitmap Column Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(NameCapacity);
    Edit3->setToolTip(tr("ID for this Bitmap column."));
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3->setText(Edit3->text().trimmed()); });
    Edit1 = designer::NewIntegerEdit(this, 0, 99999);
    Edit2 = designer::NewIntegerEdit(this, 0, 99999);
    StretchCB = new QCheckBox(tr("Stretch bitmaps"), this);
    BorderCB = new QCheckBox(tr("Border around bitmaps"), this);
    WarningLbl1 = new QLabel(tr("WARNING: Non-stretched bitmaps will print"), this);
    WarningLbl2 = new QLabel(tr("smaller than they appear on the screen."), this);
    form->addRow(tr("Name:"), Edit3);
    form->addRow(tr("Left:"), Edit1);
    form->addRow(tr("Right:"), Edit2);
    layout->addWidget(StretchCB);
    layout->addWidget(BorderCB);
    layout->addWidget(WarningLbl1);
    layout->addWidget(WarningLbl2);
    connect(StretchCB, &QCheckBox::toggled, this, [this] {
        WarningLbl1->update();
        WarningLbl2->update();
    });
    OKBtn = designer::AddDialogButtons(*this, *layout, 71).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TBMPColDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TBMPColDlg::OKBtnClick()
{
    // A column without a name matches no block of the data file.
    if (Edit3->text().isEmpty()) {
        platform::prompter().warning(tr("The Entity Name can't be blank."));
        Edit3->setFocus();
        return;
    }
    if (designer::CheckIntegerEntries({Edit1, Edit2}))
        accept();
}

bool RunBitmapColumnDlg(designer::TWDComp& box, QWidget* parent)
{
    namespace f = off::bitmapcolumn;
    TBMPColDlg d(parent);
    d.Edit3->setText(box.name);
    d.Edit1->SetValue(box.x1);
    d.Edit2->SetValue(box.x2);
    d.StretchCB->setChecked(box.record.u8(f::Stretch) != 0);
    d.BorderCB->setChecked(box.record.u8(f::Border) != 0);
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    designer::ApplyEdges(box, d.Edit1->Value(), box.y1, d.Edit2->Value(), box.y2);
    box.name = designer::EntityNameText(d.Edit3->text());
    box.record.setName(box.name);
    box.record.setU8(f::Stretch, d.StretchCB->isChecked() ? 1 : 0);
    box.record.setU8(f::Border, d.BorderCB->isChecked() ? 1 : 0);
    return false;
}
