#pragma once
// TEdTxtDlg: the property dialog of an edit text.

#include "designer/ui/textentitydialog.h"

namespace designer {

class DesignState;
class TWDComp;

class TEdTxtDlg : public TextEntityDialog {
    Q_OBJECT
public:
    explicit TEdTxtDlg(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;     // the name
    QLineEdit* Edit4 = nullptr;     // the default text
    kit::TIntegerEdit* Edit5 = nullptr;  // the angle
};

// As RunStaticTextDlg, with the entity's name.
bool RunEditTextDlg(TWDComp& box, DesignState& state, QWidget* parent = nullptr);

}  // namespace designer
