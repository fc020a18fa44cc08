#include "designer/ui/tfillcoldlg.h"

#include "designer/design/brushswatch.h"
#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"
#include "platform/ui/colorgrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace design;

TFillColDlg::TFillColDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Fill Bar Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(NameCapacity);
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3->setText(Edit3->text().trimmed()); });
    Edit1 = designer::NewIntegerEdit(this, 0, 99999);
    Edit2 = designer::NewIntegerEdit(this, 0, 99999);
    ColorGrid1 = new platform::ColorGrid(this);
    PaintBox1 = new BrushSwatchBox(BrushSwatchBox::Layout::Fixed, logicalDpiX(), this);
    form->addRow(tr("Name:"), Edit3);
    form->addRow(tr("Left:"), Edit1);
    form->addRow(tr("Right:"), Edit2);
    form->addRow(tr("Colour:"), ColorGrid1);
    form->addRow(tr("Pattern:"), PaintBox1);
    OKBtn = designer::AddDialogButtons(*this, *layout, 69).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TFillColDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFillColDlg::OKBtnClick()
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

bool RunFillBarDlg(designer::TWDComp& box, QWidget* parent)
{
    namespace f = off::fillbar;
    TFillColDlg d(parent);
    d.Edit3->setText(box.name);
    d.Edit1->SetValue(box.x1);
    d.Edit2->SetValue(box.x2);
    d.ColorGrid1->setSelectedColor(std::uint32_t(box.record.i32(f::Color)));
    d.PaintBox1->setSwatch(designer::SwatchOfBrushStyle(box.record.u8(f::BrushStyle)));
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    designer::ApplyEdges(box, d.Edit1->Value(), box.y1, d.Edit2->Value(), box.y2);
    box.name = designer::EntityNameText(d.Edit3->text());
    box.record.setName(box.name);
    box.record.setI32(f::Color, std::int32_t(d.ColorGrid1->selectedColor()));
    const int style = designer::BrushStyleOfSwatch(d.PaintBox1->swatch());
    if (style >= 0)
        box.record.setU8(f::BrushStyle, std::uint8_t(style));
    return false;
}
