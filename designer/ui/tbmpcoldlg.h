#pragma once
// TBMPColDlg: the property dialog of a bitmap column: its name, edges and
// how its pictures are drawn.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIntegerEdit;

namespace designer {
class TWDComp;
}

class TBMPColDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBMPColDlg(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;     // name
    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // right
    QCheckBox* StretchCB = nullptr;
    QCheckBox* BorderCB = nullptr;
    QLabel* WarningLbl1 = nullptr;
    QLabel* WarningLbl2 = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void OKBtnClick();
};

// True when the user cancelled.
bool RunBitmapColumnDlg(designer::TWDComp& box, QWidget* parent = nullptr);
