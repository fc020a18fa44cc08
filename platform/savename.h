#pragma once
// The save dialog of Save As and the exports of the viewer windows.

#include <QString>
#include <optional>

namespace platform {

// Asks through the prompter for a name to save to, asking before an existing
// file is chosen. A name typed without an extension gets extension (without
// the dot); nothing on Cancel. initialDir is the folder the dialog starts
// in when initialName names none (empty: the process's current folder).
std::optional<QString> askSaveName(const QString& title, const QString& filter, const QString& extension,
                                   const QString& initialName = {}, const QString& initialDir = {});

}  // namespace platform
