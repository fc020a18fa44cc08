#pragma once
// TWellConstrDlg: the property dialog of a well construction column: its
// name, edges, the boring diameter that fills its width and its border.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace kit {
class TIntegerEdit;
class TRealEdit;
}

namespace designer {

class TWDComp;

class TWellConstrDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWellConstrDlg(QWidget* parent = nullptr);

    QLineEdit* ColNameEd = nullptr;
    kit::TIntegerEdit* LeftEd = nullptr;
    kit::TIntegerEdit* RightEd = nullptr;
    kit::TRealEdit* WidthRe = nullptr;
    QCheckBox* FrameCb = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void OKBtnClick();
};

// True on OK.
bool RunWellColumnDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
