#pragma once
// The data editor's document: the pages of one log data file as plain
// cells, without widgets. The editor's grids only display it, and every rule
// about pages, names and cells lives here so that it can be tested headless.
//
// Pages, in order: the setup page (always first), at most one edit-text page
// (always second when present), then the data pages in the order they were
// made. Every page holds one DataGrid. Rows are counted as the grids count
// them: row 0 is the fixed header row, data rows are 1..rowCount(); columns
// are counted from 0.
//
// All changes go through DataDocument, which checks the texts that would
// not survive a save and sets the modified flag.

#include "plotter/datafile/datagrid.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace plot {

// The page kinds. The data kinds carry the numbers of the format-file
// entity kinds they feed (17 and 18 for the two multi-column kinds).
enum class PageKind : int {
    Setup = -1,
    EditText = 1,
    Lith = 5,
    Curve = 8,
    Histogram = 9,
    FillBar = 10,
    TextColumn = 11,
    Percent = 12,
    SymbolColumn = 13,
    Bitmap = 15,
    WellColumn = 16,
    MultiCurve = 17,
    MultiHistogram = 18,
};

struct PageKindInfo {
    PageKind kind;
    QString code;          // "LTH", "CRV", ...: part of the page's identifier
    QString keyword;       // block keyword of the data file, "LITH:" ...
    int helpContext;
    QStringList columns;   // the column headers of a new page
    int fixedColumns;      // columns before the named ones of multi-column and percent pages
    QString nameWord;      // "Lithology", "Curve", ...: for "New %s Name"
};

const PageKindInfo& pageKindInfo(PageKind kind);
// The data page kinds in the order of their numbers.
const std::vector<PageKind>& dataPageKinds();
bool isDataPageKind(PageKind kind);
// Multi-curve, multi-histogram and percent pages: their data file block
// starts with a line of quoted column names.
bool hasNamedColumns(PageKind kind);
// The data kind whose keyword begins the line, compared without regard to
// letter case.
std::optional<PageKind> blockKindOfLine(QStringView line);
// The block heading the compiler finds anywhere in a line it reads as a
// block's row or as an edit text, which then ends that block: the first of
// "END-LOG:", "LITH:", "SETUP:", "EDIT-TEXT:", "CURVE:", "HISTOGRAM:",
// "FILLBAR:", "TEXT-COLUMN:", "PERCENT:", "SYMBOL-COLUMN:" the line holds,
// compared in ASCII upper case; empty when it holds none. "MULTICURVE:" and
// "MULTIHISTOGRAM:" are found through the texts they contain; "BITMAP:" and
// "WELL-COLUMN:" are not looked for.
QString headingInBlockLine(QStringView line);

class DataPage {
public:
    DataPage(PageKind kind, QString caption, QString identifier, DataGrid grid);

    PageKind kind() const { return m_kind; }
    // Data pages: the block heading, keyword, a blank and the name, trimmed.
    const QString& caption() const { return m_caption; }
    // The caption after its first ':', trimmed.
    QString name() const;
    // "Tab" + kind code + the name's letters, digits and underscores; unique
    // in the document; kept when the page is renamed.
    const QString& identifier() const { return m_identifier; }
    const DataGrid& grid() const { return m_grid; }

    // The columns whose text may run over several file lines and ends with
    // the description terminator: the lithology description and the text
    // of a text column.
    bool isLongTextColumn(int column) const;
    bool isLithologyColumn(int column) const;
    // The columns the compiler reads as numbers: every column of a data
    // page but the lithology, description, text, bitmap file name and well
    // material.
    bool isNumberColumn(int column) const;

private:
    friend class DataDocument;
    friend class DataFileReader;
    PageKind m_kind;
    QString m_caption;
    QString m_identifier;
    DataGrid m_grid;
};

inline constexpr int SetupColumns = 5;
inline constexpr int DataPageRows = 100;  // data rows of a new page
inline constexpr int EditTextMaxChars = 60;
// The longest line of a data file that the compiler's reader takes whole.
inline constexpr qsizetype DataFileLineChars = 255;

class DataDocument {
public:
    DataDocument();

