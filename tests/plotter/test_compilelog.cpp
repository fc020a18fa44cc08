/*
 * Checks the log compiler through CompileFixture::compile, which returns a CompileRun. Its result
 * carries an error code and the place where compiling stopped: line, section, row and column. Its
 * records list the drawing output as text. Each test installs a ScriptedPrompter through a
 * ScopedPrompter, so the compile's questions are answered from a queue in the order they are asked
 * and every message shown is recorded. Other tests call CompileState::acceptInterval,
 * ClipInterval, IsTinyNonZero and compileErrorText directly to pin their rules down with numbers.
 */
#include "compilefixture.h"

#include "plotter/compiler/compilestate.h"

#include "base/real6.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace plot;
using namespace testfix;
using platform::Answer;

namespace {

// A SETUP: line of five tab-separated values, then a blank line. Most inputs start with it so the
// compile gets past the setup check, which a file without it fails with code 13 in the first
// driver case.
const QByteArray kSetup = "SETUP:\t0\t-100\t0\t0\t0\r\n\r\n";

// Keeps only the interval questions, picked by the start of their text, so notes about missing
// libraries and other messages do not change the counts.
std::vector<platform::RecordedMessage> intervalQuestions(const platform::ScriptedPrompter& prompter)
{
    std::vector<platform::RecordedMessage> out;
    for (const auto& m : prompter.messages())
        if (m.text.startsWith(QLatin1String("The Top of this interval")))
            out.push_back(m);
    return out;
}

}  // namespace

TEST(CompileLog, DriverErrorsComeWithTheirPlace)
{
    // One driver input with its queued answers and the expected stopping place; row and column are
    // compared with errorRow and errorColumn, and column stays -1 in the cases that do not set it.
    struct Case {
        const char* what;
        QByteArray data;
        std::vector<Answer> answers;
        int code;
        int line;
        const char* section;
        int row;
        int column = -1;
    };
    const Case cases[] = {
        {"no setup line", "EDIT-TEXT: x\r\nabc\r\nEND-LOG:\r\n", {}, 13, 77, "caller", -1},
        {"misspelt heading", kSetup + "CURVE: Gamma\r\n0\t1\r\nEND-DATA:\r\nLTIH: Litho\r\n0 -10 SAND^\r\n", {}, 16, 6,
         "LTIH: Litho", 0},
        {"missing END-DATA, Abort", kSetup + "CURVE: Gamma\r\n0\t1\r\n-1\t2\r\nLITH: Litho\r\nEND-DATA:\r\n",
         {Answer::Abort}, 19, 6, "CURVE: Gamma", 3},
        // BITMAP: and WELL-COLUMN: do not end an open block: they are read as its row.
        {"BITMAP: after a block without END-DATA", kSetup + "CURVE: G\r\n0\t1\r\nBITMAP: Cores\r\n", {}, 32, 5,
         "CURVE: G", 2, 0},
        {"WELL-COLUMN: after a block without END-DATA", kSetup + "CURVE: G\r\nwell-column: W\r\n", {}, 32, 4,
         "CURVE: G", 1, 0},
        {"multi-curve names missing, END-DATA: at once", kSetup + "MULTICURVE:\r\nEND-DATA:\r\nEND-LOG:\r\n", {}, 31,
         4, "MULTICURVE:", 1},
        {"multi-histogram names missing, END-DATA: at once",
         kSetup + "MULTIHISTOGRAM:\r\nend-data:\r\nEND-LOG:\r\n", {}, 33, 4, "MULTIHISTOGRAM:", 1},
        {"edit text without its line, Abort", kSetup + "EDIT-TEXT: Client\r\nLITH: Litho\r\n", {Answer::Abort}, 22,
         4, "EDIT-TEXT: Client", 1},
        {"Ignore goes on with the next heading",
         kSetup + "CURVE: A\r\n0\t1\r\nMULTICURVE:\r\n\"G\"\r\nEND-DATA:\r\nEND-LOG:\r\n", {Answer::Ignore}, 0, 8,
         "END-LOG:", 0},
        {"no END-LOG: at the end of the file", kSetup + "CURVE: A\r\n0\t1\r\nEND-DATA:\r\n\r\n", {}, 0, 6, "", 0},
    };
    // Each case gets its own fixture and prompter, so the answers and messages of one case cannot
    // reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompileFixture fx;
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scoped(prompter);
        for (Answer a : c.answers)
            prompter.queueAnswer(a);
        // The starting result gets a place of its own, so each case can tell whether the compile
        // replaced it.
        CompileResult start;
        start.lineNumber = 77;
        start.section = QStringLiteral("caller");
        // With false the plot range comes from the settings rather than from the setup line, as
        // the range test below shows with both values.
        const CompileRun run = fx.compile(c.data, false, start);
        EXPECT_EQ(run.result.errorCode, c.code);
        EXPECT_EQ(run.result.lineNumber, c.line);
        EXPECT_EQ(run.result.section, QString::fromLatin1(c.section));
        EXPECT_EQ(run.result.errorRow, c.row);
        EXPECT_EQ(run.result.errorColumn, c.column);
        // No question came without a queued answer, and none was left over, so each case asks
        // exactly as many questions as it queues answers.
        EXPECT_TRUE(prompter.unexpected().isEmpty());
        EXPECT_TRUE(prompter.allAnswersUsed());
    }
}

