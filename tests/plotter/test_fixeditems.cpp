/*
 * Checks the fixed items a compiled log draws: header and footer band items, column frames and
 * body lines, scale bars, and depth and value grids. fixedItems builds a format from the given
 * entities and sets the top, bottom and pattern density. It compiles a data block holding only
 * SETUP: and END-LOG:, then cuts away the records around the items. ys pulls one space-separated
 * field out of each record, so the checks compare either whole record lists or single fields. One
 * check runs the command-line compiler under a time limit, and one calls FirstTick directly.
 */
#include "compilefixture.h"
#include "fixtures/boundedrun.h"

#include "plotter/compiler/compilestate.h"
#include "plotter/compiler/scalebargrid.h"

#include "designfile/entityviews.h"
#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace plot;
using namespace testfix;

namespace {

// Compiles an otherwise empty log over PT..PB with the format's entities and
// returns the records between the file header and the pen resets of the
// SETUP: and END-LOG: lines.
QStringList fixedItems(const std::vector<TDesignEntity>& entities, double pt = 0, double pb = -100,
                       double elevation = 0, float densityFactor = 1.0f)
{
    // Prompts raised during the compile go to a scripted prompter for as long as this call runs.
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    DesignFile d;
    d.entities = entities;
    fx.writeFormat(d);
    fx.settings.topDepth = float(pt);
    fx.settings.bottomDepth = float(pb);
    fx.settings.patternDensityFactor = densityFactor;
    // The data is a SETUP: line with top, bottom, two zeros and the elevation, then END-LOG:.
    // arg() prints doubles in their shortest form, so pt 25 and pb -75 give "SETUP: 25 -75 0 0 0".
    const QByteArray data = QStringLiteral("SETUP: %1 %2 0 0 %3\r\nEND-LOG:\r\n").arg(pt).arg(pb).arg(elevation).toLatin1();
    const CompileRun run = fx.compile(data);
    EXPECT_EQ(run.result.errorCode, 0);
    // Seven records is the least a run can hold here: the items are preceded by one record and
    // followed by six, which are dropped.
    EXPECT_GE(run.records.size(), 7);
    // Returning early keeps mid() from getting a negative length; the failed expectation above
    // already reports the short run.
    if (run.records.size() < 7)
        return {};
    // Drops the first record and the last six, so a run of 10 records returns records 1 to 3.
    return run.records.mid(1, run.records.size() - 7);
}

QStringList ys(const QStringList& lines, int field)
{
    QStringList out;
    for (const QString& l : lines)
        out << l.split(QLatin1Char(' ')).value(field);
    return out;
}

}  // namespace

