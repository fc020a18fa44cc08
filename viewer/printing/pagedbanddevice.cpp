/*
 * Adapts a Qt paged device to the band interface by handing out, for each page, one full-page band
 * followed by the empty band that ends it. On top of that it builds PDF output: a page layout for
 * the chosen paper with no margins, the measurement of such a page without writing a file, and a
 * scaled job written to a file that is committed only when printing succeeds.
 */
#include "viewer/printing/pagedbanddevice.h"

#include "base/error.h"
#include "platform/paintercanvas.h"
#include "platform/savefile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace viewer {

PagedBandDevice::PagedBandDevice(QPagedPaintDevice& device)
    : m_device(device), m_canvas(std::make_unique<platform::PainterCanvas>(&device))
{
    // The canvas gets the same resolutions the renderer reads through resolutionX and resolutionY,
    // including the 96 fallback.
    m_canvas->setResolution(resolutionX(), resolutionY());
}

PagedBandDevice::~PagedBandDevice() = default;

int PagedBandDevice::nextBand(QRect& band)
{
    // m_pageBanded alternates the answers. The first call on a page gives the whole page and the
    // second gives the empty band, so printBanded renders each page once and then moves on.
    if (m_pageBanded) {
        band = QRect();
        m_pageBanded = false;
        return 0;
    }
    band = QRect(0, 0, m_device.width(), m_device.height());
    m_pageBanded = true;
    return 0;
}

void PagedBandDevice::newPage()
{
    // The flag is cleared so that the first band of the next page is the full page again.
    m_pageBanded = false;
    if (!m_device.newPage())
        throw base::Error(QStringLiteral("The printer could not start a new page."));
}

platform::Canvas& PagedBandDevice::canvas()
{
    return *m_canvas;
}

int PagedBandDevice::resolutionX() const
{
    // A device that reports no positive dpi is treated as 96, which keeps the resolution positive.
    return m_device.logicalDpiX() > 0 ? m_device.logicalDpiX() : 96;
}

int PagedBandDevice::resolutionY() const
{
    return m_device.logicalDpiY() > 0 ? m_device.logicalDpiY() : 96;
}

namespace {

void setUpPage(QPdfWriter& writer, const platform::PageChoice& paper)
{
    writer.setResolution(PdfResolution);
    writer.setTitle(QStringLiteral("Vistrel"));
    writer.setCreator(QStringLiteral("Vistrel"));
    writer.setPageLayout(
        QPageLayout(QPageSize(paper.paper), paper.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
}

}  // namespace

PrinterPage pdfPage(const platform::PageChoice& paper)
{
    // The writer fills a buffer that is discarded, so measuring a page writes no file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpPage(writer, paper);
    return platform::measurePrinter(writer);
}

PrinterPage pdfLetterPage()
{
    return pdfPage(platform::PageChoice{});
}

BandPrintResult printScaledToPdf(const QString& path, const ScaledPrintJob& job, const platform::PageChoice& paper)
{
    platform::OutputFile file(path);
    file.openOrThrow();
    BandPrintResult result;
    {
        QPdfWriter writer(&file);
        setUpPage(writer, paper);
        PagedBandDevice device(writer);
        result = printBanded(device, job);
    }
    // A cancelled or failed job discards the temporary file, and an existing file at path stays as
    // it was.
    if (result != BandPrintResult::Printed) {
        file.cancelWriting();
        return result;
    }
    file.commitOrThrow();
    return result;
}

ScaledPrintJob scaledPrintJob(const QString& fileName, const PrintScaling& s, bool monochrome)
{
    ScaledPrintJob job;
    job.fileName = fileName;
    job.xScale = s.xScale;
    job.yScale = s.yScale;
    job.pageWidthInches = s.page.widthInches();
    job.pageHeightInches = s.page.heightInches();
    // The offsets and page counts are computed here, so later changes to s do not alter this job.
    job.firstXOffset = s.firstXOffset();
    job.firstYOffset = s.firstYOffset();
    job.pagesAcross = s.pagesAcross();
    job.pagesDown = s.pagesDown();
    job.monochrome = monochrome;
    return job;
}

}  // namespace viewer
