#pragma once
// Page geometry of the plot window: how many pages a compiled log needs on
// the current printer page, how large the on-screen page image is, and
// which header a page carries. Plain arithmetic, no widgets, so the
// window, the print loop and the batch tools all count pages the same way.

#include <QSize>
#include <QString>

namespace plot {

struct PageCountInput {
    double lowY = 0.0;            // extents of the compiled log (depth units)
    double highY = 0.0;
    double verticalScale = 1.0;   // settings' scale / pixels per inch
    double pageWidthInches = 0.0;
    double pageHeightInches = 0.0;
    int screenPpi = 96;           // pixels per inch of the page image
    int objectPpi = 96;           // pixels per inch the renderer works in
    float headerMargin = 0.25f;   // inches below the header
    bool headerOnEveryPage = false;
    double header1Inches = 0.0;   // header of the first page
    double header2Inches = 0.0;   // header of the following pages
};

struct PageCount {
    bool ok = false;
    int lastPage = 0;             // 0-based index of the last page
    int pageHeightPixels = 0;
    int pageWidthPixels = 0;
    double bodyPixels = 0.0;
    QString error;                // why the pages could not be counted
};

// The message given when the header leaves no room for the body.
QString headerTooTallMessage();

PageCount countPages(const PageCountInput& in);

// Size of the page image: the printer page at screen resolution.
QSize pageBitmapSize(double pageWidthInches, double pageHeightInches, int screenPpi);

// Header mode for a page: 0 no header, 1 first page's header, 2 the header
// of the following pages.
int headerModeForPage(int page, bool headerOnEveryPage);

// Estimated size in kilobytes of a bitmap export of one page.
long long bitmapSizeKb(int ppi, int bitsPerPixel, double pageWidthInches, double pageHeightInches);

// Text of the page panel: "%d of %d".
QString pagePanelText(int currentPage, int lastPage);

}  // namespace plot
