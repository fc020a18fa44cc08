#include "plotter/datafile/datafile.h"

#include "base/error.h"
#include "platform/codepage.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/filetext.h"

#include <QDate>
#include <QFile>
#include <QLocale>

#include <array>
#include <functional>

namespace plot {

namespace {

const QString kBlockEnd = QStringLiteral("END-DATA:");
const QString kLogEnd = QStringLiteral("END-LOG:");
const QString kLastModified = QStringLiteral("Last Modified - ");
const QString kCrLf = QStringLiteral("\r\n");

constexpr qsizetype MaxLine = DataFileLineChars;

// Blanks and control characters, which the reader drops around tokens and
// trims off description lines.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

// A token is a run of characters from '"' upwards; anything below ends it
// (a blank, a TAB, a control character or '!').
bool isTokenChar(QChar c)
{
    return c.unicode() >= 34;
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// A line of a description as it goes into the cell: control characters read
// as blanks (as the compiler reads them), then trimmed.
QString descriptionPart(QStringView s)
{
    QString part = trimBlanks(s).toString();
    for (QChar& c : part) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return part;
}

// A description line cut inside a word by the writer.
bool isCutInsideWord(QStringView physicalLine)
{
    return physicalLine.size() == MaxLine && !isBlankOrControl(physicalLine.back());
}

// Takes the values of one row line off its front. A line that holds a TAB
// is split at every TAB and each field gives one value (its first token, or
// an empty value), so empty cells keep their columns; a line without TABs
// gives its blank-separated tokens.
class RowTokens {
public:
    explicit RowTokens(QStringView line) : m_line(line), m_tabs(line.contains(QLatin1Char('\t'))) {}

    QStringView next()
    {
        const qsizetype n = m_line.size();
        m_fieldHeldMore = false;
        m_cutAtBang = false;
        if (!m_tabs) {
            while (m_pos < n && isBlankOrControl(m_line[m_pos]))
                ++m_pos;
            const qsizetype start = m_pos;
            while (m_pos < n && isTokenChar(m_line[m_pos]))
                ++m_pos;
            const QStringView token = m_line.mid(start, m_pos - start);
            if (m_pos < n)
                ++m_pos;  // the character that ended the token goes with it
            m_tokenEnd = m_pos;
            return token;
        }
        if (m_pos > n)
            return QStringView();
        qsizetype fieldEnd = m_line.indexOf(QLatin1Char('\t'), m_pos);
        if (fieldEnd < 0)
            fieldEnd = n;
        qsizetype q = m_pos;
        while (q < fieldEnd && isBlankOrControl(m_line[q]))
            ++q;
        const qsizetype start = q;
        while (q < fieldEnd && isTokenChar(m_line[q]))
            ++q;
        m_tokenEnd = q < fieldEnd ? q + 1 : fieldEnd + 1;
        m_pos = fieldEnd + 1;
        const QStringView after = m_line.mid(q, fieldEnd - q);
        m_fieldHeldMore = !std::all_of(after.begin(), after.end(), isBlankOrControl);
        m_cutAtBang = m_fieldHeldMore && after.front() == QLatin1Char('!');
        return m_line.mid(start, q - start);
    }

    // TAB fields: whether the field of the value just taken held more than
    // that value (a second value after a blank, or what followed a '!').
    bool fieldHeldMore() const { return m_fieldHeldMore; }
    // ... and that value was ended by a '!', which cuts a value on purpose.
    bool cutAtBang() const { return m_cutAtBang; }

    // What follows the values taken: the text after the separator that
    // ended the last one, or after the TAB ending its field when nothing
    // but blanks lies between.
    QStringView rest() const
    {
        const qsizetype n = m_line.size();
        if (!m_tabs)
            return m_line.mid(std::min(m_pos, n));
        const qsizetype te = std::min(m_tokenEnd, n);
        const qsizetype p = std::min(m_pos, n);
        const QStringView between = m_line.mid(te, p - te);
        if (std::all_of(between.begin(), between.end(), isBlankOrControl))
            return m_line.mid(p);
        return m_line.mid(te);
    }

    bool atEnd() const
    {
        const qsizetype n = m_line.size();
        if (m_tabs)
            return m_pos > n;
        for (qsizetype i = m_pos; i < n; ++i) {
            if (!isBlankOrControl(m_line[i]))
                return false;
        }
        return true;
    }

private:
    QStringView m_line;
    bool m_tabs;
    qsizetype m_pos = 0;
    qsizetype m_tokenEnd = 0;
    bool m_fieldHeldMore = false;
    bool m_cutAtBang = false;
};

// Where the line that starts at pos ends (LF, CR LF or a lone CR, as the
// compiler reads it), and where the next one starts.
template <class Char>
void lineBounds(const Char* data, qsizetype size, qsizetype pos, qsizetype& end, qsizetype& next)
{
    end = pos;
    while (end < size && data[end] != Char('\n') && data[end] != Char('\r'))
        ++end;
    next = end + 1;
    if (end + 1 < size && data[end] == Char('\r') && data[end + 1] == Char('\n'))
        ++next;
}

// The lines of a file's text, one at a time; a line stays valid until the
// next one is asked for.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool next(QStringView& line) = 0;
};

class TextLines : public LineSource {
public:
    explicit TextLines(QStringView text) : m_text(text) {}
    bool next(QStringView& line) override
    {
        if (m_pos >= m_text.size())
            return false;
        qsizetype end, next;
        lineBounds(m_text.data(), m_text.size(), m_pos, end, next);
        line = m_text.mid(m_pos, end - m_pos);
        m_pos = next;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// The file's bytes decoded a line at a time into one buffer, so that a long
// file never stands in memory as text as well as bytes.
class FileBytesLines : public LineSource {
public:
    explicit FileBytesLines(const QByteArray& bytes) : m_bytes(bytes) {}
    bool next(QStringView& line) override
    {
        if (m_pos >= m_bytes.size())
            return false;
        qsizetype end, next;
        lineBounds(m_bytes.constData(), m_bytes.size(), m_pos, end, next);
        m_line.resize(end - m_pos);
        char16_t* out = reinterpret_cast<char16_t*>(m_line.data());
        const auto* in = reinterpret_cast<const unsigned char*>(m_bytes.constData());
        for (qsizetype i = m_pos; i < end; ++i)
            *out++ = m_table[in[i]];
        line = m_line;
        m_pos = next;
        return true;
    }

private:
    static std::array<char16_t, 256> table()
    {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = platform::fromWindows1252(char(b)).unicode();
        return t;
    }

    const std::array<char16_t, 256> m_table = table();
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    QString m_line;
};

}  // namespace

// ------------------------------------------------------------------ reader

bool setupLineSplitsAValue(QStringView line)
{
    // The reader's own steps: the keyword and one separator off, then the
    // five values.
    RowTokens tokens(line.mid(7));
    for (int column = 0; column < SetupColumns && !tokens.atEnd(); ++column) {
        tokens.next();
        if (tokens.fieldHeldMore())
            return true;
    }
    return false;
}

class DataFileReader {
public:
    DataFileReader(DataDocument& doc, LineSource& lines) : m_doc(doc), m_lines(lines) {}

