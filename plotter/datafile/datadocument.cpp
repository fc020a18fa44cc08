/*
 * Implements the data editor's document: a static table of page kinds, the page list with the
 * setup page at index 0 and an optional edit-text page at index 1, and the checks that keep a
 * cell's text readable after a save. Lookups by kind go through the table, and captions,
 * identifiers and new grids are built from its entries. Every cell write passes through setCell,
 * which runs cellRefusal (control characters, then the code page, then readBackRefusal) before
 * touching the grid. Every change sets m_modified, and inserting or removing pages shifts
 * m_activePage so that it keeps pointing at the same page where it can.
 */
#include "plotter/datafile/datadocument.h"

#include "base/error.h"
#include "platform/codepage.h"

#include <algorithm>

namespace plot {

namespace {

PageKindInfo info(PageKind kind, const char* code, const char* keyword, int help, QStringList columns, int fixed, const char* word)
{
    return {kind, QString::fromLatin1(code), QString::fromLatin1(keyword), help, std::move(columns), fixed, QString::fromLatin1(word)};
}

// Built once, on the first call. fixedColumns counts the headers before the named ones: MultiCurve
// has 1 (Depth before "Curve 1".."Curve 3"), and Percent has 2 (Top and Base before the rock
// names).
const std::vector<PageKindInfo>& kindTable()
{
    static const std::vector<PageKindInfo> table = {
        info(PageKind::Setup, "STP", "SETUP:", 63, {"Start Depth", "Ending Depth", "Easting", "Northing", "Elevation (KB)"}, 5, ""),
        info(PageKind::EditText, "EDT", "EDIT-TEXT:", 66, {"Entity Name", "Enter Text ( up to 60 characters )"}, 2, ""),
        info(PageKind::Lith, "LTH", "LITH:", 69, {"Top", "Base", "Lithology", "Description ( up to 2000 Characters )"}, 4, "Lithology"),
        info(PageKind::Curve, "CRV", "CURVE:", 65, {"Depth", "Value"}, 2, "Curve"),
        info(PageKind::Histogram, "HST", "HISTOGRAM:", 68, {"Top", "Base", "Value"}, 3, "Histogram"),
        info(PageKind::FillBar, "FIL", "FILLBAR:", 67, {"Top", "Base"}, 2, "Fill Bar"),
        info(PageKind::TextColumn, "TXT", "TEXT-COLUMN:", 74, {"Depth", "Text"}, 2, "Text Column"),
        info(PageKind::Percent, "PPP", "PERCENT:", 72, {"Top", "Base", "LIMESTONE", "SHALE", "SANDSTONE"}, 2, "Percent"),
        info(PageKind::SymbolColumn, "SYM", "SYMBOL-COLUMN:", 73, {"Depth", "Symbol", "Size"}, 3, "Symbol Column"),
        info(PageKind::Bitmap, "BMP", "BITMAP:", 64, {"Top", "Base", "Bitmap"}, 3, "Bitmap"),
        info(PageKind::WellColumn, "WCN", "WELL-COLUMN:", 75, {"Top", "Base", "Outer Diam.", "Inner Diam.", "Material"}, 5, "Well Column"),
        info(PageKind::MultiCurve, "MCR", "MULTICURVE:", 70, {"Depth", "Curve 1", "Curve 2", "Curve 3"}, 1, "Multi-Curve"),
        info(PageKind::MultiHistogram, "MHS", "MULTIHISTOGRAM:", 71, {"Top", "Base", "Histogram 1", "Histogram 2", "Histogram 3"}, 2, "Multi-Histogram"),
    };
    return table;
}

// Only codes below 32 count, so a blank (32) passes and so does code 127.
bool hasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32; });
}

// contains() compares with letter case, so only this exact spelling is refused.
const QString kBlockEnd = QStringLiteral("END-DATA:");

// The blanks and control characters that the data file readers drop around
// a value and around an edit text.
QStringView trimBlanks(QStringView s)
{
    // Unlike QString::trimmed, every code up to 32 counts as a blank, control characters included;
    // for example " \t:x " becomes ":x".
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s = s.mid(1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

// Names the first control character of the text: a tab or a line break
// comes from a paste or a file, the others are invisible to the user.
QString controlCharacterRefusal(QStringView text)
{
    // The first control character in the text picks the message: for "a\x01\tb" it is the one
    // about code 1, not the tab. Returns empty when there is none, but cellRefusal only calls it
    // after hasControlCharacter found one.
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            return QStringLiteral("A cell cannot hold a tab.");
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QStringLiteral("A cell cannot hold a line break.");
        if (c.unicode() < 32)
            return QStringLiteral("A cell cannot hold the control character with code %1.").arg(c.unicode());
    }
    return QString();
}

}  // namespace

