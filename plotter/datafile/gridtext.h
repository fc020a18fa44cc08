#pragma once
// The text of grid cells on the clipboard, laid out as spreadsheet programs
// lay it out: the cells of a row joined by TAB, the rows by CR LF.

#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

class DataGrid;

// The cells of rows top..bottom (data rows, from 1) and columns left..right
// (from 0); no line end after the last row.
QString cellsText(const DataGrid& grid, int top, int left, int bottom, int right);

// Splits clipboard text into rows of cells. A row ends at CR LF, LF alone or
// CR alone, so text from Linux programs and from spreadsheet programs both
// paste; a row end at the very end of the text adds no empty row. Cells are
// split at TAB. An empty text gives no rows.
std::vector<QStringList> pastedRows(const QString& text);

}  // namespace plot
