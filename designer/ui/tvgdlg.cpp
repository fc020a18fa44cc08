/*
 * Builds a dialog with two matching groups, major and minor, each holding an interval edit, a pen
 * style list and a colour grid. RunDepthGridDlg copies a TDepthGrid into these widgets and back.
 * The OK button's connections from AddDialogButtons are replaced by one that accepts only when
 * both interval texts pass CheckRealEntries, so a bad number keeps the dialog open. The grid is
 * written only after acceptance, and a cancel leaves every field as it was.
 */
#include "designer/ui/tvgdlg.h"

#include "designer/ui/dialogsupport.h"
#include "kit/numbertext.h"
#include "kit/ui/trealedit.h"
#include "platform/ui/colorgrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace designer {

namespace {
// Stacks one interval's three widgets in a titled group; adding them to the group's form layout
// reparents them to the group.
QGroupBox* intervalGroup(QWidget* parent, const QString& title, kit::TRealEdit* edit, QComboBox* style,
                         platform::ColorGrid* colour)
{
    auto* g = new QGroupBox(title, parent);
    auto* form = new QFormLayout(g);
    form->addRow(QObject::tr("Interval:"), edit);
    form->addRow(QObject::tr("Style:"), style);
    form->addRow(QObject::tr("Colour:"), colour);
    return g;
}
}  // namespace

TVGDlg::TVGDlg(int helpContext, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Depth Grid Setup"));
    auto* layout = new QVBoxLayout(this);
    Edit1 = new kit::TRealEdit(this);
    Edit2 = new kit::TRealEdit(this);
    ComboBox1 = NewPenStyleList(this);
    ComboBox2 = NewPenStyleList(this);
    ColorGrid1 = new platform::ColorGrid(this);
    ColorGrid2 = new platform::ColorGrid(this);
    auto* row = new QHBoxLayout;
    row->addWidget(intervalGroup(this, tr("Major Interval"), Edit1, ComboBox1, ColorGrid1));
    row->addWidget(intervalGroup(this, tr("Minor Interval"), Edit2, ComboBox2, ColorGrid2));
    layout->addLayout(row);
    OKBtn = AddDialogButtons(*this, *layout, helpContext).ok;
    // Drops every connection from OK to this dialog, so nothing AddDialogButtons connected can
    // accept without the check below.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CheckRealEntries({Edit1, Edit2}))
            accept();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool RunDepthGridDlg(designfile::TDepthGrid& grid, int helpContext, QWidget* parent)
{
    TVGDlg d(helpContext, parent);
    d.Edit1->SetValue(kit::Real6ToStr(grid.majorInterval));
    d.Edit2->SetValue(kit::Real6ToStr(grid.minorInterval));
    // A stored style above 4 selects index 4; for example, style 7 shows as 4 and, on OK, is
    // written back as 4.
    d.ComboBox1->setCurrentIndex(std::min<int>(grid.majorPenStyle, 4));
    d.ComboBox2->setCurrentIndex(std::min<int>(grid.minorPenStyle, 4));
    // Colours pass through as 32-bit values, unsigned for the grid and signed in the record, with
    // the same bits both ways.
    d.ColorGrid1->setSelectedColor(std::uint32_t(grid.majorColor));
    d.ColorGrid2->setSelectedColor(std::uint32_t(grid.minorColor));
    if (ExecDialog(d) != QDialog::Accepted)
        return false;
    grid.majorInterval = d.Edit1->numericValue();
    grid.minorInterval = d.Edit2->numericValue();
    // The list index is written back as the style byte.
    grid.majorPenStyle = std::uint8_t(d.ComboBox1->currentIndex());
    grid.minorPenStyle = std::uint8_t(d.ComboBox2->currentIndex());
    grid.majorColor = std::int32_t(d.ColorGrid1->selectedColor());
    grid.minorColor = std::int32_t(d.ColorGrid2->selectedColor());
    return true;
}

}  // namespace designer
