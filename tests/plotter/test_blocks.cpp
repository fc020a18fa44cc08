/*
 * Exercises the text wrapping, value scaling and well-row helpers directly, then compiles small
 * data files and checks the records each data block writes. compileBlocks writes a design file
 * holding the given entities and wraps the body between a SETUP: line and END-LOG:. It then
 * compiles, checks the error code and returns the knvdump lines without the pen and header
 * records. field reads single numbers back out of those lines. Each data-block test installs a
 * ScriptedPrompter for its scope before it compiles, and some tests read its messages or
 * unexpected prompts afterwards.
 */
#include "compilefixture.h"

#include "plotter/compiler/blockhelpers.h"
#include "plotter/compiler/compilestate.h"
#include "plotter/compiler/curvedraw.h"
#include "plotter/compiledlog/knvdump.h"
#include "plotter/textwrap/wrapdrawtext.h"

#include "designfile/entityviews.h"
#include "platform/codecs/bmpio.h"
#include "platform/scriptedprompter.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace plot;
using namespace testfix;

namespace {

// One wrapping case: the text, the wrap flags, the rectangle width and the lines the wrap must
// return.
struct WrapCase {
    const char* text;
    int flags;
    int width;  // pixels, 10 per character
    // Expected lines in order, without their line ends.
    QStringList lines;
};

}  // namespace