// A linear search over the thirteen entries. An unknown kind asserts in debug builds and falls
// back to the setup entry otherwise.
const PageKindInfo& pageKindInfo(PageKind kind)
{
    for (const PageKindInfo& i : kindTable()) {
        if (i.kind == kind)
            return i;
    }
    Q_ASSERT(false);
    return kindTable().front();
}

const std::vector<PageKind>& dataPageKinds()
{
    static const std::vector<PageKind> kinds = {PageKind::Lith, PageKind::Curve, PageKind::Histogram, PageKind::FillBar,
                                                PageKind::TextColumn, PageKind::Percent, PageKind::SymbolColumn, PageKind::Bitmap,
                                                PageKind::WellColumn, PageKind::MultiCurve, PageKind::MultiHistogram};
    return kinds;
}

bool isDataPageKind(PageKind kind)
{
    // Defined by exclusion: every kind except Setup and EditText is a data kind.
    return kind != PageKind::Setup && kind != PageKind::EditText;
}

bool hasNamedColumns(PageKind kind)
{
    return kind == PageKind::Percent || kind == PageKind::MultiCurve || kind == PageKind::MultiHistogram;
}

std::optional<PageKind> blockKindOfLine(QStringView line)
{
    for (PageKind kind : dataPageKinds()) {
        // The keyword must open the line, with no blank before it; "curve: gr" matches Curve.
        if (line.startsWith(pageKindInfo(kind).keyword, Qt::CaseInsensitive))
            return kind;
    }
    return std::nullopt;
}

QString headingInBlockLine(QStringView line)
{
    // The compiler's order, so that the heading named is the one it finds.
    static const QLatin1String headings[] = {
        QLatin1String("END-LOG:"), QLatin1String("LITH:"),     QLatin1String("SETUP:"),        QLatin1String("EDIT-TEXT:"),
        QLatin1String("CURVE:"),   QLatin1String("HISTOGRAM:"), QLatin1String("FILLBAR:"),     QLatin1String("TEXT-COLUMN:"),
        QLatin1String("PERCENT:"), QLatin1String("SYMBOL-COLUMN:")};
    // Every heading ends in ':'; most lines hold none.
    if (!line.contains(QLatin1Char(':')))
        return QString();
    // Only a–z are folded, so the search is ASCII case-insensitive and other characters stay as
    // they are.
    QString upper = line.toString();
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    // contains() finds a heading anywhere, even inside a longer word. For "Multicurve: a" the
    // upper text "MULTICURVE: A" holds no "END-LOG:", "LITH:", "SETUP:" or "EDIT-TEXT:", but it
    // does hold "CURVE:", which is returned.
    for (const QLatin1String& h : headings) {
        if (upper.contains(h))
            return h;
    }
    return QString();
}

// ---------------------------------------------------------------- DataPage

DataPage::DataPage(PageKind kind, QString caption, QString identifier, DataGrid grid)
    : m_kind(kind), m_caption(std::move(caption)), m_identifier(std::move(identifier)), m_grid(std::move(grid))
{
}

QString DataPage::name() const
{
    // "CURVE: Gamma" gives "Gamma"; a caption without ':' is returned whole, trimmed.
    const qsizetype colon = m_caption.indexOf(QLatin1Char(':'));
    return colon < 0 ? m_caption.trimmed() : m_caption.mid(colon + 1).trimmed();
}

bool DataPage::isLongTextColumn(int column) const
{
    // Lith column 3 is the description; TextColumn column 1 is the text.
    return (m_kind == PageKind::Lith && column == 3) || (m_kind == PageKind::TextColumn && column == 1);
}

bool DataPage::isLithologyColumn(int column) const
{
    return m_kind == PageKind::Lith && column == 2;
}

