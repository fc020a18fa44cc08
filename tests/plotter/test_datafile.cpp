/*
 * Checks how the editor reads data text into a DataDocument and turns it back into text and files
 * through dataFileText, ReadDataFile and WriteDataFile. A DataDocument holds a setup page, an edit
 * text page once one exists, and data pages whose DataGrid cells hold each block's rows. Most
 * tests read the text, flatten the document with cells(), write it, read it again and compare, so
 * any cell lost or changed in between shows as a differing line. Other tests pin down cellRefusal
 * and readBackRefusal, which refuse texts the compiler would read differently. Further tests cover
 * the warnings that name unread lines, code page conversion through files and how the grid stores
 * cell texts.
 */
#include "base/error.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/filetext.h"

#include "longdatafile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using plot::DataDocument;
using plot::PageKind;

// Everything a file carries into the document, one line per fact, so that
// two documents compare as text and a difference shows where it is.
QStringList cells(const DataDocument& doc)
{
    QStringList out;
    for (const QString& c : doc.comments())
        out << QStringLiteral("comment|") + c;
    // All setup columns are listed, empty ones included, so a lost value shows as a changed line.
    for (int c = 0; c < plot::SetupColumns; ++c)
        out << QStringLiteral("setup|%1|").arg(c) + doc.setupValue(c);
    // Edit texts are numbered from 1.
    for (int r = 1; r <= doc.editTextCount(); ++r)
        out << QStringLiteral("edit|") + doc.editTextName(r) + QLatin1Char('|') + doc.editTextText(r);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const plot::DataPage& p = doc.page(i);
        // The setup and edit text pages are already covered above, so only data pages are walked
        // here.
        if (!plot::isDataPageKind(p.kind()))
            continue;
        // The kind is written as its number, for example 5 for LITH: and 17 for MULTICURVE: in the
        // example below.
        out << QStringLiteral("page|%1|").arg(int(p.kind())) + p.caption() + QLatin1Char('|') + p.grid().headers().join(QLatin1Char('|'));
        // Rows count from 1 and stop at the last filled row, so the grid's spare empty rows do not
        // appear; each cell is bracketed, so an empty cell still shows as [].
        for (int r = 1; r <= p.grid().lastFilledRow(); ++r) {
            QStringList row;
            for (int c = 0; c < p.grid().columnCount(); ++c)
                row << QLatin1Char('[') + p.grid().cell(r, c) + QLatin1Char(']');
            out << QStringLiteral("row|%1|").arg(r) + row.join(QString());
        }
    }
    return out;
}

