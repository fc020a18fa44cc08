#pragma once
// Printing a drawing at scale over several pages, each page in bands as
// the printer hands them out. The page and band loop works on any
// BandDevice: a paged Qt device (printer or PDF file, one band a page) or
// a test's own.

#include <QRect>
#include <QString>

namespace platform {
class Canvas;
}

namespace viewer {

class BandDevice {
public:
    virtual ~BandDevice() = default;
    // The next band of the current page: its rectangle (device pixels; an
    // empty one ends the page), and 0 or a negative printer error (-1
    // general, -3 cancelled in the print manager, -4 no disk space, -5 no
    // memory) that comes with it.
    virtual int nextBand(QRect& band) = 0;
    virtual void newPage() = 0;
    virtual platform::Canvas& canvas() = 0;
    virtual int resolutionX() const = 0;
    virtual int resolutionY() const = 0;
};

struct ScaledPrintJob {
    QString fileName;
    double xScale = 1.0, yScale = 1.0;  // drawing units per inch of paper
    double pageWidthInches = 8.5, pageHeightInches = 11.0;
    double firstXOffset = 0.0, firstYOffset = 0.0;  // inches
    int pagesAcross = 1, pagesDown = 1;
    bool monochrome = false;
};

enum class BandPrintResult {
    Printed,
    Cancelled,        // the user confirmed Cancel in the status window
    PrinterError,     // the printer's error has been shown
    NotGraphicsFile,  // the numbered error has been shown
};

// The message of a printer band error ("Printer Banding: ...").
QString bandErrorMessage(int code);

// Prints the job column by column, each page's bands in turn; every band
// renders the whole file. A printer error is shown and the bands go on
// until the printer hands out the empty band that ends the page. A printer
// that reports nothing but errors would never get there: after this many
// in a row the job ends. Each band is logged to the status window.
// Throws base::Error when the file cannot be read.
inline constexpr int MaxBandErrorsInARow = 16;
BandPrintResult printBanded(BandDevice& device, const ScaledPrintJob& job);

}  // namespace viewer
