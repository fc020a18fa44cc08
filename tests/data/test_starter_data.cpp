// The data files that the build ships in the program folder: the error
// table, the revision notes, and the sample format with its sample log.

#include "designfile/designformat.h"
#include "platform/codepage.h"
#include "platform/codecs/jpegio.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/compiler/ttextscanner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QStringList>

#include <map>
#include <set>

namespace {

// Checks the data files shipped in PROGRAM_DIR: that QUARVEX.ERR describes each listed error
// number, that the revision notes and the sample log end every line with CR LF, that the sample
// log's blocks match the entities of Log1.wdf and the keywords of Kernavo.Key, that the format's
// preview is an upright page with ink on it, and that the data editor reads the sample whole. The
// helpers build paths under PROGRAM_DIR and read files; a file that will not open fails the test
// and yields empty bytes.
QString programFile(const QString& name) { return QStringLiteral(PROGRAM_DIR "/") + name; }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because ASSERT can only return from a function returning void;
    // the empty bytes that follow make the caller's checks fail.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return f.readAll();
}

// Every line of a shipped text file ends with CR LF, as the programs expect.
void expectCrLfLines(const QByteArray& bytes, const char* what)
{
    ASSERT_FALSE(bytes.isEmpty()) << what;
    // This also catches a last line with no terminator at all, which the loop cannot see since it
    // only looks behind each LF.
    ASSERT_TRUE(bytes.endsWith("\r\n")) << what;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << what << " has a bare LF at byte " << i;
        }
}

}  // namespace

TEST(StarterData, ErrorTableDescribesEveryRaisedNumber)
{
    const QByteArray bytes = readAll(programFile("QUARVEX.ERR"));
    expectCrLfLines(bytes, "QUARVEX.ERR");
    const QList<QByteArray> lines = bytes.split('\n');
    // The trailing space in the key keeps #1025 from also matching a longer number such as #10250;
    // each number must occur on exactly one line.
    for (int number : {1025, 1026, 1033, 1034, 1035, 1037}) {
        SCOPED_TRACE(number);
        const QByteArray key = "#" + QByteArray::number(number) + " ";
        int found = -1, matches = 0;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(key)) {
                ++matches;
                if (found < 0)
                    found = i;
            }
        ASSERT_EQ(matches, 1);
        const QByteArray title = lines[found].trimmed().mid(lines[found].indexOf(' ') + 1);
        EXPECT_FALSE(title.trimmed().isEmpty());
        ASSERT_LT(found + 1, lines.size());
        // The line right after the title must be its description: a blank line or one starting
        // with '=' means the entry has none.
        EXPECT_FALSE(lines[found + 1].startsWith('=')) << "no description";
        EXPECT_FALSE(lines[found + 1].trimmed().isEmpty()) << "no description";
    }
}

TEST(StarterData, RevisionNotesShipForBothPrograms)
{
    for (const char* name : {"Kernav98.INF", "Wyvn98.INF"})
        expectCrLfLines(readAll(programFile(name)), name);
}