QString crlf(const char* text)
{
    // Test texts are written with LF; this gives the CR LF line ends the files use.
    return QString::fromUtf8(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// Reads text, writes it, reads the result: the cells must be the same, and
// writing them again must give the same text.
void expectRoundTrip(const QString& text, QChar terminator = QLatin1Char('^'), QStringList* firstCells = nullptr)
{
    DataDocument doc;
    // The terminator is set before reading because the reader ends descriptions at it.
    doc.setTerminator(terminator);
    plot::readDataText(doc, text);
    EXPECT_FALSE(doc.unreadInformation());
    const QStringList before = cells(doc);
    // With false the copy is written without a new date line, so the comparison does not depend on
    // the day.
    const QString written = plot::dataFileText(doc, false);

    DataDocument again;
    again.setTerminator(terminator);
    plot::readDataText(again, written);
    EXPECT_FALSE(again.unreadInformation());
    EXPECT_EQ(cells(again), before) << qPrintable(written);
    // A second write must repeat the first, so the writer is stable once a text has been read
    // through once.
    EXPECT_EQ(plot::dataFileText(again, false), written);
    if (firstCells)
        *firstCells = before;
}

// Two comment lines, the setup line, one edit text, a LITH: block whose first description runs
// over three lines before its terminator, and a MULTICURVE: block whose curve names are quoted on
// the line after the heading.
const char* const kExample =
    ":Last Modified - 12/14/98\n"
    ":Well 7, north field\n"
    "\n"
    "SETUP:\t0\t-100\t1000\t2000\t350\n"
    "\n"
    "EDIT-TEXT: Client\n"
    "North Basin Survey\n"
    "\n"
    "LITH: Lithology\n"
    "0\t-10\tSANDSTONE\n"
    "Fine grained, well sorted\n"
    "with thin shale partings^\n"
    "-10\t-25\tSHALE^\n"
    "END-DATA:\n"
    "\n"
    "MULTICURVE:\n"
    "\"Gamma\" \"Density\"\n"
    "0\t35\t2.4\n"
    "-5\t40\t2.5\n"
    "END-DATA:\n"
    "\n"
    "END-LOG:\n";

TEST(DataFile, ExampleReadsIntoPagesAndCellsAndSavesStably)
{
    DataDocument doc;
    // Reading does not mark the document modified, and it leaves the first page active.
    plot::readDataText(doc, crlf(kExample));
    EXPECT_FALSE(doc.unreadInformation());
    EXPECT_FALSE(doc.modified());
    EXPECT_EQ(doc.activePage(), 0);

    // The three description lines come back as one cell that starts with a blank, with the lines
    // joined by blanks; the SHALE row has no description, so its fourth cell is empty.
    const QStringList expected = {
        "comment|Last Modified - 12/14/98",
        "comment|Well 7, north field",
        "setup|0|0", "setup|1|-100", "setup|2|1000", "setup|3|2000", "setup|4|350",
        "edit|Client|North Basin Survey",
        "page|5|LITH: Lithology|Top|Base|Lithology|Description ( up to 2000 Characters )",
        "row|1|[0][-10][SANDSTONE][ Fine grained, well sorted with thin shale partings]",
        "row|2|[-10][-25][SHALE][]",
        "page|17|MULTICURVE:|Depth|Gamma|Density",
        "row|1|[0][35][2.4]",
        "row|2|[-5][40][2.5]",
    };
    EXPECT_EQ(cells(doc), expected);
    // Four pages: setup, the edit text page at index 1, LITH: and MULTICURVE:. A MULTICURVE:
    // heading carries no name, so page 3's name is empty.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.page(1).kind(), PageKind::EditText);
    EXPECT_EQ(doc.page(3).name(), QString());

    // Saved: the new date line replaces the old one, and the two lines of
    // the description come back as one line that starts with a blank.
    const QString saved = plot::dataFileText(doc, true, QStringLiteral("12/14/26"));
    QString expectedText = crlf(kExample);
    expectedText.replace(QStringLiteral("12/14/98"), QStringLiteral("12/14/26"));
    expectedText.replace(QStringLiteral("Fine grained, well sorted\r\nwith"), QStringLiteral(" Fine grained, well sorted with"));
    EXPECT_EQ(saved, expectedText);

    // Read back and saved again: the same cells and the same file.
    DataDocument again;
    plot::readDataText(again, saved);
    QStringList expectedAgain = expected;
    expectedAgain[0] = QStringLiteral("comment|Last Modified - 12/14/26");
    EXPECT_EQ(cells(again), expectedAgain);
    EXPECT_EQ(plot::dataFileText(again, true, QStringLiteral("12/14/26")), saved);

    // The copies for compiling carry the old date line as a comment.
    const QString copy = plot::dataFileText(doc, false);
    EXPECT_TRUE(copy.startsWith(QStringLiteral(":Last Modified - 12/14/98\r\n:Well 7")));
}

// The editor reads the three line ends the compiler accepts (LF, CR LF, a
// lone CR) into the same cells, mixed in one file too.
TEST(DataFile, EveryLineEndTheCompilerAcceptsReadsAlike)
{
    DataDocument lf;
    plot::readDataText(lf, QString::fromUtf8(kExample));
    const QStringList expected = cells(lf);
    ASSERT_GT(expected.size(), 10);
    QString mixed = QString::fromUtf8(kExample);
    // n counts the LFs met, so the 2nd, 4th and later even ones become lone CRs and the file mixes
    // the two ends.
    for (qsizetype i = 0, n = 0; i < mixed.size(); ++i)
        if (mixed[i] == QLatin1Char('\n') && ++n % 2 == 0)
            mixed[i] = QLatin1Char('\r');
    QString cr = QString::fromUtf8(kExample);
    cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Each variant must give exactly the cells of the LF text, with nothing unread.
    for (const QString& text : {crlf(kExample), cr, mixed}) {
        DataDocument doc;
        plot::readDataText(doc, text);
        EXPECT_FALSE(doc.unreadInformation());
        EXPECT_EQ(cells(doc), expected);
    }
}

// A null text makes the loop build the case at run time from long strings; mustContain lines are
// looked up in the cells of the first read.
struct RoundTripCase {
    const char* what;
    const char* text;
    std::vector<const char*> mustContain;  // lines of cells(), checked after the first read
    char terminator = '^';
};

TEST(DataFile, FilesRoundTripToIdenticalCells)
{
    // 120 copies of "word " make 600 characters, 599 once the last blank is trimmed.
    const QString longWords = QString(QStringLiteral("word ")).repeated(120).trimmed();  // 599 characters
    // Longer than the 255 characters the next test allows a written line, with no blank anywhere
    // to break at.
    const QString longRun = QString(600, QLatin1Char('x'));
    // 250 characters, then a blank and a colon. A written line broken at that blank would make the
    // next line begin with ":" and be read as a comment, so the case checks that the colon stays
    // in the cell.
    const QString colonCut = QString(250, QLatin1Char('a')) + QStringLiteral(" :colon after the cut");
    const QByteArray longLith = ("0\t-10\tSAND\n" + longWords + "^\n-10\t-20\tSHALE\n" + longRun + "^\n-20\t-30\tCLAY\n" + colonCut + "^\n").toUtf8();
    // A text column row at depth 5 whose text holds both long strings.
    const QByteArray longText = ("5\t" + longWords + " " + longRun + "^\n").toUtf8();

    // An all-empty LITH: row takes the description line after it as row 3. A blank inside a
    // SYMBOL-COLUMN: number splits it, so "7 8" gives [7][8]. An empty quoted name gives an empty
    // header. A lowercase heading matching an existing page adds its rows to that page, and "lith:
    // Sand" with two blanks still becomes "LITH: Sand". '!' cuts a value there, and a three-value
    // setup line leaves the last two empty.
    const std::vector<RoundTripCase> cases = {
        {"empty cells in every column",
         "SETUP:\t\t-100\t\t2000\t\n"
         "CURVE: Gamma\n\t35\n10\t\n\t\n20\t5\nEND-DATA:\n"
         "LITH: L\n\t-10\tSAND^\n0\t\t^\n\t\t\nonly a description^\nEND-DATA:\n"
         "SYMBOL-COLUMN: S\n 5\t2\n10 \t3\n \t\n7 8\t\nEND-DATA:\n"
         "WELL-COLUMN: W\n0\t-10\t\t3\tSTEEL\n0\t\t5\t\t\nEND-DATA:\n"
         "MULTIHISTOGRAM:\n\"A\" \"\" \"C\"\n0\t\t\t\t4\nEND-DATA:\n"
         "TEXT-COLUMN: T\n\t some text^\n5\t^\nEND-DATA:\nEND-LOG:\n",
         {"setup|0|", "setup|1|-100", "setup|2|", "setup|3|2000", "row|1|[][35]", "row|2|[10][]", "row|3|[][]", "row|4|[20][5]",
          "row|1|[][-10][SAND][]", "row|2|[0][][][]", "row|3|[][][][ only a description]",
          "row|1|[][5][2]", "row|2|[10][][3]", "row|3|[][][]", "row|4|[7][8][]",
          "row|1|[0][-10][][3][STEEL]", "row|2|[0][][5][][]",
          "page|18|MULTIHISTOGRAM:|Top|Base|A||C", "row|1|[0][][][][4]",
          "row|1|[][ some text]", "row|2|[5][]"}},
        {"long descriptions and texts", nullptr, {}},
        {"every block kind",
         "LITH: L\n0\t-10\tSAND^\nEND-DATA:\n"
         "CURVE: C\n0\t1\nEND-DATA:\n"
         "HISTOGRAM: H\n0\t-1\t3\nEND-DATA:\n"
         "FILLBAR: F\n0\t-5\nEND-DATA:\n"
         "TEXT-COLUMN: T\n3\t note^\nEND-DATA:\n"
         "PERCENT: P\n\"SAND\" \"SHALE\"\n0\t-10\t60\t40\nEND-DATA:\n"
         "SYMBOL-COLUMN: S\n4 12\t0.5\nEND-DATA:\n"
         "BITMAP: B\n0\t-10\t/data/core photo.bmp\nEND-DATA:\n"
         "WELL-COLUMN: W\n0\t-10\t8\t6\tPVC CASING\nEND-DATA:\n"
         "MULTICURVE: Multi-Curve\n\"G\"\n0\t1\nEND-DATA:\n"
         "MULTIHISTOGRAM:\n\"H1\" \"H2\"\n0\t-1\t2\t3\nEND-DATA:\nEND-LOG:\n",
         {"page|5|LITH: L|Top|Base|Lithology|Description ( up to 2000 Characters )", "page|8|CURVE: C|Depth|Value",
          "page|9|HISTOGRAM: H|Top|Base|Value", "page|10|FILLBAR: F|Top|Base", "page|11|TEXT-COLUMN: T|Depth|Text",
          "page|12|PERCENT: P|Top|Base|SAND|SHALE", "row|1|[0][-10][60][40]", "page|13|SYMBOL-COLUMN: S|Depth|Symbol|Size",
          "row|1|[4][12][0.5]", "page|15|BITMAP: B|Top|Base|Bitmap", "row|1|[0][-10][/data/core photo.bmp]",
          "page|16|WELL-COLUMN: W|Top|Base|Outer Diam.|Inner Diam.|Material", "row|1|[0][-10][8][6][PVC CASING]",
          "page|17|MULTICURVE:|Depth|G", "page|18|MULTIHISTOGRAM:|Top|Base|H1|H2", "row|1|[0][-1][2][3]"}},
        {"a heading twice fills one page",
         "LITH: Sand\n0\t-10\tSAND^\nEND-DATA:\nCURVE: G\n1\t2\nEND-DATA:\nlith: sand\n-10\t-20\tSHALE^\nEND-DATA:\nEND-LOG:\n",
         {"page|5|LITH: Sand|Top|Base|Lithology|Description ( up to 2000 Characters )", "row|1|[0][-10][SAND][]",
          "row|2|[-10][-20][SHALE][]"}},
        {"a heading with two blanks makes its own page",
         "lith:  Sand\n0\t-10\tSAND^\nEND-DATA:\nEND-LOG:\n",
         {"page|5|LITH: Sand|Top|Base|Lithology|Description ( up to 2000 Characters )", "row|1|[0][-10][SAND][]"}},
        {"another terminator",
         "LITH: L\n0\t-10\tSAND~\n-10\t-20\tCLAY\nsoft ^ caret\nsticky~\nEND-DATA:\nTEXT-COLUMN: T\n5\t a ^ b~\n6\tone\ntwo~\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[0][-10][SAND][]", "row|2|[-10][-20][CLAY][ soft ^ caret sticky]", "row|1|[5][ a ^ b]", "row|2|[6][ one two]"},
         '~'},
        {"'!' cuts a value",
         "CURVE: C\n12!5\t7\n3 4!x\nEND-DATA:\nMULTICURVE:\n\"A\" \"B\"\n1\t2!9\t3\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[12][7]", "row|2|[3][4]", "row|1|[1][2][3]"}},
        {"a setup line of three values", "SETUP:\t0\t-50\t12\nEND-LOG:\n",
         {"setup|0|0", "setup|1|-50", "setup|2|12", "setup|3|", "setup|4|"}},
        {"blank-separated lines and a setup line with blanks",
         "SETUP: 10 -90 1 2 3\nHISTOGRAM: H\n  0   -1  3\nEND-DATA:\nSYMBOL-COLUMN: S\n4 12 0.5\n4\t12\t0.5\nEND-DATA:\nEND-LOG:\n",
         {"setup|0|10", "setup|4|3", "row|1|[0][-1][3]", "row|1|[4][12][0.5]", "row|2|[4][12][0.5]"}},
        {"comments between blocks and an edit text whose text holds a colon",
         ":first\nEDIT-TEXT: Title\nLITH not a block: a title\nCURVE: C\n1\t2\n\nEND-DATA:\n:second\nEND-LOG:\n:after the end\n",
         {"comment|first", "comment|second", "edit|Title|LITH not a block: a title", "row|1|[1][2]"}},
    };

    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        if (c.text)
            text = crlf(c.text);
        else
            text = QString::fromUtf8("LITH: Long\n" + longLith + "END-DATA:\nTEXT-COLUMN: T\n" + longText + "END-DATA:\nEND-LOG:\n");
        QStringList first;
        // Each case is read with its own terminator, and first receives the cells of the first
        // read.
        expectRoundTrip(text, QLatin1Char(c.terminator), &first);
        for (const char* line : c.mustContain)
            EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(first.join(QLatin1Char('\n')));
        // The built case checks that each long text comes back whole in one cell after the leading
        // blank.
        if (!c.text) {
            EXPECT_TRUE(first.contains(QStringLiteral("row|1|[0][-10][SAND][ ") + longWords + QLatin1Char(']')));
            EXPECT_TRUE(first.contains(QStringLiteral("row|2|[-10][-20][SHALE][ ") + longRun + QLatin1Char(']')));
            EXPECT_TRUE(first.contains(QStringLiteral("row|3|[-20][-30][CLAY][ ") + colonCut + QLatin1Char(']')));
            EXPECT_TRUE(first.contains(QStringLiteral("row|1|[5][ ") + longWords + QLatin1Char(' ') + longRun + QLatin1Char(']')));
        }
    }
}

