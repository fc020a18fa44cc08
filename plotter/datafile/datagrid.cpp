/*
 * Keeps each cell of a DataGrid in eight bytes whose first byte is a tag. Tags 0 to 7 give the
 * length of a Latin-1 text held in place, Pooled marks a 4-byte offset and 3-byte length into the
 * shared byte pool, and Wide marks an index into m_wide. Reads go through at() and view(), which
 * decode Latin-1 bytes into a caller's scratch string. Writes go through setCell, which releases
 * the cell's old form before it stores the new one. Released pool bytes are only counted until
 * compactPool rewrites the pool, and released wide slots are emptied and reused by later stores.
 */
#include "plotter/datafile/datagrid.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace plot {

namespace {

// Little-endian: p[0] is the least significant byte, so the bytes {0x10, 0, 0, 0} read as 16.
std::uint32_t readU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void writeU32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// Three bytes hold lengths up to 0xFFFFFF, which is MaxPooledLength.
std::uint32_t readU24(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}

void writeU24(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 3; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// A text takes a one-byte form only when every UTF-16 unit is below 256, so each unit maps to one
// byte without loss.
bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// Each byte is widened as unsigned, so 0xE9 becomes U+00E9 and not a negative char value.
void latin1Into(QString& scratch, const char* data, std::size_t size)
{
    scratch.resize(qsizetype(size));
    QChar* out = scratch.data();
    for (std::size_t i = 0; i < size; ++i)
        out[i] = QChar(char16_t(static_cast<unsigned char>(data[i])));
}

}  // namespace

DataGrid::DataGrid(QStringList headers, int rowCount) : m_headers(std::move(headers)), m_rows(std::max(0, rowCount))
{
    m_cells.resize(std::size_t(m_rows) * std::size_t(m_headers.size()));
}

// Data rows are 1-based, so row 1 maps to index 0 of m_cells; row 0, the header row, and any
// position outside the grid give null.
const DataGrid::Cell* DataGrid::at(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 0 || column >= columnCount())
        return nullptr;
    return &m_cells[std::size_t(row - 1) * std::size_t(columnCount()) + std::size_t(column)];
}

// For inline and pooled cells the view points into scratch and stays valid only while scratch is
// unchanged; for a wide cell it points into m_wide and scratch is left as it was.
QStringView DataGrid::view(const Cell& c, QString& scratch) const
{
    const std::uint8_t tag = c.bytes[0];
    // The tag is the length itself: "12.5" has tag 4 and its characters in bytes 1 to 4.
    if (tag <= MaxInline) {
        latin1Into(scratch, reinterpret_cast<const char*>(c.bytes + 1), tag);
        return scratch;
    }
    if (tag == Pooled) {
        latin1Into(scratch, m_pool.data() + readU32(c.bytes + 1), readU24(c.bytes + 5));
        return scratch;
    }
    return m_wide[readU32(c.bytes + 1)];
}

QString DataGrid::cell(int row, int column) const
{
    const Cell* c = at(row, column);
    if (!c)
        return QString();
    // A wide cell's QString is returned directly, with no decoding through a scratch string.
    if (c->bytes[0] == Wide)
        return m_wide[readU32(c->bytes + 1)];
    QString text;
    view(*c, text);
    return text;
}

QStringView DataGrid::cellView(int row, int column, QString& scratch) const
{
    const Cell* c = at(row, column);
    if (!c) {
        scratch.clear();
        return scratch;
    }
    return view(*c, scratch);
}

bool DataGrid::isCellEmpty(int row, int column) const
{
    const Cell* c = at(row, column);
    // Tag 0 is an inline text of length zero, so an empty string stored with setCell also counts
    // as empty.
    return !c || c->bytes[0] == 0;
}

int DataGrid::lastFilledRow() const
{
    const std::size_t cols = std::size_t(columnCount());
    // Scans upwards from the last row and stops at the first row with any non-empty cell.
    for (int row = m_rows; row >= 1; --row) {
        const std::size_t base = std::size_t(row - 1) * cols;
        for (std::size_t c = 0; c < cols; ++c) {
            if (m_cells[base + c].bytes[0] != 0)
                return row;
        }
    }
    return 0;
}

void DataGrid::release(Cell& c)
{
    // Pooled bytes stay in the pool and are only counted in m_poolGarbage; a wide slot is emptied
    // and its index is kept for reuse.
    if (c.bytes[0] == Pooled)
        m_poolGarbage += readU24(c.bytes + 5);
    else if (c.bytes[0] == Wide) {
        const std::uint32_t index = readU32(c.bytes + 1);
        m_wide[index] = QString();
        m_freeWide.push_back(index);
    }
    // Resetting gives tag 0, the empty inline text.
    c = Cell();
}