TEST(FixedItems, HeaderItemsInTheirBands)
{
    // Compiled with a pattern density factor of 2.
    const QStringList items = fixedItems({
        staticText(daHeader1, QStringLiteral("WELL LOG"), 1.5, 0.25, 14, 0),
        headerLine(daHeader2, 0.5, 1.0, 7.5, 1.2, 0xFF, 2, 1),
        headerRect(daFooter, 1, 0.1, 3, 0.6),
        headerPicture(daHeader1, 0, fakePicture('B', 40), 5, 0.1, 7, 0.9),
        headerPicture(daHeader2, 1, fakePicture('M', 12), 5, 0.1, 7, 0.9),
        headerSymbol(daHeader1, 0x10000 + 42, true, 1, 1, 3, 2),
        headerPattern(daFooter, 7, true, 1, 0.1, 2, 0.4),
    }, 0, -100, 0, 2.0f);
    // Items come in the order of the entity list, each after the font or pen records it needs. The
    // header line's ends are pulled 0.02 inside the given box (0.5 becomes 0.52, 7.5 becomes
    // 7.48). The rectangle and the framed symbol each become four HeaderLines, in the order
    // bottom, right, top, left. daHeader1, daHeader2 and daFooter land in bands 1, 2 and 3.
    const QStringList expected = {
        QStringLiteral("Font Arial 14 1"),
        QStringLiteral("HeaderText 1.5 0.25 size 14 angle 0 \"WELL LOG\" band 1"),
        QStringLiteral("PenStyle 1"), QStringLiteral("PenColor 0000ff"), QStringLiteral("PenWidth 2"),
        QStringLiteral("HeaderLine 0.52 1.02 7.48 1.18 band 2"),
        QStringLiteral("PenStyle 2"), QStringLiteral("PenColor 008000"), QStringLiteral("PenWidth 3"),
        QStringLiteral("HeaderLine 1 0.1 3 0.1 band 3"),
        QStringLiteral("HeaderLine 3 0.1 3 0.6 band 3"),
        QStringLiteral("HeaderLine 3 0.6 1 0.6 band 3"),
        QStringLiteral("HeaderLine 1 0.6 1 0.1 band 3"),
        QStringLiteral("Picture 5 0.1 7 0.9 kind 1 band 1 bytes 40"),
        QStringLiteral("Picture 5 0.1 7 0.9 kind 0 band 2 bytes 12"),
        // The symbol number's low 16 bits; size is half the smaller side.
        QStringLiteral("PenColor 0000ff"),
        QStringLiteral("HeaderSymbol 42 at 2 1.5 size 0.5 0.5 band 1"),
        QStringLiteral("PenStyle 0"), QStringLiteral("PenColor 000000"), QStringLiteral("PenWidth 0"),
        QStringLiteral("HeaderLine 1 1 3 1 band 1"),
        QStringLiteral("HeaderLine 3 1 3 2 band 1"),
        QStringLiteral("HeaderLine 3 2 1 2 band 1"),
        QStringLiteral("HeaderLine 1 2 1 1 band 1"),
        QStringLiteral("PenColor 00ff00"),
        QStringLiteral("HeaderPattern 7 frame 1 1 0.1 2 0.4 density 6 6 band 3"),
    };
    EXPECT_EQ(items, expected);
}

TEST(FixedItems, ColumnFramesBodyLinesAndSkippedKinds)
{
    // The text and well columns come in pairs that differ only in their frame or border switch, so
    // each pair shows what that switch adds.
    TDesignEntity textNoFrame = named(ekTextColumn, QStringLiteral("T"), 1, 2);
    TDesignEntity textFrame = named(ekTextColumn, QStringLiteral("T2"), 2, 3);
    designfile::TextColumnEdit(textFrame).setFrame(true);
    TDesignEntity symbolsNoFrame = named(ekSymbolColumn, QStringLiteral("S"), 3, 4);
    TDesignEntity wellNoBorder = named(ekWellColumn, QStringLiteral("W"), 4, 5);
    TDesignEntity wellBorder = named(ekWellColumn, QStringLiteral("W2"), 5, 6);
    designfile::WellColumnEdit(wellBorder).setBorder(true);
    // Kinds 17 and 18 are given by number; with or without a box, they add no record.
    TDesignEntity kind17(static_cast<TEntityKind>(17));
    TDesignEntity kind18(static_cast<TEntityKind>(18));
    kind17.setBox(0, 0, 1, 1);
    const QStringList items = fixedItems({
        named(ekLithology, QStringLiteral("L"), 0, 1), named(ekDescription, QStringLiteral("L"), 0, 1),
        named(ekFillBar, QStringLiteral("F"), 6, 6.5), named(ekPercent, QStringLiteral("P"), 6.5, 7),
        named(ekBitmapColumn, QStringLiteral("B"), 7, 8), textNoFrame, textFrame, symbolsNoFrame, wellNoBorder,
        wellBorder, kind17, kind18, editText(daHeader1, QStringLiteral("E"), QStringLiteral("x"), 1, 1),
        bodyLine(8.5, 0x0000FF, 2, 3),
    }, 25, -75);
    // The pen reset that comes before each box.
    const QStringList reset = {QStringLiteral("PenStyle 0"), QStringLiteral("PenColor 000000"),
                               QStringLiteral("PenWidth 1")};
    // Only the fill bar, the percent column, the framed text column and the bordered well column
    // draw a box. Each box runs from its x1 to its x2 over the whole depth range, 25 to -75.
    // Lithology, description, bitmap, the unframed and unbordered columns, the two numbered kinds
    // and the edit text draw nothing. The body line comes last, at x 8.5, with its own style,
    // colour and width.
    const QStringList expected = reset + QStringList{QStringLiteral("Box 6 25 6.5 -75")} + reset
        + QStringList{QStringLiteral("Box 6.5 25 7 -75")} + reset + QStringList{QStringLiteral("Box 2 25 3 -75")} + reset
        + QStringList{QStringLiteral("Box 5 25 6 -75"), QStringLiteral("PenStyle 3"), QStringLiteral("PenColor 0000ff"),
                      QStringLiteral("PenWidth 2"), QStringLiteral("Line 8.5 25 8.5 -75")};
    EXPECT_EQ(items, expected);
}

