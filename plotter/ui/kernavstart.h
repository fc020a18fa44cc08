#pragma once
// The plotting program's start, apart from the windows: whether this start
// becomes the program or hands over to a running one.

class QString;
class QWidget;

namespace platform {
class SingleInstance;
}

namespace plot {

// When another instance runs, asks whether to switch to it. Any answer but
// No asks the running instance to come forward and returns false: this
// start ends without a window. No returns true and makes this process use
// temporary file names of its own. Without another instance, this one
// starts listening for later starts and true is returned.
bool SettleInstance(platform::SingleInstance& instance);

inline const char* const AlreadyRunningQuestion = "Kernavo98 is already running.\rSwitch to running program?";

class TLogEditorFrm;

// A developer's aid for looking at the program without a person at the
// keyboard: once the editor is up, saves "editor.png", compiles the pages
// shown (the depth dialog taken as confirmed, the options dialog as
// cancelled), saves "plotwindow.png" and "desktop.png" in folder and ends
// the program. The program installs an unattended prompter for this run.
void ScheduleScreenshots(TLogEditorFrm& editor, QWidget& plotWindow, const QString& folder);

}  // namespace plot
