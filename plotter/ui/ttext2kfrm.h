#pragma once
// TText2KFrm: edits one long description text in a memo.

#include <QDialog>

class QPlainTextEdit;

class TText2KFrm : public QDialog {
    Q_OBJECT

public:
    explicit TText2KFrm(QWidget* parent = nullptr);
    QPlainTextEdit* TextEditMem = nullptr;

public slots:
    void OKBtnClick();
};

// On OK the text comes back with each line break turned into one blank.
bool EditLongText(QString& text);
