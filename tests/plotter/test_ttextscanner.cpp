#include "plotter/compiler/ttextscanner.h"

#include "base/error.h"
#include "base/real6.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>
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
        if (c.valid) {
            EXPECT_NEAR(v, c.value, std::abs(c.value) * 1e-11);
        }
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
    EXPECT_THROW(t.Open(dir.filePath(QStringLiteral("none.dat"))), base::IoError);
}

// Lines are read sixteen bytes at a time where nothing in them needs a look:
// a byte that is cleaned up, ends the line, cuts it or is noted as held is
// seen wherever it stands, at the edges of those groups too.
TEST(TextScanner, EveryByteThatMattersIsSeenWhereverItStands)
{
    constexpr int Length = 41;
    struct Mark {
        char byte;
        QChar becomes;  // in line(), when the line is not cut or ended there
    };
    const Mark marks[] = {{'\x01', u' '}, {'\t', u' '}, {'\x1f', u' '}, {'\xff', u' '}, {'\x80', u'\u20ac'},
                          {' ', u' '},     {':', u':'},   {',', u','},    {'{', u'{'},    {'\n', u'\n'}};
    QByteArray data;
    for (const Mark& m : marks)
        for (int at = 1; at < Length; ++at) {
            QByteArray line(Length, 'a');
            line[at] = m.byte;
            data += line + "\r\n";
        }
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, data));
    for (const Mark& m : marks)
        for (int at = 1; at < Length; ++at) {
            SCOPED_TRACE(testing::Message() << "byte " << int(static_cast<unsigned char>(m.byte)) << " at " << at);
            s.ReadLine();
            QString expected(Length, QLatin1Char('a'));
            expected[at] = m.becomes;
            if (m.byte == '{' || m.byte == '\n')
                expected.truncate(at);
            EXPECT_EQ(s.line(), expected);
            EXPECT_EQ(s.lineContains(':'), m.byte == ':');
            EXPECT_EQ(s.lineContains(','), m.byte == ',');
            if (m.byte == '\n') {
                s.ReadLine();
                EXPECT_EQ(s.line(), QString(Length - at - 1, QLatin1Char('a')));
            }
        }
    s.ReadLine();
    EXPECT_TRUE(s.atEnd());
}

// The file is read through a buffer filled again and again: line ends that
// straddle a fill (CR LF split, a lone CR last in it, a long line across it)
// end lines as they do anywhere else.
TEST(TextScanner, LineEndsAcrossChunkBoundaries)
{
    constexpr int Chunk = int(TTextScanner::BufferSize);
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
    // A line longer than a fill is cut at 255 characters and read past whole.
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, QByteArray(3 * Chunk, '7') + "\nEND-LOG:\n"));
    s.ReadLine();
    EXPECT_EQ(s.line(), QString(TTextScanner::MaxLineLength, QLatin1Char('7')));
    s.ReadLine();
    EXPECT_EQ(s.line(), QStringLiteral("END-LOG:"));
    EXPECT_EQ(s.lineCount(), 2);
}

// Numbers are converted on the file's bytes: every value of a large table in
// the forms data files use is bit for bit the C library's conversion of the
// same text rounded to a six-byte real, and the rest of a line after its
// numbers is still there to read (Windows-1252 letters included).
TEST(TextScanner, NumbersOnTheBytesMatchTheCLibraryBitForBit)
{
    std::mt19937 random(35);
    std::uniform_int_distribution<int> digitCount(1, 17), digit(0, 9), exponent(-30, 30), form(0, 7);
    auto digits = [&](int n) {
        QByteArray d;
        for (int i = 0; i < n; ++i)
            d += char('0' + digit(random));
        return d;
    };
    QByteArray content;
    std::vector<QByteArray> texts;
    for (int row = 0; row < 40000; ++row) {
        for (int col = 0; col < 5; ++col) {
            QByteArray t;
            switch (form(random)) {
            case 0: t = digits(digitCount(random)); break;
            case 1: t = "-" + digits(digitCount(random) % 6 + 1) + "." + digits(digitCount(random)); break;
            case 2: t = "." + digits(digitCount(random)); break;
            case 3: t = digits(digitCount(random) % 8 + 1) + "."; break;
            case 4: t = "+" + digits(3) + "." + digits(4) + "e" + QByteArray::number(exponent(random)); break;
            case 5: t = digits(1) + "." + digits(digitCount(random)) + "E-" + QByteArray::number(exponent(random) + 30); break;
            case 6: t = "\"" + digits(4) + "." + digits(2) + "\""; break;
            default: t = "-0.000" + digits(digitCount(random)); break;
            }
            texts.push_back(t);
            content += t;
            content += col == 4 ? "\t Gr\xe8s,, fin\r\n" : (col % 2 ? "\t" : "   ");
        }
    }
    QTemporaryDir dir;
    TTextScanner s;
    s.Open(writeFile(dir, content));
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::size_t k = 0;
    for (int row = 0; row < 40000; ++row) {
        s.ReadLine();
        for (int col = 0; col < 5; ++col, ++k) {
            QByteArray t = texts[k];
            if (t.startsWith('"'))
                t = t.mid(1, t.size() - 2);
            if (t.startsWith('.'))
                t.prepend('0');
            if (t.endsWith('.'))
                t.append('0');
            const double expected = base::roundToReal6(strtod_l(t.constData(), nullptr, c));
            const double got = s.NextReal();
            ASSERT_TRUE(s.numberValid()) << texts[k].constData();
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                << texts[k].constData();
        }
        ASSERT_EQ(s.line(), QStringLiteral("  Gr\u00e8s,?, fin"));
    }
    freelocale(c);
    s.ReadLine();
    EXPECT_TRUE(s.atEnd());
}

// A long file is read through memory the scanner has already touched: the
// pages a read fills are not new to the process every time.
TEST(TextScanner, LongFileReadsIntoTheSameMemory)
{
    QByteArray content;
    for (int row = 0; row < 400000; ++row)
        content += "-" + QByteArray::number(row) + ".5\t75.25\t1234.567\r\n";
    ASSERT_GT(content.size(), 9 << 20);
    QTemporaryDir dir;
    const QString path = writeFile(dir, content);
    content.clear();
    content.squeeze();
    auto minorFaults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return long(u.ru_minflt);
    };
    TTextScanner s;
    const long before = minorFaults();
    s.Open(path);
    int rows = 0;
    double sum = 0;
    for (s.ReadLine(); !s.atEnd(); s.ReadLine(), ++rows)
        sum += s.NextReal();
    const long faults = minorFaults() - before;
    EXPECT_EQ(rows, 400000);
    EXPECT_EQ(sum, -(399999.0 * 400000 / 2 + 0.5 * 400000));
    // Reading into fresh memory faults hundreds of times for this file.
    EXPECT_LT(faults, 100);
}
