/*
 * Sets up the shared font column dialog for a text column with a frame check box. RunTextColumnDlg
 * seeds the check from the record's frame flag and writes the flag back only on OK.
 */
#include "designer/ui/ttxtcoldlg.h"

#include "designfile/entityviews.h"

namespace designer {

TTxtColDlg::TTxtColDlg(QWidget* parent)
    : FontColumnDlg({.title = tr("Text Column Setup"),
                     .checkCaption = tr("F&rame Column"),
                     .checkHint = QString(),
                     .helpContext = 66},
                    parent)
{
}

bool RunTextColumnDlg(TWDComp& box, DesignFont& defaultFont, QWidget* parent)
{
    TTxtColDlg d(parent);
    bool frame = designfile::TextColumnView(box.record).frame();
    // run returning true means the user cancelled, and the record's frame flag is then not
    // written.
    if (d.run(box, defaultFont, frame))
        return true;
    designfile::TextColumnEdit(box.record).setFrame(frame);
    return false;
}

}  // namespace designer
