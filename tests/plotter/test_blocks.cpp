#include "compilefixture.h"

#include "plotter/blockhelpers.h"
#include "plotter/compilestate.h"
#include "plotter/curvedraw.h"
#include "plotter/knvdump.h"
#include "plotter/wrapdrawtext.h"

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace plot;
using namespace testfix;

namespace {

struct WrapCase {
    const char* text;
    int flags;
    int width;  // pixels, 10 per character
    QStringList lines;
};

}  // namespace

TEST(WrapDrawText, BreaksLikeTheTextDrawingCall)
{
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
    };
    for (const WrapCase& c : cases) {
        FixedMeasurer m(10, 16);
        WrapRect r{0, 5, c.width, 0};
        const auto lines = WrapDrawText(m, QString::fromLatin1(c.text), -1, c.flags, r);
        ASSERT_TRUE(lines.has_value()) << c.text;
        EXPECT_EQ(*lines, c.lines) << c.text;
        EXPECT_EQ(r.bottom, 5 + (c.lines.size() + 1) * 16) << c.text;
    }
    FixedMeasurer m(10, 16);
    WrapRect narrow{0, 0, 9, 77};
    EXPECT_FALSE(WrapDrawText(m, QStringLiteral("x"), -1, word, narrow).has_value());
    EXPECT_EQ(narrow.bottom, 77);
    WrapRect wide{0, 0, 100, 0};
    EXPECT_FALSE(WrapDrawText(m, QStringLiteral("\r\n\t"), -1, word, wide).has_value());
    EXPECT_EQ(JoinLines({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\rb\r"));
}

TEST(CurveScale, WrapValueAndValueToX)
{
    Wrapped w = WrapValue(250, 2, true, 0, 100);
    EXPECT_DOUBLE_EQ(w.value, 50);
    EXPECT_EQ(w.count, 2);
    w = WrapValue(-5, 2, true, 0, 100);
    EXPECT_EQ(w.count, 0);
    EXPECT_DOUBLE_EQ(w.value, -5);
    w = WrapValue(2500, 3, true, 0, 100);
    EXPECT_EQ(w.count, 2);
    EXPECT_NEAR(w.value, 25, 1e-9);
    EXPECT_DOUBLE_EQ(WrapValue(150, 1, true, 0, 100).value, 100);
    EXPECT_DOUBLE_EQ(WrapValue(-3, 1, true, 0, 100).value, 0);
    w = WrapValue(5000, 2, false, 1, 100);
    EXPECT_EQ(w.count, 1);
    EXPECT_NEAR(w.value, 50, 1e-3);
    EXPECT_EQ(WrapValue(1e300, 2, true, 0, 1).count, MaxWraps);
    EXPECT_EQ(WrapValue(0, 2, false, 1, 100).count, 0);

    const ValueScale lin = ValueScale::of(1, 3, 0, 100, true);
    EXPECT_DOUBLE_EQ(lin.ValueToX(50), 2);
    const ValueScale rev = ValueScale::of(1, 3, 100, 0, true);
    EXPECT_TRUE(rev.reversed);
    EXPECT_DOUBLE_EQ(rev.ValueToX(0), 3);
    EXPECT_DOUBLE_EQ(rev.ValueToX(100), 1);
    const ValueScale lg = ValueScale::of(1, 3, 1, 100, false);
    EXPECT_NEAR(lg.ValueToX(10), 2, 1e-6);
    EXPECT_DOUBLE_EQ(lg.ValueToX(0), 1);
    EXPECT_FALSE(ValueScale::of(1, 3, 5, 5, true).usable);
    EXPECT_FALSE(ValueScale::of(1, 3, 0, 100, false).usable);
    EXPECT_DOUBLE_EQ(ClampValue(7, 10, 0), 7);
    EXPECT_DOUBLE_EQ(ClampValue(17, 10, 0), 10);
}

TEST(WellRow, BoxesAcrossTheColumn)
{
    WellRowGeometry g = WellRowBoxes(0, 10, 10, 8, 6);
    ASSERT_EQ(g.boxes.size(), 2u);
    EXPECT_NEAR(g.boxes[0].first, 1, 1e-6);
    EXPECT_NEAR(g.boxes[0].second, 2, 1e-6);
    EXPECT_NEAR(g.boxes[1].first, 8, 1e-6);
    EXPECT_NEAR(g.boxes[1].second, 9, 1e-6);
    g = WellRowBoxes(0, 10, 10, 4, 0);
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_NEAR(g.boxes[0].first, 3, 1e-6);
    EXPECT_NEAR(g.boxes[0].second, 7, 1e-6);
    EXPECT_TRUE(WellRowBoxes(0, 10, 0, 4, 0).boxes.empty());
}

namespace {

// Compiles data with the entities and returns the knvdump lines of the
// records written by the data blocks (after the SETUP: line's pen reset).
QStringList compileBlocks(CompileFixture& fx, const std::vector<TDesignEntity>& entities, const QByteArray& body,
                          int expectedError = 0)
{
    DesignFile d;
    d.entities = entities;
    fx.writeFormat(d);
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = -100;
    const QByteArray data = "SETUP: 0 -100 0 0 0\r\n" + body + "END-LOG:\r\n";
    const CompileRun run = fx.compile(data);
    EXPECT_EQ(run.result.errorCode, expectedError);
    if (!run.result.ok())
        return {};
    QFile f(fx.dir.filePath(QStringLiteral("log.knv")));
    f.open(QIODevice::ReadOnly);
    QStringList out;
    for (const QString& l : dumpKnv(f.readAll()))
        if (!l.startsWith(QLatin1String("PenStyle")) && !l.startsWith(QLatin1String("PenWidth")) &&
            !l.startsWith(QLatin1String("Header")))
            out << l;
    return out;
}

QString joined(const QStringList& l)
{
    return l.join(QLatin1Char('\n'));
}

}  // namespace

TEST(DataBlocks, LithologyPatternAndDescriptions)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    TDesignEntity desc = named(ekDescription, QStringLiteral("L1"), 2, 4);
    desc.setShortString(off::description::FontName, 32, QStringLiteral("Arial"));
    desc.setI16(off::description::FontSize, 12);
    const QStringList out = compileBlocks(fx, {named(ekLithology, QStringLiteral("L1"), 1, 2), desc},
                                          "LITH: L1\r\n0 -10 SHALE^\r\n-10 -20 SANDSTONE\r\nfine grained\r\nwell sorted^\r\n"
                                          "-20 -30 GRANITE^\r\nEND-DATA:\r\n");
    const QString all = joined(out);
    EXPECT_TRUE(all.contains(QStringLiteral("PatternBox"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("SHALE\\r"))) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("SANDSTONE: fine"))) << qPrintable(all);
    EXPECT_EQ(out.filter(QStringLiteral("PatternBox")).size(), 2) << qPrintable(all);  // GRANITE is no keyword
    EXPECT_EQ(out.filter(QStringLiteral("TextBlock")).size(), 3) << qPrintable(all);
}