TEST(FixedItems, ScaleBarDepthAndElevationTicks)
{
    // One scale-bar layout with the depth range and elevation it is compiled over, and the
    // expected y of each major tick and each label as printed.
    struct Case {
        const char* what;
        TDesignEntity bar;
        double pt, pb, elevation;
        QStringList tickYs;
        QStringList labels;
    };
    // Traced numbers: with pt 5 and increment 2 the first tick is 4, and ticks step down to -8,
    // since -10 lies below pb -9. In elevation mode a label is the elevation plus the tick's y, so
    // y -25 at 1000 reads 975. With elevation 1003, ticks fall where that sum is a multiple of 25:
    // y -3 (1000) and y -28 (975). The next, 950, would need y -53, which is below pb -40.
    const Case cases[] = {
        {"depth mode", scaleBar(false, 1, 2, 0), 5, -9, 0,
         {"4", "2", "0", "-2", "-4", "-6", "-8"}, {"\"4\"", "\"2\"", "\"0\"", "\"-2\"", "\"-4\"", "\"-6\"", "\"-8\""}},
        {"absolute values", scaleBar(false, 1, 2, 0, 0, true), 5, -9, 0,
         {"4", "2", "0", "-2", "-4", "-6", "-8"}, {"\"4\"", "\"2\"", "\"0\"", "\"2\"", "\"4\"", "\"6\"", "\"8\""}},
        {"elevation mode", scaleBar(true, 1, 25, 0), 0, -100, 1000,
         {"0", "-25", "-50", "-75", "-100"}, {"\"1000\"", "\"975\"", "\"950\"", "\"925\"", "\"900\""}},
        // The tick that lies exactly at the top of the plot is drawn.
        {"elevation, tick at the top", scaleBar(true, 1, 25, 0), 25, -30, 1000,
         {"25", "0", "-25"}, {"\"1025\"", "\"1000\"", "\"975\""}},
        {"elevation off the grid", scaleBar(true, 1, 25, 0), 10, -40, 1003,
         {"-3", "-28"}, {"\"1000\"", "\"975\""}},
        {"one decimal", scaleBar(false, 1, 12.5, 0, 1), 0, -13, 0, {"0", "-12.5"}, {"\"0.0\"", "\"-12.5\""}},
        {"zero increment: the bar alone", scaleBar(false, 1, 0, 2), 0, -10, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList items = fixedItems({c.bar}, c.pt, c.pb, c.elevation);
        ASSERT_GE(items.size(), 4);
        // The fourth record is the bar itself: a vertical line at x 1 from pt to pb.
        EXPECT_EQ(items[3], QStringLiteral("Line 1 %1 1 %2").arg(c.pt).arg(c.pb));
        // Major ticks are lines starting at x 0.9, 0.1 left of the bar; field 2 of each is the
        // tick's y.
        const QStringList ticks = only(items, QStringLiteral("Line 0.9 "));
        EXPECT_EQ(ys(ticks, 2), c.tickYs);
        const QStringList texts = only(items, QStringLiteral("RotatedText"));
        // Field 9 of a RotatedText record is its quoted label.
        EXPECT_EQ(ys(texts, 9), c.labels);
        for (const QString& t : texts)
            EXPECT_TRUE(t.contains(QStringLiteral("size 8 angle 90 mode 5"))) << t.toStdString();
        if (!texts.isEmpty()) {
            // The first label stands at x 0.75, left of the ticks.
            EXPECT_TRUE(texts[0].startsWith(QStringLiteral("RotatedText 0.75 ")));
        }
    }
}

// An elevation bar on a plot whose top lies far from zero: its increment
// cannot move the first tick on there. The compile ends (with no ticks that
// far out) instead of stepping for ever; the tool is stopped if it does not.
TEST(FixedItems, ElevationBarFarFromZeroEnds)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(scaleBar(true, 1, 25, 5));
    fx.writeFormat(d);
    // A top of 1e20 is so large that adding an increment of 25 leaves the double unchanged.
    const QString data = fx.writeData("SETUP: 1e20 0 0 0 0\r\nEND-LOG:\r\n");
    const QString out = fx.dir.filePath(QStringLiteral("far.knv"));
    // The compiler runs as its own process under a time limit, so an endless loop shows up as an
    // unfinished run instead of a hung test binary.
    const BoundedRun r = runBounded(QStringLiteral("kernav-compile"),
                                    {QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                                     QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--top"),
                                     QStringLiteral("1e20"), QStringLiteral("--bottom"), QStringLiteral("0"),
                                     QStringLiteral("--out"), out},
                                    30000);
    ASSERT_TRUE(r.finished) << "the compile did not end";
    EXPECT_FALSE(r.crashed);
    // At the default scale such a log is endless paper: it is refused, with
    // the limit named, before anything is drawn.
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("a log can be at most 1000000 inches long"))) << r.err.toStdString();
}

