#pragma once
// Real6: the 6-byte real in which the system's files store coordinates and
// sizes. Byte 0 is the exponent biased by 129 (0 = the value 0), bytes 1..5
// a 39-bit fraction with an implicit leading 1, bit 7 of byte 5 the sign.
// Arithmetic is always done in double or wider; Real6 is only storage.

#include <array>
#include <cstdint>
#include <cstring>

namespace base {

using Real6Bytes = std::array<std::uint8_t, 6>;

// Exact. Inline: opening a long log reads millions of them.
inline double real6ToDouble(const std::uint8_t* b)
{
    if (b[0] == 0)
        return 0.0;
    // Written out byte by byte, which compilers read as one load.
    const std::uint64_t frac = std::uint64_t(b[1]) | (std::uint64_t(b[2]) << 8) | (std::uint64_t(b[3]) << 16)
                               | (std::uint64_t(b[4]) << 24) | (std::uint64_t(b[5] & 0x7F) << 32);
    const std::uint64_t sign = std::uint64_t(b[5] & 0x80) << 56;
    // Exponents -128..126 are all normal doubles; the 39 fraction bits
    // become the top of the double's 52.
    const std::uint64_t bits = sign | (std::uint64_t(int(b[0]) - 129 + 1023) << 52) | (frac << 13);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
inline double real6ToDouble(const Real6Bytes& b) { return real6ToDouble(b.data()); }

// Rounds the significand to 39 bits (halves away from zero); magnitudes
// below 2^-128 become 0; magnitudes that do not fit (and NaN/infinity) throw
// base::OverflowError.
Real6Bytes doubleToReal6(long double value);
void doubleToReal6(long double value, std::uint8_t* out);

// The value as a Real6 variable would hold it (what storing and reading
// back gives); throws base::OverflowError like doubleToReal6.
double roundToReal6(long double value);

// True when the value can be stored without overflow.
bool fitsReal6(long double value);

// The same for a double, straight from its bits: every number a compile
// reads or writes goes through these. They give what the long double forms
// give for the same value.
Real6Bytes doubleToReal6(double value);
void doubleToReal6(double value, std::uint8_t* out);
double roundToReal6(double value);
bool fitsReal6(double value);

// The largest magnitude a Real6 can hold.
constexpr double Real6Max = 1.7014118346015974e38;  // (2 - 2^-39) * 2^126

}  // namespace base
