#pragma once
// Numbered errors: the number is looked up in the error table file
// "QUARVEX.ERR" in the program folder, and its title and explanation are
// shown together with the caller's detail (usually a file name).
//
// Table grammar: an entry starts at a line holding "#<number> " anywhere;
// its title is that line after the first blank. The description lines
// follow up to a line beginning with "=" or the end of the file.

#include "kit/errornumbers.h"

#include <QString>

namespace kit {

// Longest message shown; the rest is dropped.
inline constexpr int NumberedErrorMaxLength = 1000;

// The text ShowNumberedError shows (empty for a number of 0 or less).
// Throws base::IoError when the table opens but cannot be read.
QString NumberedErrorText(int number, const QString& detail);

// Shows the text in an error box titled "Error" with an OK button and
// returns when it is closed. A number of 0 or less shows nothing.
void ShowNumberedError(int number, const QString& detail);
inline void ShowNumberedError(NumberedError number, const QString& detail)
{
    ShowNumberedError(errorNumber(number), detail);
}

}  // namespace kit
