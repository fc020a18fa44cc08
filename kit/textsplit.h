#pragma once
// Small text jobs: splitting long texts into lines that fit the 255-character
// strings of the system's files, identifiers, and quick comparisons.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kit {

// Appends text to lines as lines of at most 255 characters, cutting at the
// last blank or control character where there is one (the separator is
// dropped) and after the 255th character where there is none. The list
// always receives at least one line (possibly empty).
void SplitText255(const QString& text, QStringList& lines);

// The text as the zero-terminated single-byte string that file and system
// calls take (Windows-1252; QByteArray keeps the terminating zero).
QByteArray ShortToPChar(const QString& text);

// Only the letters A-Z and a-z, the digits and "_" of text.
QString KeepIdentChars(const QString& text);

// True when the first three characters of a and b agree, ignoring case.
bool SameFirst3(const QString& a, const QString& b);

}  // namespace kit
