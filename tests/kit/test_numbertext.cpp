/*
 * Checks the number-to-text helpers and their readers: comma grouping for integers and for floats
 * with a maximum number of decimals, plain float text limited to fifteen significant digits, text
 * for values held in six-byte reals, and reading text back with separators removed and the result
 * rounded to Real6 precision.
 */
#include "base/error.h"
#include "kit/numbertext.h"
#include "base/real6.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, IntToStrSep)
{
    // Negative numbers get no separators at all, unlike kit::formatIntegerWithSeparators in the
    // integer text tests.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
        {999999, "999,999"}, {1000000000, "1,000,000,000"}, {2147483647, "2,147,483,647"},
        {-5000, "-5000"}, {-1234567, "-1234567"},
    };
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(kit::IntToStrSep(n), QString::fromLatin1(text));
    }
}

TEST(NumberText, FloatToStrSep)
{
    struct Case {
        double v;
        int d;
        const char* text;
    };
    // The second field is the maximum number of decimals. The value is rounded to it, then
    // trailing zeros and a bare point are dropped, so 12.0 with 2 gives "12", 10.10 with 4 gives
    // "10.1", and 1234567.125 with 2 rounds up to ".13". Negatives again lose their separators.
    const Case cases[] = {
        {1234.5, 3, "1,234.5"}, {1234.56, 0, "1,235"}, {12.0, 2, "12"}, {0.5, 1, "0.5"},
        {100.0, 0, "100"}, {1234567.125, 2, "1,234,567.13"}, {-1234.5, 1, "-1234.5"},
        {2.5e15, 0, "2,500,000,000,000,000"}, {0.0, 3, "0"}, {10.10, 4, "10.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kit::FloatToStrSep(c.v, c.d), QString::fromLatin1(c.text));
    }
}

TEST(NumberText, FloatToStrGivesAtMostFifteenDigitsAndReal6ToStrItsOwnPrecision)
{
    // With fifteen significant digits, 1/3 gives fifteen 3s and 20.16923076923077 rounds its last
    // kept digit up to 8. 0.00002 stays in plain form while 1e-7 switches to exponent form. The
    // Real6-rounded 0.2 exposes the error the six-byte real adds at this precision.
    const std::pair<double, const char*> plain[] = {
        {0.0, "0"}, {0.25, "0.25"}, {1250.0, "1250"}, {-3.5, "-3.5"}, {1.0 / 3.0, "0.333333333333333"},
        {20.16923076923077, "20.1692307692308"}, {0.00002, "0.00002"}, {1e-7, "1e-07"},
        {base::roundToReal6(0.2), "0.200000000000045"},
    };
    for (const auto& [v, text] : plain) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kit::FloatToStr(v), QString::fromLatin1(text));
    }
    // A value read from a six-byte real shows what was stored, not the
    // digits below the real's precision; a value it cannot hold exactly
    // shows the shortest text that stores as the same real.
    const std::pair<double, const char*> held[] = {
        {base::roundToReal6(0.2), "0.2"}, {base::roundToReal6(2000.0), "2000"}, {base::roundToReal6(0.1), "0.1"},
        {base::roundToReal6(-12.345), "-12.345"}, {base::roundToReal6(0.00002), "0.00002"},
        {base::roundToReal6(1.0 / 3.0), "0.3333333333335"}, {0.0, "0"},
    };
    for (const auto& [v, text] : held) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kit::Real6ToStr(v), QString::fromLatin1(text));
        // This is the round trip: parsing the shown text and rounding it to a Real6 must give back
        // the exact stored value.
        EXPECT_EQ(base::roundToReal6(kit::Real6ToStr(v).toDouble()), v);
    }
}

TEST(NumberText, ReadingBackIgnoresSeparators)
{
    // StripSeparators removes blanks as well as commas, wherever they appear.
    QString t = QStringLiteral(" 1, 234 ,5 ");
    kit::StripSeparators(t);
    EXPECT_EQ(t, QStringLiteral("12345"));

    bool ok = false;
    EXPECT_EQ(kit::TextToInt(QStringLiteral("1,234,567"), &ok), 1234567);
    EXPECT_TRUE(ok);
    // On bad text TextToInt returns 0 and clears ok, so callers must check ok to tell a real 0
    // from a failure.
    EXPECT_EQ(kit::TextToInt(QStringLiteral("12x"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(kit::TextToReal(QStringLiteral("1,234.5"), &ok), 1234.5);
    EXPECT_TRUE(ok);
    // Rounded to what a Real6 holds.
    EXPECT_EQ(kit::TextToReal(QStringLiteral("0.1")), base::roundToReal6(0.1));
    EXPECT_NE(kit::TextToReal(QStringLiteral("0.1")), 0.1);
    // 1e39 is too large for a Real6, so reading it throws base::OverflowError instead of reporting
    // through ok.
    EXPECT_THROW(kit::TextToReal(QStringLiteral("1e39")), base::OverflowError);
    EXPECT_EQ(kit::TextToReal(QStringLiteral("abc"), &ok), 0.0);
    EXPECT_FALSE(ok);
}

}  // namespace
