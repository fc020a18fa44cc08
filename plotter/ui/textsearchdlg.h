#pragma once
// The find and replace dialog of the text view: the text to look for, the
// replacement, the direction and the match-case and whole-word options.

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace plot {

class TextSearchDlg : public QDialog {
    Q_OBJECT
public:
    // With replacing, the dialog also asks for the replacement and offers
    // "Replace &All".
    TextSearchDlg(bool replacing, const QString& what, const QString& with, QTextDocument::FindFlags flags,
                  QWidget* parent = nullptr);

    QString what() const;
    QLineEdit* findEdit() const { return m_what; }
    QString with() const;
    QTextDocument::FindFlags flags() const;
    bool replaceAll() const { return m_all; }

private:
    QLineEdit* m_what = nullptr;
    QLineEdit* m_with = nullptr;
    QCheckBox* m_case = nullptr;
    QCheckBox* m_word = nullptr;
    QRadioButton* m_up = nullptr;
    bool m_all = false;
};

}  // namespace plot
