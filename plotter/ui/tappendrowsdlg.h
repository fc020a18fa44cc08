#pragma once
// TAppendRowsDlg: how many empty rows to add to a data grid.

#include <QDialog>

class QSpinBox;

namespace plot {

class TAppendRowsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAppendRowsDlg(QWidget* parent = nullptr);
    QSpinBox* RowsSe = nullptr;
};

// The number of rows to add; 0 on Cancel.
int AskAppendRows();

}  // namespace plot