TEST(WrapDrawText, BreaksLikeTheTextDrawingCall)
{
    // Word mode breaks at blanks and after a hyphen ("well-", "sorted") but keeps a word wider
    // than the rectangle whole. Edit-control mode cuts inside a word. At 10 pixels a character and
    // width 40, "abcdefghij" becomes "abcd", "efgh", "ij".
    const int word = wfCalcRect | wfNoClip | wfWordBreak, edit = wfCalcRect | wfNoClip | wfEditControl;
    const WrapCase cases[] = {
        {"fits", word, 100, {"fits"}},
        {"aaa bbb", word, 50, {"aaa", "bbb"}},
        {"well-sorted sand", word, 60, {"well-", "sorted", "sand"}},
        {"abcdefghij", word, 40, {"abcdefghij"}},
        {"abcdefghij", edit, 40, {"abcd", "efgh", "ij"}},
        {"ab cd\r\nef", word, 100, {"ab cd", "ef"}},
        // The line ends at the carriage return, not at the blank before it.
        {"ab cd\refgh", word, 60, {"ab cd", "efgh"}},
        {"one\r\n\r\n", word, 100, {"one"}},
        // A blank ending the text is no part of the last line's width, nor
        // of the line: the line is no wider than the width it was set to.
        {"aaa bbb ", word, 70, {"aaa bbb"}},
        {"aaa bbb ", word, 50, {"aaa", "bbb"}},
        {"abcdefg ", edit, 40, {"abcd", "efg"}},
    };
    for (const WrapCase& c : cases) {
        FixedMeasurer m(10, 16);
        // Left 0, top 5, right the case's width; the wrap call sets the bottom.
        WrapRect r{0, 5, c.width, 0};
        const auto lines = WrapDrawText(m, QString::fromLatin1(c.text), -1, c.flags, r);
        ASSERT_TRUE(lines.has_value()) << c.text;
        EXPECT_EQ(*lines, c.lines) << c.text;
        // The bottom is the top plus one line height more than the line count. For "aaa bbb" at
        // width 50 there are 2 lines, so the bottom is 5 + 3 * 16 = 53.
        EXPECT_EQ(r.bottom, 5 + (c.lines.size() + 1) * 16) << c.text;
        // The joined form the compiler stores: the same lines, the same rectangle.
        WrapRect joinedRect{0, 5, c.width, 0};
        const auto joined = WrapDrawTextJoined(m, QString::fromLatin1(c.text), -1, c.flags, joinedRect);
        ASSERT_TRUE(joined.has_value()) << c.text;
        // JoinLines ends each line with a carriage return (see the last check below), so this
        // compares the whole joined text at once.
        EXPECT_EQ(*joined, JoinLines(c.lines)) << c.text;
        EXPECT_EQ(joinedRect.bottom, r.bottom) << c.text;
    }
    // A 9-pixel rectangle cannot hold even one 10-pixel character, so both calls give no result.
    FixedMeasurer m(10, 16);
    WrapRect narrow{0, 0, 9, 77};
    EXPECT_FALSE(WrapDrawText(m, QStringLiteral("x"), -1, word, narrow).has_value());
    EXPECT_FALSE(WrapDrawTextJoined(m, QStringLiteral("x"), -1, word, narrow).has_value());
    // A failed wrap leaves the rectangle's bottom as it was.
    EXPECT_EQ(narrow.bottom, 77);
    WrapRect wide{0, 0, 100, 0};
    // Text that is only line ends and a tab also gives no result, even with room to spare.
    EXPECT_FALSE(WrapDrawText(m, QStringLiteral("\r\n\t"), -1, word, wide).has_value());
    EXPECT_FALSE(WrapDrawTextJoined(m, QStringLiteral("\r\n\t"), -1, word, wide).has_value());
    EXPECT_EQ(JoinLines({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\rb\r"));
}

TEST(CurveScale, WrapValueAndValueToX)
{
    // With range 0..100 and 2 wraps allowed, 250 wraps twice and lands at 250 - 2 * 100 = 50.
    Wrapped w = WrapValue(250, 2, true, 0, 100);
    EXPECT_DOUBLE_EQ(w.value, 50);
    EXPECT_EQ(w.count, 2);
    // A value below the minimum is not wrapped and keeps its value.
    w = WrapValue(-5, 2, true, 0, 100);
    EXPECT_EQ(w.count, 0);
    EXPECT_DOUBLE_EQ(w.value, -5);
    w = WrapValue(2500, 3, true, 0, 100);
    EXPECT_EQ(w.count, 2);
    EXPECT_NEAR(w.value, 25, 1e-9);
    // With a single wrap allowed, the value is held inside the range: 150 becomes 100 and -3
    // becomes 0.
    EXPECT_DOUBLE_EQ(WrapValue(150, 1, true, 0, 100).value, 100);
    EXPECT_DOUBLE_EQ(WrapValue(-3, 1, true, 0, 100).value, 0);
    // On a logarithmic 1..100 range, 5000 wraps once to about 50 (5000 / 100).
    w = WrapValue(5000, 2, false, 1, 100);
    EXPECT_EQ(w.count, 1);
    EXPECT_NEAR(w.value, 50, 1e-3);
    // A huge value stops counting at MaxWraps.
    EXPECT_EQ(WrapValue(1e300, 2, true, 0, 1).count, MaxWraps);
    // Zero on a logarithmic range is not wrapped.
    EXPECT_EQ(WrapValue(0, 2, false, 1, 100).count, 0);

    // Maps the value range onto x from 1 to 3: 50 on 0..100 is halfway, at x = 2.
    const ValueScale lin = ValueScale::of(1, 3, 0, 100, true);
    EXPECT_DOUBLE_EQ(lin.ValueToX(50), 2);
    // A minimum above the maximum marks the scale reversed, so 0 lands on the right edge 3 and 100
    // on the left edge 1.
    const ValueScale rev = ValueScale::of(1, 3, 100, 0, true);
    EXPECT_TRUE(rev.reversed);
    EXPECT_DOUBLE_EQ(rev.ValueToX(0), 3);
    EXPECT_DOUBLE_EQ(rev.ValueToX(100), 1);
    // Logarithmic 1..100 spans two decades, so 10 falls one decade in, at x = 2. Zero cannot be
    // placed and goes to the left edge 1.
    const ValueScale lg = ValueScale::of(1, 3, 1, 100, false);
    EXPECT_NEAR(lg.ValueToX(10), 2, 1e-6);
    EXPECT_DOUBLE_EQ(lg.ValueToX(0), 1);
    // An empty range (5..5), or a logarithmic range that starts at 0, makes the scale unusable.
    EXPECT_FALSE(ValueScale::of(1, 3, 5, 5, true).usable);
    EXPECT_FALSE(ValueScale::of(1, 3, 0, 100, false).usable);
    // The value is held at or below the first bound: 7 stays and 17 becomes 10.
    EXPECT_DOUBLE_EQ(ClampValue(7, 10, 0), 7);
    EXPECT_DOUBLE_EQ(ClampValue(17, 10, 0), 10);
}

TEST(WellRow, BoxesAcrossTheColumn)
{
    // With these arguments two boxes come out, at 1..2 and 8..9.
    WellRowGeometry g = WellRowBoxes(0, 10, 10, 8, 6);
    ASSERT_EQ(g.boxes.size(), 2u);
    EXPECT_NEAR(g.boxes[0].first, 1, 1e-6);
    EXPECT_NEAR(g.boxes[0].second, 2, 1e-6);
    EXPECT_NEAR(g.boxes[1].first, 8, 1e-6);
    EXPECT_NEAR(g.boxes[1].second, 9, 1e-6);
    // With 4 and 0 as the last two arguments, one box sits centred in 0..10, at 3..7.
    g = WellRowBoxes(0, 10, 10, 4, 0);
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_NEAR(g.boxes[0].first, 3, 1e-6);
    EXPECT_NEAR(g.boxes[0].second, 7, 1e-6);
    // A zero third argument gives no boxes.
    EXPECT_TRUE(WellRowBoxes(0, 10, 0, 4, 0).boxes.empty());
}

namespace {

// Compiles data with the entities and returns the knvdump lines of the
// records written by the data blocks (after the SETUP: line's pen reset).
QStringList compileBlocks(CompileFixture& fx, const std::vector<TDesignEntity>& entities, const QByteArray& body,
                          int expectedError = 0, const QByteArray& top = "0", const QByteArray& bottom = "-100")
{
    // Only the entities are set; everything else in the design file keeps its default.
    DesignFile d;
    d.entities = entities;
    fx.writeFormat(d);
    // As the depth dialog and the batch list hold them: single precision.
    fx.settings.topDepth = top.toFloat();
    // The depths are parsed from the same text that goes into the SETUP: line, so the data and the
    // settings name the same range.
    fx.settings.bottomDepth = bottom.toFloat();
    // The three trailing zeros are fixed, and the body must end its own blocks with END-DATA:
    // where a test needs it.
    const QByteArray data = "SETUP: " + top + " " + bottom + " 0 0 0\r\n" + body + "END-LOG:\r\n";
    const CompileRun run = fx.compile(data);
    EXPECT_EQ(run.result.errorCode, expectedError);
    // A failed compile returns an empty list, so error-case callers check only the code.
    if (!run.result.ok())
        return {};
    // The fixture's compile writes the log to log.knv in its folder.
    QFile f(fx.dir.filePath(QStringLiteral("log.knv")));
    f.open(QIODevice::ReadOnly);
    QStringList out;
    // Pen style, pen width and header records are dropped so that the list holds only what the
    // data blocks wrote.
    for (const QString& l : dumpKnv(f.readAll()))
        if (!l.startsWith(QLatin1String("PenStyle")) && !l.startsWith(QLatin1String("PenWidth")) &&
            !l.startsWith(QLatin1String("Header")))
            out << l;
    return out;
}

// Joins dumped lines with newlines, for failure messages and substring checks.
QString joined(const QStringList& l)
{
    return l.join(QLatin1Char('\n'));
}

}  // namespace

// A lithology entity and a description entity, both named L1, read the same LITH: block, so one
// set of rows gives both pattern boxes and texts.
TEST(DataBlocks, LithologyPatternAndDescriptions)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    // The two numbers are the column's left and right edges.
    TDesignEntity desc = named(ekDescription, QStringLiteral("L1"), 2, 4);
    // Gives the description a named font and size before the compile.
    designfile::EntityFontEdit font(desc);
    font.setName(QStringLiteral("Arial"));
    font.setSize(12);
    const QStringList out = compileBlocks(fx, {named(ekLithology, QStringLiteral("L1"), 1, 2), desc},
                                          "LITH: L1\r\n0 -10 SHALE^\r\n-10 -20 SANDSTONE\r\nfine grained\r\nwell sorted^\r\n"
                                          "-20 -30 GRANITE^\r\nEND-DATA:\r\n");
    const QString all = joined(out);
    EXPECT_TRUE(all.contains(QStringLiteral("PatternBox"))) << qPrintable(all);
    // SHALE's row ends in "^" on the same line, so its text is the keyword alone with a carriage
    // return.
    EXPECT_TRUE(all.contains(QStringLiteral("SHALE\\r"))) << qPrintable(all);
    // SANDSTONE's continuation lines are added after a colon, up to the "^" that ends them.
    EXPECT_TRUE(all.contains(QStringLiteral("SANDSTONE: fine"))) << qPrintable(all);
    EXPECT_EQ(out.filter(QStringLiteral("PatternBox")).size(), 2) << qPrintable(all);  // GRANITE is no keyword
    // All three rows get a text, GRANITE included, although only two get a pattern.
    EXPECT_EQ(out.filter(QStringLiteral("TextBlock")).size(), 3) << qPrintable(all);
}

TEST(DataBlocks, UnterminatedDescriptionStopsAtTheNextBlock)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    // The description has no "^" before END-DATA:, so the compile fails with
    // ceDescriptionTerminator, even though another block follows.
    compileBlocks(fx, {named(ekDescription, QStringLiteral("L1"), 2, 4)},
                  "LITH: L1\r\n0 -10 SHALE\r\nno end mark\r\nEND-DATA:\r\nCURVE: GR\r\n0 1\r\nEND-DATA:\r\n",
                  ceDescriptionTerminator);
}

TEST(DataBlocks, DescriptionsAndTextsAreCutAtBracesAndRunOverHeadings)
{
    struct Case {
        const char* what;
        QByteArray body;
        int error;
        // Number of KnvPatternBox records expected.
        int patterns;         // pattern boxes drawn
        QStringList shown;    // texts in the compiled log
        QStringList hidden;   // texts that must not be there
    };
    // Ends the block and adds a CURVE block after it, so each body is followed by more data.
    const QByteArray end = "END-DATA:\r\nCURVE: GR\r\n0 1\r\nEND-DATA:\r\n";
    // Reading the cases: text after "{" on a row is dropped up to the line end, so a "^" after it
    // does not end the description. Heading words inside a description are kept as text. END-DATA:
    // or END-LOG: reached before a "^" is an error, lower case and a leading blank included.
    const Case cases[] = {
        {"a brace hides the rest of the row, its terminator too",
         "LITH: L1\r\n0 -10 SHALE {soft}^\r\nfirm^\r\n-10 -20 SANDSTONE^\r\n" + end, 0, 2,
         {"SHALE: firm", "SANDSTONE\\r"}, {"soft", "{"}},
        {"a brace in a continuation line", "LITH: L1\r\n0 -10 SHALE\r\ngrey {see the core log^}\r\nsilty^\r\n" + end, 0,
         1, {"SHALE: grey  silty"}, {"core log"}},
        {"a text-column entry", "TEXT-COLUMN: T\r\n-5 Casing shoe {at 5 m}^\r\nset^\r\n" + end, 0, 0,
         {"Casing shoe  set"}, {"5 m"}},
        {"headings inside a description are its text",
         "LITH: L1\r\n0 -10 SHALE\r\nSETUP: grey\r\nCURVE: GR high\r\nlith: BITMAP: x^\r\n" + end, 0, 1,
         {"SHALE: SETUP: grey CURVE: GR high lith: BITMAP: x"}, {}},
        {"and inside a column text", "TEXT-COLUMN: T\r\n-5 Note\r\nWELL-COLUMN: W^\r\n" + end, 0, 0,
         {"Note WELL-COLUMN: W"}, {}},
        {"END-DATA: ends an unterminated description", "LITH: L1\r\n0 -10 SHALE\r\nno end mark\r\n" + end,
         ceDescriptionTerminator, 0, {}, {}},
        {"so does END-LOG:", "LITH: L1\r\n0 -10 SHALE\r\nno end mark\r\nEND-LOG:\r\n", ceDescriptionTerminator, 0, {},
         {}},
        {"and in a text column", "TEXT-COLUMN: T\r\n-5 Note\r\n end-data:\r\n", ceDescriptionTerminator, 0, {}, {}},
    };
    // A fresh prompter and fixture for each case keep messages and files from leaking between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scoped(prompter);
        CompileFixture fx;
        const QStringList out =
            compileBlocks(fx,
                          {named(ekLithology, QStringLiteral("L1"), 0, 1), named(ekDescription, QStringLiteral("L1"), 1, 8),
                           named(ekTextColumn, QStringLiteral("T"), 1, 8)},
                          c.body, c.error);
        const QString all = joined(out);
        EXPECT_EQ(out.filter(QStringLiteral("PatternBox")).size(), c.patterns) << qPrintable(all);
        for (const QString& t : c.shown)
            EXPECT_TRUE(all.contains(t)) << qPrintable(t) << "\n" << qPrintable(all);
        for (const QString& t : c.hidden)
            EXPECT_FALSE(all.contains(t)) << qPrintable(t) << "\n" << qPrintable(all);
        // The compile must not raise a prompt the script did not expect.
        EXPECT_TRUE(prompter.unexpected().isEmpty());
    }
}

