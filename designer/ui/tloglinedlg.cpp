/*
 * Edits a log body line: its X position, thickness and colour. RunBodyLineDlg converts between the
 * box's edges and the X the user sees, and reads and writes thickness and colour through a
 * BodyLineEdit on the box's record.
 */
#include "designer/ui/tloglinedlg.h"

#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "platform/ui/colorgrid.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

using namespace designfile;

TLogLineDlg::TLogLineDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Log Body Line Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    Edit1 = NewIntegerEdit(this, 0, 99999, tr("Position of the vertical line."));
    Edit2 = NewIntegerEdit(this, 0, 10);
    ColorGrid1 = new platform::ColorGrid(this);
    form->addRow(tr("X:"), Edit1);
    form->addRow(tr("Line Thickness:"), Edit2);
    form->addRow(tr("Colour:"), ColorGrid1);
    OKBtn = AddDialogButtons(*this, *layout, 70).ok;
    disconnect(OKBtn, nullptr, this, nullptr);
    // OK accepts only when both integer entries pass their checks; otherwise the dialog stays
    // open.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CheckIntegerEntries({Edit1, Edit2}))
            accept();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunBodyLineDlg(TWDComp& box, QWidget* parent)
{
    BodyLineEdit line(box.record);
    TLogLineDlg d(parent);
    // The line lies one pixel right of the box's left edge.
    d.Edit1->SetValue(box.x1 + 1);
    d.Edit2->SetValue(line.thickness());
    d.ColorGrid1->setSelectedColor(line.color());
    // Cancel returns true, and neither the box nor the record is changed.
    if (ExecDialog(d) == QDialog::Rejected)
        return true;
    const int x = d.Edit1->Value();
    // For example, X 100 gives x1 99 and x2 102, and reopening shows 99 + 1 = 100 again.
    box.x1 = x - 1;
    box.x2 = x + 2;
    line.setThickness(std::int16_t(d.Edit2->Value()));
    line.setColor(d.ColorGrid1->selectedColor());
    return false;
}

}  // namespace designer
