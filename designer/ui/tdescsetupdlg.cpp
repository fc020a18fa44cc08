#include "designer/ui/tdescsetupdlg.h"

#include "designfile/designentity.h"

TDescSetupDlg::TDescSetupDlg(QWidget* parent)
    : FontColumnDlg({.title = tr("Description Column Setup"),
                     .checkCaption = tr("&Offset descriptions"),
                     .checkHint = tr("Automatically offset the descriptions as needed."),
                     .helpContext = 52},
                    parent)
{
}

bool RunDescriptionDlg(designer::TWDComp& box, designer::DesignFont& defaultFont, QWidget* parent)
{
    namespace f = designfile::off::description;
    TDescSetupDlg d(parent);
    return d.run(box, defaultFont, {f::FontName, f::FontSize, f::FontStyle, f::Offset});
}