TEST(FixedItems, ScaleBarMinorTicks)
{
    // Minor ticks are lines from x 0.95 to the bar at x 1. With a minor step of 2.5 over 5..-5
    // they fall on every multiple of 2.5, including 0, where the major tick also lies.
    const QStringList items = fixedItems({scaleBar(false, 1, 10, 2.5)}, 5, -5);
    EXPECT_EQ(ys(only(items, QStringLiteral("Line 0.95 ")), 2),
              (QStringList{"5", "2.5", "0", "-2.5", "-5"}));
    EXPECT_EQ(only(items, QStringLiteral("Line 0.95 "))[0], QStringLiteral("Line 0.95 5 1 5"));
}

TEST(FixedItems, DepthGridsLinearAndLogarithmicValueGrids)
{
    struct Case {
        const char* what;
        TDesignEntity column;
        double pt, pb;
        QStringList horizontal;  // y of the depth-grid lines, minor first
        QStringList vertical;    // x of the value-grid lines
    };
    // With depthGrid(5, 10) over 10..-10, the minor lines every 5 come first, then the major lines
    // every 10. Plotted switches set to false remove every line, and negative intervals draw none.
    const Case cases[] = {
        {"depth grid minor 2", curve("G", 1, 3, 0, 100, true, valueGrid(true, 0, 0), depthGrid(2, 0)), 5, -9,
         {"4", "2", "0", "-2", "-4", "-6", "-8"}, {}},
        {"depth grid minor then major", curve("G", 1, 3, 0, 100, true, valueGrid(true, 0, 0), depthGrid(5, 10)), 10, -10,
         {"10", "5", "0", "-5", "-10", "10", "0", "-10"}, {}},
        {"grid not plotted", curve("G", 1, 3, 0, 100, true, valueGrid(true, 4, 2, false), depthGrid(5, 10, false)), 10,
         -10, {}, {}},
        {"linear: 4 majors, 2 minors", curve("G", 1, 3, 0, 100, true, valueGrid(true, 4, 2), depthGrid(0, -5)), 0, -10,
         {}, {"2", "1.5", "2", "2.5"}},
        {"histogram, negative intervals", histogram("H", 1, 3, 0, 1, true, valueGrid(true, 0, -1), depthGrid(-1, -1)),
         0, -10, {}, {}},
        {"log 1..1000", curve("G", 0, 3, 1, 1000, false, valueGrid(false, 0, 0), depthGrid(0, 0)), 0, -10, {}, {}},
        {"log with a zero end draws nothing", curve("G", 0, 3, 0, 1000, false, valueGrid(false, 0, 0), depthGrid(0, 0)),
         0, -10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList items = fixedItems({c.column}, c.pt, c.pb);
        ASSERT_GE(items.size(), 4);
        // The fourth record is the column's box, from x1 to x2 over pt to pb.
        EXPECT_EQ(items[3], QStringLiteral("Box %1 %2 %3 %4").arg(c.column.x1()).arg(c.pt).arg(c.column.x2()).arg(c.pb));
        const QStringList lines = only(items, QStringLiteral("Line "));
        QStringList horizontal, vertical;
        for (const QString& l : lines) {
            const QStringList f = l.split(QLatin1Char(' '));
            // A line whose two ys match and whose xs differ counts as horizontal and is kept by
            // its y; any other line is taken as vertical and kept by its x.
            if (f[2] == f[4] && f[1] != f[3])
                horizontal << f[2];
            else
                vertical << f[1];
        }
        // The log 1..1000 case draws decade lines, which the next check compares.
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("log 1..")))
            continue;  // checked below
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
    }
}

