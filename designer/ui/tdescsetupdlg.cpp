#include "designer/ui/tdescsetupdlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace design;

TDescSetupDlg::TDescSetupDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Description Column Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(NameCapacity);
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3->setText(Edit3->text().trimmed()); });
    Edit1 = designer::NewIntegerEdit(this, 0, 99999);
    Edit2 = designer::NewIntegerEdit(this, 0, 99999);
    CheckBox1 = new QCheckBox(tr("&Offset descriptions"), this);
    CheckBox1->setToolTip(tr("Automatically offset the descriptions as needed."));
    Button1 = new QPushButton(tr("&Font"), this);
    form->addRow(tr("Name:"), Edit3);
    form->addRow(tr("Left:"), Edit1);
    form->addRow(tr("Right:"), Edit2);
    layout->addWidget(CheckBox1);
    layout->addWidget(Button1);
    chooseFont = [this](designer::DesignFont& f) { return designer::ChooseDesignFont(f, this); };
    connect(Button1, &QPushButton::clicked, this, [this] {
        designer::DesignFont f = font;
        if (chooseFont && chooseFont(f))
            font = f;
    });
    OKBtn = designer::AddDialogButtons(*this, *layout, 52).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TDescSetupDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDescSetupDlg::OKBtnClick()
{
    if (Edit3->text().isEmpty()) {
        platform::prompter().warning(tr("The Entity Name can't be blank."));
        Edit3->setFocus();
        return;
    }
    if (designer::CheckIntegerEntries({Edit1, Edit2}))
        accept();
}

bool RunDescriptionDlg(designer::TWDComp& box, designer::DesignFont& defaultFont, QWidget* parent)
{
    namespace f = off::description;
    TDescSetupDlg d(parent);
    d.Edit3->setText(box.name);
    d.Edit1->SetValue(box.x1);
    d.Edit2->SetValue(box.x2);
    d.CheckBox1->setChecked(box.record.u8(f::Offset) != 0);
    d.font = {box.record.shortString(f::FontName, 32), box.record.i16(f::FontSize), box.record.u8(f::FontStyle)};
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    designer::ApplyEdges(box, d.Edit1->Value(), box.y1, d.Edit2->Value(), box.y2);
    box.name = designer::EntityNameText(d.Edit3->text());
    box.record.setName(box.name);
    box.record.setU8(f::Offset, d.CheckBox1->isChecked() ? 1 : 0);
    box.record.setShortString(f::FontName, 32, d.font.name);
    box.record.setI16(f::FontSize, std::int16_t(d.font.size));
    box.record.setU8(f::FontStyle, d.font.style);
    defaultFont = d.font;
    return false;
}
