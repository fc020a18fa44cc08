#pragma once
// The one way the libraries below the viewer show a drawing in a viewer
// window (the printable indexes of the symbol and pattern libraries), and
// the way the programs' main windows close those windows. The viewer lies
// above this library, so the program installs the opener and the closer at
// start; tools and tests run without them.

#include <QString>
#include <functional>

namespace gfx {

// fileName: the TSY file; bestFit: equal scales; the window's width and
// height as fractions of the screen's; temporary: the file was made for the
// window, which deletes it when it closes.
using ViewerWindowOpener =
    std::function<void(const QString& fileName, bool bestFit, double widthFraction, double heightFraction,
                       bool temporary)>;

// Installs the opener; an empty one removes it.
void SetViewerWindowOpener(ViewerWindowOpener opener);

// Opens the file in a new viewer window. False when no opener is installed;
// the caller then still owns the file.
bool OpenInViewerWindow(const QString& fileName, bool bestFit, double widthFraction, double heightFraction,
                        bool temporary);

// Closing the viewer windows when the program's main window closes: each
// window asks about its unsaved drawing first. False when one stays open
// (its question was cancelled); the main window then stays open too. True
// when no closer is installed.
using ViewerWindowsCloser = std::function<bool()>;
void SetViewerWindowsCloser(ViewerWindowsCloser closer);
bool CloseViewerWindows();

}  // namespace gfx
