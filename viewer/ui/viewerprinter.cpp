/*
 * Keeps the viewer's printer and PDF page as function-local statics, made on first use and shared
 * for the whole run. ChooseViewerPdfPage opens the dialog on the current page and stores only a
 * confirmed choice.
 */
#include "viewer/ui/viewerprinter.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace viewer {

QPrinter& ViewerPrinter()
{
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool SystemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

platform::PageChoice& ViewerPdfPage()
{
    static platform::PageChoice page;
    return page;
}

bool ChooseViewerPdfPage()
{
    const std::optional<platform::PageChoice> c = platform::prompter().pageSetupDialog(ViewerPdfPage());
    if (!c)
        return false;
    ViewerPdfPage() = *c;
    return true;
}

}  // namespace viewer
