#pragma once
// The Prompter that the programs install: Qt message boxes and file
// dialogs standing in for the Windows ones.

#include "platform/prompter.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace platform {

class QtPrompter : public Prompter {
public:
    Answer message(MessageKind kind, const QString& title, const QString& text, Buttons buttons) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrintChoice> printDialog(const PrintRequest& request) override;
    std::optional<PageChoice> pageSetupDialog(const PageChoice& current) override;
    void beep() override;
    // Busy shows the hourglass over every window; not busy returns to the
    // arrow whatever was set before, as the old screen cursor did.
    void setBusy(bool busy) override;

    // The box message() shows, not yet shown: at least as wide as its
    // caption needs in the title bar.
    static std::unique_ptr<QMessageBox> buildMessageBox(MessageKind kind, const QString& title, const QString& text,
                                                        Buttons buttons, QWidget* parent);
    // What the user answered in such a box, closed with result.
    static Answer answerOf(const QMessageBox& box, int result, Buttons buttons);
};

}  // namespace platform