TEST(DataBlocks, CurveLineWrapsAcrossTheEdge)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    // Column 1..3, linear range 0..100, no grid lines.
    TDesignEntity c = curve(QStringLiteral("GR"), 1, 3, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false));
    // Two wraps allowed, as WrapValue takes them.
    designfile::CurveEdit(c).setOutOfRange(2);
    const QStringList lines =
        compileBlocks(fx, {c}, "CURVE: GR\r\n0 80\r\n-30 250\r\n-40 x\r\n-50 10\r\n-60 20\r\nEND-DATA:\r\n")
            .filter(QStringLiteral("Line"));
    // 80 -> 250 (50, two wraps): three pieces, each a third of the step lower;
    // the missing value breaks the line; 10 -> 20 joins again.
    ASSERT_EQ(lines.size(), 4) << qPrintable(joined(lines));
    // The first piece runs from 80 at depth 0 to the right edge, x = 3, a third of the way down
    // the 30-unit step, at -10.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("x2=3 y2=-10"))) << qPrintable(lines[0]);
    // The third piece ends at the wrapped value 50, which is x = 2 in column 1..3, at the row's
    // depth -30.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("x2=2 y2=-30"))) << qPrintable(lines[2]);
}

// A top or bottom depth that single precision cannot hold exactly (-0.05 is
// -0.0500000007 there) still takes in the row written at that depth.
TEST(DataBlocks, RowsAtTheTopAndBottomDepthAreInside)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    const TDesignEntity c =
        curve(QStringLiteral("GR"), 1, 3, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false));
    const QStringList lines =
        compileBlocks(fx, {c}, "CURVE: GR\r\n-0.05 10\r\n-1 20\r\n-3.3 30\r\nEND-DATA:\r\n", 0, "-0.05", "-3.3")
            .filter(QStringLiteral("Line"));
    ASSERT_EQ(lines.size(), 2) << qPrintable(joined(lines));
    // The first segment starts at the top row, printed with its single-precision digits.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("y1=-0.0500000"))) << qPrintable(lines[0]);
    // The last segment ends at the bottom row, whose stored value prints just above -3.3.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("y2=-3.299999"))) << qPrintable(lines[1]);
}

