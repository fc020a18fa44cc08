#pragma once
// Settings files live in the program folder, which an installed program's
// user may not be allowed to write. A settings file that cannot be written
// costs the user no more than the changes of this run: the program goes on
// with the settings it holds in memory and says so once. Every settings
// file of the run shares that one message, so a folder that takes no file
// is not reported again at each start-up step and at each window's close.

#include <QString>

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

// Settings files keep paths in fields of Windows-1252 text. A path with a
// character outside that code page, or with more characters than the field
// takes, cannot be kept as it
// is; stored all the same, it would name another file at the next start,
// so it is left out. maxChars: the most characters the field keeps. Empty
// when the path can be kept; else why not, naming the path and the file.
QString SettingsPathRefusal(const QString& path, qsizetype maxChars, const QString& settingsFile);

// True the first time in the run (since ForgetSettingsNotSaved) that the
// path is left out of the settings file: each is said once, not at every save.
bool FirstTimeLeftOut(const QString& settingsFile, const QString& path);

}  // namespace kit
