#pragma once
// Every text inside the system's files is single-byte Windows-1252, whatever
// the user's locale; the program itself works in QString. The table is our
// own so that the result never depends on which codecs Qt was built with.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace platform {

// Byte to character. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same value,
// so that any byte string survives a round trip unchanged.
QChar fromWindows1252(char byte);
QString fromWindows1252(const char* data, qsizetype size);
QString fromWindows1252(const QByteArray& bytes);

// Character to byte; a character the code page cannot hold becomes '?'
// (one '?' per character, also for characters outside the BMP).
char toWindows1252(QChar c);
QByteArray toWindows1252(const QString& text);

// True when every character of text has a place in the code page.
bool isWindows1252(const QString& text);

// Where the first character the code page cannot hold begins (a surrogate
// pair counts as one character), or -1 when every character fits.
qsizetype indexOfNonWindows1252(const QString& text);
// Its length in QChars: 2 for a surrogate pair, else 1; 0 when none.
qsizetype lengthOfNonWindows1252(const QString& text);

// Why a text typed for a file cannot be stored as it is: it names the first
// character the code page lacks, which saving would turn into "?". Empty
// when the text can be stored. Every editor of the system's files refuses
// such a text with this message rather than change it unseen.
QString codePageRefusal(const QString& text);

}  // namespace platform
