/*
 * Tests the plotter's dialog rules by calling them directly with plain values, with no dialog
 * involved. Most checks give an empty result when the input is accepted and a message otherwise,
 * and the tests compare those messages word for word. The options check also names the field at
 * fault and reports only the first, in the order scale, density, terminator.
 */
#include "plotter/datafile/dialogrules.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(DialogRules, CentimetreConversions)
{
    // With false, a value is divided by 2.54 for display and multiplied back on the way in: 50
    // shows as about 19.69, and 20 comes back as 50.8. With true it passes unchanged.
    EXPECT_NEAR(plot::scaleForDisplay(50, false), 19.69, 0.005);
    EXPECT_NEAR(plot::scaleFromDisplay(20, false), 50.8, 1e-9);
    EXPECT_EQ(plot::scaleForDisplay(50, true), 50);
    EXPECT_NEAR(plot::marginForDisplay(0.25, false), 0.635, 1e-9);
    EXPECT_NEAR(plot::marginFromDisplay(2.54, false), 1.0, 1e-12);
}

TEST(DialogRules, OptionsChecksInOrder)
{
    // Each row gives the field expected to be blamed, or nullopt when the options are accepted.
    // The second row has every field bad, yet only Scale is reported.
    const struct {
        double scale, density;
        const char* terminator;
        std::optional<plot::OptionsField> field;
    } cases[] = {
        {50, 1, "^", std::nullopt},
        {0, 0, "", plot::OptionsField::Scale},
        {50, 0, "", plot::OptionsField::Density},
        {50, 1, "", plot::OptionsField::Terminator},
        {50, 1, "^^", plot::OptionsField::Terminator},
        {50, 1, "~", std::nullopt},
        // Characters the data file reader would take for part of a value.
        {50, 1, " ", plot::OptionsField::Terminator},
        {50, 1, "\t", plot::OptionsField::Terminator},
        {50, 1, "5", plot::OptionsField::Terminator},
        {50, 1, "-", plot::OptionsField::Terminator},
        {50, 1, ".", plot::OptionsField::Terminator},
        {50, 1, ":", plot::OptionsField::Terminator},
    };
    for (const auto& c : cases) {
        // The trace names the terminator, so a failing row can be told apart.
        SCOPED_TRACE(c.terminator);
        const auto p = plot::checkOptions(c.scale, c.density, QString::fromLatin1(c.terminator));
        ASSERT_EQ(p.has_value(), c.field.has_value());
        if (p)
            EXPECT_EQ(p->field, *c.field);
    }
    EXPECT_EQ(plot::checkOptions(0, 1, QStringLiteral("^"))->message, QStringLiteral("The Scale must be greater than 0."));
}

// The one scale rule of the options dialog, the batch editor, batch files
// and kernav-compile: any finite scale above 0 is taken, however small; what
// is bounded is the length of the log it makes.
TEST(DialogRules, AnyScaleAboveZeroIsTakenAndTheLogLengthIsBounded)
{
    const double nan = std::nan("");
    // NaN and both infinities are refused like zero and negatives, and 2e6 is refused while 1e6 is
    // taken.
    for (double bad : {0.0, -1.0, -1e-30, nan, 2e6, HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(plot::scaleProblem(bad).has_value());
        EXPECT_EQ(plot::checkOptions(bad, 1, QStringLiteral("^"))->field, plot::OptionsField::Scale);
    }
    for (double good : {1e-30, 0.008, 0.099, 0.1, 1.0, 50.0, 1e6})
        EXPECT_FALSE(plot::scaleProblem(good).has_value()) << good;
    EXPECT_EQ(plot::scaleProblem(HUGE_VAL), QStringLiteral("The Scale must be greater than 0."));

    // The log length is the depth span divided by the scale. A span of 125000 at 0.125 gives
    // exactly 1000000 inches and passes, while 125000.5 goes over. In the message case, 5000 /
    // 1e-3 gives 5e+06.
    const struct {
        double top, bottom, scale;
        bool refused;
    } lengths[] = {
        {0, -0.25, 0.008, false},       // a core interval over three pages
        {0, -125000, 0.125, false},     // exactly the longest log
        {0, -125000.5, 0.125, true},
        {-5000, 0, 1e-30, true},        // either way up
        {5, 5, 1e-30, false},           // no length at all
        {0, -100, 0, true},             // the scale's own rule first
        {0, -1e38, 1e6, true},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(plot::plotLengthProblem(c.top, c.bottom, c.scale).has_value(), c.refused);
    }
    EXPECT_EQ(plot::plotLengthProblem(0, -5000, 1e-3),
              QStringLiteral("At this scale the log would be 5e+06 inches long; a log can be at most 1000000 inches "
                             "long. Choose a larger scale or a shorter depth range."));
}

TEST(DialogRules, DepthsNamesAndFill)
{
    // Equal depths are accepted, as is a bottom below the top; a bottom above the top is refused.
    EXPECT_FALSE(plot::checkDepths(0, 0));
    EXPECT_FALSE(plot::checkDepths(0, -100));
    EXPECT_EQ(plot::checkDepths(-10, 0), QStringLiteral("The bottom must be lower than the top of the boring log."));

    EXPECT_EQ(plot::checkEntityName(QString()), QStringLiteral("The entity name cannot be blank."));
    EXPECT_EQ(plot::checkEntityName(QStringLiteral("a:b")), QStringLiteral("The entity name cannot have a colon in it."));
    // Only an empty name counts as blank here, so three spaces pass.
    EXPECT_FALSE(plot::checkEntityName(QStringLiteral("   ")));

    // A true result is a returned message: an interval of -3 from 100 down to 0 passes, while 5
    // upward or over no span is refused.
    EXPECT_FALSE(plot::checkFill(100, 0, -3));
    EXPECT_TRUE(plot::checkFill(0, 100, 5));
    EXPECT_TRUE(plot::checkFill(10, 10, 5));
    EXPECT_EQ(plot::checkFill(100, 0, 0), QStringLiteral("The interval cannot be 0."));
}

TEST(DialogRules, HeaderRowsAndLongText)
{
    QStringList rows(40);
    rows[0] = QStringLiteral("GR");
    rows[1] = QStringLiteral("SP");
    rows[4] = QStringLiteral("RES");
    EXPECT_EQ(plot::checkHeaderRows(rows).columns, 5);
    rows[1] = QString(21, QLatin1Char('x'));
    const auto bad = plot::checkHeaderRows(rows);
    EXPECT_EQ(bad.badRow, 2);
    EXPECT_EQ(bad.message, QStringLiteral("The header name on line 2 is longer than 20 characters."));

    // The limit is 2048 characters. With the CRLF counted as one, 1000 + 1 + 1047 makes 2048,
    // which is accepted.
    EXPECT_TRUE(plot::checkLongText(QString(2049, QLatin1Char('a'))));
    EXPECT_FALSE(plot::checkLongText(QString(2048, QLatin1Char('a'))));
    // A line break counts as one character.
    EXPECT_FALSE(plot::checkLongText(QString(1000, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(1047, QLatin1Char('b'))));
    // Both CRLF and a lone LF become a single space.
    EXPECT_EQ(plot::joinLongTextLines(QStringLiteral("one\r\ntwo")), QStringLiteral("one two"));
    EXPECT_EQ(plot::joinLongTextLines(QStringLiteral("one\ntwo")), QStringLiteral("one two"));
}

}  // namespace