namespace {

// The number after "name=" in a knvdump line.
double field(const QString& line, const char* name)
{
    // The blank before the key makes it match a whole field name, so asking for "x" does not hit
    // the end of another name.
    const QString key = QLatin1String(name) + QLatin1Char('=');
    const qsizetype at = line.indexOf(QLatin1Char(' ') + key);
    // NaN when the field is missing, so any comparison with it fails.
    if (at < 0)
        return std::nan("");
    // Reads up to the next blank and parses that as a number.
    return line.mid(at + 1 + key.size()).section(QLatin1Char(' '), 0, 0).toDouble();
}

std::vector<TKeyRec> patternKeys(std::initializer_list<const char*> words)
{
    std::vector<TKeyRec> keys;
    int n = 0;
    for (const char* w : words) {
        TKeyRec k;
        k.keyword = QString::fromLatin1(w);
        // Keywords get patterns 10, 11, 12 and colours 0x10, 0x20, 0x30 in the order given. The
        // colour uses the count after it is raised, the pattern the count before.
        k.pattern = std::int16_t(10 + n);
        k.color = std::uint32_t(0x10 * ++n);
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

// Rows are six-byte reals and the range comes from single precision: one
// decimal rounds up in one and down in the other for about half of all
// depths. A row written with the decimal of the top or bottom is inside in
// every block that places rows by depth; the rows one digit beyond stay
// outside.
TEST(DataBlocks, RowsWrittenAtTheTopOrBottomDecimalAreInsideWhicheverWayTheyRound)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    struct Case {
        const char *above, *top, *middle, *bottom, *below;
    } cases[] = {
        // As six-byte reals -3.3, -0.7 and -1670.1 lie just above the
        // decimal and -136.6, -12.3 and -2153.8647 just below it.
        {"-3.2", "-3.3", "-50", "-136.6", "-136.7"},
        {"-0.6", "-0.7", "-5", "-12.3", "-12.4"},
        {"-1670", "-1670.1", "-2000", "-2153.8647", "-2153.8648"},
        // The other way round: the stored rows fall inside anyway.
        {"0", "-0.05", "-2", "-3.3", "-3.4"},
        {"-2.1", "-2.2", "-30", "-55.55", "-55.56"},
        {"1", "0", "-50", "-100", "-101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " .. " + c.bottom);
        CompileFixture fx;
        TDesignEntity gr = curve(QStringLiteral("GR"), 1, 3, 0, 100, true, valueGrid(true, 0, 0, false),
                                 depthGrid(0, 0, false));
        designfile::CurveEdit(gr).setStyle(2);  // a symbol at every row drawn
        const TDesignEntity p = histogram(QStringLiteral("P"), 4, 5, 0, 100, true, valueGrid(true, 0, 0, false),
                                          depthGrid(0, 0, false));
        const TDesignEntity f = named(ekSymbolColumn, QStringLiteral("F"), 6, 7);
        // In each case the five depths run above the range, at the top, in the middle, at the
        // bottom and below the range.
        const QByteArray a = c.above, t = c.top, m = c.middle, b = c.bottom, w = c.below;
        QByteArray body = "CURVE: GR\r\n";
        // A curve row of value 50 at each depth; only the middle three may draw a symbol.
        for (const QByteArray& d : {a, t, m, b, w})
            body += d + " 50\r\n";
        body += "END-DATA:\r\nSYMBOL-COLUMN: F\r\n";
        // A symbol-column row of symbol 3 and size 0.2 at each depth.
        for (const QByteArray& d : {a, t, m, b, w})
            body += d + " 3 0.2\r\n";
        // Bars that only touch the range from outside are not asked about.
        body += "END-DATA:\r\nHISTOGRAM: P\r\n" + t + " " + m + " 50\r\n" + m + " " + b + " 50\r\nEND-DATA:\r\n";
        // The case's top and bottom become the compile's depth range.
        const QStringList records = compileBlocks(fx, {gr, p, f}, body, 0, t, b);

        const QStringList marks = records.filter(QStringLiteral("KnvPolygon"));
        // One curve symbol each for the top, middle and bottom rows; the rows above and below draw
        // none.
        EXPECT_EQ(marks.size(), 3) << qPrintable(joined(records));
        const QStringList symbols = records.filter(QStringLiteral("KnvSymbol"));
        ASSERT_EQ(symbols.size(), 3) << qPrintable(joined(records));
        // The first and last symbol sit exactly on the written top and bottom, not on a rounded
        // neighbour.
        EXPECT_NEAR(field(symbols[0], "y"), t.toDouble(), 1e-9);
        EXPECT_NEAR(field(symbols[2], "y"), b.toDouble(), 1e-9);
        const QStringList bars = records.filter(QStringLiteral("KnvFilledRect"));
        ASSERT_EQ(bars.size(), 2) << qPrintable(joined(records));
        // A bar's y2 is its upper edge and y1 its lower edge, so these are the two outer edges.
        EXPECT_NEAR(field(bars[0], "y2"), t.toDouble(), 1e-9);
        EXPECT_NEAR(field(bars[1], "y1"), b.toDouble(), 1e-9);
    }
}

TEST(DataBlocks, PercentPartsShareTheColumnLeftToRight)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    struct Case {
        const char* row;
        std::vector<std::pair<double, double>> parts;  // left, right
        // Keyword patterns expected for the boxes, in order.
        std::vector<int> patterns;
    } cases[] = {
        {"0 -10 60 40 0 0", {{1, 2.2}, {2.2, 3}}, {10, 11}},
        {"0 -10 50 0.4 0 0", {{1, 2}}, {10}},
        {"0 -10 0 0.5 25 0", {{1, 1.5}}, {12}},
        // Unmatched DOLOMITE takes the first keyword's record.
        {"0 -10 30 30 30 10", {{1, 1.6}, {1.6, 2.2}, {2.2, 2.8}, {2.8, 3}}, {10, 11, 12, 10}},
        {"-200 -300 not read", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CompileFixture fx;
        // Three keywords with patterns 10, 11 and 12.
        writeKeyFile(fx.settings.keywordFile, patternKeys({"SANDSTONE", "SHALE", "LIMESTONE"}));
        const QStringList boxes =
            compileBlocks(fx, {named(ekPercent, QStringLiteral("Mix"), 1, 3)},
                          "PERCENT: Mix\r\n\"SANDSTONE\" \"shale\" \"LIMESTONE\" \"DOLOMITE\"\r\n" + QByteArray(c.row) +
                              "\r\nEND-DATA:\r\n")
                .filter(QStringLiteral("KnvPatternBox"));
        ASSERT_EQ(boxes.size(), qsizetype(c.parts.size())) << qPrintable(joined(boxes));
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_NEAR(field(boxes[i], "x1"), c.parts[i].first, 1e-9) << qPrintable(boxes[i]);
            EXPECT_NEAR(field(boxes[i], "x2"), c.parts[i].second, 1e-9) << qPrintable(boxes[i]);
            EXPECT_EQ(field(boxes[i], "pattern"), c.patterns[i]) << qPrintable(boxes[i]);
            // Percent parts are drawn without a frame.
            EXPECT_EQ(field(boxes[i], "frame"), 0);
        }
    }
    // With no keywords at all an unmatched part draws nothing and takes no room.
    CompileFixture fx;
    // An empty keyword file leaves nothing for "SAND" to fall back to.
    writeKeyFile(fx.settings.keywordFile, {});
    EXPECT_TRUE(compileBlocks(fx, {named(ekPercent, QStringLiteral("Mix"), 1, 3)},
                              "PERCENT: Mix\r\n\"SAND\"\r\n0 -10 100\r\nEND-DATA:\r\n")
                    .filter(QStringLiteral("KnvPatternBox"))
                    .isEmpty());
}

TEST(DataBlocks, SymbolNumbersRoundAndStayInTheLibrary)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    const QStringList symbols =
        compileBlocks(fx, {named(ekSymbolColumn, QStringLiteral("F"), 2, 3)},
                      "SYMBOL-COLUMN: F\r\n-10 3.6 0.2\r\n-20 0 0.1\r\n-500 7 0.1\r\n-30 325 0.3\r\nEND-DATA:\r\n")
            .filter(QStringLiteral("KnvSymbol"));
    ASSERT_EQ(symbols.size(), 3) << qPrintable(joined(symbols));
    // 3.6 rounds to symbol 4, and column 2..3 places it at its centre, x = 2.5.
    EXPECT_EQ(field(symbols[0], "symbol"), 4);
    EXPECT_EQ(field(symbols[0], "x"), 2.5);
    EXPECT_EQ(field(symbols[0], "y"), -10);
    EXPECT_NEAR(field(symbols[0], "xsize"), 0.2, 1e-9);
    // 325 is the highest number accepted.
    EXPECT_EQ(field(symbols[2], "symbol"), 325);
    // A number outside 0..325 stops the compile with the block's error.
    for (const char* bad : {"326", "-1", "1e9"}) {
        CompileFixture f2;
        compileBlocks(f2, {named(ekSymbolColumn, QStringLiteral("F"), 2, 3)},
                      "SYMBOL-COLUMN: F\r\n-10 " + QByteArray(bad) + " 0.2\r\nEND-DATA:\r\n", ceSymbolData);
    }
}

TEST(DataBlocks, BitmapRowsNeedAnExistingBmpFile)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString upper = fx.dir.filePath(QStringLiteral("CORE.BMP"));
    const QString png = fx.dir.filePath(QStringLiteral("core.png"));
    // A real 24-bit BMP under an upper-case name, and a PNG of the same image, which is not
    // accepted.
    platform::writeBmp(upper, img, 24);
    img.save(png, "PNG");
    TDesignEntity e = named(ekBitmapColumn, QStringLiteral("Core"), 2, 3);
    designfile::BitmapColumnEdit(e).setBorder(true);
    // Rows: the BMP, the PNG, a missing file, a row with no file name, and the BMP again from -90
    // to -200, which runs past the bottom -100.
    const QByteArray data = "BITMAP: Core\r\n-10 -20 \"" + upper.toLocal8Bit() + "\"\r\n-20 -30 \"" + png.toLocal8Bit() +
                            "\"\r\n-30 -40 \"" + fx.dir.filePath(QStringLiteral("gone.bmp")).toLocal8Bit() +
                            "\"\r\n-40 -50\r\n-90 -200 \"" + upper.toLocal8Bit() + "\"\r\nEND-DATA:\r\n";
    const QStringList boxes = compileBlocks(fx, {e}, data).filter(QStringLiteral("KnvBitmapBox"));
    // Only the first BMP row and the clipped last row draw.
    ASSERT_EQ(boxes.size(), 2) << qPrintable(joined(boxes));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("x1=2 y1=-10 x2=3 y2=-20"))) << qPrintable(boxes[0]);
    // The border set on the entity shows as frame=1.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("frame=1 stretch=0"))) << qPrintable(boxes[0]);
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("y1=-90 x2=3 y2=-100"))) << qPrintable(boxes[1]);  // clipped
    QStringList warnings;
    // Row warnings put the two depths before " : ", which sets them apart from other messages.
    for (const auto& m : prompter.messages())
        if (m.text.contains(QStringLiteral(" : ")))
            warnings << m.text;
    ASSERT_EQ(warnings.size(), 3) << qPrintable(warnings.join(QLatin1Char('\n')));
    // Depths are printed with two decimals, followed by the file name in brackets.
    EXPECT_EQ(warnings[0], QStringLiteral("-20.00 -30.00 : [%1] is not a bitmap file.").arg(png));
    EXPECT_EQ(warnings[1],
              QStringLiteral("-30.00 -40.00 : [%1] could not be found.").arg(fx.dir.filePath(QStringLiteral("gone.bmp"))));
    EXPECT_EQ(warnings[2], QStringLiteral("-40.00 -50.00 : Missing BMP file name."));
}

