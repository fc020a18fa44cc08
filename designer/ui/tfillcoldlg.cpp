#include "designer/ui/tfillcoldlg.h"

#include "designer/design/brushswatch.h"
#include "designer/design/twdcomp.h"
#include "designer/ui/brushswatchbox.h"
#include "designer/ui/dialogsupport.h"
#include "platform/ui/colorgrid.h"

#include <QFormLayout>

using namespace designfile;

TFillColDlg::TFillColDlg(QWidget* parent) : NamedColumnDlg(tr("Fill Bar Setup"), parent)
{
    ColorGrid1 = new platform::ColorGrid(this);
    PaintBox1 = new BrushSwatchBox(BrushSwatchBox::Layout::Fixed, logicalDpiX(), this);
    columnForm()->addRow(tr("Colour:"), ColorGrid1);
    columnForm()->addRow(tr("Pattern:"), PaintBox1);
    addButtons(69);
}

bool RunFillBarDlg(designer::TWDComp& box, QWidget* parent)
{
    namespace f = off::fillbar;
    TFillColDlg d(parent);
    d.showColumn(box);
    d.ColorGrid1->setSelectedColor(std::uint32_t(box.record.i32(f::Color)));
    d.PaintBox1->setSwatch(designer::SwatchOfBrushStyle(box.record.u8(f::BrushStyle)));
    if (designer::ExecDialog(d) == QDialog::Rejected)
        return true;
    d.applyColumn(box);
    box.record.setI32(f::Color, std::int32_t(d.ColorGrid1->selectedColor()));
    const int style = designer::BrushStyleOfSwatch(d.PaintBox1->swatch());
    if (style >= 0)
        box.record.setU8(f::BrushStyle, std::uint8_t(style));
    return false;
}
