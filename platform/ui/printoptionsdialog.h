#pragma once
// The print dialog of the Qt prompter: where the pages go, all pages or a
// range of them, and the number of copies. Used where there is no printer
// whose own dialog could be shown (printing to PDF files).

#include "platform/prompter.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace platform {

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionsDialog(const PrintRequest& request, QWidget* parent = nullptr);

    // The pages and copies as the widgets hold them now.
    PrintChoice choice() const;

    QRadioButton* allPages = nullptr;
    QRadioButton* pageRange = nullptr;
    QSpinBox* fromPage = nullptr;
    QSpinBox* toPage = nullptr;
    QSpinBox* copies = nullptr;

private:
    PrintRequest m_request;
};

}  // namespace platform
