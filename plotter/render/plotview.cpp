/*
 * PlotView keeps the compiled log shown, an on-screen page image at screen resolution and the
 * current and last page indices. It draws one page into that image, prints page ranges to a paged
 * device or a PDF, and exports the image as BMP or JPEG. checkPageSetup must have made the page
 * image before openLog accepts a file, and openLog counts pages on a fresh renderer, taking it
 * only when that succeeds. Each drawing path hands the renderer a canvas inside a DrawingScope,
 * and after printing the renderer is pointed back at screen settings. Helper functions give the
 * texts for the window's dialogs and messages.
 */
#include "plotter/render/plotview.h"

#include "plotter/compiledlog/gd_object.h"
#include "plotter/render/kerno_object.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/makeplot.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <cmath>

namespace plot {

namespace {

// Restores the busy cursor and the renderer's canvas whatever happens while
// drawing: an exception from a damaged file must not leave the renderer
// pointing at a canvas that is about to go.
class DrawingScope {
public:
    // Busy on construction; the destructor clears the renderer's canvas pointer and the busy
    // state, also during unwinding.
    explicit DrawingScope(kerno_object& r) : m_r(r) { platform::prompter().setBusy(true); }
    ~DrawingScope()
    {
        m_r.Canvas = nullptr;
        platform::prompter().setBusy(false);
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    kerno_object& m_r;
};

}  // namespace

void setUpPdfPage(QPdfWriter& writer, const QPageLayout& layout, int resolution)
{
    writer.setResolution(resolution);
    writer.setTitle(QStringLiteral("Kernavo"));
    writer.setCreator(QStringLiteral("Kernavo98"));
    writer.setPageLayout(layout);
}

QString bitmapSizeText(long long kb)
{
    return QStringLiteral("Bitmap size = %1 kb").arg(kb);
}

QString largeBitmapQuestion(long long kb)
{
    return QStringLiteral("The saved bitmap will be larger than 1 Megabyte. ") + bitmapSizeText(kb)
        + QStringLiteral("\rDo you want to create this bitmap?")
        + QStringLiteral("\r\rTo reduce the size you can reduce the number of colors used.");
}

QString metafileMaxLengthText(bool inches, int screenPpi)
{
    // Falls back to 96 when no resolution is known; at 96 ppi the inch figure prints as "34.13".
    const double ppi = screenPpi > 0 ? screenPpi : 96;
    const double length = inches ? 3276.7 / ppi : 8322.818 / ppi;
    return QStringLiteral("The maximum length is %1 %2.")
        .arg(QString::number(length, 'f', 2), inches ? QStringLiteral("in") : QStringLiteral("cm"));
}

QString invalidPageMessage()
{
    return QStringLiteral("An invalid printer or page size has been selected.\r\n"
                          "Go to Printer Setup and check your settings.");
}

QString outOfMemoryMessage()
{
    return QStringLiteral("Our of resources for creating the view screen.");
}

QString printAbortedMessage()
{
    return QStringLiteral("Print job aborted.");
}

PlotView::PlotView(const TLogEdSettings& settings, int screenPpi)
    : m_settings(settings), m_screenPpi(screenPpi > 0 ? screenPpi : 96)
{
}

PlotView::~PlotView() = default;

std::unique_ptr<gd_object> PlotView::makeRenderer() const
{
    return std::make_unique<kerno_object>();
}

kerno_object* PlotView::renderer() const
{
    // Null when no log is held or the log is not a kerno_object; every caller checks.
    return dynamic_cast<kerno_object*>(m_log.get());
}

// Puts the renderer at screen resolution with x in units of 1 per inch and y in the settings'
// scale; the page size is copied only once the page image exists.
void PlotView::pointAtScreen(kerno_object& r) const
{
    r.PixelsPerInch = m_screenPpi;
    r.ScreenPixelsPerInch = m_screenPpi;
    r.XUnitsPerInch = 1.0;
    r.YUnitsPerInch = m_settings.scale;
    r.HeaderMargin = m_settings.headerMargin;
    r.UpdateScales();
    if (!m_page.isNull()) {
        r.PageWidth = m_page.width();
        r.PageHeight = m_page.height();
    }
}

PageSetupResult PlotView::checkPageSetup(const PrinterPage& printer)
{
    // The cancel flag is cleared on every call, even when no setup is needed.
    kit::SetCancelRequested(false);
    if (!m_pageSetupNeeded)
        return PageSetupResult::Ready;
    if (printer.resolution <= 0 || printer.widthDots <= 0 || printer.heightDots <= 0)
        return PageSetupResult::InvalidPage;
    const QSize size = pageBitmapSize(printer.widthInches(), printer.heightInches(), m_screenPpi);
    QImage page;
    // The image is made only for a size of at most 256 Mi pixels; otherwise page stays null and
    // the call reports OutOfMemory, leaving setup needed so the next call tries again.
    if (size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= 256LL * 1024 * 1024)
        page = QImage(size, QImage::Format_RGB32);
    if (page.isNull()) {
        m_pageSetupNeeded = true;
        return PageSetupResult::OutOfMemory;
    }
    page.fill(Qt::white);
    // The page image and printer are replaced only after the new image is made.
    m_page = page;
    m_printer = printer;
    m_pageSetupNeeded = false;
    return PageSetupResult::Ready;
}

PageCount PlotView::countLogPages(const Extents& extents, double objectPpi) const
{
    PageCountInput in;
    in.lowY = extents.Ymin;
    in.highY = extents.Ymax;
    // Scale per screen pixel: a depth span of 200 at scale 100 and 96 ppi gives 192 body pixels,
    // two inches.
    in.verticalScale = double(m_settings.scale) / m_screenPpi;
    in.pageWidthInches = pageWidthInches();
    in.pageHeightInches = pageHeightInches();
    in.screenPpi = m_screenPpi;
    in.objectPpi = objectPpi;
    in.headerMargin = m_settings.headerMargin;
    in.headerOnEveryPage = m_settings.headerOnEveryPage;
    // The compiler leaves its placeholder extents for a format without headers.
    in.header1Inches = std::max(0.0, extents.Zmin);
    in.header2Inches = std::max(0.0, extents.Zmax);
    return plot::countPages(in);
}

std::optional<int> PlotView::pagesOf(const Extents& extents) const
{
    // Counted with the screen resolution as the renderer's; the result is the number of pages, not
    // the last index.
    const PageCount count = countLogPages(extents, m_screenPpi);
    if (!count.ok)
        return std::nullopt;
    return count.lastPage + 1;
}

bool PlotView::countPagesOf(kerno_object& r, int& lastPage, QString* error)
{
    kit::WriteStatusLine(QStringLiteral("Calculating the number of pages..."));
    const PageCount count = countLogPages(r.extents(), r.PixelsPerInch);
    if (!count.ok) {
        kit::WriteStatusLine(count.error);
        if (error)
            *error = count.error;
        return false;
    }
    // The renderer takes the page size from the count, so Play cuts pages at the same height the
    // count used.
    r.PageHeight = count.pageHeightPixels;
    r.PageWidth = count.pageWidthPixels;
    r.LastPageIndex = count.lastPage;
    lastPage = count.lastPage;
    kit::WriteStatusLine(QStringLiteral("Total pages = ") + kit::IntToStrSep(count.lastPage + 1));
    return true;
}

bool PlotView::countPages(QString* error)
{
    kerno_object* r = renderer();
    if (!r)
        return false;
    pointAtScreen(*r);
    int last = 0;
    if (!countPagesOf(*r, last, error))
        return false;
    m_lastPage = last;
    // Keeps the current page in range when a recount yields fewer pages.
    m_currentPage = std::min(m_currentPage, m_lastPage);
    return true;
}

bool PlotView::openLog(const QString& file)
{
    if (m_page.isNull())
        return false;
    // Everything is tried on a fresh object first, so that a file that is
    // no compiled log leaves the log shown, its name and its pages alone.
    std::unique_ptr<gd_object> fresh;
    NewPlotObject(fresh, [this] { return makeRenderer(); }, file, false, m_settings);
    // Every page comes from the file opened now, even when another is put
    // in its place or it is emptied meanwhile: a page is this log's or
    // none.
    fresh->HoldOpen();
    fresh->OpenRead();
    if (!fresh->IsOpen())
        return false;  // the object has reported numbered error 1033
    fresh->Close();
    auto& r = static_cast<kerno_object&>(*fresh);
    pointAtScreen(r);
    int last = 0;
    QString error;
    // On failure the message is shown and m_log, its name and its pages stay as they were.
    if (!countPagesOf(r, last, &error)) {
        kit::HideStatus();
        platform::prompter().error(error);
        return false;
    }
    // Only here does the new log replace the one shown.
    m_log = std::move(fresh);
    m_outputFile = file;
    m_lastPage = last;
    m_currentPage = 0;
    showPage();
    return true;
}

void PlotView::showPage()
{
    kerno_object* r = renderer();
    if (!r || m_page.isNull())
        return;
    // However the page ends (a log damaged since it was opened throws), the
    // status window goes with it.
    struct StatusGoes {
        // Runs on normal exit and on an exception thrown by Play alike.
        ~StatusGoes() { kit::HideStatus(); }
    } statusGoes;
    kit::WriteStatusLine(QStringLiteral("Plotting page ..."));
    {
        // The scope is declared before the canvas, so on leaving the block the canvas goes first
        // and the scope then clears the renderer's pointer to it.
        DrawingScope scope(*r);
        // White fill wipes the previous page before drawing.
        m_page.fill(Qt::white);
        platform::PainterCanvas canvas(&m_page);
        canvas.setResolution(m_screenPpi, m_screenPpi);
        pointAtScreen(*r);
        r->Canvas = &canvas;
        r->LastPageIndex = m_lastPage;
        r->PageIndex = m_currentPage;
        r->HeaderMode = std::uint8_t(headerModeForPage(m_currentPage, m_settings.headerOnEveryPage));
        r->Play();
    }
    kit::WriteStatusLine(QStringLiteral("Done plotting page."));
}

void PlotView::goToPage(int page)
{
    // Out-of-range requests land on the first or last page.
    m_currentPage = std::clamp(page, 0, m_lastPage);
    showPage();
}

PrintResult PlotView::print(QPagedPaintDevice& device, int first, int last, int copies)
{
    kerno_object* r = renderer();
    // With no log there is nothing to print, and the call reports Printed.
    if (!r)
        return PrintResult::Printed;
    first = std::clamp(first, 0, m_lastPage);
    // last is never below first, so the range always holds at least one page.
    last = std::clamp(last, first, m_lastPage);
    const PrinterPage p = measurePrinter(device);
    // A bad printer page throws before the device is drawn on.
    if (p.resolution <= 0 || p.widthDots <= 0 || p.heightDots <= 0)
        throw base::Error(invalidPageMessage());
    bool cancelled = false;
    try {
        DrawingScope scope(*r);
        platform::PainterCanvas canvas(&device);
        canvas.setResolution(p.resolution, p.resolution);
        r->Canvas = &canvas;
        // The renderer switches to the printer's dots; LastPageIndex stays the count made at
        // screen resolution.
        r->PixelsPerInch = p.resolution;
        r->XUnitsPerInch = 1.0;
        r->YUnitsPerInch = m_settings.scale;
        r->UpdateScales();
        r->PageHeight = p.heightDots;
        r->PageWidth = p.widthDots;
        r->LastPageIndex = m_lastPage;
        bool firstSheet = true;
        // Each copy prints the whole range in order; a cancel breaks the page loop and the flag
        // ends the copy loop.
        for (int c = 1; c <= copies && !cancelled; ++c) {
            for (int page = first; page <= last; ++page) {
                kit::WriteStatusLine(QStringLiteral("Printing page ") + kit::IntToStrSep(page + 1)
                                     + QStringLiteral(". Copy #") + kit::IntToStrSep(c));
                if (kit::CheckCancel()) {
                    cancelled = true;
                    break;
                }
                // A new sheet before every page but the first, so that a
                // cancel never leaves an empty last sheet.
                if (!firstSheet)
                    device.newPage();
                firstSheet = false;
                r->PageIndex = page;
                r->HeaderMode = std::uint8_t(headerModeForPage(page, m_settings.headerOnEveryPage));
                r->Play();
            }
        }
    } catch (...) {
        // The scope has already cleared the canvas; the screen settings come back before
        // rethrowing so the next showPage draws at screen scale.
        pointAtScreen(*r);
        kit::HideStatus();
        throw;
    }
    pointAtScreen(*r);
    r->LastPageIndex = m_lastPage;
    // The print loop changed PageIndex, so it returns to the page the window shows.
    r->PageIndex = m_currentPage;
    kit::HideStatus();
    return cancelled ? PrintResult::Cancelled : PrintResult::Printed;
}

PrintResult PlotView::printToPdf(const QString& path, int first, int last, int copies, const QPageLayout& layout,
                                 int resolution)
{
    platform::OutputFile file(path);
    file.openOrThrow();
    const PrintResult result = printToPdf(file, first, last, copies, layout, resolution);
    // Reached only when printing returns normally; an exception from print skips the commit.
    file.commitOrThrow();
    return result;
}

PrintResult PlotView::printToPdf(QIODevice& device, int first, int last, int copies, const QPageLayout& layout,
                                 int resolution)
{
    // The writer finishes the document when it goes.
    QPdfWriter writer(&device);
    setUpPdfPage(writer, layout, resolution);
    return print(writer, first, last, copies);
}

void PlotView::exportBitmap(const QString& path, int bitsPerPixel) const
{
    platform::writeBmp(path, m_page, bitsPerPixel);
}

void PlotView::exportJpeg(const QString& path, int quality, bool grayscale) const
{
    // Quality is kept within 1 to 100 whatever the caller passes.
    platform::writeJpeg(path, m_page, std::clamp(quality, 1, 100), grayscale);
}

long long PlotView::bitmapSizeKb(int bitsPerPixel) const
{
    const kerno_object* r = renderer();
    // The renderer's resolution when a log is held, else the screen's.
    const int ppi = r ? r->PixelsPerInch : m_screenPpi;
    return plot::bitmapSizeKb(ppi, bitsPerPixel, pageWidthInches(), pageHeightInches());
}

double PlotView::bodyPixels() const
{
    const kerno_object* r = renderer();
    // Zero with no log, or with a scale that is not positive or is NaN.
    if (!r || !(m_settings.scale > 0.0f))
        return 0.0;
    // The same body pixels as countLogPages, but without the rounding to the file's stored reals.
    return std::fabs(r->extents().Ymax - r->extents().Ymin) / (double(m_settings.scale) / m_screenPpi);
}

}  // namespace plot
