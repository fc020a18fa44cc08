#include "designer/ui/thedgrxdlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/ui/colorgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

THedGrxDlg::THedGrxDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Rectangle Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit1 = designer::NewIntegerEdit(this, 0, 99999);
    Edit2 = designer::NewIntegerEdit(this, 0, 1000);
    Edit3 = designer::NewIntegerEdit(this, 0, 99999);
    Edit4 = designer::NewIntegerEdit(this, 0, 1000);
    Edit5 = designer::NewIntegerEdit(this, 0, 10);
    ComboBox1 = designer::NewPenStyleList(this);
    ColorGrid1 = new platform::ColorGrid(this);
    auto* thickness = new QLabel(tr("Thickness:"), this);
    thickness->setToolTip(tr("Enter a line thickness from 0 to 10. If you pick a width thicker than 1 the line will "
                             "always be solid."));
    form->addRow(tr("Left:"), Edit1);
    form->addRow(tr("Top:"), Edit2);
    form->addRow(tr("Right:"), Edit3);
    form->addRow(tr("Bottom:"), Edit4);
    form->addRow(thickness, Edit5);
    form->addRow(tr("Style:"), ComboBox1);
    form->addRow(tr("Colour:"), ColorGrid1);
    OKBtn = designer::AddDialogButtons(*this, *layout, 33).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunHeaderRectDlg(designer::TWDComp& box, QWidget* parent)
{
    THedGrxDlg d(parent);
    const designer::HeaderRectSetup s = designer::HeaderRectSetupOf(box);
    d.Edit1->SetValue(s.left);
    d.Edit2->SetValue(s.top);
    d.Edit3->SetValue(s.right);
    d.Edit4->SetValue(s.bottom);
    d.Edit5->SetValue(s.thickness);
    d.ComboBox1->setCurrentIndex(std::clamp(s.penStyle, 0, 4));
    d.ColorGrid1->setSelectedColor(s.color);
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    designer::ApplyHeaderRect(box, {d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                    d.Edit5->Value(), d.ComboBox1->currentIndex(), d.ColorGrid1->selectedColor()});
    return false;
}
