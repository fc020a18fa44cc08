#pragma once
// The data editor's template builder: the empty pages a format file needs,
// one per data entity, built into a data document.

#include <QStringList>

namespace designfile {
struct DesignFile;
}

namespace plot {

class DataDocument;

// The three working lists of the builder: entities that share one data
// block (a lithology column and its description, curves of one name) give
// one page.
struct FormatSheetNames {
    QStringList lithologies;
    QStringList curves;
    QStringList histograms;
};

// Empties the document as a new one and adds, in format order, an edit-text
// row (name and default text) per edit text and a page per fill bar, text,
// percent, symbol, bitmap and well column; then one curve page per curve
// name, one histogram page per histogram name and one lithology page per
// lithology or description name (names compared without regard to letter
// case). The document is left modified with the setup page active. Returns
// the lists it gathered.
FormatSheetNames LoadFormatSheets(DataDocument& doc, const designfile::DesignFile& format);

}  // namespace plot
