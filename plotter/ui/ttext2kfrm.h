#pragma once
// TText2KFrm: edits one long description text in a memo.

#include <QDialog>
#include <functional>

class QPlainTextEdit;

namespace plot {

class TText2KFrm : public QDialog {
    Q_OBJECT

public:
    explicit TText2KFrm(QWidget* parent = nullptr);
    QPlainTextEdit* TextEditMem = nullptr;
    // Why the text (lines joined) cannot be stored; empty when it can.
    std::function<QString(const QString&)> refusal;

public slots:
    void OKBtnClick();
};

// On OK the text comes back with each line break turned into one blank.
// refusal: why a text cannot be stored; OK keeps the dialog open then.
bool EditLongText(QString& text, const std::function<QString(const QString&)>& refusal = {});

}  // namespace plot
