#pragma once
// TDescSetupDlg: the property dialog of a description column: its name, edges, font and whether descriptions are offset.

#include "designer/design/designstate.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TIntegerEdit;

namespace designer {
class TWDComp;
}

class TDescSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDescSetupDlg(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;     // name
    TIntegerEdit* Edit1 = nullptr;  // left
    TIntegerEdit* Edit2 = nullptr;  // right
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // font
    QPushButton* OKBtn = nullptr;

    // The column's font; the font button changes it through chooseFont,
    // which tests replace.
    designer::DesignFont font;
    std::function<bool(designer::DesignFont&)> chooseFont;

private:
    void OKBtnClick();
};

// Runs the dialog on the column; the chosen font also becomes the default
// font. True when the user cancelled.
bool RunDescriptionDlg(designer::TWDComp& box, designer::DesignFont& defaultFont, QWidget* parent = nullptr);