// Any description without the terminator and control characters comes back
// as written (with the leading blank the reader adds), in lines the compiler
// reads whole, none of them a comment.
TEST(DataFile, DescriptionsOfAnyShapeSurviveAndLinesStayShort)
{
    // A fixed seed makes the 300 rounds the same from run to run.
    std::mt19937 rng(20261214);
    // Blanks, colons, '!', '"' and '}' are in the alphabet; '^' and '{' are not, since cells
    // refuse them.
    const QString alphabet = QStringLiteral("abcdefghij  :::.,!\"}");
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int length = std::uniform_int_distribution<int>(1, 2000)(rng);
        // Rounds cycle through three shapes: plain characters, occasional runs of 200 to 600 'z'
        // with no blank, and occasional runs of one to five blanks.
        const int runStyle = round % 3;
        while (text.size() < length) {
            if (runStyle == 1 && std::uniform_int_distribution<int>(0, 50)(rng) == 0)
                text += QString(std::uniform_int_distribution<int>(200, 600)(rng), QLatin1Char('z'));
            else if (runStyle == 2 && std::uniform_int_distribution<int>(0, 20)(rng) == 0)
                text += QString(std::uniform_int_distribution<int>(1, 5)(rng), QLatin1Char(' '));
            else
                text += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng)];
        }
        SCOPED_TRACE(text.toStdString());

        DataDocument doc;
        // Row 1 of each page holds the text and row 2 only a depth, so the written text must end
        // where the next row starts.
        const int lith = doc.addDataPage(PageKind::Lith, QStringLiteral("L"));
        const int txt = doc.addDataPage(PageKind::TextColumn, QStringLiteral("T"));
        doc.setCell(lith, 1, 2, QStringLiteral("SAND"));
        doc.setCell(lith, 1, 3, text);
        doc.setCell(lith, 2, 0, QStringLiteral("-10"));
        doc.setCell(txt, 1, 0, QStringLiteral("-12.5"));
        doc.setCell(txt, 1, 1, text);
        doc.setCell(txt, 2, 0, QStringLiteral("-20"));
        const QString written = plot::dataFileText(doc, false);

        DataDocument back;
        plot::readDataText(back, written);
        // The reader puts a blank before a description unless it already starts with one.
        const QString expected = text.startsWith(QLatin1Char(' ')) ? text : QLatin1Char(' ') + text;
        // Three pages: the setup page and the two data pages; no edit text page is made.
        ASSERT_EQ(back.pageCount(), 3);
        EXPECT_EQ(back.page(1).grid().cell(1, 3), expected);
        EXPECT_EQ(back.page(2).grid().cell(1, 1), expected);
        EXPECT_EQ(back.page(1).grid().cell(2, 0), QStringLiteral("-10"));
        EXPECT_EQ(back.page(2).grid().cell(2, 0), QStringLiteral("-20"));
        // Each written line stays within 255 characters, and only a ":Last" line may start with
        // ':', since other such lines would be read as comments.
        for (const QString& line : written.split(QStringLiteral("\r\n"))) {
            EXPECT_LE(line.size(), 255);
            EXPECT_FALSE(line.startsWith(QLatin1Char(':')) && !line.startsWith(QStringLiteral(":Last")));
        }
    }
}

