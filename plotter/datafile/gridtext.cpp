/*
 * Converts between grid cells and clipboard text: cellsText writes a rectangle of cells, and
 * pastedRows reads such text back into rows.
 */
#include "plotter/datafile/gridtext.h"

#include "plotter/datafile/datadocument.h"

namespace plot {

QString cellsText(const DataGrid& grid, int top, int left, int bottom, int right)
{
    QStringList rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << grid.cell(r, c);
        rows << cells.join(QLatin1Char('\t'));
    }
    // Example: rows 1..2 and columns 0..1 holding a,b and c,d give "a\tb\r\nc\td".
    return rows.join(QStringLiteral("\r\n"));
}

std::vector<QStringList> pastedRows(const QString& text)
{
    std::vector<QStringList> rows;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        // An empty line still yields a row holding one empty cell.
        rows.push_back(text.mid(start, end - start).split(QLatin1Char('\t')));
        start = end + 1;
        // This step swallows the LF of a CR LF pair. A final row end leaves start at size, so no
        // empty row follows.
        if (end + 1 < size && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n'))
            ++start;
    }
    return rows;
}

}  // namespace plot
