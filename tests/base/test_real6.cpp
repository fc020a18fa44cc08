/*
 * Tests the six-byte real conversions in base: known byte patterns both ways, rounding at the 40th
 * significand bit, the range ends, integer keys that sort like the values, and ByteReader's bounds
 * checks. A long double reference conversion built on frexp and llround is compared with the
 * library's bit-operation conversion over edge values and hundreds of thousands of random ones,
 * for long double input and for double input that a double holds exactly.
 */
#include "base/byteio.h"
#include "base/error.h"
#include "base/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Case {
    double value;
    base::Real6Bytes bytes;
};

TEST(Real6, KnownBytesBothWays)
{
    // As the reference conversion below builds them, byte 0 is the exponent biased by 129 and
    // bytes 1 to 5 hold the 39 fraction bits below the implicit one, least significant first, with
    // the sign in the top bit of byte 5; for 10.0, frexp gives 0.625 and 4, so byte 0 is 4 - 1 +
    // 129 = 132 = 0x84 and the fraction 0.25 is bit 37, which is 0x20 in byte 5.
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
        EXPECT_EQ(base::doubleToReal6(c.value), c.bytes);
        // Every case is exact both ways, so the value read back compares with EXPECT_EQ rather
        // than a tolerance.
        EXPECT_EQ(base::real6ToDouble(c.bytes), c.value);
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
        EXPECT_EQ(base::doubleToReal6(c.value), c.bytes);
    }
    // roundToReal6 returns the double the stored bytes read back as, so 1e27, which needs more
    // fraction bits than are stored, comes back as a different double.
    EXPECT_EQ(base::roundToReal6(1e27), base::real6ToDouble(cases[0].bytes));
    EXPECT_NE(base::roundToReal6(1e27), 1e27);
}

