#pragma once
// TDescSetupDlg: the property dialog of a description column: its name, edges, font and whether descriptions are offset.

#include "designer/ui/fontcolumndlg.h"

namespace designer {

class TDescSetupDlg : public FontColumnDlg {
    Q_OBJECT
public:
    explicit TDescSetupDlg(QWidget* parent = nullptr);
};

// Runs the dialog on the column; the chosen font also becomes the default
// font. True when the user cancelled.
bool RunDescriptionDlg(TWDComp& box, DesignFont& defaultFont, QWidget* parent = nullptr);

}  // namespace designer
