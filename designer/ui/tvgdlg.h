#pragma once
// TVGDlg: the depth grid of a curve or histogram column, horizontal
// dividers at major and minor depth intervals.

#include "designfile/designentity.h"

#include <QDialog>

class QComboBox;
class QPushButton;
namespace kit {
class TRealEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class TVGDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVGDlg(int helpContext, QWidget* parent = nullptr);

    kit::TRealEdit* Edit1 = nullptr;  // major interval
    QComboBox* ComboBox1 = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    kit::TRealEdit* Edit2 = nullptr;  // minor interval
    QComboBox* ComboBox2 = nullptr;
    platform::ColorGrid* ColorGrid2 = nullptr;
    QPushButton* OKBtn = nullptr;
};

// Edits the grid (not its plot flag, which the column dialog sets); true on OK.
bool RunDepthGridDlg(designfile::TDepthGrid& grid, int helpContext, QWidget* parent = nullptr);

}  // namespace designer
