/*
 * Builds the shared header shape dialog from a Setup and runs it through ask, which loads the
 * given entries, shows the dialog through ExecDialog and reads the edits back on OK. The subclass
 * supplies the title, the captions, the hints, the help context and whether Edit1 starts with the
 * focus.
 */
#include "designer/ui/headershapedlg.h"

#include "designer/ui/dialogsupport.h"
#include "kit/ui/tintegeredit.h"
#include "platform/ui/colorgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

HeaderShapeDlg::HeaderShapeDlg(const Setup& setup, QWidget* parent) : QDialog(parent), m_focusFirst(setup.focusFirst)
{
    setWindowTitle(setup.title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit1 = NewIntegerEdit(this, 0, 99999, setup.coordinateHint);
    Edit2 = NewIntegerEdit(this, 0, 1000, setup.coordinateHint);
    Edit3 = NewIntegerEdit(this, 0, 99999, setup.coordinateHint);
    Edit4 = NewIntegerEdit(this, 0, 1000, setup.coordinateHint);
    Edit5 = NewIntegerEdit(this, 0, 10, setup.thicknessHint);
    ComboBox1 = NewPenStyleList(this);
    ColorGrid1 = new platform::ColorGrid(this);
    auto* thickness = new QLabel(tr("Thickness:"), this);
    thickness->setToolTip(setup.thicknessCaptionHint);
    form->addRow(setup.captions[0], Edit1);
    form->addRow(setup.captions[1], Edit2);
    form->addRow(setup.captions[2], Edit3);
    form->addRow(setup.captions[3], Edit4);
    form->addRow(thickness, Edit5);
    form->addRow(tr("Style:"), ComboBox1);
    form->addRow(tr("Colour:"), ColorGrid1);
    OKBtn = AddDialogButtons(*this, *layout, setup.helpContext).ok;
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<HeaderShapeDlg::Entries> HeaderShapeDlg::ask(const Entries& entries)
{
    Edit1->SetValue(entries.coordinates[0]);
    Edit2->SetValue(entries.coordinates[1]);
    Edit3->SetValue(entries.coordinates[2]);
    Edit4->SetValue(entries.coordinates[3]);
    Edit5->SetValue(entries.thickness);
    // The list holds only the codes 0 to 4, so a stored style outside them is shown as the nearest
    // one: 7 becomes 4, and -1 becomes 0.
    ComboBox1->setCurrentIndex(std::clamp(entries.penStyle, 0, 4));
    ColorGrid1->setSelectedColor(entries.color);
    if (m_focusFirst)
        Edit1->setFocus();
    // Any result other than Rejected counts as OK, including whatever a test runner returns.
    if (ExecDialog(*this) == QDialog::Rejected)
        return std::nullopt;
    // The entries come back in the order they were shown: Edit1 to Edit4, then the thickness, the
    // style index and the colour.
    return Entries{{Edit1->Value(), Edit2->Value(), Edit3->Value(), Edit4->Value()},
                   Edit5->Value(),
                   ComboBox1->currentIndex(),
                   ColorGrid1->selectedColor()};
}

}  // namespace designer