bool DataPage::isNumberColumn(int column) const
{
    // Lith counts Top and Base, TextColumn counts Depth, Bitmap counts Top and Base, and
    // WellColumn counts the four columns before Material. The default case makes every column of
    // the other data kinds a number, named columns included.
    switch (m_kind) {
    case PageKind::Setup:
    case PageKind::EditText: return false;
    case PageKind::Lith: return column < 2;
    case PageKind::TextColumn: return column < 1;
    case PageKind::Bitmap: return column < 2;
    case PageKind::WellColumn: return column < 4;
    default: return true;
    }
}

// ------------------------------------------------------------ DataDocument

DataDocument::DataDocument()
{
    const PageKindInfo& setup = pageKindInfo(PageKind::Setup);
    // The setup grid has a single data row that holds the five values. Its identifier is fixed
    // rather than made by uniqueIdentifier.
    m_pages.push_back(std::make_unique<DataPage>(PageKind::Setup, QStringLiteral("&SETUP:"), QStringLiteral("TabSETUP"),
                                                 DataGrid(setup.columns, 1)));
}

int DataDocument::editTextPageIndex() const
{
    // An edit-text page is recognised only at index 1, where ensureEditTextPage puts it.
    return m_pages.size() > 1 && m_pages[1]->kind() == PageKind::EditText ? 1 : -1;
}

