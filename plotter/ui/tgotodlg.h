#pragma once
// TGotoDLG: picks the page of the plot window to show.

#include <QDialog>
#include <optional>

class QSpinBox;

namespace plot {

class TGotoDLG : public QDialog {
    Q_OBJECT
public:
    // Pages count from 0 here; the spin edit shows them from 1.
    TGotoDLG(int currentPage, int lastPage, QWidget* parent = nullptr);
    QSpinBox* PageSE = nullptr;
    int chosenPage() const;
};

// The chosen 0-based page, or nothing on Cancel.
std::optional<int> RunGotoDialog(QWidget* parent, int currentPage, int lastPage);

}  // namespace plot
