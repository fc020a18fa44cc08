#include "plotter/compiler/ttextscanner.h"

#include "base/error.h"
#include "base/real6.h"
#include "platform/codepage.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstring>
#include <string>

namespace plot {

namespace {

// The file is read in chunks of this size: a pass that stops early reads
// little, and a large file is never held whole.
constexpr qint64 ChunkSize = 1 << 20;

}  // namespace

void TTextScanner::Open(const QString& fileName)
{
    Close();
    auto f = std::make_unique<QFile>(fileName);
    if (!f->open(QIODevice::ReadOnly))
        throw kit::IoError(f->exists() ? kit::IoError::AccessDenied : kit::IoError::FileNotFound, fileName,
                           QStringLiteral("Cannot open %1: %2").arg(fileName, f->errorString()));
    m_file = std::move(f);
    m_fileEnded = false;
    m_data.clear();
    m_name = fileName.left(MaxNameLength);
    m_pos = 0;
    m_atEnd = false;
    m_lineCount = 0;
    m_open = true;
    setLine({});
}

bool TTextScanner::readMore()
{
    if (m_fileEnded || !m_file)
        return false;
    if (m_pos > 0) {
        m_data.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype had = m_data.size();
    m_data.resize(had + ChunkSize);
    const qint64 got = m_file->read(m_data.data() + had, ChunkSize);
    if (got < 0) {
        const QString error = m_file->errorString();
        const QString name = m_file->fileName();
        Close();
        throw kit::IoError(kit::IoError::ReadPastEnd, name, QStringLiteral("Cannot read %1: %2").arg(name, error));
    }
    m_data.resize(had + got);
    if (got == 0)
        m_fileEnded = true;
    return got > 0;
}

void TTextScanner::Close()
{
    if (m_open) {
        m_data.clear();
        m_pos = 0;
        m_file.reset();
    }
    m_open = false;
}

void TTextScanner::setLine(const QByteArray& bytes)
{
    m_raw = bytes;
    m_at = 0;
    m_lineMade = false;
    m_commasSeparated = false;
}

void TTextScanner::ReadLine()
{
    if (!m_open) {
        setLine(QByteArrayLiteral(":"));
        return;
    }
    QByteArray& raw = m_raw;
    do {
        if (m_pos >= m_data.size() && !readMore()) {
            Close();
            m_atEnd = true;
            setLine({});
            return;
        }
        // One physical line; a line end is LF, CR LF or a lone CR. The line
        // and the byte after a CR must be in the buffer.
        qsizetype offset = 0;  // of the line end from m_pos: refills move the buffer
        for (;;) {
            const char* d = m_data.constData();
            const qsizetype size = m_data.size();
            qsizetype end = m_pos + offset;
            // The first LF, then the first CR before it: two memchr passes
            // beat a byte loop on every line of a long file.
            const void* lf = std::memchr(d + end, '\n', size_t(size - end));
            const qsizetype lfAt = lf ? static_cast<const char*>(lf) - d : size;
            const void* cr = std::memchr(d + end, '\r', size_t(lfAt - end));
            end = cr ? static_cast<const char*>(cr) - d : lfAt;
            offset = end - m_pos;
            if (end < size && (d[end] == '\n' || end + 1 < size))
                break;
            if (!readMore())
                break;  // the file's end ends the line
        }
        const qsizetype end = m_pos + offset;
        const char* d = m_data.constData();
        const qsizetype size = m_data.size();
        const qsizetype length = std::min<qsizetype>(end - m_pos, MaxLineLength);
        raw.resize(length);
        char* r = raw.data();
        for (qsizetype i = 0; i < length; ++i) {
            const auto u = static_cast<unsigned char>(d[m_pos + i]);
            r[i] = (u < 32 || u == 255) ? ' ' : char(u);
        }
        m_pos = end;
        if (m_pos < size && d[m_pos] == '\r')
            ++m_pos;
        if (m_pos < size && d[m_pos] == '\n' && (m_pos == end || d[end] == '\r'))
            ++m_pos;
        ++m_lineCount;
        if (raw.startsWith(':'))
            raw.resize(0);  // keeps the buffer for the next line
    } while (raw.isEmpty());

    const qsizetype brace = raw.indexOf('{');
    if (brace >= 0)
        raw.truncate(brace);
    if (std::all_of(raw.cbegin(), raw.cend(), [](char c) { return c == ' '; }))
        raw.resize(0);
    m_at = 0;
    m_lineMade = false;
    m_commasSeparated = false;
}

const QString& TTextScanner::line() const
{
    if (!m_lineMade) {
        const char* r = m_raw.constData() + m_at;
        const qsizetype n = m_raw.size() - m_at;
        if (std::all_of(r, r + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            // Into the line's own storage: no new string for every line.
            m_line.resize(n);
            QChar* out = m_line.data();
            for (qsizetype i = 0; i < n; ++i)
                out[i] = QChar(char16_t(r[i]));
        } else {
            m_line = platform::fromWindows1252(r, n);
        }
        m_lineMade = true;
    }
    return m_line;
}

bool TTextScanner::lineContains(char c) const
{
    return m_raw.indexOf(c, m_at) >= 0;
}

void TTextScanner::separateCommas()
{
    if (m_commasSeparated)
        return;
    m_commasSeparated = true;
    qsizetype at;
    while ((at = m_raw.indexOf(",,", m_at)) >= 0) {
        m_raw.insert(at + 1, '?');
        m_lineMade = false;
    }
}

TTextScanner::TokenBounds TTextScanner::nextTokenBounds()
{
    separateCommas();
    const char* line = m_raw.constData();
    const qsizetype size = m_raw.size();
    qsizetype start = m_at;
    while (start < size && line[start] == ' ')
        ++start;
    TokenBounds t{start, size, size};
    if (start < size && line[start] == '"') {
        t.first = start + 1;
        const qsizetype close = m_raw.indexOf('"', t.first);
        if (close >= 0) {
            t.last = close;
            t.consumed = close + 1;
        }
    } else if (start < size) {
        const qsizetype blank = m_raw.indexOf(' ', start);
        if (blank >= 0)
            t.last = t.consumed = blank;
    }
    return t;
}

QString TTextScanner::NextToken()
{
    const auto [first, last, consumed] = nextTokenBounds();
    const char* line = m_raw.constData();
    m_at = consumed;
    m_lineMade = false;
    return platform::fromWindows1252(line + first, last - first);
}

QString TTextScanner::NextTokenUpper()
{
    return asciiUpper(NextToken());
}

double TTextScanner::NextReal()
{
    // NextToken's steps, with the token copied onto the stack, not into a string.
    const auto [first, last, consumed] = nextTokenBounds();
    const char* line = m_raw.constData();
    // At most 80 characters, a "0" before a leading and after a trailing ".".
    char token[84];
    qsizetype n = 0;
    const qsizetype length = std::min<qsizetype>(last - first, 80);
    if (length > 0 && line[first] == '.')
        token[n++] = '0';
    for (qsizetype i = 0; i < length; ++i) {
        const char c = line[first + i];
        token[n++] = static_cast<unsigned char>(c) < 0x80 ? c : '\x7f';  // never part of a number
    }
    if (length > 0 && line[first + length - 1] == '.')
        token[n++] = '0';
    // Only a "." is both: "0.0", as the string steps made it.
    m_at = consumed;
    m_lineMade = false;
    double value = 0;
    m_numberValid = parseDataNumber(token, n, value);
    return value;
}

QString TTextScanner::TrimToString(const QString& text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a].unicode() <= 32)
        ++a;
    while (b > a && text[b - 1].unicode() <= 32)
        --b;
    return text.mid(a, b - a);
}

bool parseDataNumber(const char* text, qsizetype n, double& value)
{
    value = 0;
    qsizetype i = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (!isDigit(i))
        return false;
    while (isDigit(i))
        ++i;
    if (i < n && text[i] == '.') {
        ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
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
    // Plain ASCII by now; from_chars never looks at the user's locale.
    const char* first = text + (text[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(first, text + n, v);
    if (r.ec != std::errc() || r.ptr != text + n || !std::isfinite(v) || !kit::fitsReal6(v))
        return false;
    value = kit::roundToReal6(v);
    return true;
}

bool parseDataNumber(const QString& text, double& value)
{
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