    void run()
    {
        m_doc.clear();
        m_doc.m_unreadLines.clear();
        QStringView line;
        while (nextLine(line)) {
            if (isLogEnd(line))
                break;
            if (line.startsWith(u"SETUP:")) {
                readSetup(cutAtBrace(line));
            } else if (line.startsWith(u':')) {
                m_doc.m_comments.append(line.mid(1).toString());
            } else if (line.startsWith(u"EDIT-TEXT:", Qt::CaseInsensitive)) {
                const QString name = trimBlanks(cutAtBrace(line).mid(10)).toString();
                QStringView textLine;
                std::optional<QString> text;
                if (nextLine(textLine))
                    text = trimBlanks(cutAtBrace(textLine)).toString();
                m_doc.addEditText(name, text);
            } else if (const auto kind = blockKindOfLine(line)) {
                // The compiler takes the block's name from the heading cut
                // at "{", as every line.
                readBlock(*kind, cutAtBrace(line));
            } else if (!trimBlanks(line).isEmpty()) {
                markUnread();
            }
        }
        m_doc.m_activePage = DataDocument::setupPageIndex();
        m_doc.m_modified = false;
    }

private:
    // Every line that could not be placed, or not whole, is remembered for
    // the report, once.
    void markUnread()
    {
        std::vector<int>& lines = m_doc.m_unreadLines;
        if (lines.empty() || lines.back() != int(m_next))
            lines.push_back(int(m_next));
    }

