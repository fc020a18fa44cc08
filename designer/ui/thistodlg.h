#pragma once
// THistoDlg: the property dialog of a histogram column: its edges, name,
// value range (linear or logarithmic), fill and its two grids.

#include "designfile/designentity.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class BrushSwatchBox;
class LogRangeEdits;
class TWDComp;

class THistoDlg : public QDialog {
    Q_OBJECT
public:
    explicit THistoDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* Edit1 = nullptr;  // left
    kit::TIntegerEdit* Edit2 = nullptr;  // right
    QLineEdit* Edit3 = nullptr;     // name
    kit::TRealEdit* Edit4 = nullptr;     // minimum
    kit::TRealEdit* Edit5 = nullptr;     // maximum
    QCheckBox* CheckBox1 = nullptr;  // logarithmic
    QWidget* CyclesSb = nullptr;
    QToolButton* CyclesUpBtn = nullptr;
    QToolButton* CyclesDownBtn = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    BrushSwatchBox* HistFillPb = nullptr;
    QCheckBox* PlotValGridCB = nullptr;
    QPushButton* Button1 = nullptr;  // value grid
    QCheckBox* PlotDepthGridCB = nullptr;
    QPushButton* Button2 = nullptr;  // depth grid
    QPushButton* OKBtn = nullptr;
    LogRangeEdits* range = nullptr;

    designfile::TValueGrid valueGrid;
    designfile::TDepthGrid depthGrid;

    // What showing the form does: the range rules and the grid buttons.
    void FormShow();

private:
    void OKBtnClick();
};

// True when the user cancelled.
bool RunHistogramDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
