/*
 * Answers dialogs from queues filled beforehand and records every request, so a test can script a
 * user and check what was asked. Each kind of dialog takes the front of its own queue. When that
 * queue is empty the dialog gets a backing-out answer or nullopt. In strict mode the prompt's
 * text, title or dialog name is also added to m_unexpected.
 */
#include "platform/scriptedprompter.h"

namespace platform {

namespace {
// The answer when nothing is scripted is the button that backs out, for example No for YesNo and
// Abort for AbortIgnore.
Answer strictDefault(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::Retry: return Answer::Retry;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore:
    case Buttons::AbortIgnore: return Answer::Abort;
    case Buttons::CancelIgnore:
    case Buttons::CancelRetryIgnore: return Answer::Cancel;
    }
    return Answer::Cancel;
}
}  // namespace

Answer ScriptedPrompter::message(MessageKind kind, const QString& title, const QString& text, Buttons buttons)
{
    // A box with one button has nothing to answer.
    Answer a = strictDefault(buttons);
    // Ok and Retry boxes never take from the queue, so queued answers line up only with boxes that
    // offer a choice.
    if (buttons != Buttons::Ok && buttons != Buttons::Retry) {
        if (!m_answers.empty()) {
            a = m_answers.front();
            m_answers.pop_front();
        } else {
            if (m_strict)
                m_unexpected << text;
            a = strictDefault(buttons);
        }
    }
    // Each message is recorded with the answer it got, scripted or default.
    m_messages.push_back({kind, title, text, buttons, a});
    return a;
}

std::optional<QString> ScriptedPrompter::nextFileName(const FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    // Open and save dialogs share this one queue, so names must be queued in the order both kinds
    // are asked.
    if (m_fileNames.empty()) {
        if (m_strict)
            m_unexpected << request.title;
        return std::nullopt;
    }
    std::optional<QString> n = std::move(m_fileNames.front());
    m_fileNames.pop_front();
    return n;
}

std::optional<QString> ScriptedPrompter::openFileName(const FileDialogRequest& request)
{
    return nextFileName(request);
}

std::optional<QString> ScriptedPrompter::saveFileName(const FileDialogRequest& request)
{
    return nextFileName(request);
}

std::optional<PrintChoice> ScriptedPrompter::printDialog(const PrintRequest& request)
{
    m_printRequests.push_back(request);
    if (m_printChoices.empty()) {
        if (m_strict)
            m_unexpected << QStringLiteral("Print");
        return std::nullopt;
    }
    const std::optional<PrintChoice> c = m_printChoices.front();
    m_printChoices.pop_front();
    return c;
}

std::optional<PageChoice> ScriptedPrompter::pageSetupDialog(const PageChoice& current)
{
    m_pageRequests.push_back(current);
    if (m_pageChoices.empty()) {
        if (m_strict)
            m_unexpected << QStringLiteral("Print Setup");
        return std::nullopt;
    }
    const std::optional<PageChoice> c = m_pageChoices.front();
    m_pageChoices.pop_front();
    return c;
}

// Resets the queues, the records and the beep count; the strict setting stays.
void ScriptedPrompter::clear()
{
    m_answers.clear();
    m_fileNames.clear();
    m_messages.clear();
    m_fileRequests.clear();
    m_printChoices.clear();
    m_pageChoices.clear();
    m_printRequests.clear();
    m_pageRequests.clear();
    m_unexpected.clear();
    m_beeps = 0;
}

}  // namespace platform
