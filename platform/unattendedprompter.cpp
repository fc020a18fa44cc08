/*
 * Answers prompts without a user. Messages go to standard error and take the first button of their
 * set, while file dialogs report their title and return nothing, as if cancelled.
 */
#include "platform/unattendedprompter.h"

#include <cstdio>

namespace platform {

// The first button in the order the set's name lists them, for example Cancel for
// CancelRetryIgnore.
Answer UnattendedPrompter::firstButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::AbortRetryIgnore:
    case Buttons::AbortIgnore: return Answer::Abort;
    case Buttons::Retry:
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::CancelIgnore:
    case Buttons::CancelRetryIgnore: return Answer::Cancel;
    }
    // A value outside the enum answers Ok.
    return Answer::Ok;
}

Answer UnattendedPrompter::message(MessageKind, const QString& title, const QString& text, Buttons buttons)
{
    QString shown = text;
    // Each CR becomes a line feed for the terminal.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty title prints the text alone, otherwise "title: text".
    std::fprintf(stderr, "%s%s\n", title.isEmpty() ? "" : qPrintable(title + QStringLiteral(": ")),
                 qPrintable(shown));
    return firstButton(buttons);
}

std::optional<QString> UnattendedPrompter::openFileName(const FileDialogRequest& request)
{
    // No file is chosen, so callers see the same as a cancelled dialog.
    std::fprintf(stderr, "%s: cancelled (unattended)\n", qPrintable(request.title));
    return std::nullopt;
}

std::optional<QString> UnattendedPrompter::saveFileName(const FileDialogRequest& request)
{
    std::fprintf(stderr, "%s: cancelled (unattended)\n", qPrintable(request.title));
    return std::nullopt;
}

}  // namespace platform
