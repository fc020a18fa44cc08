/*
 * Measures the printable area of a page in dots, inches and millimetres. The measurement comes
 * either from a paint device's size and logical resolutions or, where there is no printer, from a
 * chosen paper size laid out with quarter-inch margins at 96 dots per inch. paperPage and
 * defaultPrinterPage go through pdfPageLayout and then pdfPrinterPage.
 */
#include "platform/printerpage.h"

#include <QPaintDevice>

#include <cmath>

namespace platform {

namespace {
int toMM(int dots, int resolution)
{
    // Rounded to the nearest millimetre: 816 dots at 96 dpi are 215.9 mm and give 216; a zero or
    // negative resolution gives 0.
    return resolution > 0 ? int(std::lround(dots * 25.4 / resolution)) : 0;
}

int orDefault(int dpi)
{
    return dpi > 0 ? dpi : 96;
}
}  // namespace

double PrinterPage::widthInches() const
{
    const int dpi = horizontalResolution();
    return dpi > 0 ? double(widthDots) / dpi : 0.0;
}

double PrinterPage::heightInches() const
{
    return resolution > 0 ? double(heightDots) / resolution : 0.0;
}

int PrinterPage::widthMM() const
{
    return toMM(widthDots, resolution);
}

int PrinterPage::heightMM() const
{
    return toMM(heightDots, resolution);
}

QPageLayout pdfPageLayout(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

PrinterPage pdfPrinterPage(const QPageLayout& layout)
{
    constexpr int dpi = 96;
    const QRectF inches = layout.paintRect(QPageLayout::Inch);
    // paintRect is the page less its margins: Letter in portrait is 8 x 10.5 inches, or 768 x 1008
    // dots.
    return PrinterPage{dpi, int(std::lround(inches.width() * dpi)), int(std::lround(inches.height() * dpi))};
}

PrinterPage paperPage(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    return pdfPrinterPage(pdfPageLayout(paper, orientation));
}

PrinterPage defaultPrinterPage()
{
    return paperPage(QPageSize::Letter, QPageLayout::Portrait);
}

PrinterPage measurePrinter(const QPaintDevice& device)
{
    PrinterPage p;
    // A device that reports no resolution gets 96 on that axis.
    p.resolution = orDefault(device.logicalDpiY());
    p.resolutionX = orDefault(device.logicalDpiX());
    p.widthDots = device.width();
    p.heightDots = device.height();
    return p;
}

}  // namespace platform
