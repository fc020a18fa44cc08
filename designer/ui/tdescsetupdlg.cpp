/*
 * Sets up the shared FontColumnDlg for description columns and, after the dialog runs, stores the
 * offset flag in the column's record.
 */
#include "designer/ui/tdescsetupdlg.h"

#include "designfile/entityviews.h"

namespace designer {

TDescSetupDlg::TDescSetupDlg(QWidget* parent)
    : FontColumnDlg({.title = tr("Description Column Setup"),
                     .checkCaption = tr("&Offset descriptions"),
                     .checkHint = tr("Automatically offset the descriptions as needed."),
                     .helpContext = 52},
                    parent)
{
}

bool RunDescriptionDlg(TWDComp& box, DesignFont& defaultFont, QWidget* parent)
{
    TDescSetupDlg d(parent);
    bool offset = designfile::DescriptionView(box.record).offset();
    // run takes the record's offset for its check box and returns true on a cancel, in which case
    // the record is left untouched.
    if (d.run(box, defaultFont, offset))
        return true;
    designfile::DescriptionEdit(box.record).setOffset(offset);
    return false;
}

}  // namespace designer
