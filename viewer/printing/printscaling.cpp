/*
 * Works out how a drawing's extents map onto paper: the scales in drawing units per inch, the
 * drawing's place on the page in inches, how many pages across and down it needs, and where
 * printing starts. reset fits the scales to the printable area inside the margins and then centres
 * the drawing. The setters change the scales afterwards, with y following x while equalScales is
 * on. The counts and offsets feed the print job.
 */
#include "viewer/printing/printscaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace viewer {

const PrintUnit& printUnit(int item)
{
    static const std::array<PrintUnit, PrintUnitCount> units = {{
        {1.0, QStringLiteral(" inches"), QStringLiteral("inch"), QStringLiteral("inches")},
        {1.0 / 12.0, QStringLiteral(" feet"), QStringLiteral("foot"), QStringLiteral("feet")},
        {2.54, QStringLiteral(" cm's"), QStringLiteral("cm"), QStringLiteral("cm's")},
        {0.0254, QStringLiteral(" meters"), QStringLiteral("meter"), QStringLiteral("meters")},
    }};
    // An item outside 0 to PrintUnitCount - 1 falls back to inches.
    return units[std::size_t(item >= 0 && item < PrintUnitCount ? item : 0)];
}

double DrawingExtents::xExtent() const
{
    // fabs keeps the size positive when the extents are given reversed.
    return std::fabs(xMax - xMin);
}

double DrawingExtents::yExtent() const
{
    return std::fabs(yMax - yMin);
}

void PrintScaling::reset(const DrawingExtents& e, const PrinterPage& p, bool bestFit)
{
    extents = e;
    page = p;
    leftMargin = rightMargin = topMargin = bottomMargin = 1.0;
    equalScales = bestFit;
    // fillPage places the drawing at the margins, and center then moves it, so reset always ends
    // with the drawing centred.
    fillPage();
    center();
}

void PrintScaling::fillPage()
{
    // The printable width less the margins, in inches of paper.
    const double rx = page.horizontalResolution() > 0 ? page.horizontalResolution() : 1;
    const double ry = page.resolution > 0 ? page.resolution : 1;
    // Width uses the horizontal resolution and height uses page.resolution. Example: Letter at 600
    // dpi is 5100 dots wide, so w = (5100 - 2 * 600) / 600 = 6.5 inches; an x extent of 1300 units
    // then gives xScale = 200 units per inch.
    const double w = (page.widthDots - (leftMargin + rightMargin) * rx) / rx;
    const double h = (page.heightDots - (topMargin + bottomMargin) * ry) / ry;
    if (w > 0.0) {
        const double s = extents.xExtent() / w;
        // A zero extent gives s = 0, and the previous scale is kept.
        if (s > 0.0)
            xScale = s;
    }
    if (h > 0.0) {
        const double s = extents.yExtent() / h;
        if (s > 0.0)
            yScale = s;
    }
    // The larger scale gives the smaller drawing, so both axes fit inside the margins.
    if (equalScales)
        xScale = yScale = std::max(xScale, yScale);
    placeByMargins();
}

void PrintScaling::center()
{
    m_diagramLeft = (page.widthInches() - diagramWidth()) / 2.0;
    m_diagramTop = (page.heightInches() - diagramHeight()) / 2.0;
}

void PrintScaling::placeByMargins()
{
    m_diagramLeft = leftMargin;
    m_diagramTop = topMargin;
}

void PrintScaling::setShownXScale(double shown)
{
    const double s = scaleFromShown(shown);
    // !(s > 0.0) also rejects a NaN result.
    if (!(s > 0.0) || !std::isfinite(s))
        return;  // a zero scale would put the drawing at infinity
    xScale = s;
    if (equalScales)
        yScale = s;
}

void PrintScaling::setShownYScale(double shown)
{
    const double s = scaleFromShown(shown);
    if (!(s > 0.0) || !std::isfinite(s))
        return;
    if (equalScales)
        return;  // the y scale follows the x scale
    yScale = s;
}

void PrintScaling::setEqualScales(bool on)
{
    equalScales = on;
    if (on)
        yScale = xScale;
}

double PrintScaling::diagramWidth() const
{
    // Inches on paper: an extent of 1300 at a scale of 200 gives 6.5.
    return extents.xExtent() / xScale;
}

double PrintScaling::diagramHeight() const
{
    return extents.yExtent() / yScale;
}

QRectF PrintScaling::diagramOnPage() const
{
    return QRectF(m_diagramLeft, m_diagramTop, diagramWidth(), diagramHeight());
}

namespace {

// Pages needed to reach `end` inches from the page's first edge; an end
// just past a page edge by rounding noise needs no further page.
double pagesFor(double end, double pageLength)
{
    if (!(pageLength > 0.0))
        return 1.0;
    // The 1e-9 absorbs rounding: an end of 17.0 on 8.5-inch pages gives 2 pages, and 17.1 gives 3.
    const double n = std::ceil(end / pageLength - 1e-9);
    return std::max(1.0, n);
}

}  // namespace

int PrintScaling::pagesAcross() const
{
    const double n = pagesFor(m_diagramLeft + diagramWidth(), page.widthInches());
    // The count is capped at MaxScaledPages + 1, which keeps the int conversion in range while
    // still showing that the limit is exceeded.
    return int(std::min(n, double(MaxScaledPages) + 1));
}

int PrintScaling::pagesDown() const
{
    const double n = pagesFor(m_diagramTop + diagramHeight(), page.heightInches());
    return int(std::min(n, double(MaxScaledPages) + 1));
}

long long PrintScaling::pageCount() const
{
    const double n = pagesFor(m_diagramLeft + diagramWidth(), page.widthInches())
        * pagesFor(m_diagramTop + diagramHeight(), page.heightInches());
    // The product is formed in double so a huge grid cannot overflow; -1 stands for more pages
    // than MaxScaledPages or a non-finite count.
    if (!std::isfinite(n) || n > double(MaxScaledPages))
        return -1;
    return (long long)n;
}

double PrintScaling::firstXOffset() const
{
    return m_diagramLeft;
}

double PrintScaling::firstYOffset() const
{
    // Measured up from the page's bottom edge to the drawing's bottom: on an 11-inch page, a
    // drawing 6 inches high with its top at 1 inch gives 4.
    return page.heightInches() - (m_diagramTop + diagramHeight());
}

QString PrintScaling::pagesQuestion() const
{
    return QStringLiteral("At the current scale this graphic requires %1 pages.%2Press OK to continue.")
        .arg(pageCount())
        .arg(QStringLiteral("\r\n"));
}

QString PrintScaling::pageWidthText() const
{
    return QString::number(shownLength(page.widthInches()), 'f', 1) + unit().name;
}

QString PrintScaling::pageHeightText() const
{
    return QString::number(shownLength(page.heightInches()), 'f', 1) + unit().name;
}

}  // namespace viewer
