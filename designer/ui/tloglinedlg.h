#pragma once
// TLogLineDlg: the property dialog of a vertical line of the log body: its
// position, width and colour.

#include <QDialog>

class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace platform {
class ColorGrid;
}

namespace designer {

class TWDComp;

class TLogLineDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLogLineDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* Edit1 = nullptr;  // X of the line
    kit::TIntegerEdit* Edit2 = nullptr;  // thickness
    platform::ColorGrid* ColorGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
};

// The box becomes 3 pixels wide around the line. True when the user cancelled.
bool RunBodyLineDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
