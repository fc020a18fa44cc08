/*
 * Builds the well construction column dialog and validates it on OK. RunWellColumnDlg fills it
 * from a TWDComp box and its well column record, and writes the name, edges, diameter and border
 * back only when the dialog is accepted. OKBtnClick takes over the OK button. In order, it checks
 * for a non-blank name, the name's file texts, the number formats, the order of the edges and
 * their sign, and then the diameter. It stops at the first failure with a warning and puts focus
 * on that field.
 */
#include "designer/ui/twellconstrdlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"
#include "kit/numbertext.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

using namespace designfile;

TWellConstrDlg::TWellConstrDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Well Construction Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    ColNameEd = new QLineEdit(this);
    // The name can't be typed longer than NameCapacity, and RunWellColumnDlg truncates to it again
    // when writing back.
    ColNameEd->setMaxLength(NameCapacity);
    LeftEd = NewIntegerEdit(this, 0, 0);
    RightEd = NewIntegerEdit(this, 0, 99999);
    WidthRe = new kit::TRealEdit(this);
    WidthRe->setToolTip(tr("The width of the column in well diameter units."));
    FrameCb = new QCheckBox(tr("&Border around column"), this);
    form->addRow(tr("Name:"), ColNameEd);
    form->addRow(tr("Left:"), LeftEd);
    form->addRow(tr("Right:"), RightEd);
    form->addRow(tr("Maximum Boring Diameter:"), WidthRe);
    layout->addWidget(FrameCb);
    OKBtn = AddDialogButtons(*this, *layout, 108).ok;
    // Replaces OK's connections so that acceptance always goes through OKBtnClick's checks.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TWellConstrDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TWellConstrDlg::OKBtnClick()
{
    auto& ui = platform::prompter();
    if (ColNameEd->text().isEmpty()) {
        ui.warning(tr("The Entity Name can't be blank."));
        ColNameEd->setFocus();
        return;
    }
    if (!CheckFileTexts({ColNameEd}))
        return;
    if (!CheckIntegerEntries({LeftEd, RightEd}) || !CheckRealEntries({WidthRe}))
        return;
    // Equal edges pass; only a left edge greater than the right one is refused.
    if (LeftEd->Value() > RightEd->Value()) {
        ui.warning(tr("The left edge must be less than the right edge."));
        LeftEd->setFocus();
        return;
    }
    // Tested after the order check, so left -5 and right 10 pass the first test and fail here; a
    // left edge of 0 passes.
    if (LeftEd->Value() < 0) {
        ui.warning(tr("The left edge must be greater than 0."));
        LeftEd->setFocus();
        return;
    }
    // The diameter is stored as a four-byte float; beyond its range it
    // would be infinite.
    const double width = WidthRe->numericValue();
    // Written as !(width > 0) so that NaN, which fails every comparison, is refused along with 0
    // and negatives; 1e39 is refused by the upper bound.
    if (!(width > 0) || width > 3.4e38) {
        ui.warning(tr("The diagram width must be greater than 0."));
        WidthRe->setFocus();
        return;
    }
    accept();
}

bool RunWellColumnDlg(TWDComp& box, QWidget* parent)
{
    WellColumnEdit column(box.record);
    TWellConstrDlg d(parent);
    d.ColNameEd->setText(box.name);
    d.LeftEd->SetValue(box.x1);
    d.RightEd->SetValue(box.x2);
    d.WidthRe->SetValue(kit::Real6ToStr(column.maxDiameter()));
    d.FrameCb->setChecked(column.border());
    if (ExecDialog(d) != QDialog::Accepted)
        return false;
    // The same truncated text goes into the box and into the record's own name, so the two stay
    // equal.
    box.name = d.ColNameEd->text().left(NameCapacity);
    box.record.setName(box.name);
    box.x1 = d.LeftEd->Value();
    box.x2 = d.RightEd->Value();
    // Narrowed to float; OKBtnClick has kept the value under 3.4e38, so the stored diameter stays
    // finite.
    column.setMaxDiameter(float(d.WidthRe->numericValue()));
    column.setBorder(d.FrameCb->isChecked());
    return true;
}

}  // namespace designer