TEST(CompileLog, TerminatorQuestionsReadAsTheUserSeesThem)
{
    CompileFixture fx;
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    // Two Ignores for two questions: EDIT-TEXT: followed straight by LITH: has no text, and the
    // LITH: block runs into CURVE: without END-DATA:.
    prompter.queueAnswer(Answer::Ignore);
    prompter.queueAnswer(Answer::Ignore);
    const CompileRun run =
        fx.compile(kSetup + "EDIT-TEXT: Client\r\nLITH: L\r\n0 -1 SHALE^\r\nCURVE: G\r\nEND-DATA:\r\nEND-LOG:\r\n");
    ASSERT_EQ(run.result.errorCode, 0);
    std::vector<platform::RecordedMessage> questions;
    // Questions are told from notes by their buttons; their texts join the sentences with a lone
    // CR.
    for (const auto& m : prompter.messages())
        if (m.buttons != platform::Buttons::Ok)  // not the missing-library notes
            questions.push_back(m);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, QStringLiteral("The EDIT-TEXT: block has no text.\rAbort or Ignore?"));
    EXPECT_EQ(questions[1].text,
              QStringLiteral("The data block [LITH:] is missing its END-DATA: terminator.\rAbort or Ignore?"));
    for (const auto& m : questions) {
        EXPECT_EQ(m.kind, platform::MessageKind::Warning);
        EXPECT_EQ(m.buttons, platform::Buttons::AbortIgnore);
    }
}

TEST(CompileLog, KeywordFileBoundsAndMissingFiles)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    const QByteArray data = kSetup + "END-LOG:\r\n";
    {
        CompileFixture fx;
        // 2000 default records are accepted; 2001 fail with code 11 and errorRow -1, since the
        // error belongs to no data row.
        writeKeyFile(fx.settings.keywordFile, std::vector<TKeyRec>(2000));
        EXPECT_EQ(fx.compile(data).result.errorCode, 0);
        writeKeyFile(fx.settings.keywordFile, std::vector<TKeyRec>(2001));
        const CompileRun run = fx.compile(data);
        EXPECT_EQ(run.result.errorCode, 11);
        EXPECT_EQ(run.result.text(), QStringLiteral("Key file has more than 2000 entries."));
        EXPECT_EQ(run.result.errorRow, -1);
    }
    {
        CompileFixture fx;
        // Without a key file the compile fails with code 10.
        QFile::remove(fx.settings.keywordFile);
        EXPECT_EQ(fx.compile(data).result.errorCode, 10);
    }
    {
        // A format file that ends inside a record fails with a message that names it.
        CompileFixture fx;
        DesignFile d;
        d.entities.push_back(bodyLine(1.0));
        QByteArray bytes = encodeDesign(d);
        // Dropping the last 20 bytes makes the file end inside the one entity's record, which
        // gives code 12 and a message holding the format file's path.
        bytes.chop(20);
        QFile f(fx.settings.formatFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        const CompileRun run = fx.compile(data);
        EXPECT_EQ(run.result.errorCode, 12);
        EXPECT_TRUE(run.result.text().contains(fx.settings.formatFile));
        EXPECT_EQ(run.result.errorRow, -1);
    }
}

