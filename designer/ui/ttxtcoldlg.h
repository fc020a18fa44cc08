#pragma once
// TTxtColDlg: the property dialog of a text column: its name, edges, font and frame.

#include "designer/ui/fontcolumndlg.h"

namespace designer {

class TTxtColDlg : public FontColumnDlg {
    Q_OBJECT
public:
    explicit TTxtColDlg(QWidget* parent = nullptr);
};

// Runs the dialog on the column; the chosen font also becomes the default
// font. True when the user cancelled.
bool RunTextColumnDlg(TWDComp& box, DesignFont& defaultFont, QWidget* parent = nullptr);

}  // namespace designer
