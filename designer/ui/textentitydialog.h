#pragma once
// The common form of the static and edit text dialogs: the text, the angle,
// the font button, the top-left corner, and the OK check.

#include "designer/paint/textsetup.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class TextEntityDialog : public QDialog {
    Q_OBJECT
public:
    // Fills the form from the setup.
    void load(const TextSetup& setup);
    // The setup as the form holds it.
    TextSetup setup() const;

    // The OK button: refuses a blank required text, else closes with OK.
    void OKBtnClick();
    void Button1Click();

    // Replaceable for tests: the font dialog.
    std::function<bool(DesignFont&)> chooseFont;

    kit::TIntegerEdit* Edit1 = nullptr;  // X
    kit::TIntegerEdit* Edit2 = nullptr;  // Y
    QPushButton* Button1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    TextEntityDialog(bool editText, int helpContext, QWidget* parent);
    // Trims leading and trailing blanks when the edit is left, keeping the caret.
    void trimOnLeave(QLineEdit* edit);

    QLineEdit* m_textEdit = nullptr;      // the text (static) or the default text (edit)
    QLineEdit* m_nameEdit = nullptr;      // edit texts only
    kit::TIntegerEdit* m_angleEdit = nullptr;

private:
    bool m_editText;
    DesignFont m_font;
};

}  // namespace designer
