#pragma once
// TPctDlg: the property dialog of a header picture: the edges of the box
// the picture is stretched into.

#include <QDialog>

class QLabel;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class TWDComp;

class TPctDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPctDlg(QWidget* parent = nullptr);

    kit::TIntegerEdit* Edit1 = nullptr;  // left
    kit::TIntegerEdit* Edit2 = nullptr;  // top
    kit::TIntegerEdit* Edit3 = nullptr;  // right
    kit::TIntegerEdit* Edit4 = nullptr;  // bottom
    QLabel* HEadImg = nullptr;
    QPushButton* OKBtn = nullptr;
};

// Runs the dialog on the box; true when the user cancelled.
bool RunHeaderPictureDlg(TWDComp& box, QWidget* parent = nullptr);

}  // namespace designer
