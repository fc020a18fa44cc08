#pragma once
// The status window of long operations: lines of progress text, a gauge
// and a Cancel button. Core code calls these functions without knowing
// about widgets; the program installs the window (kit/ui/statusform.h) as
// the sink. Without a sink every call is a silent no-op, so tools and tests
// run headless, and calls after the window is gone do nothing.
//
// Everything runs on the one user-interface thread: ShowProgress is where
// a long operation lets events run, so Cancel can be pressed; the operation
// then polls CheckCancel after each unit of work.

#include <QString>

namespace kit {

// What the status window has to offer; the line counting, the caption and
// the cancel protocol live here, in one place for every sink.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual bool isLarge() const = 0;        // the tall variant (its caption shows memory)
    virtual void showWindow() = 0;           // shows it when hidden
    virtual void hideWindow() = 0;
    virtual void clearLines() = 0;
    virtual void appendLine(const QString& text) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setGauge(int percent) = 0;  // may lie beyond 0..100
    virtual void processEvents() = 0;
};

// Installs the sink (not owned); nullptr removes it. A sink removes itself
// when it is destroyed.
void SetStatusSink(StatusSink* sink);
StatusSink* StatusSinkInstalled();

// Lines written since the list was last cleared; the list is cleared when
// the 51st arrives.
inline constexpr int StatusMaxLines = 50;

void WriteStatusLine(const QString& text);
// fraction runs from 0 (nothing done) to 1 (all done).
void ShowProgress(double fraction);
// True when the user pressed Cancel and confirmed it.
bool CheckCancel();
// Clears the lines, hides the window, back to the arrow cursor.
void HideStatus();

// The Cancel button: remembers the request and hides the window.
void CancelButtonClick();
bool CancelRequested();
void SetCancelRequested(bool requested);
// Starts a fresh status window: no request, no lines counted.
void ResetStatus();

}  // namespace kit
