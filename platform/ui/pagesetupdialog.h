#pragma once
// The page set-up dialog of the Qt prompter for printing without a printer:
// the paper size and the orientation of the PDF pages.

#include "platform/prompter.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace platform {

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageChoice& current, QWidget* parent = nullptr);

    PageChoice choice() const;

    QComboBox* paper = nullptr;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
};

}  // namespace platform
