#pragma once
// Settings files live in the program folder, which an installed program's
// user may not be allowed to write. A settings file that cannot be written
// costs the user no more than the changes of this run: the program goes on
// with the settings it holds in memory and says so once. Every settings
// file of the run shares that one message, so a folder that takes no file
// is not reported again at each start-up step and at each window's close.

#include <functional>

namespace base {
class IoError;
}

namespace kit {

// Says why the settings cannot be saved, unless a failure to save them was
// said before in this run.
void SaySettingsNotSaved(const base::IoError& error);

// Runs save; a base::IoError it throws is said as above and false returned.
// Other exceptions pass.
bool SaveSettingsOrSay(const std::function<void()>& save);

// A new run begins: its first failure is said again.
void ForgetSettingsNotSaved();

}  // namespace kit
