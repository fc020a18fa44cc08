#pragma once
// TEntNameFrm: asks for the name of a data block (entity). One instance
// lives for the whole run.

#include <QDialog>

class QLineEdit;

namespace plot {

class TEntNameFrm : public QDialog {
    Q_OBJECT

public:
    explicit TEntNameFrm(QWidget* parent = nullptr);
    QLineEdit* NameEd = nullptr;

public slots:
    void OKBtnClick();
};

// The program's instance, created at start-up; AskEntityName creates one on
// demand when none was made.
TEntNameFrm* EntNameFrm();
void SetEntNameFrm(TEntNameFrm* form);

bool AskEntityName(QString& name, const QString& caption);

}  // namespace plot
