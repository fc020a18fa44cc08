#pragma once
// File names given on a command line. Qt holds every argument, and hands
// every file name to the system, as UTF-8 whatever the locale: bytes of an
// argument that are not UTF-8 become U+FFFD, and that string names another
// file (the one spelt with U+FFFD's own bytes), which would then be read,
// or written over. A file name is therefore used only when Qt's string of
// it gives its very bytes back; one that does not is refused, naming it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// Whether Qt's string of these bytes, as it reads a command line, is their
// own name: turned back into a file name it gives the same bytes.
bool heldAsGiven(const QByteArray& bytes);

// The bytes for a message: what is UTF-8 as it is, every other byte as
// \xNN.
QString shownBytes(const QByteArray& bytes);

// The arguments after the program name as Qt holds them: with argc and
// argv as the application object left them (it takes out Qt's own
// options), QCoreApplication::arguments() without the program.
QStringList argumentsOf(int argc, const char* const* argv);

// Names the argument at index (of the arguments after the program name) in
// a refusal ("--png", "OUT"), or gives an empty text when that argument is
// no file name: the tool's own checks then judge it.
using ArgumentNamer = std::function<QString(const QStringList& arguments, int index)>;

// A namer for tools whose arguments are file names in a fixed order
// ("IN", "OUT"); an argument past them is no file name.
ArgumentNamer namedInOrder(const QStringList& names);

// "<what>: the file name "<bytes shown>" is not valid in this system's
// character set (UTF-8)"; without what, the text from "The file name".
QString unheldNameText(const QString& what, const QByteArray& bytes);

// The refusal of the first file name after the program name that Qt
// cannot hold as given, or nothing when it holds every one of them.
// Every command-line tool asks this before it opens any file.
std::optional<QString> refuseUnheldName(int argc, const char* const* argv, const ArgumentNamer& nameOf);

}  // namespace platform