TEST(DataFile, TheTerminatorCannotGetIntoADescription)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    DataDocument doc;
    const int lith = doc.addDataPage(PageKind::Lith, QStringLiteral("L"));
    const int text = doc.addDataPage(PageKind::TextColumn, QStringLiteral("T"));

    // The document refuses it, naming the character.
    for (const auto& [page, column] : std::vector<std::pair<int, int>>{{lith, 2}, {lith, 3}, {text, 1}}) {
        // The Lithology and Description columns of LITH: and a text column's text refuse '^' with
        // a message quoting it, and setCell throws without storing anything.
        const QString refusal = doc.cellRefusal(page, column, QStringLiteral("a^b"));
        EXPECT_TRUE(refusal.contains(QStringLiteral("\"^\""))) << qPrintable(refusal);
        EXPECT_THROW(doc.setCell(page, 1, column, QStringLiteral("a^b")), base::Error);
    }
    EXPECT_EQ(doc.page(lith).grid().cell(1, 3), QString());
    // A text column's depth cell lets '^' through, yet a LITH: depth cell refuses a tab or
    // END-DATA:.
    EXPECT_TRUE(doc.cellRefusal(text, 0, QStringLiteral("a^b")).isEmpty());
    EXPECT_FALSE(doc.cellRefusal(lith, 0, QStringLiteral("1\t2")).isEmpty());
    EXPECT_FALSE(doc.cellRefusal(lith, 0, QStringLiteral("END-DATA:")).isEmpty());

    // Stored under another terminator, then the terminator changes: the
    // writer refuses rather than write what would be cut when read.
    doc.setTerminator(QLatin1Char('~'));
    // Under '~' the caret is plain text and '~' is refused instead.
    doc.setCell(lith, 1, 3, QStringLiteral("grey ^ brown"));
    EXPECT_THROW(doc.setCell(lith, 2, 3, QStringLiteral("a ~ b")), base::Error);
    EXPECT_NO_THROW(plot::dataFileText(doc, false));
    // Back under '^', the stored "grey ^ brown" would end its description early, so writing
    // throws, naming '^' and the page [LITH: L].
    doc.setTerminator(QLatin1Char('^'));
    try {
        plot::dataFileText(doc, false);
        ADD_FAILURE() << "written";
    } catch (const base::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"^\""))) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("LITH: L"))) << qPrintable(e.message());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.dat"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // The refused write leaves the existing file's bytes as they were.
    EXPECT_THROW(plot::WriteDataFile(doc, path, true), base::Error);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old content"));
}

// Braces and headings in descriptions and texts: the editor's reader gives the
// cells the compiler reads from the same lines.
TEST(DataFile, BracesAndHeadingsInBlocksReadAsTheCompilerReadsThem)
{
    struct Case {
        const char* what;
        const char* text;
        QStringList lines;  // the document's cells, data pages only
        bool unread;
    };
    // A '{' starts a comment that runs to the end of the line, so in the first case it hides the
    // '^': the description goes on with "firm", and the dropped text sets unreadInformation. A
    // line that is all comment is skipped even when it holds END-DATA:. Headings inside a
    // description are its text. END-LOG: ends both the description and the file, so the LITH: X
    // block after it makes no page and is not reported.
    const Case cases[] = {
        {"a brace hides the rest of the row, its terminator too",
         "LITH: L\n0\t-10\tSHALE {soft}^\nfirm^\n-10\t-20\tSAND^\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[0][-10][SHALE][ firm]", "row|2|[-10][-20][SAND][]"}, true},
        {"a text-column entry and its continuation",
         "TEXT-COLUMN: T\n-5\tCasing shoe {at 5 m}^\nset {^ not yet}\nhere^\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[-5][ Casing shoe set here]"}, true},
        {"a line that is all comment is passed over",
         "CURVE: C\n{calibrated 2019}\n0\t1 {x}\n  {END-DATA:}\n-1\t2\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[0][1]", "row|2|[-1][2]"}, true},
        {"headings inside a description are its text",
         "LITH: L\n0\t-10\tSHALE\nSETUP: grey\nCURVE: GR high^\nEND-DATA:\nEND-LOG:\n",
         {"row|1|[0][-10][SHALE][ SETUP: grey CURVE: GR high]"}, false},
        {"END-LOG: ends an unterminated description and the file",
         "LITH: L\n0\t-10\tSHALE\nno end mark\nEND-LOG:\nLITH: X\n1\t2\tSAND^\n",
         {"row|1|[0][-10][SHALE][ no end mark]"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataDocument doc;
        plot::readDataText(doc, crlf(c.text));
        // Keeps the row and page lines, then drops the page lines, leaving only rows to compare.
        QStringList data = cells(doc).filter(QRegularExpression(QStringLiteral("^(row|page)\\|")));
        data.removeIf([](const QString& l) { return l.startsWith(QLatin1String("page|")); });
        EXPECT_EQ(data, c.lines) << qPrintable(cells(doc).join(QLatin1Char('\n')));
        EXPECT_EQ(doc.unreadInformation(), c.unread);
        // Two pages: the setup page and the one data page.
        EXPECT_EQ(doc.pageCount(), 2) << "one data page";
    }

    // The setup line and the edit texts are cut alike: the reader keeps
    // what the compiler reads and says that something was dropped.
    {
        DataDocument doc;
        // "60{1" keeps 60, and the brace hides the rest of the line, so the fifth setup value is
        // empty as well; the edit text's name and text are cut at their braces too.
        plot::readDataText(doc, crlf("SETUP:\t0\t-100\t0\t60{1\t1285\nEDIT-TEXT: Well Name {main}\nQuarry Ridge {No. 1}\n"
                                     "EDIT-TEXT: Client\nAcme\nEND-LOG:\n"));
        EXPECT_TRUE(doc.unreadInformation());
        EXPECT_EQ(doc.setupValue(3), QStringLiteral("60"));
        EXPECT_EQ(doc.setupValue(4), QString());
        ASSERT_EQ(doc.editTextCount(), 2);
        EXPECT_EQ(doc.editTextName(1), QStringLiteral("Well Name"));
        EXPECT_EQ(doc.editTextText(1), QStringLiteral("Quarry Ridge"));
        EXPECT_EQ(doc.editTextText(2), QStringLiteral("Acme"));
    }

    // A brace typed into any cell would be read as a comment: every grid
    // refuses it, with one message.
    DataDocument doc;
    doc.addEditText(QStringLiteral("Client"));
    const int lith = doc.addDataPage(PageKind::Lith, QStringLiteral("L"));
    const QString message = doc.cellRefusal(lith, 0, QStringLiteral("a {b}"));
    EXPECT_FALSE(message.isEmpty());
    // Columns from every grid kind: three LITH: columns, two setup columns, and an edit text's
    // name and text. Each must give the same message.
    const std::pair<int, int> cellsOfEveryGrid[] = {{lith, 1}, {lith, 2}, {lith, 3}, {DataDocument::setupPageIndex(), 0},
                                                    {DataDocument::setupPageIndex(), 3}, {doc.editTextPageIndex(), 0},
                                                    {doc.editTextPageIndex(), 1}};
    for (const auto& [page, column] : cellsOfEveryGrid)
        EXPECT_EQ(doc.cellRefusal(page, column, QStringLiteral("a {b}")), message) << page << " " << column;
    // A closing brace alone starts no comment and is accepted.
    EXPECT_TRUE(doc.cellRefusal(lith, 3, QStringLiteral("a }b")).isEmpty());
    EXPECT_TRUE(doc.cellRefusal(doc.editTextPageIndex(), 1, QStringLiteral("a }b")).isEmpty());
}

