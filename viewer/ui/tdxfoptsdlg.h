#pragma once
// TDXFOptsDlg ("DXF Options"): the layer name, the pen colour, fast or
// dense patterns, elevations and an optional rescaling of the DXF export.
// The number edits take digits and one "."; OK refuses an empty number and
// a rescale by a scale of 0.

#include "viewer/exchange/dxfoptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace viewer {

class TDXFOptsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDXFOptsDlg(QWidget* parent = nullptr);

    void load(const viewer::DxfOptions& o);
    viewer::DxfOptions values() const;
    // The scale and origin edits and their labels follow the Rescale box.
    void RescaleCBClick();
    // Accepts unless a number edit is empty or the options cannot be used.
    void OKBtnClick();

    QCheckBox* RescaleCB = nullptr;
    QLineEdit* HorScaleEDIT = nullptr;
    QLineEdit* VerScaleEDIT = nullptr;
    QLineEdit* XOriginEDIT = nullptr;
    QLineEdit* YOriginEDIT = nullptr;
    QLineEdit* LayerEDIT = nullptr;
    QComboBox* ColorCMB = nullptr;
    QCheckBox* ThreeDCB = nullptr;
    QRadioButton* PatternItems[2] = {};

private:
    QLabel* m_labels[4] = {};
};

// Shows the dialog on o; true on OK with o read back.
bool ShowDxfOptions(DxfOptions& o, QWidget* parent = nullptr);

}  // namespace viewer
