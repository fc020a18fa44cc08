#pragma once
// THedLinDlg: the property dialog of a header line: its two ends, width,
// style and colour.

#include "designer/ui/headershapedlg.h"

namespace designer {

class TWDComp;

class THedLinDlg : public HeaderShapeDlg {
    Q_OBJECT
public:
    explicit THedLinDlg(QWidget* parent = nullptr);
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderLineDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
