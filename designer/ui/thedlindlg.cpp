#include "designer/ui/thedlindlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/ui/colorgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

THedLinDlg::THedLinDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Line Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const QString hint = tr("End point of the line.");
    Edit1 = designer::NewIntegerEdit(this, 0, 99999, hint);
    Edit2 = designer::NewIntegerEdit(this, 0, 1000, hint);
    Edit3 = designer::NewIntegerEdit(this, 0, 99999, hint);
    Edit4 = designer::NewIntegerEdit(this, 0, 1000, hint);
    Edit5 = designer::NewIntegerEdit(this, 0, 10, tr("Line width."));
    ComboBox1 = designer::NewPenStyleList(this);
    ColorGrid1 = new platform::ColorGrid(this);
    form->addRow(tr("X1:"), Edit1);
    form->addRow(tr("Y1:"), Edit2);
    form->addRow(tr("X2:"), Edit3);
    form->addRow(tr("Y2:"), Edit4);
    form->addRow(tr("Thickness:"), Edit5);
    form->addRow(tr("Style:"), ComboBox1);
    form->addRow(tr("Colour:"), ColorGrid1);
    OKBtn = designer::AddDialogButtons(*this, *layout, 32).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunHeaderLineDlg(designer::TWDComp& box, QWidget* parent)
{
    THedLinDlg d(parent);
    const designer::HeaderLineSetup s = designer::HeaderLineSetupOf(box);
    d.Edit1->SetValue(s.x1);
    d.Edit2->SetValue(s.y1);
    d.Edit3->SetValue(s.x2);
    d.Edit4->SetValue(s.y2);
    d.Edit5->SetValue(s.thickness);
    d.ComboBox1->setCurrentIndex(std::clamp(s.penStyle, 0, 4));
    d.ColorGrid1->setSelectedColor(s.color);
    d.Edit1->setFocus();
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    designer::ApplyHeaderLine(box, {d.Edit1->Value(), d.Edit2->Value(), d.Edit3->Value(), d.Edit4->Value(),
                                    d.Edit5->Value(), d.ComboBox1->currentIndex(), d.ColorGrid1->selectedColor()});
    return false;
}