TEST(DataBlocks, HistogramBarsClampAndGrowFromTheirEdge)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    struct Case {
        double minimum, maximum;
        const char* value;
        // Bar edges in column 1..3. A case with x1 greater than x2 expects no bar.
        double x1, x2;  // the bar; none when x1 > x2
    } cases[] = {
        {0, 100, "50", 1, 2},   {0, 100, "150", 1, 3}, {0, 100, "-5", 1, 1},
        {100, 0, "25", 2.5, 3}, {1, 100, "10", 1, 2},  {5, 5, "5", 1, 0},
        {0, 100, "x", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.maximum);
        CompileFixture fx;
        // In this table a minimum of 1 means a logarithmic scale.
        const bool linear = c.minimum != 1;
        const QStringList bars =
            compileBlocks(fx, {histogram(QStringLiteral("P"), 1, 3, c.minimum, c.maximum, linear,
                                         valueGrid(linear, 0, 0, false), depthGrid(0, 0, false))},
                          "HISTOGRAM: P\r\n10 -20 " + QByteArray(c.value) + "\r\nEND-DATA:\r\n")
                .filter(QStringLiteral("KnvFilledRect"));
        if (c.x1 > c.x2) {
            EXPECT_TRUE(bars.isEmpty()) << qPrintable(joined(bars));
            continue;
        }
        ASSERT_EQ(bars.size(), 1);
        EXPECT_NEAR(field(bars[0], "x1"), c.x1, 1e-6) << qPrintable(bars[0]);
        EXPECT_NEAR(field(bars[0], "x2"), c.x2, 1e-6) << qPrintable(bars[0]);
        EXPECT_EQ(field(bars[0], "y1"), -20);
        // The row runs from 10 to -20 and the plot's top is 0, so the upper edge is cut to 0.
        EXPECT_EQ(field(bars[0], "y2"), 0);  // clipped to the top of the plot
        EXPECT_EQ(field(bars[0], "brush"), 4);
        EXPECT_EQ(field(bars[0], "frame"), 1);
    }
}

