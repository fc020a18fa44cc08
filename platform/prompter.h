#pragma once
// The one replaceable interface through which the system talks to the user:
// message boxes, questions, file dialogs, beeps and the busy cursor.
// Programs install the Qt implementation at start; tests install a
// ScriptedPrompter so that nothing ever waits on a modal dialog.

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class MessageKind { Information, Warning, Error, Confirmation };

// The button sets of the Windows message box that the system uses, plus the
// two-button sets of the log compiler's questions (Abort or Ignore a missing
// block terminator or an inverted interval; Cancel or Ignore for bitmaps),
// Cancel, Retry or Ignore for text that could not be read whole, and the
// lone Retry of a refused entry.
enum class Buttons { Ok, Retry, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel, AbortIgnore, CancelIgnore,
                     CancelRetryIgnore };

enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct FileDialogRequest {
    QString title;
    QString initialDir;
    QString initialName;
    // Windows-style filter: "Data files (*.dat)|*.dat|All files (*.*)|*.*"
    QString filter;
    int filterIndex = 1;  // 1-based, as the class library counts
    QString defaultExtension;  // without the dot; appended when the user gives none
    bool mustExist = true;         // open: only an existing file can be chosen
    bool overwritePrompt = false;  // save: ask before an existing file is chosen
};

// The print dialog: where the pages go, the pages the log has (the range
// preset to all of them) and the copies offered. Pages count from 1.
struct PrintRequest {
    QString printerName;
    int minPage = 1;
    int maxPage = 1;
    int copies = 1;
};
struct PrintChoice {
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
};

// The page set-up of printing without a printer (to PDF files).
struct PageChoice {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};
// The paper sizes offered, in the order of the dialog's list.
inline constexpr QPageSize::PageSizeId OfferedPaperSizes[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4,
                                                              QPageSize::A3, QPageSize::A5};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer message(MessageKind kind, const QString& title, const QString& text, Buttons buttons) = 0;
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Nothing on Cancel.
    virtual std::optional<PrintChoice> printDialog(const PrintRequest& request) = 0;
    virtual std::optional<PageChoice> pageSetupDialog(const PageChoice& current) = 0;
    virtual void beep() = 0;
    virtual void setBusy(bool busy) = 0;

    // Conveniences built on message(); they are what most callers want.
    void information(const QString& text, const QString& title = QString());
    void warning(const QString& text, const QString& title = QString());
    void error(const QString& text, const QString& title = QString());
    Answer ask(const QString& text, Buttons buttons, const QString& title = QString(),
               MessageKind kind = MessageKind::Confirmation);
};

// The installed prompter. Without one installed, a scripted prompter that
// answers nothing is used, so that core code run from a tool never blocks.
Prompter& prompter();
// Installs p (not owned) and returns the previous one; nullptr restores the default.
Prompter* setPrompter(Prompter* p);

// Converts "Text (*.a)|*.a|All (*.*)|*.*" into Qt's ";;"-separated filter list.
QStringList convertWindowsFilter(const QString& filter);

// Installs a prompter for the lifetime of a scope (tests, tools).
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& p) : m_previous(setPrompter(&p)) {}
    ~ScopedPrompter() { setPrompter(m_previous); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* m_previous;
};

}  // namespace platform
