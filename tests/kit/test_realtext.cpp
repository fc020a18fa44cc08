/*
 * Checks the display form of real-number text, which in every case shown has a decimal point,
 * comma groups and no exponent. It also checks that the shown text is still accepted as a real and
 * reads back to the same value, and which keystrokes a real-number editor accepts.
 */
#include "kit/realtext.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(RealText, DisplayForm)
{
    // Text that is not a number, including empty text, shows as "0.0". Whole numbers gain ".0",
    // while decimals given in the input, such as "1000.000", are kept as written.
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {
        {"1234567", "1,234,567.0"},
        {"-1234.5", "-1,234.5"},
        {"abc", "0.0"},
        {".5", "0.5"},
        {"", "0.0"},
        {"1,234", "1,234.0"},
        {"123", "123.0"},
        {"-0.25", "-0.25"},
        {"1000.000", "1,000.000"},
        // Exponent forms are written out so that they read back as numbers.
        {"1e-5", "0.00001"},
        {"2.5E6", "2,500,000.0"},
        {"-1.5e3", "-1,500.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const QString shown = kit::formatRealForDisplay(QString::fromLatin1(c.in));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_TRUE(kit::isRealText(shown));
    }
}

TEST(RealText, EveryShownValueReadsBackAsTheSameNumber)
{
    const double values[] = {1e-30, 3.5e25, -7.25e-12, 123456789.125, 0.1};
    for (double v : values) {
        SCOPED_TRACE(v);
        // Seventeen significant digits give QString::number the full double, so the trip through
        // the display form and stripThousands must lose nothing, even for 1e-30 written out in
        // full.
        const QString shown = kit::formatRealForDisplay(QString::number(v, 'g', 17));
        bool ok = false;
        // The C locale reads '.' as the decimal point whatever the system locale is, which matches
        // the display form.
        const double back = QLocale::c().toDouble(kit::stripThousands(shown), &ok);
        ASSERT_TRUE(ok) << shown.toStdString();
        EXPECT_DOUBLE_EQ(back, v);
    }
}

TEST(RealText, TypedCharacters)
{
    EXPECT_TRUE(kit::isValidRealChar(QLatin1Char('7'), QStringLiteral("12")));
    // A minus is accepted into empty text, where it can start a number.
    EXPECT_TRUE(kit::isValidRealChar(QLatin1Char('-'), QString()));
    EXPECT_TRUE(kit::isValidRealChar(QLatin1Char(','), QStringLiteral("1")));
    EXPECT_TRUE(kit::isValidRealChar(QChar(8), QStringLiteral("1")));  // backspace
    EXPECT_FALSE(kit::isValidRealChar(QLatin1Char('\r'), QStringLiteral("1")));
    EXPECT_FALSE(kit::isValidRealChar(QLatin1Char('x'), QStringLiteral("12")));
    // "E" passes only where it keeps the text a number.
    EXPECT_FALSE(kit::isValidRealChar(QLatin1Char('E'), QStringLiteral("1")));
}

}  // namespace
