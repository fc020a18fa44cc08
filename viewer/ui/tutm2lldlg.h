#pragma once
// TUTM2LLDlg: the UTM zone (its central meridian) and, from UTM to
// degrees, the hemisphere.

#include <QDialog>

class QGroupBox;
class QListWidget;
class QRadioButton;

namespace viewer {

class TUTM2LLDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUTM2LLDlg(QWidget* parent = nullptr);

    // toDegrees: UTM to degrees (the hemisphere shows), else degrees to UTM.
    void setMode(bool toDegrees);
    void load(int centralMeridian, bool northern);
    int centralMeridian() const;
    bool northern() const;

    QListWidget* ZoneLb = nullptr;
    QGroupBox* Hemisphere = nullptr;
    QRadioButton* NorthRb = nullptr;
    QRadioButton* SouthRb = nullptr;
};

bool ShowUtmDialog(bool toDegrees, int& centralMeridian, bool& northern, QWidget* parent = nullptr);

}  // namespace viewer
