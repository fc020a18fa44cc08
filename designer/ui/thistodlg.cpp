/*
 * Builds and runs the histogram column's property dialog, which has five parts: the column group
 * (name and edges), a scale group, a fill colour and pattern, and the two grid rows. In the scale
 * group, LogRangeEdits keeps the min/max edits and the decade buttons in step with the LOG box.
 * RunHistogramDlg fills the controls from the box's record through the shared scaled-column
 * helpers, then calls FormShow so the enabled states match the filled values. OKBtnClick validates
 * the entries and copies the two plot boxes into valueGrid and depthGrid before accepting; after
 * OK, RunHistogramDlg writes the column, range, grids, fill colour and pattern back.
 */
#include "designer/ui/thistodlg.h"

#include "designer/design/brushswatch.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/lograngeedits.h"
#include "designer/ui/scaledcolumnparts.h"
#include "designfile/entityviews.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/ui/colorgrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

using namespace designfile;

namespace {
constexpr int ValueGridHelp = 64;
constexpr int DepthGridHelp = 65;
}  // namespace

THistoDlg::THistoDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Histogram Setup"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    columns->addWidget(NewColumnGroup(this, QString(), Edit3, Edit1, Edit2));

    auto* scale = new QGroupBox(tr("Scale"), this);
    auto* scaleGrid = new QGridLayout(scale);
    CheckBox1 = new QCheckBox(tr("LOG Scaling"), scale);
    Edit4 = new kit::TRealEdit(scale);
    Edit5 = new kit::TRealEdit(scale);
    CyclesSb = NewDecadeButtons(scale, CyclesUpBtn, CyclesDownBtn);
    scaleGrid->addWidget(CheckBox1, 0, 0, 1, 2);
    scaleGrid->addWidget(new QLabel(tr("Min. Value:"), scale), 1, 0);
    scaleGrid->addWidget(Edit4, 1, 1);
    scaleGrid->addWidget(new QLabel(tr("Max. Value:"), scale), 2, 0);
    scaleGrid->addWidget(Edit5, 2, 1);
    scaleGrid->addWidget(CyclesSb, 2, 2);
    columns->addWidget(scale);
    range = new LogRangeEdits(Edit4, Edit5, CyclesSb, CyclesUpBtn, CyclesDownBtn, this);
    // Only a change of the check emits toggled, so a value set before showing that equals the
    // default never reaches the range edits; FormShow applies the state explicitly for that
    // reason.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { range->setLogarithmic(on); });

    auto* fill = new QGroupBox(tr("Fill"), this);
    auto* fillForm = new QFormLayout(fill);
    ColorGrid1 = new platform::ColorGrid(fill);
    HistFillPb = new BrushSwatchBox(BrushSwatchBox::Layout::Fitted, logicalDpiX(), fill);
    fillForm->addRow(tr("Color:"), ColorGrid1);
    fillForm->addRow(tr("Pattern:"), HistFillPb);
    layout->addWidget(fill);

    GridButtons g;
    // The group is handed the LOG box and both help contexts; the plot boxes and edit buttons it
    // creates come back through g and are kept as members.
    layout->addWidget(NewGridsGroup(this, tr("&Plot Grid"), tr("P&lot Depth Grid"), valueGrid, depthGrid,
                                              CheckBox1, ValueGridHelp, DepthGridHelp, g));
    PlotValGridCB = g.plotValue;
    Button1 = g.value;
    PlotDepthGridCB = g.plotDepth;
    Button2 = g.depth;
    // Each grid's edit button is usable only while its plot box is checked; this covers user
    // changes, and FormShow sets the initial states.
    connect(PlotValGridCB, &QCheckBox::toggled, Button1, &QPushButton::setEnabled);
    connect(PlotDepthGridCB, &QCheckBox::toggled, Button2, &QPushButton::setEnabled);

    OKBtn = AddDialogButtons(*this, *layout, 62).ok;
    // Any connection from OK to this dialog is dropped, so OK accepts only through the checks in
    // OKBtnClick.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &THistoDlg::OKBtnClick);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void THistoDlg::FormShow()
{
    range->setLogarithmic(CheckBox1->isChecked());
    Button1->setEnabled(PlotValGridCB->isChecked());
    Button2->setEnabled(PlotDepthGridCB->isChecked());
}

void THistoDlg::OKBtnClick()
{
    // On a failed check the dialog stays open. The LOG state is passed in because the range checks
    // depend on it.
    if (!CheckScaledColumnEntries(Edit3, {Edit1, Edit2}, Edit4, Edit5, CheckBox1->isChecked()))
        return;
    // The plot flags live in the grid structs as 1 or 0, so ApplyScaledColumn writes them together
    // with the rest of each grid.
    valueGrid.plot = PlotValGridCB->isChecked() ? 1 : 0;
    depthGrid.plot = PlotDepthGridCB->isChecked() ? 1 : 0;
    accept();
}

bool RunHistogramDlg(TWDComp& box, QWidget* parent)
{
    // The edit view works on box.record, so the fill setters at the end write straight into the
    // record.
    HistogramEdit histogram(box.record);
    THistoDlg d(parent);
    const ScaledColumnEntries entries{d.Edit3, d.Edit1, d.Edit2, d.Edit4, d.Edit5, d.PlotValGridCB,
                                                d.PlotDepthGridCB};
    ShowColumnAndRange(box, entries);
    d.CheckBox1->setChecked(ScaledColumnView(box.record).linearByte() == 0);
    d.ColorGrid1->setSelectedColor(histogram.fillColor());
    d.HistFillPb->setSwatch(SwatchOfBrushStyle(histogram.brushStyle()));
    ShowGrids(box, entries, d.valueGrid, d.depthGrid);
    // Must run after all controls are filled, so the range rules and button states follow the
    // loaded values.
    d.FormShow();
    d.Edit3->setFocus();
    // Cancel returns true and leaves the box and its record untouched.
    if (ExecDialog(d) == QDialog::Rejected)
        return true;

    ApplyScaledColumn(box, entries, !d.CheckBox1->isChecked(), d.valueGrid, d.depthGrid);
    histogram.setFillColor(d.ColorGrid1->selectedColor());
    const int style = BrushStyleOfSwatch(d.HistFillPb->swatch());
    // A negative result means the swatch maps to no brush style, and the stored style is then left
    // as it was.
    if (style >= 0)
        histogram.setBrushStyle(std::uint8_t(style));
    return false;
}

}  // namespace designer
