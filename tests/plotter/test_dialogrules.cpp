#include "plotter/datafile/dialogrules.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(DialogRules, CentimetreConversions)
{
    EXPECT_NEAR(plot::scaleForDisplay(50, false), 19.69, 0.005);
    EXPECT_NEAR(plot::scaleFromDisplay(20, false), 50.8, 1e-9);
    EXPECT_EQ(plot::scaleForDisplay(50, true), 50);
    EXPECT_NEAR(plot::marginForDisplay(0.25, false), 0.635, 1e-9);
    EXPECT_NEAR(plot::marginFromDisplay(2.54, false), 1.0, 1e-12);
}

TEST(DialogRules, OptionsChecksInOrder)
{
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
        SCOPED_TRACE(c.terminator);
        const auto p = plot::checkOptions(c.scale, c.density, QString::fromLatin1(c.terminator));
        ASSERT_EQ(p.has_value(), c.field.has_value());
        if (p)
            EXPECT_EQ(p->field, *c.field);
    }
    EXPECT_EQ(plot::checkOptions(0, 1, QStringLiteral("^"))->message, QStringLiteral("The Scale must be greater than 0."));
}

// The one scale rule of the options dialog, the batch editor, batch files
// and kernav-compile: a scale that would make thousands of pages, or pixel
// rows past any integer, is refused as a negative one is.
TEST(DialogRules, ScalesOutsideTheRangeAreRefused)
{
    const double nan = std::nan("");
    for (double bad : {0.0, -1.0, nan, 1e-30, 0.01, 0.099, 2e6, HUGE_VAL}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(plot::scaleProblem(bad).has_value());
        EXPECT_EQ(plot::checkOptions(bad, 1, QStringLiteral("^"))->field, plot::OptionsField::Scale);
    }
    for (double good : {0.1, 1.0, 50.0, 1e6})
        EXPECT_FALSE(plot::scaleProblem(good).has_value()) << good;
    EXPECT_EQ(plot::scaleProblem(0.01).value_or(QString()).toStdString(), "The Scale must be between 0.1 and 1000000 depth units per inch.");
}

TEST(DialogRules, DepthsNamesAndFill)
{
    EXPECT_FALSE(plot::checkDepths(0, 0));
    EXPECT_FALSE(plot::checkDepths(0, -100));
    EXPECT_EQ(plot::checkDepths(-10, 0), QStringLiteral("The bottom must be lower than the top of the boring log."));

    EXPECT_EQ(plot::checkEntityName(QString()), QStringLiteral("The entity name cannot be blank."));
    EXPECT_EQ(plot::checkEntityName(QStringLiteral("a:b")), QStringLiteral("The entity name cannot have a colon in it."));
    EXPECT_FALSE(plot::checkEntityName(QStringLiteral("   ")));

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

    EXPECT_TRUE(plot::checkLongText(QString(2049, QLatin1Char('a'))));
    EXPECT_FALSE(plot::checkLongText(QString(2048, QLatin1Char('a'))));
    // A line break counts as one character.
    EXPECT_FALSE(plot::checkLongText(QString(1000, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(1047, QLatin1Char('b'))));
    EXPECT_EQ(plot::joinLongTextLines(QStringLiteral("one\r\ntwo")), QStringLiteral("one two"));
    EXPECT_EQ(plot::joinLongTextLines(QStringLiteral("one\ntwo")), QStringLiteral("one two"));
}

}  // namespace
