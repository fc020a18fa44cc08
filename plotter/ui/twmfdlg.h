#pragma once
// TWMFDlg: what a metafile export writes, the current page or the whole
// log, with or without headers.

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QRadioButton;

namespace plot {

class TWMFDlg : public QDialog {
    Q_OBJECT
public:
    TWMFDlg(bool inches, int screenPpi, QWidget* parent = nullptr);
    QLabel* NoteLBL = nullptr;
    QLabel* LengthLBL = nullptr;
    std::array<QRadioButton*, 4> ChoiceRB{};
    // Index into plot::MetafileChoices.
    int choice() const;
};

std::optional<int> RunMetafileOptions(QWidget* parent, bool inches, int screenPpi);

}  // namespace plot
