#pragma once
// The maker's web site, opened from the about box.

#include <QString>
#include <QUrl>
#include <functional>

namespace kit {

// The maker's web address. A setting of the program: KERNAV_MAKER_URL in the
// environment replaces the built-in one.
QUrl MakerWebAddress();

// Opens the maker's web address with the desktop's URL handler and
// minimises the program's windows; when the desktop cannot open it,
// "Unable to activate Quarvex web site." (error) and the windows stay.
void OpenMakerWebSite();

// Replaces the desktop's URL handler (tests); an empty function restores it.
void SetUrlOpener(std::function<bool(const QUrl&)> opener);

}  // namespace kit
