#pragma once
// TFindKeyDlg ("Search"): finds the next keyword of the keyword editor that
// contains the search text.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace plot {

class TKeyEditDlg;

class TFindKeyDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFindKeyDlg(TKeyEditDlg* editor, QWidget* parent = nullptr);

    QLineEdit* SrchEDIT = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // Makes the next keyword holding the text current; false when none does.
    bool NextBtnClick();

private:
    TKeyEditDlg* m_editor;
    int m_lastFound = -1;  // -1: the next search starts at the current keyword
};

}  // namespace plot
