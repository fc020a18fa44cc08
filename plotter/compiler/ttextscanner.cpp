/*
 * Reads a text data file through one fixed buffer, one logical line at a time, and hands out
 * tokens and numbers from the current line. Open starts the file. Each ReadLine fills m_raw with a
 * cleaned copy of the next physical line that is neither empty nor begins with ':', cut at its
 * first '{'. NextToken, NextReal and line() then work from the cursor m_at onward. m_holds notes
 * which of '{', ':' and ',' the line holds, so that some searches can be skipped, and line() keeps
 * its string until the cursor or the bytes change.
 */
#include "plotter/compiler/ttextscanner.h"

#include "base/error.h"
#include "base/real6.h"
#include "platform/asciicopy.h"
#include "platform/codepage.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plot {

namespace {

// What a byte of the file becomes in the line (low byte) and what it tells
// the reader (high bits).
enum : unsigned { EndsLine = 0x100, HoldsBrace = 0x200, HoldsColon = 0x400, HoldsComma = 0x800 };

// Low byte: the byte itself, or a blank for bytes below 32 and for 255; high bits: the flags. For
// example '\n' (10) becomes 0x20 | EndsLine = 0x120, and '{' keeps 0x7B with HoldsBrace added.
struct ByteTable {
    std::uint16_t entry[256] = {};
    constexpr ByteTable()
    {
        for (unsigned u = 0; u < 256; ++u) {
            unsigned e = (u < 32 || u == 255) ? unsigned(' ') : u;
            if (u == '\n' || u == '\r')
                e |= EndsLine;
            if (u == '{')
                e |= HoldsBrace;
            if (u == ':')
                e |= HoldsColon;
            if (u == ',')
                e |= HoldsComma;
            entry[u] = std::uint16_t(e);
        }
    }
};

constexpr ByteTable Bytes;

// The flag for '{', ':' or ','; zero for any other character.
unsigned holdsBit(char c)
{
    return Bytes.entry[static_cast<unsigned char>(c)] & (HoldsBrace | HoldsColon | HoldsComma);
}

}  // namespace

TTextScanner::TTextScanner() = default;

TTextScanner::~TTextScanner() = default;

