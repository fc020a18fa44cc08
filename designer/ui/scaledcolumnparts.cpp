/*
 * Builds and checks the widgets that the curve and histogram dialogs share, and moves a scaled
 * column between a TWDComp box and those widgets. A dialog first creates its groups with
 * NewColumnGroup, NewDecadeButtons and NewGridsGroup, which hand the new widgets back through
 * reference parameters. It then fills them with ShowColumnAndRange and ShowGrids. At OK it runs
 * CheckScaledColumnEntries and, when that passes, ApplyScaledColumn writes name, edges, range,
 * scale and both grids back. The grids are working copies owned by the caller: the grid buttons
 * edit them in place and the apply step stores them.
 */
#include "designer/ui/scaledcolumnparts.h"

#include "designer/design/headeritemsetup.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/thgdlg.h"
#include "designer/ui/tvgdlg.h"
#include "designfile/entityviews.h"
#include "kit/numbertext.h"
#include "kit/ui/tintegeredit.h"
#include "kit/ui/trealedit.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}
}  // namespace

QGroupBox* NewColumnGroup(QWidget* dialog, const QString& nameHint, QLineEdit*& name, kit::TIntegerEdit*& left,
                          kit::TIntegerEdit*& right)
{
    auto* column = new QGroupBox(tr("Column"), dialog);
    auto* form = new QFormLayout(column);
    name = new QLineEdit(column);
    name->setMaxLength(designfile::NameCapacity);
    if (!nameHint.isEmpty())
        name->setToolTip(nameHint);
    // Both edges accept whole numbers from 0 to 99999.
    left = NewIntegerEdit(column, 0, 99999);
    right = NewIntegerEdit(column, 0, 99999);
    form->addRow(tr("Name:"), name);
    form->addRow(tr("Left:"), left);
    form->addRow(tr("Right:"), right);
    return column;
}

QWidget* NewDecadeButtons(QWidget* parent, QToolButton*& up, QToolButton*& down)
{
    auto* buttons = new QWidget(parent);
    auto* layout = new QVBoxLayout(buttons);
    // Zero margins and spacing keep the two arrows touching, so the pair reads as one spin
    // control.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up = new QToolButton(buttons);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(buttons);
    down->setArrowType(Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    return buttons;
}

QGroupBox* NewGridsGroup(QWidget* dialog, const QString& plotValueCaption, const QString& plotDepthCaption,
                         designfile::TValueGrid& valueGrid, designfile::TDepthGrid& depthGrid, const QAbstractButton* logScale,
                         int valueGridHelp, int depthGridHelp, GridButtons& buttons)
{
    auto* grids = new QGroupBox(tr("Grids"), dialog);
    auto* layout = new QGridLayout(grids);
    buttons.plotValue = new QCheckBox(plotValueCaption, grids);
    buttons.value = new QPushButton(tr("&Grid"), grids);
    buttons.plotDepth = new QCheckBox(plotDepthCaption, grids);
    buttons.depth = new QPushButton(tr("&Depth Grid"), grids);
    layout->addWidget(buttons.plotValue, 0, 0);
    layout->addWidget(buttons.value, 0, 1);
    layout->addWidget(buttons.plotDepth, 1, 0);
    layout->addWidget(buttons.depth, 1, 1);
    // The lambdas hold valueGrid and depthGrid by reference, so those must outlive the buttons;
    // dialog as the context ends the connections when the dialog goes. logScale is read at click
    // time, so changing the scale between clicks changes how the value grid dialog opens.
    QObject::connect(buttons.value, &QPushButton::clicked, dialog, [&valueGrid, logScale, valueGridHelp, dialog] {
        RunValueGridDlg(valueGrid, !logScale->isChecked(), valueGridHelp, dialog);
    });
    QObject::connect(buttons.depth, &QPushButton::clicked, dialog,
                     [&depthGrid, depthGridHelp, dialog] { RunDepthGridDlg(depthGrid, depthGridHelp, dialog); });
    return grids;
}

bool CheckScaledColumnEntries(QLineEdit* name, std::initializer_list<kit::TIntegerEdit*> whole, kit::TRealEdit* minimum,
                              kit::TRealEdit* maximum, bool logarithmic)
{
    auto& ui = platform::prompter();
    // A name of only blanks counts as blank, since it is trimmed first.
    if (name->text().trimmed().isEmpty()) {
        ui.warning(tr("The Entity Name can't be blank."));
        name->setFocus();
        return false;
    }
    // Each later check runs only if the earlier ones passed, so at most one message appears per
    // OK.
    if (!CheckFileTexts({name}))
        return false;
    if (!CheckIntegerEntries(whole) || !CheckRealEntries({minimum, maximum}))
        return false;
    if (logarithmic) {
        const struct {
            kit::TRealEdit* edit;
            QString text;
        } bounds[] = {{minimum, tr("The Minimum Value must be greater than 0 with Logarithmic Scaling")},
                      {maximum, tr("The Maximum Value must be greater than 0 with Logarithmic Scaling")}};
        for (const auto& b : bounds) {
            // Written as not greater than 0, so 0 and every negative bound fail; with a minimum of
            // 0.5 and a maximum of 0 the loop stops at the maximum, whose text is then selected
            // for retyping.
            if (!(b.edit->numericValue() > 0)) {
                ui.error(b.text);
                b.edit->setFocus();
                b.edit->selectAll();
                return false;
            }
        }
    }
    return true;
}

void ShowColumnAndRange(const TWDComp& box, const ScaledColumnEntries& entries)
{
    // The view supplies minimum and maximum from the box's record, while edges and name come from
    // the box's own fields.
    const designfile::ScaledColumnView column(box.record);
    entries.left->SetValue(box.x1);
    entries.right->SetValue(box.x2);
    entries.name->setText(box.name);
    // The format file holds six-byte reals: shown to their own precision.
    entries.minimum->SetValue(kit::Real6ToStr(column.minimum()));
    entries.maximum->SetValue(kit::Real6ToStr(column.maximum()));
}

void ShowGrids(const TWDComp& box, const ScaledColumnEntries& entries, designfile::TValueGrid& valueGrid,
               designfile::TDepthGrid& depthGrid)
{
    const designfile::ScaledColumnView column(box.record);
    // The grids are copied out so the grid dialogs edit the copies; the record only changes if
    // ApplyScaledColumn runs.
    valueGrid = column.valueGrid();
    depthGrid = column.depthGrid();
    entries.plotValueGrid->setChecked(valueGrid.plot != 0);
    entries.plotDepthGrid->setChecked(depthGrid.plot != 0);
}

void ApplyScaledColumn(TWDComp& box, const ScaledColumnEntries& entries, bool linear,
                       designfile::TValueGrid& valueGrid, const designfile::TDepthGrid& depthGrid)
{
    // Only the horizontal edges come from the entries; y1 and y2 are passed back unchanged.
    ApplyEdges(box, entries.left->Value(), box.y1, entries.right->Value(), box.y2);
    box.name = EntityNameText(entries.name->text());
    // The cleaned name goes into both the box and its record so the two agree.
    box.record.setName(box.name);
    designfile::ScaledColumnEdit column(box.record);
    column.setMinimum(entries.minimum->numericValue());
    column.setMaximum(entries.maximum->numericValue());
    column.setLinear(linear);
    // The scale is copied into the value grid before it is stored, which is why valueGrid is a
    // non-const reference: the caller's copy changes too.
    valueGrid.linear = linear ? 1 : 0;
    column.setValueGrid(valueGrid);
    column.setDepthGrid(depthGrid);
}

}  // namespace designer