TEST(CompileLog, PlotRangeFromSettingsOrFromTheSetupLine)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    DesignFile d;
    // The header heights 1.25 and 0.5 come back as the last two numbers of the Header record, and
    // the body line's arguments give the pen records before its Line record.
    d.header.header1Height = 1.25;
    d.header.header2Height = 0.5;
    d.entities.push_back(bodyLine(2.0, 0xFF, 3, 1));
    fx.writeFormat(d);
    // The settings range, 10 down to -50, differs from the setup line's 100 down to -300, so each
    // record shows which of the two was used.
    fx.settings.topDepth = 10;
    fx.settings.bottomDepth = -50;
    const QByteArray data = "SETUP:\t100\t-300\t1\t2\t3\r\nEND-LOG:\r\n";
    const QStringList expectedStart = {
        QStringLiteral("PenStyle 1"), QStringLiteral("PenColor 0000ff"), QStringLiteral("PenWidth 3")};

    CompileRun run = fx.compile(data, false);
    ASSERT_EQ(run.result.errorCode, 0);
    // Records 1 to 4 are the body line's pen style, color and width, then the line at x 2 from 10
    // down to -50; record 0 is the header built from the same range.
    EXPECT_EQ(run.records.mid(1, 4),
              expectedStart + QStringList{QStringLiteral("Line 2 10 2 -50")});
    EXPECT_EQ(run.records[0], QStringLiteral("Header 2 2 -50 10 1.25 0.5"));
    // With true the range comes from the setup line, so the line now runs from 100 down to -300.
    run = fx.compile(data, true);
    EXPECT_EQ(run.records[4], QStringLiteral("Line 2 100 2 -300"));
    // Every heading, SETUP: and END-LOG: included, starts with the pen reset.
    const QStringList reset{QStringLiteral("PenStyle 0"), QStringLiteral("PenColor 000000"), QStringLiteral("PenWidth 1")};
    // From index 5 on come just two resets, one for SETUP: and one for END-LOG:.
    EXPECT_EQ(run.records.mid(5), reset + reset);
}