// Any open file is closed first. A missing file throws FileNotFound, and one that exists but will
// not open throws AccessDenied. The buffer is allocated on the first Open and reused by later
// ones.
void TTextScanner::Open(const QString& fileName)
{
    Close();
    auto f = std::make_unique<QFile>(fileName);
    // The scanner's buffer is the only one: Qt's would copy every byte once more.
    if (!f->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw base::IoError(f->exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, fileName,
                           QStringLiteral("Cannot open %1: %2").arg(fileName, f->errorString()));
    m_file = std::move(f);
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(std::size_t(BufferSize));
    m_fileEnded = false;
    m_pos = m_end = 0;
    m_name = fileName.left(MaxNameLength);
    m_atEnd = false;
    m_lineCount = 0;
    m_open = true;
    setLine(nullptr, 0);
}

// m_pos and m_end go to zero first, so a false return leaves nothing to read. A read error closes
// the scanner before it throws. A read of zero bytes sets m_fileEnded, so later calls return false
// without reading.
bool TTextScanner::refill()
{
    m_pos = m_end = 0;
    if (m_fileEnded || !m_file)
        return false;
    const qint64 got = m_file->read(m_buffer.get(), BufferSize);
    if (got < 0) {
        const QString error = m_file->errorString();
        const QString name = m_file->fileName();
        Close();
        throw base::IoError(base::IoError::ReadPastEnd, name, QStringLiteral("Cannot read %1: %2").arg(name, error));
    }
    if (got == 0) {
        m_fileEnded = true;
        return false;
    }
    m_end = got;
    return true;
}

// Keeps the buffer for the next Open and leaves m_atEnd as it is.
void TTextScanner::Close()
{
    if (m_open) {
        m_pos = m_end = 0;
        m_file.reset();
    }
    m_open = false;
}

// Copies the bytes without the table's cleaning and sets the holds flags from them; the cursor,
// the cached string and the comma step all reset.
void TTextScanner::setLine(const char* bytes, qsizetype size)
{
    m_holds = 0;
    for (qsizetype i = 0; i < size; ++i) {
        m_raw[i] = bytes[i];
        m_holds |= holdsBit(bytes[i]);
    }
    m_size = size;
    m_at = 0;
    m_lineMade = false;
    m_commasSeparated = false;
}

void TTextScanner::takePhysicalLine()
{
    // One pass over the line's bytes finds its end, cleans it up into m_raw
    // and notes which searched-for characters it holds.
    const std::uint16_t* table = Bytes.entry;
    char* raw = m_raw;
    qsizetype n = 0;
    unsigned holds = 0;
    for (;;) {
        const auto* d = reinterpret_cast<const unsigned char*>(m_buffer.get());
        // The stop leaves room for only MaxLineLength bytes in m_raw, counting those already
        // copied from earlier buffers.
        const qsizetype stop = std::min(m_end, m_pos + (MaxLineLength - n));
        const qsizetype from = m_pos;
        qsizetype i = from;
#if defined(__SSE2__)
        // Sixteen bytes at a time while none of them ends the line, control
        // bytes and 255 made blanks as the table makes them; the group that
        // holds the line end goes byte by byte.
        const __m128i lastControl = _mm_set1_epi8(0x1F), allOnes = _mm_set1_epi8(char(0xFF));
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), blank = _mm_set1_epi8(' ');
        const __m128i brace = _mm_set1_epi8('{'), colon = _mm_set1_epi8(':'), comma = _mm_set1_epi8(',');
        for (; stop - i >= 16; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))))
                break;
            // A byte is 31 or below exactly when its unsigned max with 31 is 31; together with
            // 255, these are the bytes the table blanks.
            const __m128i control = _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, lastControl), lastControl),
                                                 _mm_cmpeq_epi8(v, allOnes));
            const __m128i cleaned = _mm_or_si128(_mm_andnot_si128(control, v), _mm_and_si128(control, blank));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, brace)))
                holds |= HoldsBrace;
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, colon)))
                holds |= HoldsColon;
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)))
                holds |= HoldsComma;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(raw + n + (i - from)), cleaned);
        }
#endif
        // The remaining bytes go one at a time; holds also gathers each entry's low byte, which is
        // masked off below.
        for (; i < stop; ++i) {
            const unsigned e = table[d[i]];
            if (e & EndsLine)
                break;
            holds |= e;
            raw[n + (i - from)] = char(e);
        }
        n += i - from;
        m_pos = i;
        if (i < stop)
            break;  // at the line end
        // m_raw is full, so the rest of the physical line is skipped and lost.
        if (n == MaxLineLength) {
            skipToLineEnd();
            break;
        }
        // refill sets m_pos to zero, so the next pass starts at the new buffer's start with n
        // carried on.
        if (!refill())
            break;  // the file's end ends the line
    }
    // The line end: LF, CR LF or a lone CR; none at the end of the file.
    if (m_pos < m_end && m_buffer[m_pos++] == '\r') {
        // When a CR is the buffer's last byte, refill first, so that an LF at the start of the
        // next read is taken with it as one CR LF end.
        if (m_pos == m_end)
            refill();
        if (m_pos < m_end && m_buffer[m_pos] == '\n')
            ++m_pos;
    }
    m_size = n;
    m_holds = holds & (HoldsBrace | HoldsColon | HoldsComma);
    ++m_lineCount;
}

// Stops at the next LF or CR without taking it, reading on through the file if needed;
// takePhysicalLine consumes the line end afterwards.
void TTextScanner::skipToLineEnd()
{
    for (;;) {
        const char* d = m_buffer.get();
        const char* end = std::find_if(d + m_pos, d + m_end, [](char c) { return c == '\n' || c == '\r'; });
        m_pos = end - d;
        if (m_pos < m_end || !refill())
            return;
    }
}