    bool nextLine(QStringView& line)
    {
        if (m_pushedBack) {
            m_pushedBack = false;
        } else if (!m_lines.next(m_current)) {
            return false;
        }
        ++m_next;
        line = m_current;
        return true;
    }

    // The line just read is read again by the next nextLine.
    void pushBack()
    {
        m_pushedBack = true;
        --m_next;
    }

    // Inside blocks empty lines and comment lines are passed over. A comment
    // there has no place in the pages (a row typed with a leading ":" reads
    // as one), so a save would drop it: the user is told.
    bool nextMeaningfulLine(QStringView& line)
    {
        while (nextLine(line)) {
            if (line.startsWith(u':'))
                markUnread();
            else if (!line.isEmpty())
                return true;
        }
        return false;
    }

    // The next value of a row. A TAB field holding a second value (a number
    // typed with a blank in it) gives its first, as the compiler reads it;
    // the rest has no cell, and the user is told. A '!' cuts a value as the
    // file's own grammar.
    QStringView nextOf(RowTokens& tokens)
    {
        const QStringView value = tokens.next();
        if (tokens.fieldHeldMore() && !tokens.cutAtBang())
            markUnread();
        return value;
    }

    void takeValue(DataGrid& grid, int row, int column, RowTokens& tokens)
    {
        grid.setCell(row, column, nextOf(tokens));
    }

    // A line cut at "{" as the compiler cuts every line: what follows the
    // brace is a comment (in a description the terminator after it does not
    // count). What the cut drops would be lost by a save, so the user is
    // told.
    QStringView cutAtBrace(QStringView line)
    {
        const qsizetype brace = line.indexOf(QLatin1Char('{'));
        if (brace < 0)
            return line;
        markUnread();
        return line.left(brace);
    }

    // The next line of a block, cut at "{"; a line left blank by the cut is
    // passed over (a line of blanks as written is a line of the block).
    bool nextBlockLine(QStringView& line)
    {
        while (nextMeaningfulLine(line)) {
            const QStringView cut = cutAtBrace(line);
            if (cut.size() == line.size() || !trimBlanks(cut).isEmpty()) {
                line = cut;
                return true;
            }
        }
        return false;
    }

    static bool isLogEnd(QStringView line)
    {
        return trimBlanks(line).startsWith(kLogEnd, Qt::CaseInsensitive);
    }

    void readSetup(QStringView line)
    {
        DataGrid& grid = m_doc.gridAt(DataDocument::setupPageIndex());
        RowTokens tokens(line.mid(7));
        for (int column = 0; column < SetupColumns && !tokens.atEnd(); ++column)
            grid.setCell(1, column, tokens.next());
        // A second value between two TABs has no cell of its own.
        if (setupLineSplitsAValue(line))
            markUnread();
    }

    void readBlock(PageKind kind, QStringView line)
    {
        const PageKindInfo& info = pageKindInfo(kind);
        qsizetype headingEnd = line.size();
        while (headingEnd > 0 && isBlankOrControl(line[headingEnd - 1]))
            --headingEnd;
        const QStringView heading = line.left(headingEnd);
        int pageIndex = -1;
        if (kind == PageKind::MultiCurve || kind == PageKind::MultiHistogram) {
            // Always a new page, without a name: the writer writes these
            // headings as the keyword alone.
            pageIndex = m_doc.addDataPage(kind, QString());
        } else if (const auto found = m_doc.findDataPage(heading.toString())) {
            pageIndex = *found;
        } else {
            pageIndex = m_doc.addDataPage(kind, trimBlanks(line.mid(info.keyword.size())).toString());
        }
        DataGrid& grid = m_doc.gridAt(pageIndex);
        int row = grid.lastFilledRow();
        bool needNames = hasNamedColumns(kind);

        QStringView data;
        while (nextBlockLine(data)) {
            if (data.contains(kBlockEnd))
                return;
            if (needNames) {
                readColumnNames(grid, info.fixedColumns, data);
                needNames = false;
                continue;
            }
            ++row;
            if (row > grid.rowCount())
                grid.setRowCount(grid.rowCount() + 100);
            switch (kind) {
            case PageKind::Lith:
                if (!readLithRow(grid, row, data))
                    return;
                break;
            case PageKind::TextColumn:
                if (!readTextRow(grid, row, data))
                    return;
                break;
            case PageKind::SymbolColumn:
                readSymbolRow(grid, row, data);
                break;
            case PageKind::WellColumn: {
                RowTokens t(data);
                for (int c = 0; c < 4; ++c)
                    takeValue(grid, row, c, t);
                grid.setCell(row, 4, t.rest());
                break;
            }
            case PageKind::Bitmap: {
                RowTokens t(data);
                for (int c = 0; c < 2; ++c)
                    takeValue(grid, row, c, t);
                grid.setCell(row, 2, trimBlanks(t.rest()));
                break;
            }
            default: {
                RowTokens t(data);
                for (int c = 0; c < grid.columnCount(); ++c)
                    takeValue(grid, row, c, t);
                break;
            }
            }
        }
    }