TEST(CompileLog, InvertedIntervalsAskOnceThenSwap)
{
    // Upside-down intervals in three blocks of two kinds: one Ignore holds
    // for the rest of the compile, not only for its own block.
    const QByteArray data = kSetup
        + "LITH: Litho\r\n-10\t0\tSANDSTONE^\r\n-30\t-20\tSHALE^\r\nEND-DATA:\r\n"
          "HISTOGRAM: H\r\n-50\t-40\t5\r\nEND-DATA:\r\n"
          "LITH: Other\r\n-70\t-60\tSHALE^\r\nEND-DATA:\r\nEND-LOG:\r\n";
    {
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scoped(prompter);
        CompileFixture fx;
        // One Ignore for four upside-down rows: a second question would find no answer and show up
        // in unexpected().
        prompter.queueAnswer(Answer::Ignore);
        const CompileRun run = fx.compile(data);
        EXPECT_EQ(run.result.errorCode, 0);
        // The fixture's folder has no libraries: their messages are not counted.
        const auto questions = intervalQuestions(prompter);
        ASSERT_EQ(questions.size(), 1u);
        // Top and bottom are shown with two decimals, and the text ends with a blank.
        EXPECT_EQ(questions[0].text, QStringLiteral("The Top of this interval [-10.00] is lower than the Bottom [0.00]. "));
        EXPECT_EQ(questions[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(questions[0].buttons, platform::Buttons::AbortIgnore);
        EXPECT_TRUE(prompter.unexpected().isEmpty());
    }
    {
        // The setting accepts them all without a question.
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scoped(prompter);
        CompileFixture fx;
        // With this setting the same data compiles with no interval question.
        fx.settings.acceptReversedIntervals = true;
        EXPECT_EQ(fx.compile(data).result.errorCode, 0);
        EXPECT_TRUE(intervalQuestions(prompter).empty());
    }

    // Ignore swaps the row; any other answer fails with 32.
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    gd_object log;
    CompileResult result;
    // A CompileState built directly over an empty log and the fixture's settings, writing its
    // errors into result.
    CompileState s(log, fx.settings, result);
    prompter.queueAnswer(Answer::Ignore);
    // Top -10 lies below bottom 0, so the interval is upside down; Ignore swaps the two in place,
    // giving top 0 and bottom -10.
    double top = -10, bottom = 0;
    EXPECT_TRUE(s.acceptInterval(top, bottom, true));
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, -10);

    // A separate result, so the refusal's error code is not mixed with the first state's.
    CompileResult r2;
    CompileState refused(log, fx.settings, r2);
    prompter.queueAnswer(Answer::Cancel);
    // Top 1 below bottom 2 is inverted too. With the fourth argument true the question is an Error
    // with Cancel and Ignore, and Cancel fails the state with 32.
    top = 1, bottom = 2;
    EXPECT_FALSE(refused.acceptInterval(top, bottom, false, true));
    EXPECT_EQ(r2.errorCode, 32);
    EXPECT_EQ(prompter.messages().back().buttons, platform::Buttons::CancelIgnore);
    EXPECT_EQ(prompter.messages().back().kind, platform::MessageKind::Error);
    EXPECT_TRUE(prompter.unexpected().isEmpty());
}

TEST(CompileLog, ClipIntervalAndTheMissingValueMarker)
{
    struct Case {
        double top, bottom;
        ClipResult expected;
    };
    // The window runs from 0 down to -100 and includes its bounds, so {0,-100} is Inside. {5,-10}
    // crosses the top, {-90,-120} crosses the bottom and {50,-500} crosses both. {20,10} lies
    // wholly above and {-110,-120} wholly below. A zero-thickness interval goes by its depth: -5
    // is Inside, 1 is Outside.
    const Case cases[] = {
        {-10, -20, ClipResult::Inside},     {0, -100, ClipResult::Inside},    {5, -10, ClipResult::ClipTop},
        {-90, -120, ClipResult::ClipBottom}, {50, -500, ClipResult::ClipBoth}, {20, 10, ClipResult::Outside},
        {-110, -120, ClipResult::Outside},  {-5, -5, ClipResult::Inside},     {1, 1, ClipResult::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(c.top).arg(c.bottom).toStdString());
        EXPECT_EQ(ClipInterval(c.top, c.bottom, 0, -100), c.expected);
    }
    // MissingValue must convert to exactly these six bytes through base::doubleToReal6.
    const base::Real6Bytes marker{0x03, 0x54, 0xED, 0xDC, 0xC7, 0x59};
    EXPECT_EQ(base::doubleToReal6(MissingValue), marker);
    // The size limit lies between 2.1e-38 and 2.2e-38 and ignores sign; zero is excluded and
    // MissingValue falls within it.
    EXPECT_TRUE(IsTinyNonZero(MissingValue));
    EXPECT_TRUE(IsTinyNonZero(-2.1e-38));
    EXPECT_FALSE(IsTinyNonZero(0.0));
    EXPECT_FALSE(IsTinyNonZero(2.2e-38));
}

TEST(CompileLog, ErrorTextsForEveryCode)
{
    EXPECT_EQ(compileErrorText(10), QStringLiteral("Could not find default key file \r Kernavo.Key"));
    EXPECT_EQ(compileErrorText(21),
              QStringLiteral("Missing description terminatoion character \r     or more than 20 lines of text."));
    // Each code from 10 to 34 has a text, while 9 and 35, just outside that range, give empty
    // strings.
    for (int code = 10; code <= 34; ++code)
        EXPECT_FALSE(compileErrorText(code).isEmpty()) << code;
    EXPECT_TRUE(compileErrorText(9).isEmpty());
    EXPECT_TRUE(compileErrorText(35).isEmpty());
}