TEST(FixedItems, LogarithmicValueGridDecades)
{
    // Sorts a column's vertical lines by the last PenWidth record before each: width 1 marks a
    // major line and any other width a minor one. Each x is printed to four decimals.
    auto verticals = [](const TDesignEntity& column) {
        QStringList majors, minors;
        const QStringList items = fixedItems({column});
        QString pen;
        for (const QString& l : items) {
            if (l.startsWith(QLatin1String("PenWidth")))
                pen = l;
            if (l.startsWith(QLatin1String("Line "))) {
                const double x = l.split(QLatin1Char(' '))[1].toDouble();
                (pen == QLatin1String("PenWidth 1") ? majors : minors) << QString::number(x, 'f', 4);
            }
        }
        return std::pair{majors, minors};
    };
    // Over x 0..3 the three decades 1..1000 take one unit each, so majors fall at 0, 1, 2 and 3.
    // Each decade has eight minors, at log10(2) through log10(9), giving 24 in all; the first is
    // at 0.3010 and the eighth at 0.9542.
    const auto [majors, minors] = verticals(curve("G", 0, 3, 1, 1000, false, valueGrid(false, 0, 0), depthGrid(0, 0)));
    EXPECT_EQ(majors, (QStringList{"0.0000", "1.0000", "2.0000", "3.0000"}));
    ASSERT_EQ(minors.size(), 24);
    EXPECT_EQ(minors[0], QStringLiteral("0.3010"));
    EXPECT_EQ(minors[7], QStringLiteral("0.9542"));
    // Reversing the value range mirrors the lines: majors run from 3 to 0, and the first minor is
    // 3 - log10(2) = 2.6990.
    const auto [rmajors, rminors] = verticals(curve("G", 0, 3, 1000, 1, false, valueGrid(false, 0, 0), depthGrid(0, 0)));
    EXPECT_EQ(rmajors, (QStringList{"3.0000", "2.0000", "1.0000", "0.0000"}));
    ASSERT_EQ(rminors.size(), 24);
    EXPECT_EQ(rminors[0], QStringLiteral("2.6990"));
}

TEST(FixedItems, FirstTickAndDamagedIntervals)
{
    // FirstTick must give the greatest multiple of the step that is not above the value: 5 gives
    // 4, -3 gives -4, and -4 stays -4.
    EXPECT_EQ(FirstTick(5, 2), 4);
    EXPECT_EQ(FirstTick(-3, 2), -4);
    EXPECT_EQ(FirstTick(-4, 2), -4);
    // In doubles 0.3 / 0.1 is 2.9999999999999996, so a plain floor would give 0.2; the result must
    // still be 0.3.
    EXPECT_DOUBLE_EQ(FirstTick(0.3, 0.1), 0.3);
    // An interval so small that it would need billions of lines draws none.
    const QStringList items = fixedItems({curve("G", 1, 3, 0, 100, true, valueGrid(true, 0, 0), depthGrid(1e-9, 0))});
    EXPECT_TRUE(only(items, QStringLiteral("Line ")).isEmpty());
}