// Texts the compiler reads otherwise than the cell shows them: a blank
// inside a setup value, an edit text that begins with ":" or holds a block
// heading. Each is refused by one rule with one message, and what is
// only near it is kept.
TEST(DataFile, TextsTheCompilerReadsOtherwiseAreRefusedByOneRule)
{
    DataDocument doc;
    doc.addEditText(QStringLiteral("Client"));
    const int lith = doc.addDataPage(PageKind::Lith, QStringLiteral("L"));
    const int curve = doc.addDataPage(PageKind::Curve, QStringLiteral("C"));
    const int percent = doc.addDataPage(PageKind::Percent, QStringLiteral("P"));
    const int symbol = doc.addDataPage(PageKind::SymbolColumn, QStringLiteral("S"));
    const int text = doc.addDataPage(PageKind::TextColumn, QStringLiteral("T"));
    const int bitmap = doc.addDataPage(PageKind::Bitmap, QStringLiteral("B"));
    const int well = doc.addDataPage(PageKind::WellColumn, QStringLiteral("W"));
    const int multi = doc.addDataPage(PageKind::MultiHistogram, QString());
    const int setup = DataDocument::setupPageIndex();
    // setupPageIndex is the same for any document, while editTextPageIndex belongs to this
    // document, whose edit text page exists because addEditText made it.
    const int edit = doc.editTextPageIndex();
    // A text column's text beyond its row's line is read as text.
    const std::string longText = std::string(260, 'x') + " then LITH: x";
    // 260 characters carry "LITH:" past the row's own line, where it is read as text and accepted,
    // whereas END-LOG: 300 characters in is still refused.
    const std::string longLogEnd = std::string(300, 'x') + " end-log: y";
    struct Case {
        int page;
        int column;
        const char* text;
        // A piece the refusal message must contain.
        const char* named;  // nullptr: accepted
    };
    // A blank inside a number is refused, but blanks around it are not. ':' is refused only at the
    // start of a row's first cell or of an edit text, even after leading blanks. A heading is
    // refused anywhere in a data cell or edit text, in any case and inside words such as
    // "multihistogram:", except BITMAP: and WELL-COLUMN:. Edit text names take headings, and in a
    // description only END-LOG: is refused.
    const Case cases[] = {
        {setup, 3, "60 1", "blank"},
        {setup, 0, "-1 00", "blank"},
        {setup, 4, " 1285 ", nullptr},  // blanks around a value are dropped alike
        {setup, 3, "1,285", nullptr},
        // A data page's numbers split alike; its texts keep their blanks.
        {lith, 0, "60 1", "blank"},
        {curve, 1, "83 .904", "\"Value\" cell cannot hold a blank"},
        {curve, 0, "1 2", "blank"},
        {percent, 3, "5 0", "\"SHALE\""},
        {symbol, 1, "1 2", "blank"},
        {symbol, 2, "0 .5", "blank"},
        {well, 3, "2 5", "blank"},
        {multi, 4, "7 1", "blank"},
        {bitmap, 1, "-1 0", "blank"},
        {text, 0, "1 0", "blank"},
        {curve, 1, " 83.904 ", nullptr},
        {lith, 2, "COARSE SAND", nullptr},
        {lith, 3, "fine, well sorted", nullptr},
        {text, 1, "two words", nullptr},
        {bitmap, 2, "core photo.bmp", nullptr},
        {well, 4, "STEEL PIPE", nullptr},
        // A row whose line begins with ":" is a comment.
        {curve, 0, ":5", "\":\""},
        {lith, 0, "  :5", "\":\""},  // read back trimmed
        {multi, 0, ":", "\":\""},
        {curve, 1, ":5", nullptr},
        {lith, 2, ":SAND", nullptr},
        // A heading on the row's line ends the block there.
        {lith, 2, "LITH: Sand", "\"LITH:\""},
        {curve, 1, "curve:", "\"CURVE:\""},
        {bitmap, 2, "setup: x.bmp", "\"SETUP:\""},
        {well, 4, "see multihistogram: a", "\"HISTOGRAM:\""},
        {text, 1, "see lith: above", "\"LITH:\""},
        {percent, 2, "Percent:", "\"PERCENT:\""},
        {text, 1, longText.c_str(), nullptr},
        {well, 4, "BITMAP: x", nullptr},
        {lith, 3, "in an END-LOG: text", "\"END-LOG:\""},
        {text, 1, longLogEnd.c_str(), "\"END-LOG:\""},
        {edit, 1, ":note", "\":\""},
        {edit, 1, "  :note", "\":\""},  // read back trimmed
        {edit, 1, "note: with colon", nullptr},
        {edit, 0, ":name", nullptr},
        {edit, 1, "LITH: Sand", "\"LITH:\""},
        {edit, 1, "Rig setup: 2", "\"SETUP:\""},
        {edit, 1, "see multicurve: a", "\"CURVE:\""},
        {edit, 1, "end-log: here", "\"END-LOG:\""},
        {edit, 1, "BITMAP: x.bmp", nullptr},
        {edit, 1, "WELL-COLUMN: x", nullptr},
        {edit, 1, "LITH and CURVE", nullptr},
        {edit, 0, "LITH: x", nullptr},
        {lith, 3, "LITH: inside a description", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QString refusal = doc.cellRefusal(c.page, c.column, text);
        if (!c.named) {
            EXPECT_TRUE(refusal.isEmpty()) << qPrintable(refusal);
            EXPECT_NO_THROW(doc.setCell(c.page, 1, c.column, text));
            continue;
        }
        EXPECT_TRUE(refusal.contains(QLatin1String(c.named))) << qPrintable(refusal);
        // readBackRefusal must give the same message, so a loaded text is named just as a typed
        // one is.
        EXPECT_EQ(doc.readBackRefusal(c.page, c.column, text), refusal);
        const QString before = doc.page(c.page).grid().cell(1, c.column);
        EXPECT_THROW(doc.setCell(c.page, 1, c.column, text), base::Error);
        // A refused setCell leaves the cell as it was.
        EXPECT_EQ(doc.page(c.page).grid().cell(1, c.column), before);
    }
}

// An old file holding such texts still loads as before; the save check then
// refuses them as the cells do, naming the cell, and leaves the file as it
// was. What loading cannot keep whole is reported, every line of it.
TEST(DataFile, OldFilesWithTheseTextsLoadAndTheSaveCheckNamesThem)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.dat"));
    const QByteArray old = crlf(":Well 7\n"
                                "\n"
                                "SETUP:\t0\t-100\t0\t60 1\t1285\n"
                                "\n"
                                "EDIT-TEXT: Client\n"
                                ":note\n"
                                "\n"
                                "EDIT-TEXT: Rig\n"
                                "Rig setup: LITH: none\n"
                                "\n"
                                "LITH: Sand {old name}\n"
                                "0\t-10\tSAND^\n"
                                "-10\t-20\tsee LITH: note^\n"
                                "END-DATA:\n"
                                "CURVE: Gamma\n"
                                "0\t83 .904\n"
                                ":5\t10\n"
                                "10\t7\n"
                                "END-DATA:\n"
                                "END-LOG:\n")
                               .toLatin1();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    DataDocument doc;
    // Loading keeps these texts as read; only the save check refuses them.
    plot::ReadDataFile(doc, path);
    // "60 1" gives 60, and the "1" is dropped rather than moved on, so 1285 is still the fifth
    // value.
    EXPECT_EQ(doc.setupValue(3), QStringLiteral("60"));
    EXPECT_EQ(doc.setupValue(4), QStringLiteral("1285"));
    ASSERT_EQ(doc.editTextCount(), 2);
    EXPECT_EQ(doc.editTextText(1), QStringLiteral(":note"));
    EXPECT_EQ(doc.editTextText(2), QStringLiteral("Rig setup: LITH: none"));
    // The heading is cut at "{" as the compiler cuts it: the block feeds
    // the entity "Sand".
    ASSERT_EQ(doc.pageCount(), 4);
    // Four pages: setup, edit text, LITH: and CURVE:; the page for the LITH: heading is index 2.
    EXPECT_EQ(doc.page(2).caption(), QStringLiteral("LITH: Sand"));
    EXPECT_EQ(doc.page(2).grid().cell(2, 2), QStringLiteral("see LITH: note"));
    // A number holding a blank gives its first part and a row read as a
    // comment has no place: a save would lose the rest unseen.
    EXPECT_EQ(doc.page(3).grid().cell(1, 1), QStringLiteral("83"));
    EXPECT_EQ(doc.page(3).grid().cell(2, 0), QStringLiteral("10"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.startsWith(QStringLiteral("Lines 3, 11, 16 and 17 of [%1] could not be read.").arg(path)))
        << qPrintable(prompter.messages()[0].text);

    // The save check names the first such cell; mended, the next.
    const auto refusal = [&doc]() {
        try {
            (void)plot::dataFileText(doc, true);
        } catch (const base::Error& e) {
            return e.message();
        }
        return QString();
    };
    // The lambda returns the save check's message, or an empty string once nothing is refused.
    // Refusals come in page order, edit texts before LITH:, and each mend below brings up the
    // next.
    QString message = refusal();
    EXPECT_TRUE(message.contains(QStringLiteral("[EDIT-TEXT:]"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("Row 1"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(doc.readBackRefusal(doc.editTextPageIndex(), 1, QStringLiteral(":note")))) << qPrintable(message);
    // The refused save leaves the old bytes on disk.
    EXPECT_THROW(plot::WriteDataFile(doc, path, true), base::Error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    f.close();

    doc.setCell(doc.editTextPageIndex(), 1, 1, QStringLiteral("note"));
    message = refusal();
    EXPECT_TRUE(message.contains(QStringLiteral("Row 2"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("\"LITH:\""))) << qPrintable(message);
    doc.setCell(doc.editTextPageIndex(), 2, 1, QStringLiteral("Rig 2, no heading"));
    message = refusal();
    EXPECT_TRUE(message.contains(QStringLiteral("Row 2, column \"Lithology\" of [LITH: Sand]"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("\"LITH:\""))) << qPrintable(message);
    // After the third mend nothing is refused, although the curve cell still holds only the "83"
    // kept at load.
    doc.setCell(2, 2, 2, QStringLiteral("see the note"));
    EXPECT_TRUE(refusal().isEmpty());

    // A page name with "{" (none can be typed; a format file's entity may
    // bring one) is refused as well.
    doc.renamePage(2, QStringLiteral("Sand {2}"));
    message = refusal();
    EXPECT_TRUE(message.contains(QStringLiteral("[LITH: Sand {2}]"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("\"{\""))) << qPrintable(message);
}

// A load names every line it could not read whole, not only the first.
TEST(DataFile, TheLoadWarningNamesEveryLineCut)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.dat"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(crlf(":Last Modified - 12/14/98\n"
                     ":Well 7\n"
                     ":north field\n"
                     "\n"
                     "\n"
                     "SETUP:\t0\t-100\t0\t60{1\t1285\n"
                     "\n"
                     "EDIT-TEXT: Well Name\n"
                     "Quarry Ridge {No. 1}\n"
                     "\n"
                     "EDIT-TEXT: Client\n"
                     "Acme\n"
                     "\n"
                     "EDIT-TEXT: Driller\n"
                     "Hole {and} Co\n"
                     "\n"
                     "END-LOG:\n")
                    .toLatin1());
    }
    DataDocument doc;
    plot::ReadDataFile(doc, path);
    ASSERT_EQ(prompter.messages().size(), 1u);
    // The lines are joined by commas and a final "and", the file is named in brackets, and a CR
    // separates the general warning.
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("Lines 6, 9 and 15 of [%1] could not be read.\r").arg(path)
                                               + QString::fromLatin1(plot::UnreadInformationWarning));
    // firstUnreadLine gives the first listed line.
    EXPECT_EQ(doc.firstUnreadLine(), 6);

    // A file of garbage names twenty lines and counts the others.
    std::vector<int> many;
    for (int i = 1; i <= 25; ++i)
        many.push_back(i);
    EXPECT_EQ(plot::unreadLinesText(many),
              QStringLiteral("Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 5 more"));
    EXPECT_EQ(plot::unreadLinesText({7}), QStringLiteral("Line 7"));
}

TEST(DataFile, EditTextsAreMatchedByTheirWholeName)
{
    DataDocument doc;
    // "WELL" and "well" are one edit text: the name keeps its first spelling and takes the later
    // text. "WellName" stays separate because names are matched whole. The client's text comes
    // back trimmed of its blanks.
    plot::readDataText(doc, crlf("EDIT-TEXT: WELL\nW-1\nEDIT-TEXT: WellName\nNorth 7\nEDIT-TEXT: well\nW-2\nEDIT-TEXT: Client\n  Acme  \nEND-LOG:\n"));
    ASSERT_EQ(doc.editTextCount(), 3);
    EXPECT_EQ(doc.editTextName(1), QStringLiteral("WELL"));
    EXPECT_EQ(doc.editTextText(1), QStringLiteral("W-2"));  // the later text of the same name
    EXPECT_EQ(doc.editTextName(2), QStringLiteral("WellName"));
    EXPECT_EQ(doc.editTextText(2), QStringLiteral("North 7"));
    EXPECT_EQ(doc.editTextText(3), QStringLiteral("Acme"));

    // A row whose name was cleared is passed over, the rows after it are kept.
    doc.setCell(doc.editTextPageIndex(), 2, 0, QString());
    // With row 2's name cleared, its text is not written, and the row after it still is.
    const QString written = plot::dataFileText(doc, false);
    EXPECT_FALSE(written.contains(QStringLiteral("North 7")));
    DataDocument back;
    plot::readDataText(back, written);
    EXPECT_EQ(back.editTextCount(), 2);
    EXPECT_EQ(back.editTextName(2), QStringLiteral("Client"));

    // Adding from the editor: the page is made once, second in page order.
    DataDocument fresh;
    // addEditText makes the edit text page at index 1, moves the curve page to index 2 and
    // activates the new page. It returns the row from 1, and a name differing only in case gives
    // the existing row.
    fresh.addDataPage(PageKind::Curve, QStringLiteral("G"));
    EXPECT_EQ(fresh.addEditText(QStringLiteral("Well")), 1);
    EXPECT_EQ(fresh.editTextPageIndex(), 1);
    EXPECT_EQ(fresh.activePage(), 1);
    EXPECT_EQ(fresh.addEditText(QStringLiteral("WELLNAME")), 2);
    EXPECT_EQ(fresh.addEditText(QStringLiteral("wellname")), 2);
    EXPECT_EQ(fresh.page(2).kind(), PageKind::Curve);
}

TEST(DataFile, UnreadLinesWarnAndMissingFilesThrow)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.dat"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SETUP:\t1\t2\r\n   \r\nGARBAGE LINE\r\nsetup:\t9\r\nEND-LOG:\r\nmore garbage\r\n");
    }
    DataDocument doc;
    doc.addDataPage(PageKind::Curve, QStringLiteral("old"));
    // Reading replaces the document's pages, so the curve page added before is gone and only the
    // setup page is left.
    plot::ReadDataFile(doc, path);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.setupValue(0), QStringLiteral("1"));
    EXPECT_TRUE(doc.unreadInformation());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].kind, platform::MessageKind::Warning);
    // The file is named, so that one opened by mistake is recognised.
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("Lines 3 and 4 of [%1] could not be read.\r").arg(path)
                                               + QString::fromLatin1(plot::UnreadInformationWarning));
    // The prompter must not be left busy after the warning.
    EXPECT_FALSE(prompter.busy());

    // A missing file throws IoError and leaves the document as it was.
    EXPECT_THROW(plot::ReadDataFile(doc, dir.filePath(QStringLiteral("none.dat"))), base::IoError);
    EXPECT_FALSE(prompter.busy());
    EXPECT_EQ(doc.setupValue(0), QStringLiteral("1"));  // a file that cannot be read changes nothing

    // Written and read through files: Windows-1252 text survives.
    DataDocument w;
    // Writing converts to the file's code page, so the A with diaeresis becomes byte 0xC4 and the
    // euro sign byte 0x80; reading converts them back.
    w.setComments({QStringLiteral("Bohrung \u00C4 \u20AC")});
    plot::WriteDataFile(w, path, false);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith(QByteArray(":Bohrung \xC4 \x80\r\n")));
    plot::ReadDataFile(doc, path);
    EXPECT_EQ(doc.comments(), w.comments());
}