// A closed scanner gives a line holding just ':'. At the end of the file the scanner closes, sets
// m_atEnd and gives an empty line.
void TTextScanner::ReadLine()
{
    if (!m_open) {
        setLine(":", 1);
        return;
    }
    do {
        if (m_pos >= m_end && !refill()) {
            Close();
            m_atEnd = true;
            setLine(nullptr, 0);
            return;
        }
        takePhysicalLine();
        // Only a ':' in the very first byte counts, so ' :x' is kept.
        if (m_size > 0 && m_raw[0] == ':')
            m_size = 0;
    } while (m_size == 0);

    if (m_holds & HoldsBrace)
        m_size = std::find(m_raw, m_raw + m_size, '{') - m_raw;
    qsizetype first = 0;
    while (first < m_size && m_raw[first] == ' ')
        ++first;
    // A line that is blank up to its '{', such as '   {x', is returned as empty rather than
    // skipped.
    if (first == m_size)
        m_size = 0;
    m_at = 0;
    m_lineMade = false;
    m_commasSeparated = false;
}

// Converts only from the cursor on. When widenAscii fails on a byte beyond ASCII, the whole piece
// is converted again as Windows-1252.
const QString& TTextScanner::line() const
{
    if (!m_lineMade) {
        const char* r = m_raw + m_at;
        const qsizetype n = m_size - m_at;
        // Into the line's own storage: no new string for every line. A line
        // beyond ASCII is made again through the code page.
        m_line.resize(n);
        if (!platform::widenAscii(r, n, reinterpret_cast<char16_t*>(m_line.data())))
            m_line = platform::fromWindows1252(r, n);
        m_lineMade = true;
    }
    return m_line;
}

// The holds flags answer '{', ':' and ',' without a scan when the line lacks them. The flags still
// count bytes cut off at '{' or lying before the cursor, so memchr has the last word.
bool TTextScanner::lineContains(char c) const
{
    const unsigned bit = holdsBit(c);
    if (bit && !(m_holds & bit))
        return false;
    return m_at < m_size && std::memchr(m_raw + m_at, c, std::size_t(m_size - m_at)) != nullptr;
}

// Runs once per line, on its first token. A '?' goes between every two adjacent commas from the
// cursor on, and the line grows by one each time: '1,,2' becomes '1,?,2' and ',,,' becomes
// ',?,?,'.
void TTextScanner::separateCommas()
{
    if (m_commasSeparated)
        return;
    m_commasSeparated = true;
    if (!(m_holds & HoldsComma))
        return;
    for (qsizetype i = m_at; i + 1 < m_size; ++i) {
        if (m_raw[i] == ',' && m_raw[i + 1] == ',') {
            std::memmove(m_raw + i + 2, m_raw + i + 1, std::size_t(m_size - i - 1));
            m_raw[i + 1] = '?';
            ++m_size;
            m_lineMade = false;
        }
    }
}

// Blanks before the token are skipped. A token starting with '"' runs to the next '"', which is
// consumed; with no closing quote it runs to the line end. Any other token ends at the next blank.
// Past the last token, all three bounds equal the line size, which gives an empty token.
TTextScanner::TokenBounds TTextScanner::nextTokenBounds()
{
    separateCommas();
    const char* line = m_raw;
    const qsizetype size = m_size;
    qsizetype start = m_at;
    while (start < size && line[start] == ' ')
        ++start;
    TokenBounds t{start, size, size};
    if (start < size && line[start] == '"') {
        t.first = start + 1;
        if (const void* close = std::memchr(line + t.first, '"', std::size_t(size - t.first))) {
            t.last = static_cast<const char*>(close) - line;
            t.consumed = t.last + 1;
        }
    } else {
        qsizetype blank = start;
        while (blank < size && line[blank] != ' ')
            ++blank;
        t.last = t.consumed = blank;
    }
    return t;
}

