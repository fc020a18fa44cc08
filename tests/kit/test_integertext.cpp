/*
 * Checks the integer text helpers: formatting with comma groups of three and a leading minus,
 * parsing that accepts only an optional sign, digits and commas within the 32-bit range, and the
 * per-keystroke filter, which behaves differently when the editor is disabled.
 */
#include "kit/integertext.h"

#include <gtest/gtest.h>

namespace {

TEST(IntegerText, SeparatorsEveryThreeDigitsWithTheSignInFront)
{
    // The last case is the 32-bit minimum, whose magnitude has no positive 32-bit counterpart.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {99999, "99,999"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}, {-100, "-100"}, {-2147483648LL, "-2,147,483,648"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(kit::formatIntegerWithSeparators(v), QString::fromLatin1(text)) << v;
}

TEST(IntegerText, OnlySignAndDigitsReadAsNumbers)
{
    EXPECT_EQ(kit::parseIntegerText("99,999"), 99999);
    EXPECT_EQ(kit::parseIntegerText("-1,234"), -1234);
    EXPECT_EQ(kit::parseIntegerText("+7"), 7);
    EXPECT_EQ(kit::parseIntegerText("-2147483648"), INT32_MIN);
    // 2147483648 is one past the 32-bit maximum, so it fails while -2147483648 above parses; a
    // lone sign, a sign after digits, or a leading blank also fails.
    for (const char* bad : {"", "-", "+", "1-2", "12a", " 5", "2147483648", "99999999999999999999"})
        EXPECT_FALSE(kit::parseIntegerText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(IntegerText, TypedCharacters)
{
    // The comma passes as a typed character because the parser reads grouped text such as
    // "99,999".
    for (QChar c : QStringLiteral("0123456789+-,"))
        EXPECT_TRUE(kit::isValidIntegerChar(c, true)) << c.toLatin1();
    for (QChar c : QStringLiteral("a.e "))
        EXPECT_FALSE(kit::isValidIntegerChar(c, true)) << c.toLatin1();
    EXPECT_FALSE(kit::isValidIntegerChar(QChar(13), true));  // Enter
    EXPECT_TRUE(kit::isValidIntegerChar(QChar(8), true));    // backspace
    // With the editor disabled only control characters other than backspace.
    EXPECT_FALSE(kit::isValidIntegerChar(QLatin1Char('5'), false));
    EXPECT_FALSE(kit::isValidIntegerChar(QChar(8), false));
    EXPECT_TRUE(kit::isValidIntegerChar(QChar(3), false));  // Ctrl+C
}

}  // namespace