TEST(DataBlocks, MultiHistogramColumnsStayWithTheirIntervals)
{
    platform::ScriptedPrompter prompter;
    // One Ignore answer is queued before the compile, so a prompt it raises can be answered.
    prompter.queueAnswer(platform::Answer::Ignore);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    // Each histogram is one unit wide from x1, with a linear range of 0..10.
    auto h = [](const char* name, double x1) {
        return histogram(QString::fromLatin1(name), x1, x1 + 1, 0, 10, true, valueGrid(true, 0, 0, false),
                         depthGrid(0, 0, false));
    };
    // "Nobody" has no histogram entity. In row one, A's 5 fills 1..1.5 and B's 10 fills 3..4. In
    // row two, B's "x" draws nothing, so three bars come out.
    const QStringList bars = compileBlocks(fx, {h("A", 1), h("B", 3)},
                                           "MULTIHISTOGRAM:\r\n\"A\" \"Nobody\" \"B\"\r\n0 -10 5 1 10\r\n"
                                           "-30 -20 2 1 x\r\nEND-DATA:\r\n")
                                 .filter(QStringLiteral("KnvFilledRect"));
    ASSERT_EQ(bars.size(), 3) << qPrintable(joined(bars));
    // All of A's bars come before B's, so records are written column by column.
    EXPECT_TRUE(bars[0].startsWith(QStringLiteral("KnvFilledRect x1=1 y1=-10 x2=1.5 y2=0"))) << qPrintable(bars[0]);
    // The inverted interval is stored swapped for every column.
    EXPECT_TRUE(bars[1].startsWith(QStringLiteral("KnvFilledRect x1=1 y1=-30 x2=1.2"))) << qPrintable(bars[1]);
    EXPECT_TRUE(bars[2].startsWith(QStringLiteral("KnvFilledRect x1=3 y1=-10 x2=4 y2=0"))) << qPrintable(bars[2]);
}

