/*
 * Drives a scaled print over a grid of pages through a single renderer object that draws on the
 * device's canvas. Column by column and row by row, the renderer's offsets are moved by one page
 * size, and the whole file is rendered once for each band the device hands out. Band errors are
 * shown and counted, an empty band ends the page, and newPage is called between pages.
 */
#include "viewer/printing/bandprinter.h"

#include "graphics/tsy2can_object.h"
#include "kit/numbertext.h"
#include "kit/status.h"
#include "platform/prompter.h"

namespace viewer {

QString bandErrorMessage(int code)
{
    // Any code other than -5, -4 and -3 is reported as a general error, including -1 and unknown
    // codes.
    switch (code) {
    case -5: return QStringLiteral("Printer Banding: Not enough memory is available for spooling.");
    case -4:
        return QStringLiteral("Printer Banding: Not enough disk space is currently available for spooling, "
                              "and no more space will become available.");
    case -3: return QStringLiteral("Printer Banding: User terminated the job through Print Manager.");
    default: return QStringLiteral("Printer Banding: General error.");
    }
}

BandPrintResult printBanded(BandDevice& device, const ScaledPrintJob& job)
{
    gfx::tsy2can_object r;
    r.Canvas = &device.canvas();
    r.FileName = job.fileName;
    r.XScale = job.xScale;
    r.YScale = job.yScale;
    r.XUnitsPerInch = device.resolutionX();
    r.YUnitsPerInch = device.resolutionY();
    r.Monochrome = job.monochrome;
    r.XOffset = job.firstXOffset;
    r.YOffset = job.firstYOffset;

    // The destructor hides the status window on every way out, including the early returns and
    // exceptions thrown by Render or newPage.
    struct Finish {
        ~Finish() { kit::HideStatus(); }
    } finish;

    for (int i = 1; i <= job.pagesAcross; ++i) {
        // Each column starts again at the first row's offset. Y grows by one page height per row,
        // and X shrinks by one page width per column: on Letter, column 2 starts at firstXOffset -
        // 8.5 inches.
        r.YOffset = job.firstYOffset;
        if (i > 1)
            r.XOffset -= job.pageWidthInches;
        for (int j = 1; j <= job.pagesDown; ++j) {
            if (j > 1)
                r.YOffset += job.pageHeightInches;
            int errorsInARow = 0;
            for (;;) {
                QRect band;
                const int code = device.nextBand(band);
                if (code < 0) {
                    platform::prompter().error(bandErrorMessage(code));
                    // A good band resets the count, so only MaxBandErrorsInARow failing bands in a
                    // row end the job. A band that comes with an error is still rendered unless it
                    // is empty.
                    if (++errorsInARow >= MaxBandErrorsInARow)
                        return BandPrintResult::PrinterError;
                } else {
                    errorsInARow = 0;
                }
                kit::WriteStatusLine(QStringLiteral("Band Dimensions = ") + kit::IntToStrSep(band.left())
                                     + QLatin1Char(' ') + kit::IntToStrSep(band.top()) + QLatin1Char(' ')
                                     + kit::IntToStrSep(band.left() + band.width()) + QLatin1Char(' ')
                                     + kit::IntToStrSep(band.top() + band.height()));
                if (band.isEmpty())
                    break;
                const gfx::PlayResult played = r.Render();
                if (played == gfx::PlayResult::Cancelled)
                    return BandPrintResult::Cancelled;
                if (played == gfx::PlayResult::NotGraphicsFile)
                    return BandPrintResult::NotGraphicsFile;
            }
            // No newPage after the last page, so no blank trailing page is started.
            const bool last = i == job.pagesAcross && j == job.pagesDown;
            if (!last)
                device.newPage();
        }
    }
    return BandPrintResult::Printed;
}

}  // namespace viewer
