#pragma once
// The designer's start, apart from its window: whether this start becomes
// the program or hands over to a running one, and the screenshot aid.

class QString;
namespace platform {
class SingleInstance;
}

namespace designer {

class TWyvane98Frm;

inline const char* const AlreadyRunningQuestion = "Wyvane98 is already running.\rSwitch to running program?";

// When another designer runs, asks whether to switch to it. Any answer but
// No asks the running one to come forward and returns false: this start
// ends without a window. No returns true (a second designer). Without
// another designer this one starts listening for later starts.
bool SettleInstance(platform::SingleInstance& instance);

// A developer's aid for looking at the program without a person at the
// keyboard: once the window is up, saves "designer.png" (the window) and
// "desktop.png" in folder and closes the window, which saves the settings.
void ScheduleScreenshots(TWyvane98Frm& window, const QString& folder);

}  // namespace designer