    // The quoted names after the fixed columns; an unclosed quote does not
    // count.
    static void readColumnNames(DataGrid& grid, int fixedColumns, QStringView line)
    {
        QStringList headers = grid.headers().mid(0, fixedColumns);
        qsizetype pos = 0;
        for (;;) {
            const qsizetype open = line.indexOf(QLatin1Char('"'), pos);
            if (open < 0)
                break;
            const qsizetype close = line.indexOf(QLatin1Char('"'), open + 1);
            if (close < 0)
                break;
            headers.append(line.mid(open + 1, close - open - 1).toString());
            pos = close + 1;
        }
        grid.setHeaders(headers);
    }

    // Returns false when "END-DATA:" or the end of the file ended the entry
    // and with it the block.
    bool readLithRow(DataGrid& grid, int row, QStringView line)
    {
        RowTokens t(line);
        takeValue(grid, row, 0, t);
        takeValue(grid, row, 1, t);
        const QStringView rest = t.rest();
        const qsizetype term = rest.indexOf(m_doc.terminator());
        if (term >= 0) {
            grid.setCell(row, 2, trimBlanks(rest.left(term)));
            return true;
        }
        grid.setCell(row, 2, trimBlanks(rest));
        QString description;
        const bool entryEnded = readContinuation(description, false);
        grid.setCell(row, 3, description);
        return entryEnded;
    }

    bool readTextRow(DataGrid& grid, int row, QStringView line)
    {
        RowTokens t(line);
        takeValue(grid, row, 0, t);
        const QStringView rest = t.rest();
        const qsizetype term = rest.indexOf(m_doc.terminator());
        if (term >= 0) {
            // "depth TAB ^" is an empty text; anything before the
            // terminator, blanks included, starts a text.
            grid.setCell(row, 1, term == 0 ? QString() : QLatin1Char(' ') + descriptionPart(rest.left(term)));
            return true;
        }
        QString text = QLatin1Char(' ') + descriptionPart(rest);
        const bool entryEnded = readContinuation(text, isCutInsideWord(line));
        grid.setCell(row, 1, text);
        return entryEnded;
    }

    // Appends the following lines of a description up to the one holding the
    // terminator; false when "END-DATA:", "END-LOG:" or the end of the file
    // came first. Other headings are text of the description, as the
    // compiler reads them; "END-LOG:" is left for the file's end.
    bool readContinuation(QString& text, bool joinNext)
    {
        QStringView line;
        while (nextBlockLine(line)) {
            if (line.contains(kBlockEnd))
                return false;
            if (isLogEnd(line)) {
                pushBack();
                return false;
            }
            const qsizetype term = line.indexOf(m_doc.terminator());
            if (!joinNext)
                text += QLatin1Char(' ');
            text += descriptionPart(term >= 0 ? line.left(term) : line);
            if (term >= 0)
                return true;
            joinNext = isCutInsideWord(line);
        }
        return false;
    }

    // "depth symbol TAB size": the first field holds two values split at a
    // blank, so that either may be empty. A line without TABs gives three
    // tokens, as does a first field without a blank (three TAB fields).
    // A value that holds a blank leaves a part without a cell, which the
    // user is told of.
    void readSymbolRow(DataGrid& grid, int row, QStringView line)
    {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            RowTokens t(line);
            for (int c = 0; c < 3; ++c)
                grid.setCell(row, c, t.next());
            return;
        }
        const QStringView first = line.left(tab);
        RowTokens rest(line.mid(tab + 1));
        std::vector<QStringView> values;
        RowTokens ft(first);
        while (!ft.atEnd() && values.size() < 2)
            values.push_back(ft.next());
        if (!ft.atEnd())
            markUnread();
        const bool hasBlank = first.contains(QLatin1Char(' '));
        QStringView depth;
        QStringView symbol;
        if (values.size() == 2) {
            depth = values[0];
            symbol = values[1];
        } else if (values.empty()) {
            if (!hasBlank)
                symbol = nextOf(rest);
        } else if (!hasBlank) {
            depth = values[0];
            symbol = nextOf(rest);
        } else if (isBlankOrControl(first.front())) {
            symbol = values[0];  // " 5": no depth
        } else {
            depth = values[0];  // "10 ": no symbol
        }
        grid.setCell(row, 0, depth);
        grid.setCell(row, 1, symbol);
        grid.setCell(row, 2, nextOf(rest));
        // After a single TAB the size is the rest of the line.
        if (!line.mid(tab + 1).contains(QLatin1Char('\t')) && !rest.atEnd())
            markUnread();
    }