TEST(DataBlocks, LongestDescriptionIsKeptWhole)
{
    // A keyword and twenty continuation lines of 250 characters: far more
    // than the 2048 characters an old fixed buffer held.
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    QByteArray rows = "LITH: L1\r\n0 -100 SHALE\r\n";
    // Twenty lines of 249 characters, 4980 in all. The last line carries the "^" that ends the
    // description.
    for (int i = 0; i < 20; ++i)
        rows += QByteArray(249, char('a' + i)) + (i == 19 ? "^" : "") + "\r\n";
    // A following block after the description.
    rows += "END-DATA:\r\nCURVE: GR\r\n-50 10\r\nEND-DATA:\r\n";
    TDesignEntity desc = named(ekDescription, QStringLiteral("L1"), 1, 8);
    designfile::EntityFontEdit font(desc);
    font.setName(QStringLiteral("Arial"));
    font.setSize(8);
    const QStringList out = compileBlocks(fx, {desc}, rows);
    const QStringList strings = out.filter(QStringLiteral("KnvString"));
    // The whole description must come out as a single string record.
    ASSERT_EQ(strings.size(), 1) << qPrintable(joined(out).left(2000));
    // A run of twenty of each line's letter shows that every continuation line made it in.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(strings[0].contains(QString(20, QChar('a' + i)))) << i;
}
