#pragma once
// A rectangle of text cells with a header row: one page of the data
// editor. Row 0 is the header row, data rows are 1..rowCount(); columns are
// counted from 0.
//
// A long log holds tens of millions of cells, most of them a few digits, so
// a cell is kept in eight bytes: up to seven Latin-1 characters in place,
// longer Latin-1 texts in one shared pool, and only a text with characters
// beyond Latin-1 as a QString of its own. A file of numbers then takes about
// as much memory as its bytes on disk.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace plot {

class DataGrid {
public:
    DataGrid(QStringList headers, int rowCount);

    int columnCount() const { return int(m_headers.size()); }
    int rowCount() const { return m_rows; }
    const QStringList& headers() const { return m_headers; }
    // An empty text for a cell outside the grid.
    QString cell(int row, int column) const;
    // The same text without a new string where it can: a Latin-1 text is
    // decoded into scratch, which the view then points into.
    QStringView cellView(int row, int column, QString& scratch) const;
    bool isCellEmpty(int row, int column) const;
    // The highest data row holding text in any cell; 0 when none.
    int lastFilledRow() const;

    // Unchecked changes, for DataDocument and the file reader only.
    void setCell(int row, int column, QStringView text);
    void setCell(int row, int column, const QString& text) { setCell(row, column, QStringView(text)); }
    void setRowCount(int rows);
    // Changes the column count to headers.size(), keeping the cells of the
    // columns that remain.
    void setHeaders(const QStringList& headers);
    void clearCells();

private:
    // Tag byte, then seven bytes: the characters of a short text, or the
    // pool offset (4 bytes) and length (3 bytes) of a long one, or the index
    // into m_wide.
    struct Cell {
        std::uint8_t bytes[8] = {};
    };
    enum : std::uint8_t { MaxInline = 7, Pooled = 8, Wide = 9 };
    static constexpr std::uint32_t MaxPooledLength = 0xFFFFFF;

    const Cell* at(int row, int column) const;
    QStringView view(const Cell& c, QString& scratch) const;
    void release(Cell& c);
    void store(Cell& c, QStringView text);
    void compactPool();

    QStringList m_headers;
    int m_rows = 0;
    // Row-major, data rows only; a deque grows without moving what it holds,
    // so a page read from a long file never stands in memory twice.
    std::deque<Cell> m_cells;
    std::string m_pool;
    std::size_t m_poolGarbage = 0;  // bytes of the pool no cell points to
    std::vector<QString> m_wide;
    std::vector<std::uint32_t> m_freeWide;
};

}  // namespace plot
