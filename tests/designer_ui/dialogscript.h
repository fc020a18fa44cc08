#pragma once
// Working a designer dialog from a test: the next dialog that a runner
// shows is handed to a function instead of waiting for a user.

#include "designer/ui/dialogsupport.h"

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace testfix {

// The dialog ends with `result`; with Ended (the default) it ends however
// the work left it, so that work which clicks OK runs the dialog's checks.
constexpr int Ended = -1;

template <class Dlg>
void workNextDialog(std::function<void(Dlg&)> work, int result = Ended)
{
    designer::SetDialogRunner([work, result](QDialog& d) {
        auto* dlg = dynamic_cast<Dlg*>(&d);
        EXPECT_NE(dlg, nullptr) << "another dialog: " << d.windowTitle().toStdString();
        if (!dlg)
            return int(QDialog::Rejected);
        work(*dlg);
        return result == Ended ? d.result() : result;
    });
}

// Restores modal showing when a test ends.
struct DialogRunnerReset {
    ~DialogRunnerReset() { designer::SetDialogRunner({}); }
};

}  // namespace testfix
