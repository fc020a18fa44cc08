/*
 * Implements the Prompter interface with Qt dialogs: message boxes, file open and save dialogs,
 * and this module's print and page set-up dialogs. message() builds its box through
 * buildMessageBox, runs it modally over the active window and maps the outcome back through
 * answerOf. answerOf needs the same Buttons value as the build, to find the closing answer. Sets
 * whose buttons must keep a fixed order get custom buttons tagged with an Answer property instead
 * of standard ones. The busy cursor lives on Qt's application override-cursor stack, which
 * message() briefly pushes an arrow onto.
 */
#include "platform/ui/qtprompter.h"

#include "platform/ui/captionwidth.h"
#include "platform/ui/pagesetupdialog.h"
#include "platform/ui/printoptionsdialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A value outside the enum gets no icon.
QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The standard buttons that one Buttons value shows, and the one that closing the box counts as.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;  // what closing the box answers
};

// The escape is Cancel wherever the set has it, otherwise No or Abort. A single button is its own
// escape.
ButtonSet buttonsFor(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return {QMessageBox::Ok, QMessageBox::Ok};
    case Buttons::Retry: return {QMessageBox::Retry, QMessageBox::Retry};
    case Buttons::OkCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore:
        return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
    case Buttons::RetryCancel: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::CancelRetryIgnore:
        return {QMessageBox::Cancel | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Cancel};
    case Buttons::AbortIgnore: return {QMessageBox::Abort | QMessageBox::Ignore, QMessageBox::Abort};
    case Buttons::CancelIgnore: return {QMessageBox::Cancel | QMessageBox::Ignore, QMessageBox::Cancel};
    }
    // A value outside the enum falls back to a lone Ok.
    return {QMessageBox::Ok, QMessageBox::Ok};
}

// The questions that name their buttons ("Abort or Ignore?", "Cancel
// changes, return to the text view, or continue?") show them in that order,
// the way out first, as the default and the Escape button. Qt places
// standard buttons by their roles and the desktop's convention, which puts
// Cancel last and Ignore first on most; buttons of one role keep the order
// they were added in.
struct OrderedButton {
    // Button label, with & marking the mnemonic.
    const char* text;
    Answer answer;
};
// Only these three sets return custom buttons. An empty vector tells buildMessageBox to use
// buttonsFor's standard buttons instead.
std::vector<OrderedButton> orderedButtons(Buttons b)
{
    switch (b) {
    case Buttons::AbortIgnore: return {{"&Abort", Answer::Abort}, {"&Ignore", Answer::Ignore}};
    case Buttons::CancelIgnore: return {{"Cancel", Answer::Cancel}, {"&Ignore", Answer::Ignore}};
    case Buttons::CancelRetryIgnore:
        return {{"Cancel", Answer::Cancel}, {"&Retry", Answer::Retry}, {"&Ignore", Answer::Ignore}};
    default: return {};
    }
}

// Name of the dynamic property through which a custom button carries its Answer as an int, read
// back by answerOf.
const char* const AnswerProperty = "promptAnswer";

// Any other result, such as a box closed by no standard button, is answered as the escape button.
// With the escapes buttonsFor gives, the recursive call always hits a listed case.
Answer answerFor(int button, QMessageBox::StandardButton escape)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return answerFor(escape, escape);
    }
}

// Message texts of the system end lines with a bare CR; Qt wants LF.
QString plainLines(QString text)
{
    // CR LF must go first: replacing lone CRs first would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Copies the request onto the dialog. Empty strings and an empty filter list leave Qt's defaults
// in place.
void prepare(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    const QStringList filters = convertWindowsFilter(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, so 1 selects the first converted filter, while 0 or an index
        // past the end keeps Qt's default choice.
        const int index = request.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters.at(index));
    }
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
}

std::optional<QString> run(QFileDialog& dialog)
{
    // Cancelling or an empty selection gives nullopt. Otherwise only the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::unique_ptr<QMessageBox> QtPrompter::buildMessageBox(MessageKind kind, const QString& title, const QString& text,
                                                        Buttons buttons, QWidget* parent)
{
    const ButtonSet set = buttonsFor(buttons);
    const std::vector<OrderedButton> ordered = orderedButtons(buttons);
    // Sets with custom buttons are created without standard ones, and their buttons are added
    // below. An empty title falls back to the application's display name.
    auto box = std::make_unique<QMessageBox>(iconFor(kind),
                                             title.isEmpty() ? QApplication::applicationDisplayName() : title,
                                             plainLines(text), ordered.empty() ? set.buttons : QMessageBox::NoButton,
                                             parent);
    if (ordered.empty()) {
        box->setEscapeButton(set.escape);
    } else {
        for (const OrderedButton& o : ordered) {
            QPushButton* b = box->addButton(QString::fromLatin1(o.text), QMessageBox::ActionRole);
            // The answer travels with the button itself, because custom buttons have no
            // StandardButton value for answerFor to map.
            b->setProperty(AnswerProperty, int(o.answer));
            // Answers within one set differ, so only the first button becomes default and escape.
            if (o.answer == ordered.front().answer) {
                box->setDefaultButton(b);
                box->setEscapeButton(b);
            }
        }
    }
    // Qt sizes a box for its text and buttons and guesses the caption in a
    // plain font: a short message would cut its caption in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(*box, box->windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    return box;
}

Answer QtPrompter::message(MessageKind kind, const QString& title, const QString& text, Buttons buttons)
{
    // With no active window the box has no parent.
    const std::unique_ptr<QMessageBox> owned =
        buildMessageBox(kind, title, text, buttons, QApplication::activeWindow());
    QMessageBox& box = *owned;
    // A message must be readable even while a long operation shows the hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return answerOf(box, result, buttons);
}

Answer QtPrompter::answerOf(const QMessageBox& box, int result, Buttons buttons)
{
    // Custom buttons answer from their property. Standard buttons, which lack it, and a box closed
    // without a click fall through to answerFor with the set's escape.
    if (const QAbstractButton* clicked = box.clickedButton()) {
        const QVariant answer = clicked->property(AnswerProperty);
        if (answer.isValid())
            return Answer(answer.toInt());
    }
    return answerFor(result, buttonsFor(buttons).escape);
}

std::optional<QString> QtPrompter::openFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustExist, the user may name a file that does not exist yet.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    prepare(dialog, request);
    return run(dialog);
}

std::optional<QString> QtPrompter::saveFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting unless this option is set, so it is the inverse of
    // overwritePrompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    prepare(dialog, request);
    return run(dialog);
}

std::optional<PrintChoice> QtPrompter::printDialog(const PrintRequest& request)
{
    PrintOptionsDialog dialog(request, QApplication::activeWindow());
    // Only an accepted dialog yields a choice, and rejecting it gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<PageChoice> QtPrompter::pageSetupDialog(const PageChoice& current)
{
    PageSetupDialog dialog(current, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void QtPrompter::beep()
{
    QApplication::beep();
}

void QtPrompter::setBusy(bool busy)
{
    // Busy replaces the top override cursor rather than pushing another, so repeated busy calls
    // add at most one entry to the stack.
    if (busy) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Pops the whole stack, including cursors pushed by other code, which leaves the widgets' own
    // cursors.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace platform
