#pragma once
// The keyword editor's list without its widgets: the order it keeps, its
// search, its limit and the text export "Keyword.txt".

#include "plotter/datafile/keyfile.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace plot {

// Sorts by keyword without regard to letter case; equal keywords keep
// their order.
void sortKeys(std::vector<TKey>& keys);

// The first position from start on whose keyword contains text (letter
// case as given); -1 when none does.
int findKeyFrom(const std::vector<TKey>& keys, const QString& text, int start);

// Why the list cannot be written as a keyword file: empty when it can.
QString keyListSaveProblem(const std::vector<TKey>& keys);

// The text export: title, underline, TAB-separated column titles, an empty
// line, then one line per keyword in list order (CR LF line ends).
QByteArray keywordExportText(const std::vector<TKey>& keys);

}  // namespace plot
