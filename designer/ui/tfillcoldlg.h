#pragma once
// TFillColDlg: the property dialog of a fill bar column: its name, edges,
// colour and brush.

#include <QDialog>

class BrushSwatchBox;
class QLineEdit;
class QPushButton;
class TIntegerEdit;

namespace platform {
class ColorGrid;
}
namespace designer {
class TWDComp;
}

class TFillColDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFillColDlg(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;     // name
    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // right
    platform::ColorGrid* ColorGrid1 = nullptr;
    BrushSwatchBox* PaintBox1 = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void OKBtnClick();
};

// True when the user cancelled.
bool RunFillBarDlg(designer::TWDComp& box, QWidget* parent = nullptr);
