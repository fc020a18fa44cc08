#pragma once
// TScaleBarDlg: the property dialog of the depth scale bar: the bar's
// position, its major and minor ticks, and its labels.

#include "designer/design/designstate.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace designer {

class TWDComp;

class TScaleBarDlg : public QDialog {
    Q_OBJECT
public:
    explicit TScaleBarDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* Edit1 = nullptr;  // bar position
    QComboBox* MajorTickCmb = nullptr;
    kit::TRealEdit* MajorTickSzRe = nullptr;
    QRadioButton* MajLeftRb = nullptr;
    QRadioButton* MajBothRb = nullptr;
    QRadioButton* MajRightRb = nullptr;
    kit::TRealEdit* Edit6 = nullptr;  // major increment
    QComboBox* MinorTickCmb = nullptr;
    kit::TRealEdit* MinorTickSzRe = nullptr;
    QRadioButton* MinLeftRb = nullptr;
    QRadioButton* MinBothRb = nullptr;
    QRadioButton* MinRightRb = nullptr;
    kit::TRealEdit* Edit7 = nullptr;  // minor increment
    kit::TRealEdit* Edit8 = nullptr;  // label offset
    kit::TIntegerEdit* Edit9 = nullptr;   // decimals
    kit::TIntegerEdit* Edit10 = nullptr;  // angle
    QGroupBox* RadioGroup1 = nullptr;  // "Show values as"
    QRadioButton* ElevationRb = nullptr;
    QRadioButton* DepthRb = nullptr;
    QCheckBox* CheckBox1 = nullptr;    // absolute values
    QPushButton* Button1 = nullptr;    // font
    QPushButton* OKBtn = nullptr;

    // The tick extents in pixels relative to the bar (left 0 or less,
    // right 0 or more), as filled and as the OK button sets them.
    double majorLeft = 0, majorRight = 0, minorLeft = 0, minorRight = 0;
    DesignFont font;
    std::function<bool(DesignFont&)> chooseFont;

    // What showing the form does: sides and sizes from the extents.
    void FormShow();

private:
    void listChanged(bool major);
    void OKBtnClick();
};

// Sizes the box around the bar, its ticks and labels; the font also
// becomes the default font. True when the user cancelled.
bool RunScaleBarDlg(TWDComp& box, DesignFont& defaultFont, int ppi, QWidget* parent = nullptr);

}  // namespace designer
