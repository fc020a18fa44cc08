#pragma once
// TCurveDlg: the property dialog of a curve column: its edges, name, line,
// value range (linear or logarithmic), drawing style, handling of values
// outside the range, symbol and its two grids.

#include "designfile/designentity.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class LogRangeEdits;
class TWDComp;

class TCurveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCurveDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* LeftIe = nullptr;
    kit::TIntegerEdit* RightIe = nullptr;
    QLineEdit* Edit3 = nullptr;  // name
    QComboBox* ComboBox1 = nullptr;
    kit::TIntegerEdit* Edit4 = nullptr;  // thickness
    platform::ColorGrid* ColorGrid1 = nullptr;
    QRadioButton* LinearScaleRb = nullptr;
    QRadioButton* LogScaleRb = nullptr;
    kit::TRealEdit* Edit5 = nullptr;  // minimum
    kit::TRealEdit* Edit6 = nullptr;  // maximum
    QWidget* CyclesSb = nullptr;
    QToolButton* CyclesUpBtn = nullptr;
    QToolButton* CyclesDownBtn = nullptr;
    QRadioButton* stLineRb = nullptr;
    QRadioButton* stLineSymRb = nullptr;
    QRadioButton* stSymbolRb = nullptr;
    QRadioButton* stBlockRb = nullptr;
    QRadioButton* stFilledRb = nullptr;
    QRadioButton* wrNoneRb = nullptr;
    QRadioButton* wrTruncRb = nullptr;
    QRadioButton* wrTwoXRb = nullptr;
    QRadioButton* wrTenXRb = nullptr;
    QFrame* SymbolPnl = nullptr;
    QLabel* SymbolImg = nullptr;
    QLabel* SymSizeLbl = nullptr;
    QCheckBox* ValueGridCB = nullptr;
    QPushButton* ValueGridBtn = nullptr;
    QCheckBox* DepthGridCB = nullptr;
    QPushButton* DepthGridBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    LogRangeEdits* range = nullptr;

    // Working copies, stored only when the dialog ends with OK.
    designfile::TValueGrid valueGrid;
    designfile::TDepthGrid depthGrid;
    int symbolShape = 0;
    std::uint32_t symbolColor = 0;
    int symbolSize = 2;

    // The enabling that follows the style, wrap and plot boxes.
    void applyStyleRules();
    void redrawSymbol();
    void editSymbol();
    // What showing the form does: the range and style rules.
    void FormShow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OKBtnClick();
};

// True when the user cancelled.
bool RunCurveDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
