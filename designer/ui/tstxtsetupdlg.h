#pragma once
// TSTxtSetupDlg: the property dialog of a static text.

#include "designer/ui/textentitydialog.h"

namespace designer {

class DesignState;
class TWDComp;

class TSTxtSetupDlg : public TextEntityDialog {
    Q_OBJECT
public:
    explicit TSTxtSetupDlg(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;     // the text
    kit::TIntegerEdit* Edit4 = nullptr;  // the angle
};

// Runs the dialog on the box; true when the user cancelled (the box is
// then unchanged). On OK the box takes the text, angle, font and corner,
// is measured around its text, and its font becomes the default font.
bool RunStaticTextDlg(TWDComp& box, DesignState& state, QWidget* parent = nullptr);

}  // namespace designer
