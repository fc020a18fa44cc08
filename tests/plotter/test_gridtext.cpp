// The grid's clipboard text, the fill values and the cutting of printed
// lines.

#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/fillcolumn.h"
#include "plotter/datafile/gridtext.h"
#include "plotter/datafile/printwrap.h"

#include <gtest/gtest.h>

namespace {

TEST(GridText, PastedRowsAcceptEveryRowEnd)
{
    struct Case {
        const char* name;
        QString text;
        std::vector<QStringList> rows;
    };
    const std::vector<QStringList> two = {{"1", "10"}, {"2", "20"}};
    const Case cases[] = {
        {"CR LF", "1\t10\r\n2\t20\r\n", two},
        {"LF", "1\t10\n2\t20\n", two},
        {"CR", "1\t10\r2\t20\r", two},
        {"no end", "1\t10\r\n2\t20", two},
        {"mixed", "1\t10\n2\t20\r\n", two},
        {"empty line kept", "a\r\n\r\nb", {{"a"}, {""}, {"b"}}},
        {"empty cells", "\tx\t", {{"", "x", ""}}},
        {"nothing", "", {}},
        {"only a row end", "\r\n", {{""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plot::pastedRows(c.text), c.rows);
    }
}

TEST(GridText, CopiedCellsAreTabAndCrLfSeparated)
{
    plot::DataGrid grid({"Depth", "Value", "Extra"}, 5);
    grid.setCell(2, 0, "a");
    grid.setCell(2, 1, "b");
    grid.setCell(3, 0, "c");
    grid.setCell(3, 1, "d");
    EXPECT_EQ(plot::cellsText(grid, 2, 0, 3, 1), "a\tb\r\nc\td");
    EXPECT_EQ(plot::cellsText(grid, 3, 1, 3, 2), "d\t");
    // What was copied pastes back into the same cells.
    EXPECT_EQ(plot::pastedRows(plot::cellsText(grid, 2, 0, 3, 1)), (std::vector<QStringList>{{"a", "b"}, {"c", "d"}}));
}

QStringList firsts(const std::vector<plot::FillRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.first;
    return out;
}

QStringList seconds(const std::vector<plot::FillRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.second;
    return out;
}

TEST(FillColumn, DepthAndIntervalValues)
{
    // The worked example: 0 to -10 by 3.
    EXPECT_EQ(firsts(plot::fillColumnValues(0, -10, 3, 0, false)), (QStringList{"0", "-3", "-6", "-9", "-10"}));
    const auto pairs = plot::fillColumnValues(0, -10, 3, 0, true);
    EXPECT_EQ(firsts(pairs), (QStringList{"0", "-3", "-6", "-9"}));
    EXPECT_EQ(seconds(pairs), (QStringList{"-3", "-6", "-9", "-10"}));

    // Fractional steps: each value once, the end value not doubled.
    const QStringList tenths = {"0.0",  "-0.1", "-0.2", "-0.3", "-0.4", "-0.5",
                                "-0.6", "-0.7", "-0.8", "-0.9", "-1.0"};
    EXPECT_EQ(firsts(plot::fillColumnValues(0, -1, 0.1, 1, false)), tenths);
    const auto tenthPairs = plot::fillColumnValues(0, -1, 0.1, 1, true);
    EXPECT_EQ(firsts(tenthPairs), tenths.mid(0, 10));
    EXPECT_EQ(seconds(tenthPairs), tenths.mid(1));
    EXPECT_EQ(plot::fillRowCount(0, -1, 0.1, false), 11);
    EXPECT_EQ(plot::fillRowCount(0, -1, 0.1, true), 10);
    // Steps of 0.3 from 1.2 reach 0 exactly on paper.
    EXPECT_EQ(firsts(plot::fillColumnValues(1.2, 0, 0.3, 2, false)),
              (QStringList{"1.20", "0.90", "0.60", "0.30", "0.00"}));
    // Values that round to zero carry no sign.
    EXPECT_EQ(firsts(plot::fillColumnValues(0.04, -0.06, 0.05, 1, false)), (QStringList{"0.0", "0.0", "-0.1"}));

    // Large fills are counted without being made.
    EXPECT_EQ(plot::fillRowCount(0, -10000000, 1, false), 10000001);
    EXPECT_GT(plot::fillRowCount(0, -1, 1e-12, true), plot::FillAskRows);
    EXPECT_EQ(plot::fillRowCount(0, 10, 1, false), 1);  // nothing above the end: the end alone
}

TEST(PrintWrap, LongLinesAreCutAtSeparators)
{
    // A page ten characters wide.
    const auto fits = [](const QString& s) { return s.size() <= 10; };
    struct Case {
        const char* name;
        QStringList lines;
        QStringList printed;
    };
    const Case cases[] = {
        {"fits", {"short", "", "line"}, {"short", "", "line"}},
        {"blank", {"alpha beta gamma"}, {"alpha beta", " gamma"}},
        {"tab", {"12345\t67890\tabc"}, {"12345", "\t67890\tabc"}},
        {"mark kept", {"abcd,efghijkl"}, {"abcd,", "efghijkl"}},
        {"no cut", {"abcdefghijklmn"}, {"abcdefghijklmn"}},
        {"several", {"aa bb cc dd ee ff gg"}, {"aa bb cc", " dd ee ff", " gg"}},
        {"carry before next", {"one two three four", "next"}, {"one two", " three", " four", "next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plot::printWrappedLines(c.lines, fits), c.printed);
    }
    // A mark among the last two characters is not kept on the line.
    const auto fits3 = [](const QString& s) { return s.size() <= 3; };
    EXPECT_EQ(plot::printWrappedLines({"abc."}, fits3), (QStringList{"abc", "."}));
}

}  // namespace