TEST(DataFile, PagesGrowAndKeepTheirIdentifiers)
{
    DataDocument doc;
    QString text = QStringLiteral("CURVE: Gamma Ray\r\n");
    // 250 rows in one block, then a second curve whose name differs from the first only by the
    // '-'.
    for (int i = 0; i < 250; ++i)
        text += QStringLiteral("%1\t%2\r\n").arg(-i).arg(i * 2);
    text += QStringLiteral("END-DATA:\r\nCURVE: Gamma-Ray\r\n1\t1\r\nEND-DATA:\r\nEND-LOG:\r\n");
    plot::readDataText(doc, text);
    ASSERT_EQ(doc.pageCount(), 3);
    // A grid keeps spare rows beyond the filled ones: 250 filled rows give 300 rows, and one
    // filled row gives 100.
    EXPECT_EQ(doc.page(1).grid().rowCount(), 300);
    EXPECT_EQ(doc.page(1).grid().lastFilledRow(), 250);
    // "TabCRV" plus the name without its blank. "Gamma-Ray" gives the same base, so an 'x' is
    // appended to keep the two identifiers apart.
    EXPECT_EQ(doc.page(1).identifier(), QStringLiteral("TabCRVGammaRay"));
    EXPECT_EQ(doc.page(2).identifier(), QStringLiteral("TabCRVGammaRayx"));
    EXPECT_EQ(doc.page(2).grid().rowCount(), 100);

    // Renaming changes the caption but not the identifier and marks the document modified;
    // findDataPage matches the caption in any case.
    doc.renamePage(1, QStringLiteral("GR"));
    EXPECT_EQ(doc.page(1).caption(), QStringLiteral("CURVE: GR"));
    EXPECT_EQ(doc.page(1).identifier(), QStringLiteral("TabCRVGammaRay"));
    EXPECT_TRUE(doc.modified());
    EXPECT_EQ(doc.findDataPage(QStringLiteral("curve: gr")), 1);
}

