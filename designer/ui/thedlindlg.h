#pragma once
// THedLinDlg: the property dialog of a header line: its two ends, width,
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

class THedLinDlg : public QDialog {
    Q_OBJECT
public:
    explicit THedLinDlg(QWidget* parent = nullptr);

    TIntegerEdit* Edit1 = nullptr;  // X1
    TIntegerEdit* Edit2 = nullptr;  // Y1
    TIntegerEdit* Edit3 = nullptr;  // X2
    TIntegerEdit* Edit4 = nullptr;  // Y2
    TIntegerEdit* Edit5 = nullptr;  // thickness
    QComboBox* ComboBox1 = nullptr;
    platform::ColorGrid* ColorGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderLineDlg(designer::TWDComp& box, QWidget* parent = nullptr);
