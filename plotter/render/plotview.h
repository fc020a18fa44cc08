#pragma once
// PlotView: everything the plot window does with a compiled log, without
// widgets, so that the window and the command-line tool share one road:
// the compiled-log object, the page image at screen resolution, the page
// set-up from a printer page, paging, the print loop onto any paged device
// (a printer or a PDF file), and the bitmap and JPEG exports of the page.
//
// Units: the page image and the renderer's page figures are screen pixels
// while a page is shown; while printing they are the device's dots, and the
// screen's values are put back afterwards.

#include "plotter/compiledlog/gd_object.h"
#include "plotter/render/pagegeometry.h"
#include "platform/printerpage.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;

class QPaintDevice;
class QPagedPaintDevice;
class QPdfWriter;

namespace platform {
class Canvas;
}

namespace plot {

class gd_object;
class kerno_object;
struct TLogEdSettings;

// The printer page and its measures are the platform's.
using platform::defaultPrinterPage;
using platform::measurePrinter;
using platform::pdfPageLayout;
using platform::pdfPrinterPage;
using platform::PrinterPage;
// Sets a PDF writer to the page at the given resolution, titled "Kernavo".
void setUpPdfPage(QPdfWriter& writer, const QPageLayout& layout, int resolution = 300);

// The colour depths the bitmap export offers, in the order of its list.
struct BitmapDepth {
    const char* caption;
    int bitsPerPixel;
};
inline constexpr BitmapDepth BitmapDepths[] = {
    {"Black/White (1bit/pixel)", 1},   {"16 Colors (4bits/pixel)", 4},    {"256 Colors (8bits/pixel)", 8},
    {"High Color (16bits/pixel)", 16}, {"True Color (32bits/pixel)", 32},
};
inline constexpr int DefaultBitmapDepthIndex = 1;
// "Bitmap size = %d kb"
QString bitmapSizeText(long long kb);
// The question asked before a bitmap larger than 1000 kb is written.
QString largeBitmapQuestion(long long kb);

// "The maximum length is %.2f %s." of the metafile export: the longest
// metafile coordinate (32767 device units at ten to the pixel) in inches or
// centimetres of paper.
QString metafileMaxLengthText(bool inches, int screenPpi);
// Choices of the metafile export, in the order of its dialog.
inline constexpr const char* MetafileChoices[] = {
    "Export current page with header", "Export current page without header",
    "Export entire log with first header", "Export entire log without headers"};

enum class PageSetupResult { Ready, InvalidPage, OutOfMemory };
QString invalidPageMessage();
QString outOfMemoryMessage();

enum class PrintResult { Printed, Cancelled };
QString printAbortedMessage();

class PlotView {
public:
    // settings must outlive the view; the window passes the program's
    // settings, the tool its own.
    explicit PlotView(const TLogEdSettings& settings, int screenPpi = 96);
    ~PlotView();
    PlotView(const PlotView&) = delete;
    PlotView& operator=(const PlotView&) = delete;

    // The compiled-log object slot that NewPlotObject fills, and the factory
    // that makes this view's screen renderer.
    std::unique_ptr<gd_object>& logSlot() { return m_log; }
    std::unique_ptr<gd_object> makeRenderer() const;
    kerno_object* renderer() const;
    bool hasLog() const { return renderer() != nullptr; }

    // The page set-up: forces the next checkPageSetup to measure again.
    void setPageSetupNeeded() { m_pageSetupNeeded = true; }
    bool pageSetupNeeded() const { return m_pageSetupNeeded; }
    // Makes the page image for the printer page when needed; clears the
    // status window's cancel request first.
    PageSetupResult checkPageSetup(const PrinterPage& printer);
    const PrinterPage& printerPage() const { return m_printer; }
    double pageWidthInches() const { return m_printer.widthInches(); }
    double pageHeightInches() const { return m_printer.heightInches(); }

    // Takes file as the compiled log shown: checks its header (numbered
    // error 1033 for anything else, reported by the object), counts its
    // pages and shows page 0. On any failure nothing of the view changes
    // and false is returned; a paging failure is reported here. The file
    // is held open: every page shown, printed or exported later is read
    // from it, and one that can no longer be read throws base::IoError.
    bool openLog(const QString& file);
    const QString& outputFile() const { return m_outputFile; }
    void setOutputFile(const QString& file) { m_outputFile = file; }

    // Counts the pages of the current log for the current page; false (and
    // the reason in the status line and error) when the header leaves no
    // room on the page.
    bool countPages(QString* error = nullptr);
    // The pages of a log of those extents on this view's page, as openLog
    // counts them, from the header alone; nothing when the header leaves
    // no room on the page.
    std::optional<int> pagesOf(const Extents& extents) const;
    // Draws the current page onto the page image.
    void showPage();
    int currentPage() const { return m_currentPage; }
    int lastPage() const { return m_lastPage; }
    // Moves to page (clamped to the log) and draws it.
    void goToPage(int page);

    const QImage& pageImage() const { return m_page; }
    int screenPpi() const { return m_screenPpi; }

    // Prints pages first..last (0-based) copies times onto the device, one
    // document, a new page between pages. The status line names each page
    // and copy; a confirmed Cancel ends printing ("Print job aborted." is the
    // caller's to show after the document ended). The renderer is pointed
    // back at the page image afterwards.
    PrintResult print(QPagedPaintDevice& device, int first, int last, int copies);

    // The page image at the given depth, as a BMP file; as a JPEG file with
    // quality 1..100, grayscale with one component. Throw base::Error.
    void exportBitmap(const QString& path, int bitsPerPixel) const;
    void exportJpeg(const QString& path, int quality, bool grayscale) const;
    long long bitmapSizeKb(int bitsPerPixel) const;

    // Body height of the log in screen pixels (for the metafile export).
    double bodyPixels() const;

    // Prints onto a PDF file of the given page at the given resolution.
    // The file is written beside its final name and put in place when the
    // document is complete (a cancelled job keeps the pages printed).
    // Throws base::IoError when the file cannot be written.
    PrintResult printToPdf(const QString& path, int first, int last, int copies,
                           const QPageLayout& layout = pdfPageLayout(), int resolution = 300);
    // The same document into an open device, for a caller that puts the
    // bytes in place itself.
    PrintResult printToPdf(QIODevice& device, int first, int last, int copies,
                           const QPageLayout& layout = pdfPageLayout(), int resolution = 300);

private:
    // Screen figures: the page image's resolution, scales and page size.
    void pointAtScreen(kerno_object& r) const;
    bool countPagesOf(kerno_object& r, int& lastPage, QString* error);
    PageCount countLogPages(const Extents& extents, double objectPpi) const;

    const TLogEdSettings& m_settings;
    int m_screenPpi;
    std::unique_ptr<gd_object> m_log;
    QImage m_page;
    PrinterPage m_printer;
    bool m_pageSetupNeeded = true;
    int m_currentPage = 0;
    int m_lastPage = 0;
    QString m_outputFile;
};

}  // namespace plot