TEST(DataFile, ShippedSampleReadsWholeAndRoundTrips)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    const QString path = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");
    // Skipped where the program folder holds no sample file.
    if (!QFile::exists(path))
        GTEST_SKIP() << "no sample data file in the program folder";
    DataDocument doc;
    plot::ReadDataFile(doc, path);
    // The sample must load without any message, so no line of it is cut.
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_GT(doc.pageCount(), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expectRoundTrip(QString::fromLatin1(file.readAll()));
}

// A file read from the disk gives the cells its text gives, whatever its
// code page characters and line ends, and is written back byte for byte as
// the text would be, though both go a piece at a time.
TEST(DataFile, LongFilesReadAndWriteThroughTheDiskAsTheirText)
{
    // The prepended line holds code page bytes above 0x7F and a lone CR, then an LF ending the
    // next comment line.
    QByteArray bytes = testfix::LongDataFile().make(2.5);
    bytes.prepend(":Bohrung \x80 \x9F \xC4\xE9 \xFF\r:lone CR above, LF below\n");
    // 2 << 20 is 2,097,152 bytes, enough to pass through more than one piece.
    ASSERT_GT(bytes.size(), 2 << 20);  // more than one piece of the writer
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.dat"));
    const QString out = dir.filePath(QStringLiteral("out.dat"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    DataDocument fromDisk;
    plot::ReadDataFile(fromDisk, in);
    EXPECT_FALSE(fromDisk.unreadInformation());
    DataDocument fromText;
    // fromFileText converts the same bytes in one go, and the disk read must give identical cells.
    plot::readDataText(fromText, plot::fromFileText(bytes));
    const QStringList expected = cells(fromText);
    EXPECT_EQ(cells(fromDisk), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("comment|Bohrung \u20AC \u0178 \u00C4\u00E9 \u00FF")));

    plot::WriteDataFile(fromDisk, out, false);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The written file must equal the whole text converted by toFileText, byte for byte.
    EXPECT_TRUE(f.readAll() == plot::toFileText(plot::dataFileText(fromText, false)));
}

// Cells keep the text last set, short or long, Latin-1 or not, through
// edits that leave old texts behind and through changes of the grid's shape.
TEST(DataGrid, CellsKeepTheirTextsThroughEditsAndReshaping)
{
    // Empty, short numbers, Latin-1 letters, a euro sign outside Latin-1, 300 characters and a
    // character outside the basic plane.
    const QString texts[] = {
        QString(), QStringLiteral("1"), QStringLiteral("-1234.5"), QStringLiteral("-1234.56"),
        QStringLiteral("\u00E9t\u00E9 \u00FF"), QStringLiteral("\u20AC"), QStringLiteral("caf\u00E9 \u20AC and more text"),
        QString(300, QLatin1Char('x')), QStringLiteral("\U0001F600"),
    };
    const int n = int(std::size(texts));
    plot::DataGrid grid({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, n);
    // Each round shifts the text a cell gets by one, so each cell's text changes each round; after
    // the loop the texts are those of round 3999.
    const auto expected = [&](int row, int column, int round) { return texts[(row + column + round) % n]; };
    // Enough rounds of long texts replacing each other that the pool is
    // written anew several times.
    for (int round = 0; round < 4000; ++round) {
        for (int r = 1; r <= n; ++r) {
            for (int c = 0; c < 3; ++c)
                grid.setCell(r, c, expected(r, c, round));
        }
    }
    QString scratch;
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            EXPECT_EQ(grid.cell(r, c), expected(r, c, 3999));
            // cellView may build its result in scratch, and it must give the same text as cell.
            EXPECT_EQ(grid.cellView(r, c, scratch), expected(r, c, 3999));
            EXPECT_EQ(grid.isCellEmpty(r, c), expected(r, c, 3999).isEmpty());
        }
    }
    // Rows 0 and n + 1 lie outside rows 1 to n and read as empty.
    EXPECT_EQ(grid.cell(0, 0), QString());
    EXPECT_EQ(grid.cell(n + 1, 0), QString());

    // Dropping column C and adding D leaves D empty, and shrinking to 3 rows and growing back
    // leaves rows 4 on empty.
    grid.setHeaders({QStringLiteral("A"), QStringLiteral("B")});
    grid.setHeaders({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    grid.setRowCount(3);
    grid.setRowCount(n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "reshaped: row " << r << ", column " << c);
            EXPECT_EQ(grid.cell(r, c), r <= 3 && c < 2 ? expected(r, c, 3999) : QString());
        }
    }
    // After clearCells no row counts as filled.
    grid.clearCells();
    EXPECT_EQ(grid.lastFilledRow(), 0);
}

