#include "plotter/compiler/ttextscanner.h"

#include "base/error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using plot::TTextScanner;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("scan.dat"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

}  // namespace

TEST(TextScanner, CommentOnlyFileEndsAtFirstReadLineAndCountsEveryLine)
{
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, ":one\r\n\r\n:three\r\n   \r\n:five"));
    EXPECT_EQ(s.lineCount(), 0);
    s.ReadLine();
    // Blank-only lines are returned (as empty), not skipped.
    EXPECT_FALSE(s.atEnd());
    EXPECT_EQ(s.line(), QString());
    EXPECT_EQ(s.lineCount(), 4);
    s.ReadLine();
    EXPECT_TRUE(s.atEnd());
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.lineCount(), 5);
    s.ReadLine();  // reading on after the end gives the closed-scanner line
    EXPECT_EQ(s.line(), QStringLiteral(":"));
}

TEST(TextScanner, TokensCommentsQuotesCommasAndTabs)
{
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir,
                     "12.5   -3 {two numbers}\r\n"
                     "{only a comment}\r\n"
                     "1,,2\n"
                     "\"Sandy shale\" 42\r"
                     "a\tb\n"
                     "lith: Sand {grey} end^\n"
                     "\"unclosed text\n"));
    s.ReadLine();
    EXPECT_EQ(s.NextToken(), QStringLiteral("12.5"));
    EXPECT_EQ(s.NextToken(), QStringLiteral("-3"));
    EXPECT_EQ(s.NextToken(), QString());
    s.ReadLine();
    EXPECT_EQ(s.lineCount(), 2);
    EXPECT_EQ(s.line(), QString());
    s.ReadLine();
    EXPECT_EQ(s.NextToken(), QStringLiteral("1,?,2"));
    s.ReadLine();
    EXPECT_EQ(s.NextToken(), QStringLiteral("Sandy shale"));
    EXPECT_EQ(s.NextReal(), 42.0);
    EXPECT_TRUE(s.numberValid());
    s.ReadLine();
    EXPECT_EQ(s.lineCount(), 5);  // a lone CR ends a line too
    EXPECT_EQ(s.NextToken(), QStringLiteral("a"));
    EXPECT_EQ(s.NextToken(), QStringLiteral("b"));
    s.ReadLine();
    EXPECT_EQ(s.NextTokenUpper(), QStringLiteral("LITH:"));
    EXPECT_EQ(s.line(), QStringLiteral(" Sand "));
    EXPECT_EQ(TTextScanner::TrimToString(s.line()), QStringLiteral("Sand"));
    s.ReadLine();
    EXPECT_EQ(s.NextToken(), QStringLiteral("unclosed text"));
    EXPECT_EQ(s.line(), QString());
}

TEST(TextScanner, LongLinesAreCutAt255AndTheRestSkipped)
{
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, QByteArray(300, 'x') + "\r\nnext\r\n"));
    s.ReadLine();
    EXPECT_EQ(s.line().size(), 255);
    s.ReadLine();
    EXPECT_EQ(s.line(), QStringLiteral("next"));
    EXPECT_EQ(s.lineCount(), 2);
}

TEST(TextScanner, NumbersAsTheDataFileWritesThem)
{
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {".5", true, 0.5},   {"5.", true, 5.0},     {"-12.25", true, -12.25}, {"+3", true, 3.0},
        {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"-.5", false, 0},       {"abc", false, 0},
        {"?", false, 0},     {"1,234.5", false, 0}, {"1e39", false, 0},      {"-1e39", false, 0},
        {"1e400", false, 0}, {"1.7e38", true, 1.7e38},
    };
    QTemporaryDir dir;
    QByteArray content;
    for (const Case& c : cases)
        content += QByteArray(c.text) + "\r\n";
    TTextScanner s;
    s.Open(writeFile(dir, content));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.ReadLine();
        const double v = s.NextReal();
        EXPECT_EQ(s.numberValid(), c.valid);
        if (c.valid)
            EXPECT_NEAR(v, c.value, std::abs(c.value) * 1e-11);
    }
    s.ReadLine();
    s.NextReal();  // nothing left: the empty token is not a number
    EXPECT_FALSE(s.numberValid());
}

TEST(TextScanner, ControlCharactersBecomeBlanksAndMissingFileThrows)
{
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, QByteArray("a\x01" "b\xff" "c\x0b") + "\r\n"));
    s.ReadLine();
    EXPECT_EQ(s.line(), QStringLiteral("a b c "));
    TTextScanner t;
    EXPECT_THROW(t.Open(dir.filePath(QStringLiteral("none.dat"))), kit::IoError);
}

// The file is read in chunks of a megabyte: line ends that straddle a chunk
// (CR LF split, a lone CR last in a chunk, a long line across it) end lines
// as they do anywhere else.
TEST(TextScanner, LineEndsAcrossChunkBoundaries)
{
    constexpr int Chunk = 1 << 20;
    struct Case {
        const char* name;
        QByteArray tail;  // what follows the filler, from byte Chunk - 2 on
        QStringList lines;
        int count;
    };
    const Case cases[] = {
        {"CR LF split", QByteArray("1\r\n2 3\r\n"), {QStringLiteral("1"), QStringLiteral("2 3")}, 2},
        {"lone CR last", QByteArray("1\r2\r\n"), {QStringLiteral("1"), QStringLiteral("2")}, 2},
        {"CR CR", QByteArray("1\r\r2"), {QStringLiteral("1"), QStringLiteral("2")}, 3},
        {"no end", QByteArray("12345"), {QStringLiteral("12345")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // A comment line that fills the chunk up to its last two bytes.
        QByteArray data(":");
        data += QByteArray(Chunk - 2 - 1 - 1, 'x');
        data += '\n';
        ASSERT_EQ(data.size(), Chunk - 2);
        data += c.tail;
        TTextScanner s;
        s.Open(writeFile(dir, data));
        QStringList got;
        for (s.ReadLine(); !s.atEnd(); s.ReadLine())
            got << s.line();
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(s.lineCount(), 1 + c.count);
    }
    // A line longer than a chunk is cut at 255 characters and read past whole.
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, QByteArray(3 * Chunk, '7') + "\nEND-LOG:\n"));
    s.ReadLine();
    EXPECT_EQ(s.line(), QString(TTextScanner::MaxLineLength, QLatin1Char('7')));
    s.ReadLine();
    EXPECT_EQ(s.line(), QStringLiteral("END-LOG:"));
    EXPECT_EQ(s.lineCount(), 2);
}
