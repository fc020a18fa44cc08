#pragma once
// ASCII is the same in the files' code page and in QString, and nearly all
// of a log's text is ASCII: such text is copied between the two sixteen
// characters at a time instead of through the code page's table. Each copy
// writes all n characters and returns false when one of them lay beyond
// ASCII; what it wrote is then not the conversion, and the caller converts
// through the code page instead.

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

inline bool widenAscii(const char* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
    unsigned seen = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i high = zero;
    for (; n - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        high = _mm_or_si128(high, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
    seen = unsigned(_mm_movemask_epi8(high)) ? 0x80 : 0;
#endif
    for (; i < n; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        seen |= b;
        out[i] = b;
    }
    return seen < 0x80;
}

inline bool narrowAscii(const char16_t* in, qsizetype n, char* out)
{
    qsizetype i = 0;
    unsigned seen = 0;
#if defined(__SSE2__)
    __m128i high = _mm_setzero_si128();
    const __m128i beyond = _mm_set1_epi16(short(0xFF80));
    for (; n - i >= 16; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        high = _mm_or_si128(high, _mm_and_si128(_mm_or_si128(a, b), beyond));
        // Exact for ASCII; anything else is flagged in high.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
    }
    const __m128i none = _mm_cmpeq_epi16(high, _mm_setzero_si128());
    seen = unsigned(_mm_movemask_epi8(none)) == 0xFFFF ? 0 : 0x80;
#endif
    for (; i < n; ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

}  // namespace platform