// Moves the cursor past the token and drops the cached line(), which starts at the cursor.
QString TTextScanner::NextToken()
{
    const auto [first, last, consumed] = nextTokenBounds();
    m_at = consumed;
    m_lineMade = false;
    return platform::fromWindows1252(m_raw + first, last - first);
}

QString TTextScanner::NextTokenUpper()
{
    return asciiUpper(NextToken());
}

double TTextScanner::NextReal()
{
    // NextToken's steps, converted where the token lies.
    const auto [first, last, consumed] = nextTokenBounds();
    m_at = consumed;
    m_lineMade = false;
    // At most 80 characters, a "0" before a leading and after a trailing ".".
    const char* t = m_raw + first;
    const qsizetype length = std::min<qsizetype>(last - first, 80);
    double value = 0;
    // Most tokens parse where they lie; only a token with a '.' at either end is copied so a '0'
    // can be added. m_numberValid records the result, and a failed parse returns 0.
    if (length > 0 && t[0] != '.' && t[length - 1] != '.') {
        m_numberValid = parseDataNumber(t, length, value);
        return value;
    }
    // Room for the 80 characters and the two added zeros.
    char token[84];
    qsizetype n = 0;
    if (length > 0 && t[0] == '.')
        token[n++] = '0';
    std::memcpy(token + n, t, std::size_t(length));
    n += length;
    // Only a "." is both: "0.0", as the string steps made it.
    if (length > 0 && t[length - 1] == '.')
        token[n++] = '0';
    m_numberValid = parseDataNumber(token, n, value);
    return value;
}

QString TTextScanner::TrimToString(const QString& text)
{
    return Trimmed(text).toString();
}

// Drops every character up to U+0020 from both ends, which covers blanks and control characters.
QStringView TTextScanner::Trimmed(QStringView text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a].unicode() <= 32)
        ++a;
    while (b > a && text[b - 1].unicode() <= 32)
        --b;
    return text.mid(a, b - a);
}

// Accepts an optional sign, digits, then an optional '.' with at least one digit and an optional
// exponent with digits, and nothing else. '5.' and '.5' fail, which is why NextReal adds zeros.
// value stays 0 unless true is returned.
bool parseDataNumber(const char* text, qsizetype n, double& value)
{
    value = 0;
    qsizetype i = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (!isDigit(i))
        return false;
    // The digits as an integer while they stay exact, for the short numbers
    // that fill data files.
    std::uint64_t digits = 0;
    int digitCount = 0, fractionDigits = 0;
    while (isDigit(i)) {
        digits = digits * 10 + std::uint64_t(text[i] - '0');
        ++digitCount;
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i)) {
            digits = digits * 10 + std::uint64_t(text[i] - '0');
            ++digitCount;
            ++fractionDigits;
            ++i;
        }
    }
    bool exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return false;
    double v = 0;
    if (!exponent && digitCount <= 15) {
        // Both operands are exact doubles (below 2^53, and powers of ten to
        // 10^15), so the one division rounds correctly: the same double
        // from_chars gives.
        static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // For example '-12.50': digits 1250 and fractionDigits 2 give 1250 / 100 = 12.5, negated
        // to -12.5.
        v = double(digits) / powers[fractionDigits];
        if (negative)
            v = -v;
    } else {
        // Plain ASCII by now; from_chars never looks at the user's locale.
        const char* first = text + (text[0] == '+' ? 1 : 0);
        const auto r = std::from_chars(first, text + n, v);
        if (r.ec != std::errc() || r.ptr != text + n)
            return false;
    }
    if (!std::isfinite(v) || !base::fitsReal6(v))
        return false;
    value = base::roundToReal6(v);
    return true;
}

bool parseDataNumber(const QString& text, double& value)
{
    // Each character maps to one byte, so a non-ASCII character turns into 0x7F and the whole text
    // fails, because every byte must parse.
    std::string bytes(size_t(text.size()), '\0');
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        bytes[size_t(k)] = c < 0x80 ? char(c) : '\x7f';  // never part of a number
    }
    return parseDataNumber(bytes.data(), qsizetype(bytes.size()), value);
}

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

}  // namespace plot
