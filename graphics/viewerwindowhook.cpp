/*
 * Keeps the installed opener and closer in function-local statics, created on first use, and calls
 * through them; with nothing installed, opening reports false and closing reports true.
 */
#include "graphics/viewerwindowhook.h"

namespace gfx {

namespace {

ViewerWindowOpener& opener()
{
    static ViewerWindowOpener o;
    return o;
}

ViewerWindowsCloser& closer()
{
    static ViewerWindowsCloser c;
    return c;
}

}  // namespace

void SetViewerWindowOpener(ViewerWindowOpener o)
{
    opener() = std::move(o);
}

bool OpenInViewerWindow(const QString& fileName, bool bestFit, double widthFraction, double heightFraction,
                        bool temporary)
{
    if (!opener())
        return false;
    opener()(fileName, bestFit, widthFraction, heightFraction, temporary);
    return true;
}

void SetViewerWindowsCloser(ViewerWindowsCloser c)
{
    closer() = std::move(c);
}

bool CloseViewerWindows()
{
    // An empty closer counts as success, so the main window may close; otherwise the closer's
    // answer decides.
    return !closer() || closer()();
}

}  // namespace gfx
