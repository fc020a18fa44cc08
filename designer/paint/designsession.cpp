/*
 * Fills a design state's screen resolution and printer page without a main window.
 */
#include "designer/paint/designsession.h"

#include "designer/design/pagesize.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace designer {

void SetUpWindowlessDesign(DesignState& state)
{
    // The cast fails under a plain core application, which has no screen, and 96 is used then.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    state.ScreenPpi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    // A zero or negative reported resolution also falls back to 96, since the page is derived from
    // it.
    if (state.ScreenPpi <= 0)
        state.ScreenPpi = 96;
    const DesignPage page = DefaultDesignPage(state.ScreenPpi);
    state.PageWidthInches = page.widthInches;
    state.PageHeightInches = page.heightInches;
    state.PrinterDpi = page.printerDpi;
}

}  // namespace designer
