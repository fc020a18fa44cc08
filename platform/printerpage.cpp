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

PrinterPage paperPage(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    constexpr int dpi = 96;
    const QPageLayout layout(QPageSize(paper), orientation, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    const QRectF inches = layout.paintRect(QPageLayout::Inch);
    return PrinterPage{dpi, int(std::lround(inches.width() * dpi)), int(std::lround(inches.height() * dpi))};
}

PrinterPage defaultPrinterPage()
{
    return paperPage(QPageSize::Letter, QPageLayout::Portrait);
}

PrinterPage measurePrinter(const QPaintDevice& device)
{
    return PrinterPage{device.logicalDpiY(), device.width(), device.height()};
}

}  // namespace platform
