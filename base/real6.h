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

// A Real6 as one word, byte i in bits 8i..8i+7: the exponent in bits 0..7,
// the fraction in 8..46, the sign in 47. Kept in a register, the six bytes
// are loaded and stored whole, and the next wide load of a stored record
// takes them straight from the store queue.
inline std::uint64_t loadReal6Word(const std::uint8_t* b)
{
    // Written out byte by byte, which compilers read as one load.
    return std::uint64_t(b[0]) | (std::uint64_t(b[1]) << 8) | (std::uint64_t(b[2]) << 16)
           | (std::uint64_t(b[3]) << 24) | (std::uint64_t(b[4]) << 32) | (std::uint64_t(b[5]) << 40);
}

// Exact.
inline double real6WordToDouble(std::uint64_t word)
{
    const std::uint64_t exponent = word & 0xFF;
    if (exponent == 0)
        return 0.0;
    const std::uint64_t frac = (word >> 8) & ((std::uint64_t(1) << 39) - 1);
    // Exponents -128..126 are all normal doubles; the 39 fraction bits
    // become the top of the double's 52.
    const std::uint64_t bits = ((word >> 47) << 63) | ((exponent - 129 + 1023) << 52) | (frac << 13);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Exact. Inline: opening a long log reads millions of them.
inline double real6ToDouble(const std::uint8_t* b) { return real6WordToDouble(loadReal6Word(b)); }
inline double real6ToDouble(const Real6Bytes& b) { return real6ToDouble(b.data()); }

// An integer that orders as the values do (every zero is 0), so that a scan
// over millions of stored reals finds the least and the greatest without
// converting each; real6KeyToDouble gives the value back exactly.
inline std::int64_t real6KeyOfWord(std::uint64_t word)
{
    const std::uint64_t exponent = word & 0xFF;
    const std::uint64_t frac = (word >> 8) & ((std::uint64_t(1) << 39) - 1);
    const std::int64_t magnitude = exponent == 0 ? 0 : std::int64_t((exponent << 39) | frac);
    return (word >> 47) ? -magnitude : magnitude;
}

inline std::int64_t real6Key(const std::uint8_t* b)
{
    return real6KeyOfWord(loadReal6Word(b));
}

inline double real6KeyToDouble(std::int64_t key)
{
    const std::uint64_t magnitude = key < 0 ? std::uint64_t(-key) : std::uint64_t(key);
    const std::uint64_t frac = magnitude & ((std::uint64_t(1) << 39) - 1);
    return real6WordToDouble((magnitude >> 39) | (frac << 8) | (key < 0 ? std::uint64_t(1) << 47 : 0));
}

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
// Inline, as the decoder: a long compile writes millions of them.
namespace real6detail {

// A double's magnitude rounded to Real6: the 40-bit significand (leading 1
// included) and the stored exponent. A double's 53 significand bits are the
// top of long double's 64, so the rounding bit is bit 12. Zero, denormals
// (far below the smallest Real6) and exponents that stay too small come
// back as e <= 0; infinities and NaN as e = 256.
inline void round40(std::uint64_t bits, std::uint64_t& sig, int& e)
{
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased == 0x7FF) {
        sig = 0;
        e = 256;
        return;
    }
    if (biased == 0) {
        sig = 0;
        e = 0;
        return;
    }
    const std::uint64_t mant = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    sig = (mant >> 13) + ((mant >> 12) & 1);
    int exp2 = biased - 1022;
    if (sig == (std::uint64_t(1) << 40)) {
        sig >>= 1;
        ++exp2;
    }
    e = exp2 - 1 + 129;
}

[[noreturn]] void throwOverflow();

}  // namespace real6detail

// A double rounded to a Real6 word; throws like doubleToReal6.
inline std::uint64_t real6Word(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::uint64_t sig = 0;
    int e = 0;
    real6detail::round40(bits, sig, e);
    if (e > 255)
        real6detail::throwOverflow();
    if (e <= 0)
        return 0;  // underflow stores 0
    return std::uint64_t(e) | ((sig & ((std::uint64_t(1) << 39) - 1)) << 8) | ((bits >> 63) << 47);
}

inline void storeReal6Word(std::uint64_t word, std::uint8_t* out)
{
    // Written out: compilers merge these into two stores.
    out[0] = std::uint8_t(word);
    out[1] = std::uint8_t(word >> 8);
    out[2] = std::uint8_t(word >> 16);
    out[3] = std::uint8_t(word >> 24);
    out[4] = std::uint8_t(word >> 32);
    out[5] = std::uint8_t(word >> 40);
}

inline void doubleToReal6(double value, std::uint8_t* out)
{
    storeReal6Word(real6Word(value), out);
}

inline bool fitsReal6(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::uint64_t sig = 0;
    int e = 0;
    real6detail::round40(bits, sig, e);
    return e <= 255;
}

// Every number a data file holds is rounded so on reading.
inline double roundToReal6(double value) { return real6WordToDouble(real6Word(value)); }

Real6Bytes doubleToReal6(double value);

// The largest magnitude a Real6 can hold.
constexpr double Real6Max = 1.7014118346015974e38;  // (2 - 2^-39) * 2^126

}  // namespace base
