#include "base/byteio.h"
#include "base/error.h"
#include "base/real6.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    kit::Real6Bytes bytes;
};

TEST(Real6, KnownBytesBothWays)
{
    const Case cases[] = {
        {1.0, {0x81, 0, 0, 0, 0, 0x00}},
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
        {90.0, {0x87, 0, 0, 0, 0, 0x34}},
        {100.0, {0x87, 0, 0, 0, 0, 0x48}},
        {360.0, {0x89, 0, 0, 0, 0, 0x34}},
        {0.75, {0x80, 0, 0, 0, 0, 0x40}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(kit::doubleToReal6(c.value), c.bytes);
        EXPECT_EQ(kit::real6ToDouble(c.bytes), c.value);
    }
}

TEST(Real6, PlaceholderExtentsAndRounding)
{
    // The placeholders a vector graphics header holds while it is written.
    const Case cases[] = {
        {1e27, {0xDA, 0xF4, 0x27, 0x8F, 0xCB, 0x4E}},
        {-1e27, {0xDA, 0xF4, 0x27, 0x8F, 0xCB, 0xCE}},
        // 1 + 2^-40 is half way: it rounds away from zero.
        {1.0 + std::ldexp(1.0, -40), {0x81, 1, 0, 0, 0, 0}},
        {-(1.0 + std::ldexp(1.0, -40)), {0x81, 1, 0, 0, 0, 0x80}},
        // Just below 2: the significand carries into the exponent.
        {2.0 - std::ldexp(1.0, -42), {0x82, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(kit::doubleToReal6(c.value), c.bytes);
    }
    EXPECT_EQ(kit::roundToReal6(1e27), kit::real6ToDouble(cases[0].bytes));
    EXPECT_NE(kit::roundToReal6(1e27), 1e27);
}

TEST(Real6, ZeroExponentMeansZeroWhateverTheRest)
{
    kit::Real6Bytes b{0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    EXPECT_EQ(kit::real6ToDouble(b), 0.0);
}

TEST(Real6, RangeEnds)
{
    EXPECT_EQ(kit::doubleToReal6(1e-40), (kit::Real6Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_THROW(kit::doubleToReal6(1e39), kit::OverflowError);
    EXPECT_THROW(kit::doubleToReal6(-1e39), kit::OverflowError);
    EXPECT_NO_THROW(kit::doubleToReal6(1.7e38));
    EXPECT_EQ(kit::real6ToDouble(kit::doubleToReal6(std::ldexp(1.0, -128))), std::ldexp(1.0, -128));
}

TEST(Real6, RoundTripKeeps39FractionBits)
{
    const double values[] = {3.14159265358979, -2.5e-7, 123456.789, 1.0 / 3.0, -9.87654321e20};
    for (double v : values) {
        SCOPED_TRACE(v);
        const double back = kit::real6ToDouble(kit::doubleToReal6(v));
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -39));
        // A second conversion is exact.
        EXPECT_EQ(kit::real6ToDouble(kit::doubleToReal6(back)), back);
    }
}

TEST(ByteReader, RefusesReadsPastTheEnd)
{
    QByteArray a("\x01\x02\x03", 3);
    kit::ByteReader r(a);
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_THROW(r.u16(), kit::FormatError);
    EXPECT_EQ(r.u8(), 3);
    EXPECT_THROW(r.bytes(1), kit::FormatError);
}

}  // namespace
