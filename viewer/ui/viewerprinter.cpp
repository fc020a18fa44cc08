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

}  // namespace viewer