std::optional<int> DataDocument::findDataPage(const QString& caption) const
{
    for (int i = 0; i < pageCount(); ++i) {
        // Setup and edit-text pages are skipped even when their caption matches.
        if (isDataPageKind(m_pages[size_t(i)]->kind()) && m_pages[size_t(i)]->caption().compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

QString DataDocument::uniqueIdentifier(PageKind kind, const QString& name) const
{
    // Only ASCII letters, digits and '_' of the name are kept: Curve with "Gamma Ray-2" gives
    // "TabCRVGammaRay2", and an empty name gives "TabCRV".
    QString id = QStringLiteral("Tab") + pageKindInfo(kind).code;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
            id += c;
    }
    const auto taken = [this](const QString& candidate) {
        return std::any_of(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p->identifier() == candidate; });
    };
    // Each 'x' lengthens the candidate, so a clash yields "TabCRVGammaRay2x", then "…xx", until no
    // page holds it.
    while (taken(id))
        id += QLatin1Char('x');
    return id;
}

int DataDocument::addDataPage(PageKind kind, const QString& name)
{
    Q_ASSERT(isDataPageKind(kind));
    const PageKindInfo& i = pageKindInfo(kind);
    // The outer trim drops the blank when the name is empty, leaving just "CURVE:".
    const QString caption = (i.keyword + QLatin1Char(' ') + name.trimmed()).trimmed();
    m_pages.push_back(std::make_unique<DataPage>(kind, caption, uniqueIdentifier(kind, name), DataGrid(i.columns, DataPageRows)));
    m_modified = true;
    return pageCount() - 1;
}

void DataDocument::removePage(int index)
{
    // The setup page (index 0) and out-of-range indexes are ignored silently.
    if (index <= 0 || index >= pageCount())
        return;
    m_pages.erase(m_pages.begin() + index);
    // Pages after the removed one move down by one, and removing the active page itself selects
    // the page before it. With active 2, removing 2 gives 1, removing 3 leaves 2, and removing 1
    // gives 1.
    if (m_activePage >= index)
        m_activePage = std::max(0, m_activePage - 1);
    m_modified = true;
}

void DataDocument::renamePage(int index, const QString& newName)
{
    // at() throws std::out_of_range for a bad index.
    DataPage& p = *m_pages.at(size_t(index));
    if (!isDataPageKind(p.kind()))
        return;
    const qsizetype colon = p.m_caption.indexOf(QLatin1Char(':'));
    // The caption's own text up to its ':' is kept, so its spelling and case survive: "Curve: A"
    // renamed "B" becomes "Curve: B".
    const QString head = colon < 0 ? pageKindInfo(p.kind()).keyword : p.m_caption.left(colon + 1);
    p.m_caption = (head + QLatin1Char(' ') + newName).trimmed();
    m_modified = true;
}

void DataDocument::clear()
{
    // Dropping every page after the first also removes the edit-text page and so all edit texts.
    m_pages.resize(1);
    m_pages.front()->m_grid.clearCells();
    m_comments.clear();
    m_activePage = 0;
    m_modified = false;
}

void DataDocument::setComments(const QStringList& lines)
{
    m_comments = lines;
    m_modified = true;
}

void DataDocument::setCommentsText(const QString& text)
{
    QString t = text;
    // CR LF is replaced first so that it gives one break, not two. A trailing break leaves an
    // empty last line: "a\n" gives "a" and "".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setComments(t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')));
}

int DataDocument::editTextCount() const
{
    const int index = editTextPageIndex();
    return index < 0 ? 0 : m_pages[size_t(index)]->grid().rowCount();
}

QString DataDocument::editTextName(int row) const
{
    const int index = editTextPageIndex();
    return index < 0 ? QString() : m_pages[size_t(index)]->grid().cell(row, 0);
}

QString DataDocument::editTextText(int row) const
{
    const int index = editTextPageIndex();
    return index < 0 ? QString() : m_pages[size_t(index)]->grid().cell(row, 1);
}

int DataDocument::findEditText(const QString& name) const
{
    const int count = editTextCount();
    // Row 0 is the header row. The first match wins.
    for (int row = 1; row <= count; ++row) {
        if (editTextName(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

int DataDocument::ensureEditTextPage()
{
    if (editTextPageIndex() < 0) {
        const PageKindInfo& i = pageKindInfo(PageKind::EditText);
        // Inserting at index 1 moves every later page up by one, so the active index is moved with
        // it.
        m_pages.insert(m_pages.begin() + 1, std::make_unique<DataPage>(PageKind::EditText, QStringLiteral("EDIT-TEXT:"),
                                                                      QStringLiteral("TabEDT"), DataGrid(i.columns, 0)));
        if (m_activePage >= 1)
            ++m_activePage;
    }
    return 1;
}

int DataDocument::addEditText(const QString& name, const std::optional<QString>& text)
{
    const int index = ensureEditTextPage();
    DataGrid& grid = gridAt(index);
    int row = findEditText(name);
    // Row 0 means no row has this name, so a new row is appended and named.
    if (row == 0) {
        row = grid.rowCount() + 1;
        grid.setRowCount(row);
        grid.setCell(row, 0, name);
    }
    // A given text replaces the text of an existing row as well; nullopt leaves it as it is.
    if (text)
        grid.setCell(row, 1, *text);
    m_activePage = index;
    m_modified = true;
    return row;
}

QString DataDocument::cellRefusal(int pageIndex, int column, QStringView text) const
{
    // The checks run in a fixed order and only the first refusal is returned.
    if (hasControlCharacter(text))
        return controlCharacterRefusal(text);
    // Saving would turn it into "?" unseen.
    if (const QString refusal = platform::codePageRefusal(text.toString()); !refusal.isEmpty())
        return refusal;
    return readBackRefusal(pageIndex, column, text);
}

QString DataDocument::readBackRefusal(int pageIndex, int column, QStringView text) const
{
    const DataPage& p = page(pageIndex);
    // A refusal here applies to every page kind.
    if (text.contains(kBlockEnd))
        return QStringLiteral("A cell cannot hold the text \"END-DATA:\", which ends a data block.");
    // The compiler cuts every line of a data file at "{", the setup line
    // and the edit texts included.
    if (text.contains(QLatin1Char('{')))
        return QStringLiteral("A cell cannot hold \"{\": in a data file it starts a comment, which hides the rest of the line.");
    // Blanks around a value are dropped; one inside it separates two.
    if (p.kind() == PageKind::Setup && trimBlanks(text).contains(QLatin1Char(' ')))
        return QStringLiteral("A setup value cannot hold a blank: in a data file the blank splits the value in two, "
                              "which moves the values after it to the wrong columns.");
    // Only column 1, the text, is checked; the entity name in column 0 is not.
    if (p.kind() == PageKind::EditText && column == 1) {
        // The text is read back trimmed, so a blank before the ':' does not
        // keep it.
        if (trimBlanks(text).startsWith(QLatin1Char(':')))
            return QStringLiteral("An edit text cannot begin with \":\": in a data file that makes its line a comment, "
                                  "which hides the whole text.");
        const QString heading = headingInBlockLine(text);
        if (!heading.isEmpty())
            return QStringLiteral("An edit text cannot hold \"%1\": in a data file it makes the text read as the heading "
                                  "of a block, which leaves the edit text without its text.")
                .arg(heading);
    }
    if (isDataPageKind(p.kind())) {
        // The first cell begins the row's line; read back trimmed, a blank
        // before the ':' does not keep it.
        if (column == 0 && trimBlanks(text).startsWith(QLatin1Char(':')))
            return QStringLiteral("A row cannot begin with \":\": in a data file that makes its line a comment, "
                                  "which drops the whole row.");
        // Blanks around the number are allowed: " 12 " passes, "12 5" is refused.
        if (p.isNumberColumn(column) && trimBlanks(text).contains(QLatin1Char(' ')))
            return QStringLiteral("The number in a \"%1\" cell cannot hold a blank: in a data file the blank splits it "
                                  "in two, and only its first part is read.")
                .arg(p.grid().headers().value(column));
        // A description or text goes on over lines of its own, which end the
        // log when they begin with "END-LOG:" (a blank before it may come to
        // begin one).
        if (p.isLongTextColumn(column) && text.contains(QLatin1String("END-LOG:"), Qt::CaseInsensitive))
            return QStringLiteral("A description or text cannot hold \"END-LOG:\": in a data file a line that begins "
                                  "with it ends the log, which drops everything after it.");
        // Everything on the row's line is searched for every heading: a text
        // column's text as far as that line reaches; a lithology's
        // description starts on the line after it.
        QString heading;
        // Only the first DataFileLineChars characters are searched, as the reader takes no more of
        // the line; a "LITH:" at character 300 passes. A lithology description is not searched for
        // headings here at all.
        if (p.kind() == PageKind::TextColumn && column == 1)
            heading = headingInBlockLine(text.left(DataFileLineChars));
        else if (!p.isLongTextColumn(column))
            heading = headingInBlockLine(text);
        if (!heading.isEmpty())
            return QStringLiteral("A cell cannot hold \"%1\": in a data file it makes the row read as the heading of "
                                  "a block, which ends this block there.")
                .arg(heading);
    }
    // With the default terminator '^', a description "sand^stone" is refused.
    if ((p.isLongTextColumn(column) || p.isLithologyColumn(column)) && text.contains(m_terminator))
        return QStringLiteral("The description terminator \"%1\" cannot be used inside a lithology, description or text; it marks the end of the entry.")
            .arg(m_terminator);
    return QString();
}

void DataDocument::setCell(int pageIndex, int row, int column, const QString& text)
{
    // The text is checked before the row and column, so a refused text throws even outside the
    // grid.
    const QString refusal = cellRefusal(pageIndex, column, text);
    if (!refusal.isEmpty())
        throw base::Error(refusal);
    DataGrid& grid = gridAt(pageIndex);
    if (row < 1 || row > grid.rowCount() || column < 0 || column >= grid.columnCount())
        throw base::Error(QStringLiteral("Row %1, column %2 lies outside the grid.").arg(row).arg(column));
    // An unchanged text returns early and leaves the modified flag as it is.
    if (grid.cell(row, column) == text)
        return;
    grid.setCell(row, column, text);
    m_modified = true;
}

void DataDocument::setRowCount(int pageIndex, int rows)
{
    if (!isDataPageKind(page(pageIndex).kind()))
        return;
    DataGrid& grid = gridAt(pageIndex);
    // With rows filled up to 40, setRowCount(10) keeps 40 rows. The modified flag is set even when
    // the count stays the same.
    grid.setRowCount(std::max(rows, grid.lastFilledRow()));
    m_modified = true;
}

void DataDocument::appendRows(int pageIndex, int count)
{
    // A count of zero or less does nothing.
    if (count > 0)
        setRowCount(pageIndex, page(pageIndex).grid().rowCount() + count);
}

void DataDocument::setColumnHeaders(int pageIndex, const QStringList& headers)
{
    // Calls for other page kinds are ignored silently.
    if (!hasNamedColumns(page(pageIndex).kind()))
        return;
    // Every name is checked before any is stored, so a refused list leaves the headers as they
    // were.
    for (const QString& h : headers) {
        if (h.contains(QLatin1Char('"')) || hasControlCharacter(h))
            throw base::Error(QStringLiteral("The column name [%1] cannot hold a double quote, a tab or a line break.").arg(h));
    }
    gridAt(pageIndex).setHeaders(headers);
    m_modified = true;
}

void DataDocument::setActivePage(int index)
{
    // An index out of range leaves the active page unchanged.
    if (index >= 0 && index < pageCount())
        m_activePage = index;
}

}  // namespace plot
