/*
 * Counts the pages a compiled log needs on the printer page and derives the page image size, the
 * header mode of a page, a bitmap export's size estimate and the page panel text. countPages turns
 * the log's depth span into body pixels, checks that length against the longest plot allowed,
 * rounds the page to pixels, then shares the body among pages by whether a header repeats on every
 * page. Each failure returns a PageCount with ok false and a message in error. All pixel figures
 * go through roundEven.
 */
#include "plotter/render/pagegeometry.h"

#include "plotter/datafile/dialogrules.h"

#include "base/real6.h"

#include <cmath>

namespace plot {

namespace {

// Rounds half to even, as the system's other page figures do.
long long roundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

}  // namespace

QString headerTooTallMessage()
{
    return QStringLiteral("The header is as tall as or taller than the page.\r\n"
                          "Reduce the header or the header margin, or choose a larger page.");
}

PageCount countPages(const PageCountInput& in)
{
    PageCount out;
    // Written as a negated comparison so that a NaN scale, for which every comparison is false, is
    // rejected too.
    if (!(in.verticalScale > 0.0) || !std::isfinite(in.verticalScale)) {
        out.error = QStringLiteral("The vertical scale of the plot is not valid.");
        return out;
    }
    // The body height is kept as the file stores reals, so counts agree with
    // what was compiled.
    const double body = base::roundToReal6(std::fabs(in.highY - in.lowY) / in.verticalScale);
    out.bodyPixels = body;
    // verticalScale is per pixel of the page image: body / screenPpi inches.
    const double inches = in.screenPpi > 0 ? body / in.screenPpi : body;
    // The negated form also stops NaN and infinity, which would pass a plain greater-than test.
    if (!(inches <= MaxPlotInches)) {
        out.error = plotTooLongMessage(inches);
        return out;
    }
    const long long pageH = roundEven(in.pageHeightInches * in.screenPpi);
    const long long pageW = roundEven(in.pageWidthInches * in.screenPpi);
    out.pageHeightPixels = static_cast<int>(pageH);
    out.pageWidthPixels = static_cast<int>(pageW);
    // A page that rounds to zero pixels would make every division below meaningless.
    if (pageH <= 0 || pageW <= 0) {
        out.error = QStringLiteral("An invalid printer or page size has been selected.\r\n"
                                   "Go to Printer Setup and check your settings.");
        return out;
    }
    const double ppi = in.objectPpi;
    const double margin = ppi * static_cast<double>(in.headerMargin);

    double pages = 0.0;
    if (in.headerOnEveryPage) {
        const long long h1 = roundEven(in.header1Inches * ppi + margin);
        // A first header at least as tall as the page leaves no body room, and the division by
        // pageH - h1 would be by zero or a negative.
        if (h1 >= pageH) {
            out.error = headerTooTallMessage();
            return out;
        }
        if (in.header2Inches > 0.0) {
            const double rest = body - static_cast<double>(pageH - h1);
            // The whole body fits under the first header, so the last page index is 0.
            if (rest <= 0.0) {
                pages = 0.0;
            } else {
                const long long h2 = roundEven(in.header2Inches * ppi + margin);
                if (h2 >= pageH) {
                    out.error = headerTooTallMessage();
                    return out;
                }
                // The +1 counts the first page. Example: pageH 1008, h1 120, body 2000 gives rest
                // 1112; h2 72 gives trunc(1112 / 936) + 1 = 2, so lastPage 2.
                pages = std::trunc(rest / static_cast<double>(pageH - h2)) + 1.0;
            }
        } else {
            // trunc yields the 0-based last index: body 2000 over 888 free pixels is 2.25, so
            // pages 0 to 2.
            pages = std::trunc(body / static_cast<double>(pageH - h1));
        }
    } else {
        // Example without a repeating header: body 2000, a 1 inch header at 96 ppi (96) and a 0.25
        // margin (24) give 2120; over pageH 1008 that is trunc(2.10) = 2.
        const double total = body + in.header1Inches * ppi + margin;
        pages = std::trunc(total / static_cast<double>(pageH));
    }
    // Caps the count before the cast to int.
    if (!std::isfinite(pages) || pages < 0.0 || pages > 1.0e6) {
        out.error = QStringLiteral("The plot is too long to be paged.");
        return out;
    }
    out.lastPage = static_cast<int>(pages);
    out.ok = true;
    return out;
}

QSize pageBitmapSize(double pageWidthInches, double pageHeightInches, int screenPpi)
{
    return QSize(static_cast<int>(roundEven(pageWidthInches * screenPpi)),
                 static_cast<int>(roundEven(pageHeightInches * screenPpi)));
}

int headerModeForPage(int page, bool headerOnEveryPage)
{
    // Page 0 gets the first page's header whatever the setting.
    if (page == 0) return 1;
    return headerOnEveryPage ? 2 : 0;
}

long long bitmapSizeKb(int ppi, int bitsPerPixel, double pageWidthInches, double pageHeightInches)
{
    // Bits per pixel divided by 8 for bytes and by 1024 for kilobytes, hence 8192. Example: 96
    // ppi, 24 bits, 8 by 10.5 inches gives 18579456 / 8192 = 2268 kb.
    const double bytes = double(ppi) * ppi * bitsPerPixel * pageWidthInches * pageHeightInches;
    return roundEven(bytes / 8192.0);
}

QString pagePanelText(int currentPage, int lastPage)
{
    // Both figures are 0-based indices: page 0 of last page 2 reads "1 of 3".
    return QStringLiteral("%1 of %2").arg(currentPage + 1).arg(lastPage + 1);
}

}  // namespace plot
