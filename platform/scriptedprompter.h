#pragma once
// A Prompter for tests and command-line tools: records every message and
// question, and answers questions and file dialogs from queues.
// A question that arrives with nothing queued is recorded as unexpected and
// answered with the strict default (Cancel where offered, else No, else Ok);
// tests check unexpected() to fail on it.

#include "platform/prompter.h"

#include <deque>
#include <vector>

namespace platform {

struct RecordedMessage {
    MessageKind kind;
    QString title;
    QString text;
    Buttons buttons;
    Answer answer;
};

class ScriptedPrompter : public Prompter {
public:
    // When false, unanswered questions are not counted as unexpected
    // (command-line tools run with a prompter that says Cancel/No).
    explicit ScriptedPrompter(bool strict = true) : m_strict(strict) {}

    Answer message(MessageKind kind, const QString& title, const QString& text, Buttons buttons) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrintChoice> printDialog(const PrintRequest& request) override;
    std::optional<PageChoice> pageSetupDialog(const PageChoice& current) override;
    void beep() override { ++m_beeps; }
    void setBusy(bool busy) override { m_busy = busy; }

    void queueAnswer(Answer a) { m_answers.push_back(a); }
    void queueFileName(std::optional<QString> name) { m_fileNames.push_back(std::move(name)); }
    void queuePrintChoice(std::optional<PrintChoice> c) { m_printChoices.push_back(c); }
    void queuePageChoice(std::optional<PageChoice> c) { m_pageChoices.push_back(c); }

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    const std::vector<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const std::vector<PrintRequest>& printRequests() const { return m_printRequests; }
    const std::vector<PageChoice>& pageSetupRequests() const { return m_pageRequests; }
    // Texts of questions (and file dialogs) that found no queued answer.
    const QStringList& unexpected() const { return m_unexpected; }
    int beeps() const { return m_beeps; }
    bool busy() const { return m_busy; }
    bool allAnswersUsed() const
    {
        return m_answers.empty() && m_fileNames.empty() && m_printChoices.empty() && m_pageChoices.empty();
    }
    void clear();

private:
    std::optional<QString> nextFileName(const FileDialogRequest& request);

    bool m_strict;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_fileNames;
    std::vector<RecordedMessage> m_messages;
    std::vector<FileDialogRequest> m_fileRequests;
    std::deque<std::optional<PrintChoice>> m_printChoices;
    std::deque<std::optional<PageChoice>> m_pageChoices;
    std::vector<PrintRequest> m_printRequests;
    std::vector<PageChoice> m_pageRequests;
    QStringList m_unexpected;
    int m_beeps = 0;
    bool m_busy = false;
};

}  // namespace platform
