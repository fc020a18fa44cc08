#pragma once
// Pieces every data editor dialog shares: the OK, Cancel and Help row, and
// the message shown for help, since no help files are installed.

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace plot {

struct ButtonRow {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

// OK runs onOk (which accepts the dialog when its checks pass).
ButtonRow addOkCancelHelp(QDialog* dialog, QBoxLayout* layout, int helpContext, std::function<void()> onOk);

void showHelpContext(int context);

}  // namespace plot
