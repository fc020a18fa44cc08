/*
 * Builds the part that the column property dialogs share: a vertical layout holding a form with a
 * name entry and left and right edge entries, to which a derived dialog adds its own rows before
 * calling addButtons. showColumn loads a TWDComp's name and x edges into the entries, and
 * applyColumn writes them back. The OK click runs the checks and accepts only when all of them
 * pass.
 */
#include "designer/ui/namedcolumndlg.h"

#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/prompter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

NamedColumnDlg::NamedColumnDlg(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_layout->addLayout(m_form);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(designfile::NameCapacity);
    // Trimming when editing finishes turns a name of only spaces into an empty one, which OK then
    // refuses.
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3->setText(Edit3->text().trimmed()); });
    Edit1 = NewIntegerEdit(this, 0, 99999);
    Edit2 = NewIntegerEdit(this, 0, 99999);
    m_form->addRow(tr("Name:"), Edit3);
    m_form->addRow(tr("Left:"), Edit1);
    m_form->addRow(tr("Right:"), Edit2);
}

void NamedColumnDlg::addButtons(int helpContext)
{
    OKBtn = AddDialogButtons(*this, *m_layout, helpContext).ok;
    // Whatever AddDialogButtons connected from OK to this dialog is dropped, so a click reaches
    // only OKBtnClick, which alone decides whether to accept.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &NamedColumnDlg::OKBtnClick);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
}

void NamedColumnDlg::OKBtnClick()
{
    // A column without a name matches no block of the data file.
    if (Edit3->text().isEmpty()) {
        platform::prompter().warning(tr("The Entity Name can't be blank."));
        Edit3->setFocus();
        return;
    }
    // The checks run in order: blank name, then the file texts, then the edge ranges. Each failure
    // returns and leaves the dialog open.
    if (!CheckFileTexts({Edit3}))
        return;
    if (CheckIntegerEntries({Edit1, Edit2}))
        accept();
}

void NamedColumnDlg::showColumn(const TWDComp& box)
{
    Edit3->setText(box.name);
    Edit1->SetValue(box.x1);
    Edit2->SetValue(box.x2);
}

void NamedColumnDlg::applyColumn(TWDComp& box) const
{
    // Only the x edges come from the entries; y1 and y2 are passed back unchanged.
    ApplyEdges(box, Edit1->Value(), box.y1, Edit2->Value(), box.y2);
    box.name = EntityNameText(Edit3->text());
    // The record's name is set from the converted name, so box and record stay in step.
    box.record.setName(box.name);
}

}  // namespace designer
