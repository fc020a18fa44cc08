/*
 * Sends closing the dialog, by its close button or by Escape, through the save question. A
 * subclass says whether its document changed, supplies the question and does the save, and once
 * the user lets the dialog go its modal run ends accepted.
 */
#include "viewer/ui/saveddocumentdialog.h"

#include "platform/exceptionreport.h"
#include "platform/prompter.h"

#include <QCloseEvent>

namespace viewer {

SavedDocumentDialog::SavedDocumentDialog(QWidget* parent) : QDialog(parent) {}

platform::MessageKind SavedDocumentDialog::saveQuestionKind() const
{
    return platform::MessageKind::Confirmation;
}

bool SavedDocumentDialog::confirmSave()
{
    if (!documentModified())
        return true;
    // Yes saves, and a failed save keeps the dialog open; No leaves the changes unsaved.
    const platform::Answer a =
        platform::prompter().ask(saveQuestion(), platform::Buttons::YesNoCancel, QString(), saveQuestionKind());
    if (a == platform::Answer::Cancel)
        return false;
    if (a == platform::Answer::Yes)
        return SaveClick();
    return true;
}

void SavedDocumentDialog::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    // Should confirmSave throw here, the assignment never happens and mayClose keeps its initial
    // true.
    platform::runGuarded([&] {
        mayClose = confirmSave();
        return true;
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // The modal run ends with the document the editor holds.
    QDialog::done(QDialog::Accepted);
}

void SavedDocumentDialog::reject()
{
    close();
}

}  // namespace viewer