    DataDocument& m_doc;
    LineSource& m_lines;
    QStringView m_current;
    bool m_pushedBack = false;
    size_t m_next = 0;  // the number of the line last read, from 1
};

// ------------------------------------------------------------------ writer

namespace {

class DataFileWriter {
public:
    // Text is handed to sink in pieces as it is made, when there is a sink;
    // run() then returns nothing.
    using Sink = std::function<void(const QString&)>;
    DataFileWriter(const DataDocument& doc, Sink sink = {}) : m_doc(doc), m_term(doc.terminator()), m_sink(std::move(sink)) {}

    QString run(bool saving, const QString& dateText)
    {
        check();
        if (saving)
            line(QLatin1Char(':') + kLastModified + dateText);
        const QStringList& comments = m_doc.comments();
        for (qsizetype i = 0; i < comments.size(); ++i) {
            if (saving && i == 0 && comments[i].contains(kLastModified))
                continue;  // the new date line replaces it
            line(QLatin1Char(':') + comments[i]);
        }
        line(QString());

        QString setup = QStringLiteral("SETUP:");
        for (int c = 0; c < SetupColumns; ++c)
            setup += QLatin1Char('\t') + m_doc.setupValue(c);
        line(setup);
        line(QString());

        for (int row = 1; row <= m_doc.editTextCount(); ++row) {
            // A row whose name was cleared is passed over; the rows after it
            // are still written.
            if (m_doc.editTextName(row).isEmpty())
                continue;
            line(QStringLiteral("EDIT-TEXT: ") + m_doc.editTextName(row));
            line(m_doc.editTextText(row));
            line(QString());
        }

        for (int i = 0; i < m_doc.pageCount(); ++i) {
            if (isDataPageKind(m_doc.page(i).kind()))
                writePage(m_doc.page(i));
        }
        line(kLogEnd);
        if (m_sink) {
            m_sink(m_out);
            m_out.clear();
        }
        return m_out;
    }

private:
    void line(QStringView s)
    {
        m_out += s;
        endLine();
    }

    void endLine()
    {
        m_out += kCrLf;
        constexpr qsizetype PieceChars = qsizetype(1) << 20;
        if (m_sink && m_out.size() >= PieceChars) {
            m_sink(m_out);
            m_out.clear();
        }
    }

    // Refuses, before anything is written, a cell that would not read back as
    // it stands: the texts the editor refuses in a cell (a tab or a control
    // character outside descriptions and texts reads as a blank, as the
    // compiler reads it, and passes), and a page name holding "{".
    void check() const
    {
        const auto lineBreak = [](QStringView s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); };
        for (const QString& c : m_doc.comments()) {
            if (lineBreak(c))
                throw base::Error(QStringLiteral("A comment line holds a line break."));
        }
        for (int i = 0; i < m_doc.pageCount(); ++i) {
            const DataPage& page = m_doc.page(i);
            const QString caption = QString(page.caption()).remove(QLatin1Char('&'));
            if (caption.contains(QLatin1Char('{')))
                throw base::Error(QStringLiteral("The page name [%1] cannot hold \"{\": in a data file it starts a comment, "
                                                 "which hides the rest of the line. Rename the page and save again.")
                                      .arg(caption));
            const DataGrid& grid = page.grid();
            const int rows = grid.lastFilledRow();
            for (int row = 1; row <= rows; ++row) {
                for (int col = 0; col < grid.columnCount(); ++col) {
                    if (grid.isCellEmpty(row, col))
                        continue;
                    const QStringView cell = grid.cellView(row, col, m_scratch);
                    QString problem;
                    if (lineBreak(cell))
                        problem = QStringLiteral("A cell cannot hold a line break.");
                    else if (page.isLongTextColumn(col) && std::any_of(cell.begin(), cell.end(), [](QChar ch) { return ch.unicode() < 32; }))
                        problem = QStringLiteral("A description or text cannot hold a control character.");
                    else
                        problem = m_doc.readBackRefusal(i, col, cell);
                    if (!problem.isEmpty())
                        throw base::Error(QStringLiteral("Row %1, column \"%2\" of [%3] cannot be saved as it is. %4 Change the cell%5 and save again.")
                                             .arg(row)
                                             .arg(grid.headers().value(col))
                                             .arg(caption, problem,
                                                  problem.contains(QStringLiteral("terminator")) ? QStringLiteral(" or the terminator") : QString()));
                }
            }
        }
    }

