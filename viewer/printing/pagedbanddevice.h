#pragma once
// The band device of a Qt paged device (a printer, a PDF file): Qt hands
// out no bands, so each page is one band the size of the page.

#include "viewer/printing/bandprinter.h"
#include "viewer/printing/printscaling.h"

#include "platform/prompter.h"

#include <memory>

class QPagedPaintDevice;

namespace platform {
class PainterCanvas;
}

namespace viewer {

class PagedBandDevice : public BandDevice {
public:
    // Begins painting on the device; painting ends with this object.
    explicit PagedBandDevice(QPagedPaintDevice& device);
    ~PagedBandDevice() override;

    int nextBand(QRect& band) override;
    void newPage() override;
    platform::Canvas& canvas() override;
    int resolutionX() const override;
    int resolutionY() const override;

private:
    QPagedPaintDevice& m_device;
    std::unique_ptr<platform::PainterCanvas> m_canvas;
    bool m_pageBanded = false;
};

// Printing where there is no printer: PDF files on the paper and in the
// orientation chosen in Print Setup (Letter, portrait until then), the
// whole sheet printable, at this resolution.
inline constexpr int PdfResolution = 600;
PrinterPage pdfPage(const platform::PageChoice& paper);
PrinterPage pdfLetterPage();

// Prints the job into a PDF file of pages of that paper. The file is
// written through a temporary file that replaces path only when complete; a
// failed or cancelled job leaves an existing file as it was. Throws
// base::IoError when the file cannot be written.
BandPrintResult printScaledToPdf(const QString& path, const ScaledPrintJob& job,
                                 const platform::PageChoice& paper = {});

// The job of a dialog's values.
ScaledPrintJob scaledPrintJob(const QString& fileName, const PrintScaling& s, bool monochrome);

}  // namespace viewer
