// The importers' tokenizer: comment and empty lines, words, the number
// notations, line counting, the end of the file and the error message.

#include "viewerfixture.h"

#include "viewer/import/askii_object.h"

#include <QFile>
#include <cmath>

namespace {

class AskiiTest : public viewertest::ProgramFolderTest {
protected:
    // Each call replaces the named file in the test folder and returns its full path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("in.txt"))
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Every word of every meaningful line.
    QStringList words(const QByteArray& bytes)
    {
        viewer::askii_object a;
        EXPECT_TRUE(a.Open(write(bytes)));
        QStringList out;
        // NextLine comes before each End check, so the first meaningful line is already loaded
        // when the loop starts.
        for (a.NextLine(); !a.End(); a.NextLine())
            for (QString w = a.NextWord(); !w.isEmpty(); w = a.NextWord())
                out << w;
        return out;
    }
};

TEST_F(AskiiTest, SplitsLinesIntoWords)
{
    struct Case {
        QByteArray text;
        QStringList words;
    };
    // An empty field between two commas yields "?", and spaces, tabs and single commas separate
    // words. Quotes group words, and an unclosed quote runs to the end of the line. A colon starts
    // a comment only in the first column. Braces drop their contents, so a line holding only a
    // brace comment is skipped like a blank line. CR LF, LF and a lone CR each end a line, and a
    // last line without an ending is still read.
    const Case cases[] = {
        {"1,,3\n", {"1", "?", "3"}},
        {"a ,, ,,b\n", {"a", "?", "?", "b"}},
        {"  x\t y,z  \n", {"x", "y", "z"}},
        {"\"two words\" next\n", {"two words", "next"}},
        {"\"open quote to the end\n", {"open quote to the end"}},
        {":a comment\n :not a comment\n", {":not", "a", "comment"}},
        {"keep { dropped } too\n{ only a comment }\n\n   \n", {"keep"}},
        {"cr lf\r\nlf\nlone cr\rlast", {"cr", "lf", "lf", "lone", "cr", "last"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(words(c.text), c.words);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AskiiTest, ReadsTheNumberNotations)
{
    struct Case {
        QByteArray word;
        double value;
    };
    // Bearings count from north: S30E is 180 - 30 = 150 and S30W is 180 + 30 = 210. 45D30M0S is 45
    // + 30/60 = 45.5. Dates become negative years: 6/15/1998 is -(1998 + 5/12 + 14/365), while the
    // starred form of the same date uses 15/365, and zero month and day give that same value.
    // 45°30'36" is 45 + 30/60 + 36/3600 = 45.51.
    const Case cases[] = {
        {"12.5", 12.5},
        {"-3.", -3.0},
        {".25", 0.25},
        {"1e3", 1000.0},
        {"N30W", 330.0},
        {"N30E", 30.0},
        {"S30E", 150.0},
        {"S30W", 210.0},
        {"45D30M0S", 45.5},
        {"-45D30M0S", -45.5},
        {"6/15/1998", -(1998 + 5 / 12.0 + 14 / 365.0)},
        {"*19980615", -(1998 + 5 / 12.0 + 15 / 365.0)},
        {"*19980000", -(1998 + 5 / 12.0 + 15 / 365.0)},
        // The degree sign as byte 248 and 176 of the code page and as UTF-8.
        {"45\xF8" "30'36\"", 45.51},
        {"45\xB0" "30'36\"", 45.51},
        {"-45\xC2\xB0" "30'36\"", -45.51},
    };
    // One object is reopened for each case, so Open must reset the earlier state.
    viewer::askii_object a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        ASSERT_TRUE(a.Open(write(c.word + "\n")));
        a.NextLine();
        EXPECT_NEAR(a.NextReal(), c.value, 1e-9);
        EXPECT_TRUE(a.Ok());
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AskiiTest, AMissingValueClearsTheFlagWithoutAMessage)
{
    viewer::askii_object a;
    ASSERT_TRUE(a.Open(write("- 5\n")));
    a.NextLine();
    // A lone "-" is a missing value: it returns the marker and clears Ok without showing a
    // message.
    EXPECT_EQ(a.NextReal(), viewer::askii_object::MissingValue);
    EXPECT_FALSE(a.Ok());
    // The next good read sets Ok again.
    EXPECT_EQ(a.NextInteger(), 5);
    EXPECT_TRUE(a.Ok());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AskiiTest, AConversionFailureNamesTheFileLineAndContents)
{
    struct Case {
        QByteArray line;
        bool integer;
        const char* message;
    };
    // N30X is no bearing, 4/5 is no full date, and 1e999 overflows a double.
    const Case cases[] = {
        {"abc", false, "Attempting to read real number."},
        {"1.5", true, "Attempting to read integer."},
        {"N30X", false, "Attempting to read real number."},
        {"4/5", false, "Attempting to read real number."},
        {"1e999", false, "Attempting to read real number."},
    };
    viewer::askii_object a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ui.clear();
        const QString file = write(": comment\n\nfirst\n" + c.line + "\n");
        ASSERT_TRUE(a.Open(file));
        a.NextLine();
        a.NextLine();
        if (c.integer)
            a.NextInteger();
        else
            a.NextReal();
        EXPECT_FALSE(a.Ok());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(ui.messages()[0].text, QLatin1String(c.message) + QStringLiteral("\n File = ") + file +
                                             QStringLiteral("\n Line Number = 4\n Line Contents = -->") +
                                             QString::fromLatin1(c.line) + QStringLiteral("<--\n"));
    }
    // Missing words.
    ui.clear();
    ASSERT_TRUE(a.Open(write("\n")));
    a.NextLine();
    a.NextInteger();
    a.NextReal();
    // Each missing word gives its own message, and the integer read does not stop the real read
    // that follows.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Missing integer.")));
    EXPECT_TRUE(ui.messages()[1].text.startsWith(QStringLiteral("Missing real number.")));
}

TEST_F(AskiiTest, ALongLineIsCutInTheMessage)
{
    viewer::askii_object a;
    ASSERT_TRUE(a.Open(write("x" + QByteArray(3000, 'y') + "\n")));
    a.NextLine();
    a.NextReal();
    ASSERT_EQ(ui.messages().size(), 1u);
    // A 3001-byte line would make the message longer, so it is cut to MaxMessageLength.
    EXPECT_EQ(ui.messages()[0].text.size(), viewer::askii_object::MaxMessageLength);
}

TEST_F(AskiiTest, TheEndOfTheFileIsReportedAndStays)
{
    viewer::askii_object a;
    ASSERT_TRUE(a.Open(write(": c\nonly\n\n")));
    a.NextLine();
    EXPECT_FALSE(a.End());
    EXPECT_EQ(a.NextWord(), QStringLiteral("only"));
    // Once the end is reached, further NextLine calls keep End true and the current line empty.
    for (int i = 0; i < 3; ++i) {
        a.NextLine();
        EXPECT_TRUE(a.End());
        EXPECT_TRUE(a.CurrentLine().isEmpty());
    }
    EXPECT_EQ(a.LineCount(), 3);
    // Each counted line adds its length plus two whatever its real ending is, so this LF-only file
    // of 10 bytes reports (3 + 2) + (4 + 2) + (0 + 2) = 13.
    EXPECT_EQ(a.BytesRead(), (3 + 2) + (4 + 2) + (0 + 2));
}

TEST_F(AskiiTest, FixedRecordsAreEightyByteSlices)
{
    QByteArray data;
    for (int i = 0; i < 200; ++i)
        data += char('a' + i % 26);
    viewer::askii_object a;
    ASSERT_TRUE(a.Open(write(data)));
    // Set after Open and before the first NextLine, this makes lines fixed 80-byte slices instead
    // of ending at line breaks.
    a.FixedRecords = true;
    QList<int> sizes;
    for (a.NextLine(); !a.End(); a.NextLine())
        sizes << int(a.CurrentLine().size());
    // The 200 bytes give 80, 80 and a final short slice of 40.
    EXPECT_EQ(sizes, (QList<int>{80, 80, 40}));
}

TEST_F(AskiiTest, ColumnsTakeNothingOffTheLine)
{
    viewer::askii_object a;
    ASSERT_TRUE(a.Open(write("ABCDEFGH         IJ\n")));
    a.NextLine();
    // Columns are counted from 1, inclusive at both ends, so 3..5 of "ABCDEFGH" is "CDE".
    EXPECT_EQ(a.Columns(3, 5), QStringLiteral("CDE"));
    // Columns 10..14 are all spaces and give an empty string.
    EXPECT_EQ(a.Columns(10, 14), QString());
    // A range past the end is clipped, giving "IJ" from columns 18 and 19.
    EXPECT_EQ(a.Columns(18, 40), QStringLiteral("IJ"));
    EXPECT_EQ(a.NextWord(), QStringLiteral("ABCDEFGH"));
}

TEST_F(AskiiTest, MissingFilesGiveTheNumberedErrors)
{
    viewer::askii_object a;
    EXPECT_FALSE(a.Open(QString()));
    EXPECT_FALSE(a.Open(path(QStringLiteral("absent.txt"))));
    // After a failed Open, End is true.
    a.NextLine();
    EXPECT_TRUE(a.End());
    const QStringList errors = errorsShown();
    // Both the empty name and the absent file show an error, and the second error quotes the path.
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains(QStringLiteral("File Name = \"") + path(QStringLiteral("absent.txt")) + "\""));
}

TEST_F(AskiiTest, PlainRealHelpers)
{
    double v = 7;
    EXPECT_TRUE(viewer::TryStrToReal(QStringLiteral("-1.5e2"), v));
    EXPECT_EQ(v, -150.0);
    // A trailing x makes the whole string fail.
    EXPECT_FALSE(viewer::TryStrToReal(QStringLiteral("1.5x"), v));
    EXPECT_EQ(viewer::StrToRealOrZero(QStringLiteral("abc")), 0.0);
}

}  // namespace