    // Pages.
    int pageCount() const { return int(m_pages.size()); }
    const DataPage& page(int index) const { return *m_pages.at(size_t(index)); }
    static constexpr int setupPageIndex() { return 0; }
    // -1 when there is no edit-text page.
    int editTextPageIndex() const;
    // The data page whose caption equals caption without regard to letter
    // case, the first when several do.
    std::optional<int> findDataPage(const QString& caption) const;
    // Appends a data page with the kind's new-page columns and 100 rows and
    // returns its index. The caption is the keyword, a blank and the name,
    // trimmed. Two pages may share a caption (the file reader makes them for
    // headings that differ in spacing); the editor's command refuses that.
    int addDataPage(PageKind kind, const QString& name);
    // Any page but the setup page.
    void removePage(int index);
    // Data pages: the caption becomes the text up to its first ':', a blank
    // and the new name, trimmed; the identifier stays.
    void renamePage(int index, const QString& newName);
    // Removes every page but the setup page and clears the setup values,
    // the comments and the edit texts: a new, unmodified document.
    void clear();

    // The setup page: five values in row 1 and the comment lines.
    QString setupValue(int column) const { return m_pages.front()->m_grid.cell(1, column); }
    const QStringList& comments() const { return m_comments; }
    void setComments(const QStringList& lines);
    // Splits at CR LF, CR or LF.
    void setCommentsText(const QString& text);

    // Edit texts: rows 1..editTextCount() of the edit-text page, column 0
    // the entity name, column 1 its text.
    int editTextCount() const;
    QString editTextName(int row) const;
    QString editTextText(int row) const;
    // The row whose name equals name as a whole, without regard to letter
    // case; 0 when none.
    int findEditText(const QString& name) const;
    // Adds a row for name unless a row of that name exists, creating the
    // edit-text page when needed; a given text goes into the row (the
    // existing one included). Returns the row. The edit-text page becomes
    // the active page.
    int addEditText(const QString& name, const std::optional<QString>& text = std::nullopt);

    // Why text cannot be stored in the cell; empty when it can. Refused: a
    // control character (tab, line break) in any cell, and whatever
    // readBackRefusal refuses.
    QString cellRefusal(int pageIndex, int column, QStringView text) const;
    // The texts that the compiler, or the editor reading its own file back,
    // would read otherwise than the cell shows them; the save check refuses
    // them too. "END-DATA:" in any cell (it ends the block), "{" in any cell
    // (the rest of the line reads as a comment), a blank inside a setup value
    // or inside a data page's number (values are separated by blanks), an
    // edit text or a data row's first cell that begins with ":" (a comment
    // line, passed over), a block heading in an edit text or in a cell of a
    // data row's first line (read as the next block's heading; a
    // description or text refuses "END-LOG:" anywhere, as a line of its own
    // may begin with it), and the description terminator in a lithology,
    // description or text cell (it cuts the entry there).
    QString readBackRefusal(int pageIndex, int column, QStringView text) const;
    // Stores text after the check above; throws base::Error with the refusal.
    // The row and column must lie inside the page's grid.
    void setCell(int pageIndex, int row, int column, const QString& text);
    // Data pages only; never fewer rows than the last filled one.
    void setRowCount(int pageIndex, int rows);
    void appendRows(int pageIndex, int count);
    // Multi-column and percent pages: the full list of headers, the fixed
    // ones first; the column count follows it. Names holding a double quote
    // or a control character are refused with base::Error (the data file
    // encloses them in quotes).
    void setColumnHeaders(int pageIndex, const QStringList& headers);

    // The description terminator of the settings; set it whenever the
    // settings change.
    QChar terminator() const { return m_terminator; }
    void setTerminator(QChar terminator) { m_terminator = terminator; }

    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // Lines of the last file read that could not be placed, or not whole.
    bool unreadInformation() const { return !m_unreadLines.empty(); }
    // Their line numbers (from 1), in file order.
    const std::vector<int>& unreadLines() const { return m_unreadLines; }
    // The first of them; 0 when none.
    int firstUnreadLine() const { return m_unreadLines.empty() ? 0 : m_unreadLines.front(); }
    int activePage() const { return m_activePage; }
    void setActivePage(int index);

private:
    friend class DataFileReader;
    QString uniqueIdentifier(PageKind kind, const QString& name) const;
    int ensureEditTextPage();
    DataGrid& gridAt(int index) { return m_pages.at(size_t(index))->m_grid; }

    std::vector<std::unique_ptr<DataPage>> m_pages;
    QStringList m_comments;
    QChar m_terminator = QLatin1Char('^');
    bool m_modified = false;
    std::vector<int> m_unreadLines;
    int m_activePage = 0;
};

}  // namespace plot
