#pragma once
// PrintScaling: the values of printing at scale and their arithmetic,
// without widgets: the page, the drawing's extents, the scales (drawing
// units per inch of paper), the margins (inches), the unit the user reads
// them in, where the diagram lands on the first page and how many pages it
// needs.
//
// Lengths are kept in inches and scales in drawing units per inch; the
// selected unit only changes what the user sees and types.

#include "platform/printerpage.h"

#include <QRectF>
#include <QString>

namespace viewer {

struct PrintUnit {
    double factor;     // inches into the unit
    QString name;      // after the page size: " inches"
    QString singular;  // "1 inch ="
    QString plural;    // "Margins (inches)"
};

inline constexpr int PrintUnitCount = 4;
// Items of the units radio group: 0 inches, 1 feet, 2 centimetres, 3 metres;
// anything else is taken as inches.
const PrintUnit& printUnit(int item);

// The printable page as the printer reports it.
using platform::PrinterPage;

struct DrawingExtents {
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    double xExtent() const;
    double yExtent() const;
};

class PrintScaling {
public:
    DrawingExtents extents;
    PrinterPage page;
    double xScale = 1.0, yScale = 1.0;
    double leftMargin = 1.0, rightMargin = 1.0, topMargin = 1.0, bottomMargin = 1.0;
    bool equalScales = false;
    int unitItem = 0;

    // The first showing, and again after the printer changed: margins of one
    // inch, scales that fill the page, equal scales when best fit, centred.
    void reset(const DrawingExtents& e, const PrinterPage& p, bool bestFit);
    // Scales that fit the diagram between the margins (the larger of the two
    // for both with equal scales). Margins that leave no room keep the scales.
    void fillPage();
    // Places the diagram in the middle of the page; the margins keep their values.
    void center();
    // The diagram placed by the margins again (after a margin was changed).
    void placeByMargins();

    // Values in the selected unit, as the edits show them and take them.
    const PrintUnit& unit() const { return printUnit(unitItem); }
    double shownLength(double inches) const { return inches * unit().factor; }
    double shownScale(double unitsPerInch) const { return unitsPerInch / unit().factor; }
    double lengthFromShown(double shown) const { return shown / unit().factor; }
    double scaleFromShown(double shown) const { return shown * unit().factor; }
    // A typed x scale; with equal scales the y scale follows.
    void setShownXScale(double shown);
    void setShownYScale(double shown);
    void setEqualScales(bool on);

    // The diagram on the first page, in inches from the page's top-left corner.
    QRectF diagramOnPage() const;
    // Size of the diagram on paper, inches.
    double diagramWidth() const;
    double diagramHeight() const;
    int pagesAcross() const;
    int pagesDown() const;
    // The whole count; -1 when it is beyond any sensible print job.
    long long pageCount() const;
    // Offsets of the first page for the renderer, in inches: from the left
    // edge to the diagram's left, from the bottom edge to the diagram's bottom.
    double firstXOffset() const;
    double firstYOffset() const;

    // "At the current scale this graphic requires %d pages.<line break>Press OK to continue."
    QString pagesQuestion() const;
    // "8.5 inches": the page's width or height as the preview labels read.
    QString pageWidthText() const;
    QString pageHeightText() const;

private:
    double m_diagramLeft = 1.0;  // inches from the page's left edge
    double m_diagramTop = 1.0;   // inches from the page's top edge
};

// The largest count printing at scale goes on with; a scale that small
// would keep the printer busy for ever.
inline constexpr long long MaxScaledPages = 10000;

}  // namespace viewer
