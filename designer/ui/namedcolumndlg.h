#pragma once
// What the property dialogs of the simple body columns share: the column's
// name and its left and right edges on top, OK refused while the name is
// blank or an edge is out of range. A dialog adds its own entries below
// them and then finishes the form with the buttons.

#include <QDialog>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace kit {
class TIntegerEdit;
}

namespace designer {

class TWDComp;

class NamedColumnDlg : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Edit3 = nullptr;     // name
    kit::TIntegerEdit* Edit1 = nullptr;  // left
    kit::TIntegerEdit* Edit2 = nullptr;  // right
    QPushButton* OKBtn = nullptr;

    // The column's name and edges into the entries, and back.
    void showColumn(const TWDComp& box);
    void applyColumn(TWDComp& box) const;

protected:
    NamedColumnDlg(const QString& title, QWidget* parent);

    QVBoxLayout* columnLayout() const { return m_layout; }
    QFormLayout* columnForm() const { return m_form; }
    // OK, Cancel and Help at the bottom; called once, after the dialog's
    // own entries.
    void addButtons(int helpContext);

private:
    void OKBtnClick();

    QVBoxLayout* m_layout = nullptr;
    QFormLayout* m_form = nullptr;
};

}  // namespace designer
