#pragma once
// TShiftHedDlg: how far to move every item of one header, or to move them
// up until the highest one touches the top.

#include <QDialog>

class QCheckBox;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class TShiftHedDlg : public QDialog {
    Q_OBJECT
public:
    explicit TShiftHedDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* Edit1 = nullptr;  // X shift, unbounded
    kit::TIntegerEdit* Edit2 = nullptr;  // Y shift, unbounded
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
};

}  // namespace designer
