#pragma once
// TTxtColDlg: the property dialog of a text column: its name, edges, font and frame.

#include "designer/ui/fontcolumndlg.h"

class TTxtColDlg : public designer::FontColumnDlg {
    Q_OBJECT
public:
    explicit TTxtColDlg(QWidget* parent = nullptr);
};

// Runs the dialog on the column; the chosen font also becomes the default
// font. True when the user cancelled.
bool RunTextColumnDlg(designer::TWDComp& box, designer::DesignFont& defaultFont, QWidget* parent = nullptr);
