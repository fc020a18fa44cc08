#pragma once
// THedGrxDlg: the property dialog of a header rectangle: its edges, width,
// style and colour.

#include "designer/ui/headershapedlg.h"

namespace designer {

class TWDComp;

class THedGrxDlg : public HeaderShapeDlg {
    Q_OBJECT
public:
    explicit THedGrxDlg(QWidget* parent = nullptr);
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderRectDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
