#pragma once
// The images of tool-bar buttons by the role of their command. The desktop's
// icon theme gives them where it has the role's icon; elsewhere (a bare X
// server, a fresh system without a theme) our own drawings stand in, so
// that Copy, Cut and Paste never share a look or borrow another command's.

#include <QIcon>
#include <QString>

namespace platform {

enum class ToolImage {
    New,
    Open,
    Save,
    Copy,
    Cut,
    Paste,
    Help,
    Exit,
    List,
    Find,
    Replace,
};

// The icon theme's name of the role ("edit-copy" ...). Our own drawing of
// the role reports the same name as QIcon::name().
QString toolImageName(ToolImage role);

// The theme's icon of the role, or our drawing of it.
QIcon toolImage(ToolImage role);

// Always our drawing, whatever the theme holds.
QIcon drawnToolImage(ToolImage role);

}  // namespace platform
