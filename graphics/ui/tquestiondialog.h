#pragma once
// TQuestionDialog: a one-line question with an answer of up to 29
// characters; the stroke editors ask with it which library item to import.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace gfx {

class TQuestionDialog : public QDialog {
    Q_OBJECT

public:
    explicit TQuestionDialog(QWidget* parent = nullptr);

    QLabel* Question = nullptr;
    QLineEdit* Answer = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// Caption and question are cut to 80 characters; the answer is preset and,
// after OK only, replaced by what was typed (at most 80 characters).
bool AskQuestion(const QString& caption, const QString& question, QString& answer);

}  // namespace gfx
