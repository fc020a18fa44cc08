/*
 * Shows the setup dialog shared by lithology, pattern percent and symbol columns; the column kind
 * picks the caption, the help context and whether the frame box is visible. RunLithologyDlg fills
 * the name and edges from the box, and the frame flag only for a symbol column. OKBtnClick runs
 * its checks in order and stops at the first failure with a warning, focusing the offending edit
 * where it names one. After OK the name, the edges and, for a symbol column, the frame go back to
 * the box.
 */
#include "designer/ui/tlithsetupdlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

using namespace designfile;

TLithSetupDlg::TLithSetupDlg(int kind, QWidget* parent) : QDialog(parent)
{
    // This help context applies to lithology columns and any other kind passed in.
    int help = 51;
    if (kind == ekPercent) {
        setWindowTitle(tr("Pattern Percent Column Setup"));
        help = 67;
    } else if (kind == ekSymbolColumn) {
        setWindowTitle(tr("Symbol Column Setup"));
        help = 68;
    } else {
        setWindowTitle(tr("Lithology Column Setup"));
    }
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    LithNameEd = new QLineEdit(this);
    LithNameEd->setMaxLength(NameCapacity);
    LithNameEd->setToolTip(tr("ID for this entity."));
    // The edges are checked at OK, with a message, not by the controls.
    LeftIe = NewIntegerEdit(this, 0, 0);
    RightIe = NewIntegerEdit(this, 0, 0);
    FrameCb = new QCheckBox(tr("&Frame Column:"), this);
    // Right-to-left puts the label text before the box, matching the form's labels above it.
    FrameCb->setLayoutDirection(Qt::RightToLeft);
    FrameCb->setVisible(kind == ekSymbolColumn);
    form->addRow(tr("Name:"), LithNameEd);
    form->addRow(tr("Left:"), LeftIe);
    form->addRow(tr("Right:"), RightIe);
    layout->addWidget(FrameCb);
    const DialogButtons b = AddDialogButtons(*this, *layout, help);
    OKBtn = b.ok;
    // Any connection from OK to this dialog is dropped, so OK accepts only when OKBtnClick's
    // checks pass.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TLithSetupDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLithSetupDlg::OKBtnClick()
{
    if (LithNameEd->text().isEmpty()) {
        platform::prompter().warning(tr("The Entity Name can't be blank."));
        LithNameEd->setFocus();
        return;
    }
    if (!CheckFileTexts({LithNameEd}))
        return;
    if (!CheckIntegerEntries({LeftIe, RightIe}))
        return;
    // Only a negative left edge is refused here; a left edge equal to the right edge passes the
    // next check as well, since that check fails only when left is greater.
    if (LeftIe->Value() < 0) {
        platform::prompter().warning(tr("The left edge must be greater than 0."));
        LeftIe->setFocus();
        return;
    }
    if (LeftIe->Value() > RightIe->Value()) {
        platform::prompter().warning(tr("The left edge must be less than the right edge."));
        LeftIe->setFocus();
        return;
    }
    accept();
}

bool RunLithologyDlg(TWDComp& box, QWidget* parent)
{
    TLithSetupDlg d(box.kind(), parent);
    d.LithNameEd->setText(box.name);
    d.LeftIe->SetValue(box.x1);
    d.RightIe->SetValue(box.x2);
    const bool symbol = box.kind() == ekSymbolColumn;
    if (symbol)
        d.FrameCb->setChecked(SymbolColumnView(box.record).frame());
    // Unlike the other runners in this module, this one returns true on OK and false on cancel; on
    // cancel nothing is written.
    if (ExecDialog(d) != QDialog::Accepted)
        return false;
    box.name = d.LithNameEd->text().left(NameCapacity);
    // The name is stored both on the box and in its record, so the two stay equal.
    box.record.setName(box.name);
    box.x1 = d.LeftIe->Value();
    box.x2 = d.RightIe->Value();
    if (symbol)
        SymbolColumnEdit(box.record).setFrame(d.FrameCb->isChecked());
    return true;
}

}  // namespace designer