// Walks the sample log the way the compiler's data pass does and checks each
// block against the sample format and each lithology against the keyword
// file: every block must feed an entity of its kind and every lithology must
// have a pattern, or the first start would plot an empty log.
TEST(StarterData, SampleLogFeedsTheSampleFormat)
{
    const designfile::DesignFile format = designfile::readDesignFile(programFile("LogFiles/Log1.wdf"));
    std::map<int, std::set<QString>> names;  // kind -> entity names, upper case
    for (const designfile::TDesignEntity& e : format.entities)
        names[e.kind()].insert(e.name().toUpper());
    EXPECT_GT(format.header.header1Height, 1.0);
    EXPECT_GT(format.header.header2Height, 0.3);

    std::set<QString> keywords;
    for (const plot::TKeyRec& k : plot::readKeyFile(programFile("Kernavo.Key")))
        keywords.insert(k.keyword.trimmed().toUpper());

    const QString dataPath = programFile("LogFiles/Sample1.dat");
    expectCrLfLines(readAll(dataPath), "Sample1.dat");
    plot::TTextScanner s;
    s.Open(dataPath);
    double top = 0, bottom = 0;
    int intervals = 0, curveRows = 0, editTexts = 0;
    bool setup = false, ended = false;
    // Calls row for each line up to the END-DATA: line; reaching the end of file first fails. An
    // ASSERT inside returns only from the lambda, so the outer walk carries on to the next block.
    auto rowsUntilEnd = [&](auto&& row) {
        for (;;) {
            s.ReadLine();
            ASSERT_FALSE(s.atEnd()) << "block without END-DATA:";
            if (s.line().contains("END-DATA:"))
                return;
            row();
        }
    };
    while (!s.atEnd() && !ended) {
        s.ReadLine();
        const QString keyword = s.NextTokenUpper();
        // The line as TrimToString gives it, upper-cased, is the block name matched against the
        // format's entities.
        const QString name = plot::TTextScanner::TrimToString(s.line()).toUpper();
        SCOPED_TRACE(qPrintable(keyword + " " + name));
        if (keyword == "SETUP:") {
            // The top and bottom depths come first; the three numbers after them only need to
            // parse.
            top = s.NextReal();
            bottom = s.NextReal();
            for (int i = 0; i < 3; ++i) {
                s.NextReal();
                EXPECT_TRUE(s.numberValid());
            }
            setup = true;
        } else if (keyword == "EDIT-TEXT:") {
            EXPECT_TRUE(names[designfile::ekEditText].count(name));
            s.ReadLine();
            EXPECT_FALSE(s.line().trimmed().isEmpty());
            EXPECT_LE(s.line().trimmed().size(), 60);
            ++editTexts;
        } else if (keyword == "LITH:") {
            EXPECT_TRUE(names[designfile::ekLithology].count(name));
            EXPECT_TRUE(names[designfile::ekDescription].count(name));
            // Intervals must tile the column: the first top is the setup's top, each top equals
            // the previous base and lies above its own base, and the last base must equal the
            // setup's bottom.
            double lastBase = top;
            rowsUntilEnd([&] {
                const double t = s.NextReal();
                const double b = s.NextReal();
                ASSERT_TRUE(s.numberValid());
                EXPECT_DOUBLE_EQ(t, lastBase) << "intervals leave a gap";
                EXPECT_GT(t, b);
                lastBase = b;
                ++intervals;
                // The lithology keyword is the text before the first '^'; a description continues
                // over following lines until one holds '^', at most 20 of them.
                const QString keyword = s.line().section('^', 0, 0).trimmed().toUpper();
                EXPECT_TRUE(keywords.count(keyword)) << "no pattern for " << qPrintable(keyword);
                int continuation = 0;
                while (!s.line().contains('^')) {
                    s.ReadLine();
                    ASSERT_LE(++continuation, 20) << "description without its terminator";
                }
            });
            EXPECT_DOUBLE_EQ(lastBase, bottom);
        } else if (keyword == "MULTICURVE:") {
            s.ReadLine();
            QStringList curves;
            // Tokens are taken until an empty one, giving the curve names of the header line.
            for (QString n = s.NextToken(); !n.isEmpty(); n = s.NextToken())
                curves << n.toUpper();
            EXPECT_EQ(curves, (QStringList{"GAMMA RAY", "RESISTIVITY"}));
            for (const QString& c : curves)
                EXPECT_TRUE(names[designfile::ekCurve].count(c)) << qPrintable(c);
            // Rows must step down from the top by 0.5, each curve value readable and positive.
            double expected = top;
            rowsUntilEnd([&] {
                EXPECT_DOUBLE_EQ(s.NextReal(), expected);
                expected -= 0.5;
                for (int i = 0; i < curves.size(); ++i) {
                    const double v = s.NextReal();
                    ASSERT_TRUE(s.numberValid());
                    EXPECT_GT(v, 0.0);
                }
                ++curveRows;
            });
        } else if (keyword == "END-LOG:") {
            ended = true;
        } else {
            ADD_FAILURE() << "unexpected line";
        }
    }
    EXPECT_TRUE(setup);
    EXPECT_TRUE(ended);
    EXPECT_EQ(editTexts, int(names[designfile::ekEditText].size()));
    EXPECT_GE(intervals, 15);
    EXPECT_LE(intervals, 30);
    // Rows cover top to bottom at 0.5 steps with both ends included: from 0 to -500 that is 500 /
    // 0.5 + 1 = 1001 rows.
    EXPECT_EQ(curveRows, int((top - bottom) / 0.5) + 1);
    // At the default 50 depth units per inch the log runs well past one
    // 11-inch page.
    EXPECT_GT((top - bottom) / 50.0, 11.0 - format.header.header1Height);
}

// The data editor opens the sample without dropping anything.
// The format-file open dialog shows the picture beside a format; the shipped
// one has it from the first start.
TEST(StarterData, SampleFormatHasItsPreview)
{
    const QImage preview = platform::readJpeg(programFile(QStringLiteral("LogFiles/Log1.jpg")));
    ASSERT_FALSE(preview.isNull());
    EXPECT_GT(preview.width(), 300);
    EXPECT_GT(preview.height(), preview.width());  // an upright page
    // Ink on white: the page is drawn, not an empty picture.
    int dark = 0;
    // Every fourth pixel in each direction is sampled; more than 200 darker than mid grey count as
    // ink.
    for (int y = 0; y < preview.height(); y += 4)
        for (int x = 0; x < preview.width(); x += 4)
            dark += qGray(preview.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

TEST(StarterData, DataEditorReadsTheSampleLog)
{
    QFile file(programFile("LogFiles/Sample1.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    plot::DataDocument doc;
    // The bytes are decoded from Windows-1252 before the editor's reader parses them.
    plot::readDataText(doc, platform::fromWindows1252(file.readAll()));
    EXPECT_FALSE(doc.unreadInformation());
    EXPECT_EQ(doc.setupValue(0), "0");
    EXPECT_EQ(doc.setupValue(1), "-500");
    EXPECT_EQ(doc.editTextCount(), 6);
    int lith = -1, curves = -1;
    // The last page of each kind found is kept.
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (doc.page(i).kind() == plot::PageKind::Lith)
            lith = i;
        if (doc.page(i).kind() == plot::PageKind::MultiCurve)
            curves = i;
    }
    ASSERT_GE(lith, 0);
    ASSERT_GE(curves, 0);
    EXPECT_EQ(doc.page(lith).name(), "Lithology");
    EXPECT_EQ(doc.page(lith).grid().lastFilledRow(), 23);
    EXPECT_EQ(doc.page(lith).grid().cell(10, 2), "SANDSTONE");
    EXPECT_TRUE(doc.page(lith).grid().cell(10, 3).contains("oil staining"));
    // Three columns, the first holding depths, with the bottom depth -500 in row 1001, the last
    // filled one.
    const plot::DataGrid& g = doc.page(curves).grid();
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.lastFilledRow(), 1001);
    EXPECT_EQ(g.cell(1001, 0), "-500");
}
