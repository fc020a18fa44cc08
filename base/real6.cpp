#include "base/real6.h"

#include "base/error.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace base {

namespace {

constexpr std::uint64_t FractionMask = (std::uint64_t(1) << 39) - 1;

// A finite non-zero magnitude as mant * 2^(exp2 - 64), mant with its top
// bit set: the frexp form m = mant / 2^64 in [0.5, 1).
struct Split {
    std::uint64_t mant = 0;
    int exp2 = 0;
};

// Compilers that give long double more or fewer than x87's 64 significand
// bits get the arithmetic road; both roads give the same bits.
constexpr bool X87LongDouble = std::numeric_limits<long double>::digits == 64
                               && std::numeric_limits<long double>::max_exponent == 16384;

Split splitSlow(long double a)
{
    int exp2 = 0;
    const long double m = std::frexp(a, &exp2);
    // ldexp by 64 is exact; the result fits an unsigned 64-bit integer.
    const long double scaled = std::ldexp(m, 64);
    std::uint64_t mant = 0;
    if (scaled >= 9223372036854775808.0L)
        mant = (std::uint64_t(scaled - 9223372036854775808.0L)) | (std::uint64_t(1) << 63);
    else
        mant = std::uint64_t(scaled);
    return {mant, exp2};
}

// a: finite, positive.
Split split(long double a)
{
    if constexpr (X87LongDouble) {
        unsigned char raw[sizeof(long double)];
        std::memcpy(raw, &a, sizeof a);
        std::uint64_t mant = 0;
        std::memcpy(&mant, raw, 8);
        const int biased = (int(raw[9] & 0x7F) << 8) | raw[8];
        // Denormals (far below the smallest Real6) and unnormals take the
        // arithmetic road, which knows no encodings.
        if (biased != 0 && (mant >> 63) != 0)
            return {mant, biased - 16383 + 1};
    }
    return splitSlow(a);
}

// The 40-bit significand (leading 1 included), halves rounded away from
// zero, and the stored exponent; e <= 0 is an underflow.
void round40(const Split& s, std::uint64_t& sig, int& e)
{
    sig = (s.mant >> 24) + ((s.mant >> 23) & 1);
    int exp2 = s.exp2;
    if (sig == (std::uint64_t(1) << 40)) {
        sig >>= 1;
        ++exp2;
    }
    // value = (sig / 2^39) * 2^(exp2 - 1); stored exponent e = exp2 - 1 + 129
    e = exp2 - 1 + 129;
}

// The six bytes of a rounded significand and stored exponent (1..255).
void pack(std::uint64_t sig, int e, bool negative, std::uint8_t* out)
{
    std::uint64_t frac = sig & FractionMask;
    out[0] = std::uint8_t(e);
    for (int i = 1; i <= 5; ++i) {
        out[i] = std::uint8_t(frac & 0xFF);
        frac >>= 8;
    }
    if (negative)
        out[5] |= 0x80;
}

}  // namespace

void real6detail::throwOverflow()
{
    throw OverflowError(QStringLiteral("Floating point overflow"));
}

bool fitsReal6(long double value)
{
    if (!std::isfinite(value))
        return false;
    if (value == 0.0L)
        return true;
    std::uint64_t sig = 0;
    int e = 0;
    round40(split(std::fabs(value)), sig, e);
    return e <= 255;
}

void doubleToReal6(long double value, std::uint8_t* out)
{
    for (int i = 0; i < 6; ++i)
        out[i] = 0;
    bool negative = false;
    Split parts;
    if constexpr (X87LongDouble) {
        // Straight from the bits: this runs for every number a compile writes.
        unsigned char raw[sizeof(long double)];
        std::memcpy(raw, &value, sizeof value);
        std::uint64_t mant = 0;
        std::memcpy(&mant, raw, 8);
        const int biased = (int(raw[9] & 0x7F) << 8) | raw[8];
        negative = (raw[9] & 0x80) != 0;
        if (biased == 0x7FFF)
            throw OverflowError(QStringLiteral("Floating point overflow"));
        if (biased == 0 && mant == 0)
            return;
        if (biased != 0 && (mant >> 63) != 0)
            parts = {mant, biased - 16383 + 1};
        else
            parts = splitSlow(std::fabs(value));
    } else {
        if (!std::isfinite(value))
            throw OverflowError(QStringLiteral("Floating point overflow"));
        if (value == 0.0L)
            return;
        negative = value < 0;
        parts = split(std::fabs(value));
    }
    std::uint64_t sig = 0;
    int e = 0;
    round40(parts, sig, e);
    if (e <= 0)
        return;  // underflow stores 0
    if (e > 255)
        real6detail::throwOverflow();
    pack(sig, e, negative, out);
}

Real6Bytes doubleToReal6(double value)
{
    Real6Bytes b{};
    doubleToReal6(value, b.data());
    return b;
}

Real6Bytes doubleToReal6(long double value)
{
    Real6Bytes b{};
    doubleToReal6(value, b.data());
    return b;
}

double roundToReal6(long double value)
{
    std::uint8_t b[6];
    doubleToReal6(value, b);
    return real6ToDouble(b);
}

}  // namespace base
