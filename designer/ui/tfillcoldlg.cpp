/*
 * Fill bar column dialog: NamedColumnDlg's name and edge rows, plus a colour grid and a brush
 * swatch. RunFillBarDlg reads the bar through a FillBarEdit view of the record, shows it, and on
 * OK writes the column, colour and brush back.
 */
#include "designer/ui/tfillcoldlg.h"

#include "designer/design/brushswatch.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/dialogsupport.h"
#include "designfile/entityviews.h"
#include "platform/ui/colorgrid.h"

#include <QFormLayout>

namespace designer {

using namespace designfile;

TFillColDlg::TFillColDlg(QWidget* parent) : NamedColumnDlg(tr("Fill Bar Setup"), parent)
{
    ColorGrid1 = new platform::ColorGrid(this);
    PaintBox1 = new BrushSwatchBox(BrushSwatchBox::Layout::Fixed, logicalDpiX(), this);
    columnForm()->addRow(tr("Colour:"), ColorGrid1);
    columnForm()->addRow(tr("Pattern:"), PaintBox1);
    addButtons(69);
}

bool RunFillBarDlg(TWDComp& box, QWidget* parent)
{
    FillBarEdit bar(box.record);
    TFillColDlg d(parent);
    d.showColumn(box);
    d.ColorGrid1->setSelectedColor(bar.color());
    d.PaintBox1->setSwatch(SwatchOfBrushStyle(bar.brushStyle()));
    if (ExecDialog(d) == QDialog::Rejected)
        return true;
    d.applyColumn(box);
    bar.setColor(d.ColorGrid1->selectedColor());
    const int style = BrushStyleOfSwatch(d.PaintBox1->swatch());
    // A swatch with no brush style maps to a negative value and leaves the bar's stored style
    // unchanged.
    if (style >= 0)
        bar.setBrushStyle(std::uint8_t(style));
    return false;
}

}  // namespace designer