TEST(DataBlocks, UnterminatedDescriptionStopsAtTheNextBlock)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    compileBlocks(fx, {named(ekDescription, QStringLiteral("L1"), 2, 4)},
                  "LITH: L1\r\n0 -10 SHALE\r\nno end mark\r\nEND-DATA:\r\nCURVE: GR\r\n0 1\r\nEND-DATA:\r\n",
                  ceDescriptionTerminator);
}

TEST(DataBlocks, CurveLineWrapsAcrossTheEdge)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    TDesignEntity c = curve(QStringLiteral("GR"), 1, 3, 0, 100, true, valueGrid(true, 0, 0, false), depthGrid(0, 0, false));
    c.setU8(off::curve::OutOfRange, 2);
    const QStringList lines =
        compileBlocks(fx, {c}, "CURVE: GR\r\n0 80\r\n-30 250\r\n-40 x\r\n-50 10\r\n-60 20\r\nEND-DATA:\r\n")
            .filter(QStringLiteral("Line"));
    // 80 -> 250 (50, two wraps): three pieces, each a third of the step lower;
    // the missing value breaks the line; 10 -> 20 joins again.
    ASSERT_EQ(lines.size(), 4) << qPrintable(joined(lines));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("x2=3 y2=-10"))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("x2=2 y2=-30"))) << qPrintable(lines[2]);
}
