#pragma once
// The save dialog of Save As and the exports of the viewer windows.

#include <QString>
#include <optional>

namespace platform {

// Asks through the prompter for a name to save to, asking before an existing
// file is chosen. A name typed without an extension gets extension (without
// the dot); nothing on Cancel.
std::optional<QString> askSaveName(const QString& title, const QString& filter, const QString& extension,
                                   const QString& initialName = {});

}  // namespace platform
