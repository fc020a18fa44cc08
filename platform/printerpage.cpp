#include "platform/printerpage.h"

#include <QPaintDevice>

#include <cmath>

namespace platform {

namespace {
int toMM(int dots, int resolution)
{
    return resolution > 0 ? int(std::lround(dots * 25.4 / resolution)) : 0;
}
}  // namespace

int PrinterPage::widthMM() const
{
    return toMM(widthDots, resolution);
}

int PrinterPage::heightMM() const
{
    return toMM(heightDots, resolution);
}

PrinterPage defaultPrinterPage()
{
    return PrinterPage{96, 768, 1008};
}

PrinterPage measurePrinter(const QPaintDevice& device)
{
    return PrinterPage{device.logicalDpiY(), device.width(), device.height()};
}

}  // namespace platform