    void writePage(const DataPage& page)
    {
        const PageKind kind = page.kind();
        const PageKindInfo& info = pageKindInfo(kind);
        const DataGrid& grid = page.grid();
        line(kind == PageKind::MultiCurve || kind == PageKind::MultiHistogram ? info.keyword : page.caption());
        if (hasNamedColumns(kind)) {
            QStringList quoted;
            for (int c = info.fixedColumns; c < grid.columnCount(); ++c)
                quoted.append(QLatin1Char('"') + grid.headers().at(c) + QLatin1Char('"'));
            // Without names the line must still not be empty, or the reader
            // would take the first row for it.
            line(quoted.isEmpty() ? QStringLiteral(" ") : quoted.join(QLatin1Char(' ')));
        }
        const int rows = grid.lastFilledRow();
        for (int row = 1; row <= rows; ++row) {
            switch (kind) {
            case PageKind::Lith: {
                const QString first = grid.cell(row, 0) + QLatin1Char('\t') + grid.cell(row, 1) + QLatin1Char('\t') + grid.cell(row, 2);
                const QString& description = grid.cell(row, 3);
                if (description.isEmpty()) {
                    line(first + m_term);
                } else {
                    line(first);
                    writeLongText(QStringLiteral(" "), description);
                }
                break;
            }
            case PageKind::TextColumn: {
                const QString& text = grid.cell(row, 1);
                if (text.isEmpty())
                    line(grid.cell(row, 0) + QLatin1Char('\t') + m_term);
                else
                    writeLongText(grid.cell(row, 0) + QStringLiteral("\t "), text);
                break;
            }
            case PageKind::SymbolColumn:
                line(grid.cell(row, 0) + QLatin1Char(' ') + grid.cell(row, 1) + QLatin1Char('\t') + grid.cell(row, 2));
                break;
            default: {
                const qsizetype start = m_out.size();
                for (int c = 0; c < grid.columnCount(); ++c) {
                    if (c > 0)
                        m_out += QLatin1Char('\t');
                    m_out += grid.cellView(row, c, m_scratch);
                }
                // A row of one empty cell still needs a line of its own.
                if (m_out.size() == start)
                    m_out += QLatin1Char(' ');
                endLine();
                break;
            }
            }
        }
        line(kBlockEnd);
        line(QString());
    }

