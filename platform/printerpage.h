#pragma once
// The printable part of a printer page, and the page used where no printer
// is set up (the usual case on a Linux desktop without one): US Letter less
// quarter-inch margins, 8 x 10.5 inches, at 96 dots per inch.

#include <QPageLayout>
#include <QPageSize>

class QPaintDevice;

namespace platform {

struct PrinterPage {
    int resolution = 0;  // dots per inch
    int widthDots = 0;
    int heightDots = 0;
    // Whole millimetres, as the old printer interface reported them.
    int widthMM() const;
    int heightMM() const;
};

PrinterPage defaultPrinterPage();
// The printable part of a paper less quarter-inch margins, at 96 dots per
// inch: the page of printing to PDF files.
PrinterPage paperPage(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);
// The device's printable area and its resolution.
PrinterPage measurePrinter(const QPaintDevice& device);

}  // namespace platform
