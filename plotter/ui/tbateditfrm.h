#pragma once
// TBatEditFrm: the editor of one batch list item: data, format and output
// file, depths, scale, header mode and print flag.

#include "plotter/batch/tbatchobj.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace kit {
class TRealEdit;
}

namespace plot {

class TBatEditFrm : public QDialog {
    Q_OBJECT

public:
    explicit TBatEditFrm(QWidget* parent = nullptr);

    void setItem(const plot::TBatchObj& item);
    // The values shown; the output path is empty unless "Save as KNV file"
    // is ticked.
    plot::TBatchObj item() const;

    QLineEdit* DataEd = nullptr;
    QLineEdit* FormatEd = nullptr;
    QLineEdit* OutputEd = nullptr;
    QPushButton* DataBtn = nullptr;
    QPushButton* FormatBtn = nullptr;
    QPushButton* OutputBtn = nullptr;
    QCheckBox* SaveCB = nullptr;
    kit::TRealEdit* TopRE = nullptr;
    kit::TRealEdit* BottomRE = nullptr;
    kit::TRealEdit* ScaleRE = nullptr;
    QRadioButton* SingleRB = nullptr;
    QRadioButton* MultiRB = nullptr;
    QCheckBox* PrintCB = nullptr;

public slots:
    void DataBtnClick();
    void FormatBtnClick();
    void OutputBtnClick();
    void OKBtnClick();
};

// Shows the editor on item; true on OK with item changed.
bool RunBatchEditor(plot::TBatchObj& item, QWidget* parent = nullptr);

}  // namespace plot
