#pragma once
// TLithSetupDlg: the property dialog of a lithology, pattern percent or
// symbol column: its name and edges, and for a symbol column its frame.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class TWDComp;

class TLithSetupDlg : public QDialog {
    Q_OBJECT
public:
    // The caption, help and the frame box follow the column's kind.
    explicit TLithSetupDlg(int kind, QWidget* parent = nullptr);

    QLineEdit* LithNameEd = nullptr;
    kit::TIntegerEdit* LeftIe = nullptr;
    kit::TIntegerEdit* RightIe = nullptr;
    QCheckBox* FrameCb = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    void OKBtnClick();
};

// Runs the dialog on a lithology, percent or symbol column; true on OK.
bool RunLithologyDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
