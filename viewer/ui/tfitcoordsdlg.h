#pragma once
// TFitCoordsDlg ("Fit TSY Graphics to New Coordinates"): the four new
// edges of the whole drawing.

#include <QDialog>

namespace kit {
class TRealEdit;
}

namespace viewer {

class TFitCoordsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFitCoordsDlg(QWidget* parent = nullptr);

    void load(double west, double north, double east, double south);
    // Equal edges are refused with a message; otherwise accepted.
    void OKBtnClick();

    kit::TRealEdit* WestRe = nullptr;
    kit::TRealEdit* EastRe = nullptr;
    kit::TRealEdit* NorthRe = nullptr;
    kit::TRealEdit* SouthRe = nullptr;
};

// True on OK with the edges read back, east and west (north and south)
// swapped when given the wrong way round.
bool ShowFitCoordsDialog(double& west, double& north, double& east, double& south, QWidget* parent = nullptr);

}  // namespace viewer