// Not run by default: reading speed on a large file.
TEST(DataFile, DISABLED_Read100000CurveRows)
{
    // Asserts no time: it prints both durations and checks only that every row was read.
    QString text = QStringLiteral("SETUP:\t0\t-100000\t0\t0\t0\r\n\r\nCURVE: Gamma\r\n");
    // Depths step down by 0.5 with one decimal, and values go up in 97 steps of 0.37 from 20
    // before repeating.
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("%1\t%2\r\n").arg(-i * 0.5, 0, 'f', 1).arg(20.0 + (i % 97) * 0.37, 0, 'f', 3);
    text += QStringLiteral("END-DATA:\r\n\r\nEND-LOG:\r\n");
    QElapsedTimer timer;
    DataDocument doc;
    timer.start();
    plot::readDataText(doc, text);
    const qint64 readMs = timer.elapsed();
    timer.restart();
    const QString written = plot::dataFileText(doc, false);
    const qint64 writeMs = timer.elapsed();
    EXPECT_EQ(doc.page(1).grid().lastFilledRow(), 100000);
    std::printf("read 100000 curve rows: %lld ms; write: %lld ms (%lld characters)\n", static_cast<long long>(readMs),
                static_cast<long long>(writeMs), static_cast<long long>(written.size()));
}

}  // namespace
