#include "designer/ui/ttxtcoldlg.h"

#include "designfile/designentity.h"

TTxtColDlg::TTxtColDlg(QWidget* parent)
    : FontColumnDlg({.title = tr("Text Column Setup"),
                     .checkCaption = tr("F&rame Column"),
                     .checkHint = QString(),
                     .helpContext = 66},
                    parent)
{
}

bool RunTextColumnDlg(designer::TWDComp& box, designer::DesignFont& defaultFont, QWidget* parent)
{
    namespace f = designfile::off::textcolumn;
    TTxtColDlg d(parent);
    return d.run(box, defaultFont, {f::FontName, f::FontSize, f::FontStyle, f::Frame});
}
