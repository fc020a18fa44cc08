#pragma once
// The programs change the current folder while they run (opening a file
// moves there), so a relative name means another file a moment later. Every
// name is therefore made absolute where a program takes it: command line,
// file dialogs, recent lists, batch and command files.

#include <QString>

namespace platform {

// name against the current folder, with "." and ".." resolved and links
// left alone; an empty name stays empty.
QString absoluteFileName(const QString& name);

}  // namespace platform
