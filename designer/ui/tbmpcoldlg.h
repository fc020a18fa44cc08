#pragma once
// TBMPColDlg: the property dialog of a bitmap column: its name, edges and
// how its pictures are drawn.

#include "designer/ui/namedcolumndlg.h"

class QCheckBox;
class QLabel;

namespace designer {

class TBMPColDlg : public NamedColumnDlg {
    Q_OBJECT
public:
    explicit TBMPColDlg(QWidget* parent = nullptr);

    QCheckBox* StretchCB = nullptr;
    QCheckBox* BorderCB = nullptr;
    QLabel* WarningLbl1 = nullptr;
    QLabel* WarningLbl2 = nullptr;
};

// True when the user cancelled.
bool RunBitmapColumnDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