    // Writes a description or text (not empty) so that the reader gives it
    // back: every line is trimmed when read and joined to the text before it
    // with one blank, except after a line cut inside a word (a line of
    // exactly 255 characters not ending in a blank). The text's leading
    // blank, which the reader always adds, goes into the first line's prefix.
    void writeLongText(const QString& firstPrefix, const QString& text)
    {
        const QStringView rest0 = QStringView(text).mid(text.startsWith(QLatin1Char(' ')) ? 1 : 0);
        qsizetype pos = 0;
        bool first = true;
        for (;;) {
            const QStringView rest = rest0.mid(pos);
            QString prefix = first ? firstPrefix : QString();
            // A continuation line must be a line of its own (not empty), and
            // must not begin with ':' (a comment) or with a blank that is
            // content; a leading blank is trimmed away when read.
            if (!first && (rest.isEmpty() || rest.front() == QLatin1Char(':') || rest.front() == QLatin1Char(' ')))
                prefix = QStringLiteral(" ");
            if (prefix.size() >= MaxLine - 1) {
                line(prefix + rest.toString() + m_term);  // an absurdly long depth: no room to cut
                return;
            }
            if (!rest.isEmpty() && rest.front() == QLatin1Char(' ')) {
                // An empty piece: the blank that follows it is the separator.
                line(prefix);
                pos += 1;
                first = false;
                continue;
            }
            if (prefix.size() + rest.size() + 1 <= MaxLine && (rest.isEmpty() || rest.back() != QLatin1Char(' '))) {
                line(prefix + rest.toString() + m_term);
                return;
            }
            // Cut at the last blank that ends a word, keeping the line below
            // 255 characters so that it does not look cut inside a word.
            const qsizetype maxPiece = MaxLine - 1 - prefix.size();
            qsizetype cut = -1;
            for (qsizetype k = std::min(maxPiece, rest.size() - 1); k >= 1; --k) {
                if (rest[k] == QLatin1Char(' ') && rest[k - 1] != QLatin1Char(' ')) {
                    cut = k;
                    break;
                }
            }
            if (cut > 0) {
                line(prefix + rest.left(cut).toString());
                pos += cut + 1;
                first = false;
                continue;
            }
            // No blank within reach: cut inside the word with a line of
            // exactly 255 characters; both sides of the cut must be word
            // characters, and leading blanks pad the line to its length.
            qsizetype piece = std::min(MaxLine - prefix.size(), rest.size() - 1);
            if (rest[piece] == QLatin1Char(' ') || rest[piece - 1] == QLatin1Char(' '))
                --piece;
            prefix += QString(MaxLine - prefix.size() - piece, QLatin1Char(' '));
            line(prefix + rest.left(piece).toString());
            pos += piece;
            first = false;
        }
    }

    const DataDocument& m_doc;
    QChar m_term;
    Sink m_sink;
    QString m_out;
    mutable QString m_scratch;
};

class BusyCursor {
public:
    BusyCursor() { platform::prompter().setBusy(true); }
    ~BusyCursor() { platform::prompter().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

QString currentDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString dataFileText(const DataDocument& doc, bool saving, const QString& dateText)
{
    return DataFileWriter(doc).run(saving, dateText);
}

void WriteDataFile(const DataDocument& doc, const QString& fileName, bool saving)
{
    // Written as it is made: a long log is never held as one text and its
    // bytes besides.
    platform::OutputFile out(fileName);
    out.openOrThrow();
    DataFileWriter(doc, [&out](const QString& piece) {
        const QByteArray bytes = toFileText(piece);
        // A short write is remembered by the file and fails the commit.
        out.write(bytes);
    }).run(saving, currentDateText());
    out.commitOrThrow();
}

void readDataText(DataDocument& doc, const QString& text)
{
    TextLines lines(text);
    DataFileReader(doc, lines).run();
}

void ReadDataFile(DataDocument& doc, const QString& fileName)
{
    {
        BusyCursor busy;
        QFile file(fileName);
        // The pages are replaced only once the file's bytes are in hand, so
        // a file that cannot be read leaves the pages as they were.
        if (!file.open(QIODevice::ReadOnly)) {
            throw base::IoError(file.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, fileName,
                               QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()));
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw base::IoError(base::IoError::ReadPastEnd, fileName, QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
        }
        FileBytesLines lines(bytes);
        DataFileReader(doc, lines).run();
    }
    if (doc.unreadInformation())
        platform::prompter().warning(unreadInformationWarning(fileName, doc.unreadLines()));
}

QString unreadLinesText(const std::vector<int>& lines)
{
    // A file opened by mistake (a picture) has a line number for every
    // line; the list stops long before the box would.
    constexpr size_t MaxNamed = 20;
    if (lines.empty())
        return QString();
    if (lines.size() == 1)
        return QStringLiteral("Line %1").arg(lines.front());
    QStringList named;
    for (size_t i = 0; i < lines.size() && i < MaxNamed; ++i)
        named << QString::number(lines[i]);
    if (lines.size() > MaxNamed)
        return QStringLiteral("Lines %1 and %2 more").arg(named.join(QStringLiteral(", "))).arg(lines.size() - MaxNamed);
    const QString last = named.takeLast();
    return QStringLiteral("Lines %1 and %2").arg(named.join(QStringLiteral(", ")), last);
}

QString unreadInformationWarning(const QString& fileName, const std::vector<int>& unreadLines)
{
    return QStringLiteral("%1 of [%2] could not be read.\r").arg(unreadLinesText(unreadLines), fileName)
           + QString::fromLatin1(UnreadInformationWarning);
}

}  // namespace plot
