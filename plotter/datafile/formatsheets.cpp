/*
 * Builds a data document's empty pages from a format file's entities in one pass. Edit texts and
 * single-column entities go straight into the document. Curve, histogram and lithology names are
 * gathered first, without duplicates, and get their pages only after the pass, so several entities
 * can share one page.
 */
#include "plotter/datafile/formatsheets.h"

#include "designfile/designentity.h"
#include "designfile/designformat.h"
#include "designfile/entitykind.h"
#include "designfile/entityviews.h"
#include "plotter/datafile/datadocument.h"

namespace plot {

namespace {

// The first spelling of a name wins: adding "gamma" after "Gamma" leaves the list unchanged.
void addOnce(QStringList& list, const QString& name)
{
    if (!list.contains(name, Qt::CaseInsensitive))
        list << name;
}

}  // namespace

FormatSheetNames LoadFormatSheets(DataDocument& doc, const designfile::DesignFile& format)
{
    using namespace designfile;
    FormatSheetNames names;
    doc.clear();
    for (const TDesignEntity& e : format.entities) {
        switch (e.kind()) {
        case ekEditText:
            doc.addEditText(e.name(), designfile::TextView(e).text());
            break;
        case ekLithology:
        // A description shares its lithology's page, so both kinds feed one list.
        case ekDescription:
            addOnce(names.lithologies, e.name());
            break;
        case ekCurve:
            addOnce(names.curves, e.name());
            break;
        case ekHistogram:
            addOnce(names.histograms, e.name());
            break;
        case ekFillBar:
        case ekTextColumn:
        case ekPercent:
        case ekSymbolColumn:
        case ekBitmapColumn:
        case ekWellColumn:
            doc.addDataPage(PageKind(e.kind()), e.name());
            break;
        default:
            break;  // header pictures' bytes were skipped by the reader
        }
    }
    // These pages follow every entity page, in the order each name was first met. Curves come
    // first, then histograms, then lithologies, whatever their order in the format.
    for (const QString& n : names.curves)
        doc.addDataPage(PageKind::Curve, n);
    for (const QString& n : names.histograms)
        doc.addDataPage(PageKind::Histogram, n);
    for (const QString& n : names.lithologies)
        doc.addDataPage(PageKind::Lith, n);
    doc.setActivePage(DataDocument::setupPageIndex());
    doc.setModified(true);
    return names;
}

}  // namespace plot
