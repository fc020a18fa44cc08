#pragma once
// Opening drawings in new viewer windows: the one way for the viewer's
// tools, and, through the graphics library's hook, for the libraries below.

#include <QString>

namespace viewer {

class TVistrelForm;

// Creates a viewer window of Round(screen width x widthFraction) by
// Round(screen height x heightFraction) pixels on fileName, shows it
// modeless and returns it; the file is read and drawn when the window first
// becomes active. A temporary file belongs to the window, which offers to
// save it and deletes it when it closes. The window frees itself on close.
TVistrelForm* OpenViewerWindow(const QString& fileName, bool bestFit, double widthFraction, double heightFraction,
                               bool temporary = true);

// Closes every viewer window that is shown; each asks
// about its unsaved drawing. Stops at the first that stays open (its
// question cancelled) and returns false.
bool CloseViewerWindows();

// Installs OpenViewerWindow and CloseViewerWindows as the graphics
// library's viewer opener and closer; each program calls it once at start.
void InstallViewerWindows();

}  // namespace viewer
