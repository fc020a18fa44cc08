#pragma once
// The printable part of a printer page, and the page used where no printer
// is set up (the usual case on a Linux desktop without one): US Letter less
// quarter-inch margins, 8 x 10.5 inches, at 96 dots per inch.

#include <QPageLayout>
#include <QPageSize>

class QPaintDevice;

namespace platform {

struct PrinterPage {
    int resolution = 0;  // vertical dots per inch
    int widthDots = 0;
    int heightDots = 0;
    // Horizontal dots per inch; 0 when it is the vertical one.
    int resolutionX = 0;

    int horizontalResolution() const { return resolutionX > 0 ? resolutionX : resolution; }
    // From the dots, not from whole millimetres: pages printed side by side
    // are one page width apart, and a width rounded to the millimetre would
    // open or close a seam between them.
    double widthInches() const;
    double heightInches() const;
    // Whole millimetres, as the old printer interface reported them.
    int widthMM() const;
    int heightMM() const;
};

// The page of printing to PDF files where there is no printer: the paper
// and orientation the user chose, with quarter-inch margins.
QPageLayout pdfPageLayout(QPageSize::PageSizeId paper = QPageSize::Letter,
                          QPageLayout::Orientation orientation = QPageLayout::Portrait);
// The printable part of such a page at 96 dots per inch.
PrinterPage pdfPrinterPage(const QPageLayout& layout);
PrinterPage paperPage(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);
// Letter in portrait: the page where there is no printer and no other choice was made.
PrinterPage defaultPrinterPage();
// The device's printable area and its resolutions (96 dots per inch where
// the device tells none).
PrinterPage measurePrinter(const QPaintDevice& device);

}  // namespace platform
