/*
 * Checks how numbered error texts are looked up in an error table file in the program folder and
 * shown through the prompter as one OK-only error box titled "Error". The fixture makes a fresh
 * temporary folder the program folder, so tables written with writeTable are the ones found. The
 * cases cover entry matching, line ends, an entry with no closing line, unknown and non-positive
 * numbers, a missing table and the cut at a thousand characters.
 */
#include "kit/numberederror.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;

namespace {

// The decoy #10330 shows that a longer number sharing the leading digits is not taken for 1033.
// 1033 is then found in mid-line, and the shown title is whatever follows the first blank, here
// "#1033 above". Body lines up to a line starting with '=' are joined with single blanks. Text
// between entries is skipped, the 1035 title ends in a bare LF, and 1037 has no closing '=' line,
// so its body runs to the end of the data.
const char* const kTable =
    "QUARVEX error table\r\n"
    "#1034 Missing pattern file\r\n"
    "The pattern library could not be found.\r\n"
    "=\r\n"
    "#10330 Decoy that must not match 1033\r\n"
    "wrong\r\n"
    "=====\r\n"
    "see #1033 above\r\n"
    "First line.\r\n"
    "Second line.\r\n"
    "= end\r\n"
    "between entries\r\n"
    "#1035 Missing symbol file\n"
    "Unix line end.\r\n"
    "==\r\n"
    "#1037 Beyond \x93the\x94 end\r\n"
    "Runs to the end of the file";

class NumberedErrors : public ::testing::Test {
protected:
    // Making the temporary folder the program folder is what lets ShowNumberedError find the
    // tables written by writeTable.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
    }
    // Writes raw bytes, so the CR/LF pairs and single high bytes of the table reach the reader
    // unchanged; the file closes when f goes out of scope.
    void writeTable(const QString& name, const QByteArray& content)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(NumberedErrors, TextsFromTheTable)
{
    writeTable("quarvex.err", kTable);  // any spelling of the name is found
    struct Case { int number; const char* detail; QString expected; };
    // A found entry shows as title, colon, blank, body, two blanks and the detail; with an empty
    // detail the two blanks stay at the end. A number absent from the table gives a fixed text
    // that drops the detail and groups the number, so 5000 shows as "5,000". Number 1 is absent
    // even though every entry number starts with 1.
    const Case cases[] = {
        {1034, "C:\\LIB\\X.PAT", "Missing pattern file: The pattern library could not be found.  C:\\LIB\\X.PAT"},
        {1033, "", "#1033 above: First line. Second line.  "},
        {1035, "Kelvane.Sym", "Missing symbol file: Unix line end.  Kelvane.Sym"},
        {1037, "Pattern = 251", QStringLiteral("Beyond \u201Cthe\u201D end: Runs to the end of the file  Pattern = 251")},
        {5000, "ignored", "Error # 5,000 not defined within error table file (QUARVEX.ERR). Please contact Quarvex."},
        {1, "x", "Error # 1 not defined within error table file (QUARVEX.ERR). Please contact Quarvex."},
    };
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Clearing before each case lets the size check prove that each call shows exactly one
        // message.
        p.clear();
        ShowNumberedError(c.number, QString::fromLatin1(c.detail));
        ASSERT_EQ(p.messages().size(), 1u);
        EXPECT_EQ(p.messages()[0].title, "Error");
        EXPECT_EQ(p.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(p.messages()[0].buttons, platform::Buttons::Ok);
        EXPECT_EQ(p.messages()[0].text, c.expected);
    }
}

TEST_F(NumberedErrors, NumbersOfZeroOrLessShowNothing)
{
    writeTable("QUARVEX.ERR", kTable);
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);
    // Busy stands for a running operation; the check at the end shows that ShowNumberedError
    // clears it even when it shows nothing.
    p.setBusy(true);
    ShowNumberedError(0, "x");
    ShowNumberedError(-1034, "x");
    EXPECT_TRUE(p.messages().empty());
    EXPECT_FALSE(p.busy());  // the arrow comes back all the same
}

TEST_F(NumberedErrors, AMissingTableExplainsItselfAndKeepsTheDetail)
{
    platform::ScriptedPrompter p;
    platform::ScopedPrompter scope(p);
    // No table is written, so the text explains that the file is missing, names it as ProgramDir
    // plus the upper-case file name, and appends the detail straight after the last sentence with
    // no blank.
    ShowNumberedError(NumberedError::NotGraphicsFile, "Log1.knv");
    ASSERT_EQ(p.messages().size(), 1u);
    const QString expected =
        "Normally, this screen is used to display an extended error description with"
        " suggestions about how to solve the associated problem.  Unfortunately, the"
        " file that contains these error messages cannot be properly accessed."
        " The error message file (" + ProgramDir() + "QUARVEX.ERR) is either;"
        " (1) not installed,"
        " (2) not installed within the same subdirectory as the program, or"
        " (3) currently being edited/examined by another user on your network.Log1.knv";
    EXPECT_EQ(p.messages()[0].text, expected);
}

TEST_F(NumberedErrors, LongTextsAreCutAtAThousandCharacters)
{
    // Forty body lines of 50 letters give well over 1000 characters, so the cut is sure to apply;
    // NumberedErrorText builds the same text that would be shown.
    QByteArray table = "#1026 Long\r\n";
    for (int i = 0; i < 40; ++i)
        table += QByteArray(50, 'a' + i % 26) + "\r\n";
    table += "=\r\n";
    writeTable("QUARVEX.ERR", table);
    const QString text = NumberedErrorText(1026, "detail");
    EXPECT_EQ(text.size(), 1000);
    EXPECT_TRUE(text.startsWith("Long: aaaa"));

    // The missing-table text with a long detail is cut the same way.
    QFile::remove(m_dir.filePath("QUARVEX.ERR"));
    // With the table gone, the explanation plus a 2000-character detail is cut to 1000 as well.
    EXPECT_EQ(NumberedErrorText(1026, QString(2000, 'd')).size(), 1000);
}