TEST(Real6, ZeroExponentMeansZeroWhateverTheRest)
{
    base::Real6Bytes b{0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    EXPECT_EQ(base::real6ToDouble(b), 0.0);
}

TEST(Real6, KeysOrderAsTheValuesAndGiveThemBack)
{
    // Random bytes (any exponent, either sign), the zeros with stray bits,
    // and the range ends.
    std::mt19937_64 rng(7);
    // The fixed entries are a plain zero, a zero with fraction bits, a negative zero, the smallest
    // exponent of either sign and the largest magnitude of either sign.
    std::vector<base::Real6Bytes> reals = {{0, 0, 0, 0, 0, 0}, {0, 0xFF, 0x12, 0x34, 0x56, 0xFF},
                                           {0, 0, 0, 0, 0, 0x80}, {1, 0, 0, 0, 0, 0},
                                           {1, 0, 0, 0, 0, 0x80}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                                           {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (int i = 0; i < 2000; ++i) {
        base::Real6Bytes b;
        for (auto& byte : b)
            byte = std::uint8_t(rng());
        if (i % 4 == 0)
            b[0] = std::uint8_t(0x80 + i % 3);  // close values, so that the fractions decide
        reals.push_back(b);
    }
    for (std::size_t i = 0; i < reals.size(); ++i) {
        const double v = base::real6ToDouble(reals[i]);
        // Equal keys are required exactly for equal values, so every zero pattern, stray bits and
        // sign included, must map to one key, and real6KeyToDouble must give back the same double.
        const std::int64_t key = base::real6Key(reals[i].data());
        ASSERT_EQ(base::real6KeyToDouble(key), v) << i;
        // A fixed stride pairs each entry with another one, so the order and equality checks meet
        // many pairs without comparing all of them.
        const auto& other = reals[(i * 7919 + 1) % reals.size()];
        const double w = base::real6ToDouble(other);
        const std::int64_t otherKey = base::real6Key(other.data());
        ASSERT_EQ(key < otherKey, v < w) << i;
        ASSERT_EQ(key == otherKey, v == w) << i;
    }
}

TEST(Real6, RangeEnds)
{
    // Values below the smallest exponent become zero rather than failing, magnitudes past the
    // largest exponent throw; 2^-128 gives exponent byte 1 with a zero fraction, the smallest
    // nonzero value, and comes back exactly.
    EXPECT_EQ(base::doubleToReal6(1e-40), (base::Real6Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_THROW(base::doubleToReal6(1e39), base::OverflowError);
    EXPECT_THROW(base::doubleToReal6(-1e39), base::OverflowError);
    EXPECT_NO_THROW(base::doubleToReal6(1.7e38));
    EXPECT_EQ(base::real6ToDouble(base::doubleToReal6(std::ldexp(1.0, -128))), std::ldexp(1.0, -128));
}

TEST(Real6, RoundTripKeeps39FractionBits)
{
    const double values[] = {3.14159265358979, -2.5e-7, 123456.789, 1.0 / 3.0, -9.87654321e20};
    for (double v : values) {
        SCOPED_TRACE(v);
        const double back = base::real6ToDouble(base::doubleToReal6(v));
        // Rounding to 40 significant bits, the implicit one and 39 stored, moves a value by at
        // most half its last bit, well inside 2^-39 of its size.
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -39));
        // A second conversion is exact.
        EXPECT_EQ(base::real6ToDouble(base::doubleToReal6(back)), back);
    }
}

// The conversion as it was first written, in long double arithmetic: the
// bit-operation conversion must give the same bytes for every value.
namespace reference {

// Clears the bytes first, so zero and values too small for exponent 1 both return true with all
// zero bytes; infinities, NaN and overflow return false. llround rounds halves away from zero, the
// rule the tests expect at bit 40.
bool toReal6(long double value, base::Real6Bytes& out)
{
    out = {};
    if (!std::isfinite(value))
        return false;
    if (value == 0.0L)
        return true;
    const bool negative = value < 0;
    int exp2 = 0;
    const long double m = std::frexp(std::fabs(value), &exp2);
    // m lies in [0.5, 1), so scaling by 2^40 puts the leading one at bit 39; rounding can reach
    // 2^40 itself, which the next step renormalises by halving and raising the exponent.
    std::uint64_t sig = std::uint64_t(std::llround(std::ldexp(m, 40)));
    if (sig == (std::uint64_t(1) << 40)) {
        sig >>= 1;
        ++exp2;
    }
    // frexp's exponent is one above that of the same number written as 1.f, hence the minus 1; 1.0
    // has exp2 of 1 and stores 129.
    const int e = exp2 - 1 + 129;
    if (e <= 0)
        return true;
    if (e > 255)
        return false;
    // The mask drops the implicit bit 39, which leaves the top bit of byte 5 free for the sign.
    std::uint64_t frac = sig & ((std::uint64_t(1) << 39) - 1);
    out[0] = std::uint8_t(e);
    for (int i = 1; i <= 5; ++i) {
        out[i] = std::uint8_t(frac & 0xFF);
        frac >>= 8;
    }
    if (negative)
        out[5] |= 0x80;
    return true;
}

double toDouble(const base::Real6Bytes& b)
{
    if (b[0] == 0)
        return 0.0;
    std::uint64_t frac = 0;
    for (int i = 5; i >= 1; --i)
        frac = (frac << 8) | b[i];
    const bool negative = (b[5] & 0x80) != 0;
    frac &= (std::uint64_t(1) << 39) - 1;
    // Builds 1.f times 2 to the stored exponent minus 129; the sign bit was masked off the
    // fraction just above.
    const double v = std::ldexp(1.0 + std::ldexp(double(frac), -39), int(b[0]) - 129);
    return negative ? -v : v;
}

}  // namespace reference

// On overflow doubleToReal6 must throw; otherwise it must give the reference bytes, and
// roundToReal6 the double those bytes read back as.
void expectSameAsReference(long double v)
{
    base::Real6Bytes want{};
    const bool fits = reference::toReal6(v, want);
    ASSERT_EQ(base::fitsReal6(v), fits) << double(v);
    if (!fits) {
        EXPECT_THROW(base::doubleToReal6(v), base::OverflowError) << double(v);
        return;
    }
    ASSERT_EQ(base::doubleToReal6(v), want) << double(v);
    ASSERT_EQ(base::roundToReal6(v), reference::toDouble(want)) << double(v);
}

// The double forms, for a value a double holds exactly, give what the long
// double forms give (checked against the reference above).
void expectDoubleFormsAgree(long double v)
{
    const double d = double(v);
    // Values a double would round are skipped, since both forms would then convert different
    // numbers; NaN passes because it never equals itself.
    if (!std::isnan(v) && (long double)d != v)
        return;
    SCOPED_TRACE(d);
    const bool fits = base::fitsReal6(v);
    ASSERT_EQ(base::fitsReal6(d), fits);
    if (!fits) {
        EXPECT_THROW(base::doubleToReal6(d), base::OverflowError);
        EXPECT_THROW(base::roundToReal6(d), base::OverflowError);
        return;
    }
    ASSERT_EQ(base::doubleToReal6(d), base::doubleToReal6(v));
    const double back = base::roundToReal6(d);
    // Bit for bit: a zero keeps no sign.
    std::uint64_t got = 0, want = 0;
    const double wantValue = base::roundToReal6(v);
    // Comparing bit patterns tells +0 from -0, which == treats as equal.
    std::memcpy(&got, &back, 8);
    std::memcpy(&want, &wantValue, 8);
    ASSERT_EQ(got, want);
}

TEST(Real6, BitOperationsMatchTheArithmeticConversion)
{
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    // Non-finite values, the extremes of long double and double, Real6Max and the next long double
    // above it, values that round up past the largest exponent, values around 2^-128 and 2^-129
    // where underflow begins, and values at and beside the half at bit 40.
    const long double edges[] = {
        0.0L, -0.0L, 1.0L, -1.0L, inf, -inf, std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), base::Real6Max, -base::Real6Max,
        std::nextafter((long double)base::Real6Max, inf),
        // Just below the overflow: rounds up into an exponent too large.
        std::ldexp(2.0L, 126) - std::ldexp(1.0L, 86), std::ldexp(2.0L, 126) - std::ldexp(1.0L, 87),
        std::ldexp(1.0L, -128), std::ldexp(1.0L, -129), std::ldexp(1.0L, -128) * 0.75L,
        std::ldexp(1.0L, -129) * 1.9999999999L, std::ldexp(2.0L, -129) - std::ldexp(1.0L, -170),
        1.0L + std::ldexp(1.0L, -40), 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63),
        1.0L + std::ldexp(1.0L, -40) + std::ldexp(1.0L, -63), 2.0L - std::ldexp(1.0L, -41),
        2.0L - std::ldexp(1.0L, -40), 2.0L - std::ldexp(1.0L, -63), 0.1L, 1e27L, -1e27L, 1e-40L, 1e39L};
    for (const long double v : edges) {
        expectSameAsReference(v);
        expectSameAsReference(-v);
        expectDoubleFormsAgree(v);
        expectDoubleFormsAgree(-v);
    }
    // Numbers as the data files hold them, doubles of every exponent and
    // long doubles with all 64 significand bits; halves at bit 40 on purpose.
    std::mt19937_64 random(35);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = random();
        double d;
        // Random bits read as a double, so every exponent occurs, subnormals, infinities and NaNs
        // included.
        std::memcpy(&d, &r, sizeof d);
        expectSameAsReference(d);
        expectDoubleFormsAgree(d);
        // Three-decimal values between -10000 and 10000, once divided in long double and once
        // parsed as a double by strtod.
        expectSameAsReference((long double)(std::int64_t(r % 20000001) - 10000000) / 1000.0L);
        expectDoubleFormsAgree(std::strtod(std::to_string(std::int64_t(r % 20000001) - 10000000).append("e-3").c_str(), nullptr));
        // Halves at bit 40 and their neighbours, of every stored exponent.
        const double halfD = std::ldexp(double((r >> 24) | (std::uint64_t(1) << 39)) + 0.5, int(random() % 300) - 170);
        expectDoubleFormsAgree(halfD);
        expectDoubleFormsAgree(std::nextafter(halfD, 0.0));
        const long double half = std::ldexp((long double)((r >> 24) | (std::uint64_t(1) << 39)) + 0.5L,
                                             int(random() % 300) - 170);
        expectSameAsReference(half);
        // A 64-bit integer with its top bit set, scaled by exponents from -250 to 89, so bits far
        // below bit 40 decide the rounding and results fall past both range ends.
        expectSameAsReference(std::ldexp((long double)(r | (std::uint64_t(1) << 63)), int(random() % 340) - 250));
    }
    // Every stored exponent read back.
    for (int e = 1; e <= 255; ++e) {
        // Each exponent byte from 1 to 255 with one fraction, the sign bit set on odd exponents,
        // is read by both conversions.
        const base::Real6Bytes b{std::uint8_t(e), 0x12, 0x34, 0x56, 0x78, std::uint8_t(e & 1 ? 0xFF : 0x7F)};
        EXPECT_EQ(base::real6ToDouble(b), reference::toDouble(b)) << e;
    }
}

TEST(ByteReader, RefusesReadsPastTheEnd)
{
    QByteArray a("\x01\x02\x03", 3);
    base::ByteReader r(a);
    // Little-endian: the bytes 01 02 read as 0x0201; the refused u16 from the one byte left
    // consumes nothing, since u8 still returns it.
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_THROW(r.u16(), base::FormatError);
    EXPECT_EQ(r.u8(), 3);
    EXPECT_THROW(r.bytes(1), base::FormatError);
}

}  // namespace
