#include "base/real6.h"

#include "base/error.h"

#include <cmath>

namespace kit {

double real6ToDouble(const std::uint8_t* b)
{
    if (b[0] == 0)
        return 0.0;
    std::uint64_t frac = 0;
    for (int i = 5; i >= 1; --i)
        frac = (frac << 8) | b[i];
    const bool negative = (b[5] & 0x80) != 0;
    frac &= (std::uint64_t(1) << 39) - 1;
    const double mant = 1.0 + std::ldexp(double(frac), -39);
    const double v = std::ldexp(mant, int(b[0]) - 129);
    return negative ? -v : v;
}

bool fitsReal6(long double value)
{
    if (!std::isfinite(value))
        return false;
    long double a = std::fabs(value);
    if (a == 0.0L)
        return true;
    int exp2 = 0;
    long double m = std::frexp(a, &exp2);  // a = m * 2^exp2, m in [0.5, 1)
    std::uint64_t sig = std::uint64_t(std::llround(std::ldexp(m, 40)));  // 40 bits incl. leading 1
    if (sig == (std::uint64_t(1) << 40))
        ++exp2;
    return exp2 - 1 + 129 <= 255;
}

void doubleToReal6(long double value, std::uint8_t* out)
{
    for (int i = 0; i < 6; ++i)
        out[i] = 0;
    if (!std::isfinite(value))
        throw OverflowError(QStringLiteral("Floating point overflow"));
    if (value == 0.0L)
        return;
    const bool negative = value < 0;
    long double a = std::fabs(value);
    int exp2 = 0;
    long double m = std::frexp(a, &exp2);  // m in [0.5, 1)
    // 40 significant bits (1 implicit + 39 stored); llround rounds halves away from zero.
    std::uint64_t sig = std::uint64_t(std::llround(std::ldexp(m, 40)));
    if (sig == (std::uint64_t(1) << 40)) {
        sig >>= 1;
        ++exp2;
    }
    // value = sig * 2^(exp2-40) = (sig/2^39) * 2^(exp2-1); stored exponent e = exp2 - 1 + 129
    const int e = exp2 - 1 + 129;
    if (e <= 0)
        return;  // underflow stores 0
    if (e > 255)
        throw OverflowError(QStringLiteral("Floating point overflow"));
    std::uint64_t frac = sig & ((std::uint64_t(1) << 39) - 1);
    out[0] = std::uint8_t(e);
    for (int i = 1; i <= 5; ++i) {
        out[i] = std::uint8_t(frac & 0xFF);
        frac >>= 8;
    }
    if (negative)
        out[5] |= 0x80;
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

}  // namespace kit