// Expects c to be released already, since its tag and payload are overwritten here without freeing
// anything. Inline storage is tried first for up to seven characters, then the pool, then a wide
// string.
void DataGrid::store(Cell& c, QStringView text)
{
    const std::size_t n = std::size_t(text.size());
    if (isLatin1(text)) {
        if (n <= MaxInline) {
            c.bytes[0] = std::uint8_t(n);
            for (std::size_t i = 0; i < n; ++i)
                c.bytes[1 + i] = std::uint8_t(text[qsizetype(i)].unicode());
            return;
        }
        // The text falls through to a wide string when it is too long for a 3-byte length or when
        // its pool offset would not fit in 4 bytes.
        if (n <= MaxPooledLength && m_pool.size() + n <= std::numeric_limits<std::uint32_t>::max()) {
            c.bytes[0] = Pooled;
            writeU32(c.bytes + 1, std::uint32_t(m_pool.size()));
            writeU24(c.bytes + 5, std::uint32_t(n));
            for (QChar ch : text)
                m_pool.push_back(char(ch.unicode()));
            return;
        }
    }
    std::uint32_t index;
    // The most recently freed wide slot is reused before m_wide grows.
    if (!m_freeWide.empty()) {
        index = m_freeWide.back();
        m_freeWide.pop_back();
        m_wide[index] = text.toString();
    } else {
        index = std::uint32_t(m_wide.size());
        m_wide.push_back(text.toString());
    }
    c.bytes[0] = Wide;
    writeU32(c.bytes + 1, index);
}

void DataGrid::setCell(int row, int column, QStringView text)
{
    // Checked only by assertion, so callers must pass a data row and an existing column.
    Q_ASSERT(row >= 1 && row <= m_rows && column >= 0 && column < columnCount());
    Cell& c = m_cells[std::size_t(row - 1) * std::size_t(columnCount()) + std::size_t(column)];
    release(c);
    store(c, text);
    // Edits leave their old texts in the pool; once they are most of it,
    // the pool is written anew.
    if (m_poolGarbage > (std::size_t(1) << 20) && m_poolGarbage > m_pool.size() / 2)
        compactPool();
}

// Copies the live pooled texts into a new pool in cell order and rewrites each offset. For
// example, once a dead 10-byte text at offset 0 is dropped, a live text at offset 10 moves to
// offset 0.
void DataGrid::compactPool()
{
    std::string pool;
    pool.reserve(m_pool.size() - m_poolGarbage);
    for (Cell& c : m_cells) {
        if (c.bytes[0] != Pooled)
            continue;
        const std::uint32_t length = readU24(c.bytes + 5);
        const std::uint32_t offset = std::uint32_t(pool.size());
        pool.append(m_pool, readU32(c.bytes + 1), length);
        writeU32(c.bytes + 1, offset);
    }
    m_pool = std::move(pool);
    m_poolGarbage = 0;
}

void DataGrid::setRowCount(int rows)
{
    const int newRows = std::max(0, rows);
    const std::size_t cols = std::size_t(columnCount());
    // Cells of the dropped rows are released first so that their pool bytes and wide slots are
    // accounted for; rows added by growing start as empty inline texts.
    for (std::size_t i = std::size_t(newRows) * cols; i < m_cells.size(); ++i)
        release(m_cells[i]);
    m_rows = newRows;
    m_cells.resize(std::size_t(m_rows) * cols);
}

void DataGrid::setHeaders(const QStringList& headers)
{
    const int oldCols = columnCount();
    const int newCols = int(headers.size());
    if (newCols != oldCols) {
        // Cells are copied row by row into a new array. Copies keep their pool offsets and wide
        // indices, which stay valid because the pool and m_wide are left unchanged; new columns
        // start empty.
        std::deque<Cell> cells(std::size_t(m_rows) * std::size_t(newCols));
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < oldCols; ++c) {
                Cell& old = m_cells[std::size_t(r) * std::size_t(oldCols) + std::size_t(c)];
                if (c < newCols)
                    cells[std::size_t(r) * std::size_t(newCols) + std::size_t(c)] = old;
                else
                    release(old);
            }
        }
        m_cells = std::move(cells);
    }
    // The headers are replaced even when the count is unchanged, and the cells are then left as
    // they are.
    m_headers = headers;
}

void DataGrid::clearCells()
{
    // Drops every stored text at once instead of releasing cells one by one; the row count and
    // headers stay.
    std::fill(m_cells.begin(), m_cells.end(), Cell());
    m_pool.clear();
    m_poolGarbage = 0;
    m_wide.clear();
    m_freeWide.clear();
}

}  // namespace plot
