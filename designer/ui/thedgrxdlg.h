#pragma once
// THedGrxDlg: the property dialog of a header rectangle: its edges, width,
// style and colour.

#include <QDialog>

class QComboBox;
class QPushButton;
class TIntegerEdit;

namespace platform {
class ColorGrid;
}
namespace designer {
class TWDComp;
}

class THedGrxDlg : public QDialog {
    Q_OBJECT
public:
    explicit THedGrxDlg(QWidget* parent = nullptr);

    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // top
    TIntegerEdit* Edit3 = nullptr;  // right
    TIntegerEdit* Edit4 = nullptr;  // bottom
    TIntegerEdit* Edit5 = nullptr;  // thickness
    QComboBox* ComboBox1 = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderRectDlg(designer::TWDComp& box, QWidget* parent = nullptr);
