#pragma once
// THGDlg: the value grid of a curve or histogram column, the vertical
// dividers across its value range. The division counts (each over the
// whole column width, as the compiler draws them) apply to a linear column
// only; a logarithmic column is divided at its decades.

#include "designfile/designentity.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ColorGrid;
}

namespace designer {

class THGDlg : public QDialog {
    Q_OBJECT
public:
    THGDlg(bool linear, int helpContext, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // major divisions
    QComboBox* ComboBox1 = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    QLineEdit* Edit2 = nullptr;  // minor divisions
    QComboBox* ComboBox2 = nullptr;
    platform::ColorGrid* ColorGrid2 = nullptr;
    QPushButton* OKBtn = nullptr;

    // The counts as read at OK.
    int majorDivisions = 0;
    int minorDivisions = 0;

private:
    void OKBtnClick();
    bool m_linear;
};

// Edits the grid; true on OK. `linear` shows the division counts.
bool RunValueGridDlg(designfile::TValueGrid& grid, bool linear, int helpContext, QWidget* parent = nullptr);

}  // namespace designer
