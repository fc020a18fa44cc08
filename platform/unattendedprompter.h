#pragma once
// A Prompter for runs with nobody at the keyboard (the screenshot aid):
// every message goes to standard error and is answered at once with its
// first button; file, print and page set-up dialogs are cancelled. Nothing ever waits for a click.

#include "platform/prompter.h"

namespace platform {

class UnattendedPrompter : public Prompter {
public:
    Answer message(MessageKind kind, const QString& title, const QString& text, Buttons buttons) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrintChoice> printDialog(const PrintRequest&) override { return std::nullopt; }
    std::optional<PageChoice> pageSetupDialog(const PageChoice&) override { return std::nullopt; }
    void beep() override {}
    void setBusy(bool) override {}

    // The button a message box shows first, which this prompter presses.
    static Answer firstButton(Buttons buttons);
};

}  // namespace platform
