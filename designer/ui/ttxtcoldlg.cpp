#include "designer/ui/ttxtcoldlg.h"

#include "designfile/entityviews.h"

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
    TTxtColDlg d(parent);
    bool frame = designfile::TextColumnView(box.record).frame();
    if (d.run(box, defaultFont, frame))
        return true;
    designfile::TextColumnEdit(box.record).setFrame(frame);
    return false;
}
