#include "plotter/compiler/ttextscanner.h"

#include "base/error.h"
#include "base/real6.h"
#include "platform/codepage.h"

#include <QFile>

#include <cmath>
#include <charconv>
#include <string>

namespace plot {

void TTextScanner::Open(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw kit::IoError(f.exists() ? kit::IoError::AccessDenied : kit::IoError::FileNotFound, fileName,
                           QStringLiteral("Cannot open %1: %2").arg(fileName, f.errorString()));
    m_data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw kit::IoError(kit::IoError::ReadPastEnd, fileName,
                           QStringLiteral("Cannot read %1: %2").arg(fileName, f.errorString()));
    m_name = fileName.left(MaxNameLength);
    m_pos = 0;
    m_atEnd = false;
    m_lineCount = 0;
    m_open = true;
    m_line.clear();
}

void TTextScanner::Close()
{
    if (m_open) {
        m_data.clear();
        m_pos = 0;
    }
    m_open = false;
}

void TTextScanner::ReadLine()
{
    if (!m_open) {
        m_line = QStringLiteral(":");
        return;
    }
    QByteArray raw;
    do {
        if (m_pos >= m_data.size()) {
            Close();
            m_atEnd = true;
            m_line.clear();
            return;
        }
        // One physical line; a line end is LF, CR LF or a lone CR.
        qsizetype end = m_pos;
        const qsizetype size = m_data.size();
        const char* d = m_data.constData();
        while (end < size && d[end] != '\n' && d[end] != '\r')
            ++end;
        raw = m_data.mid(m_pos, std::min<qsizetype>(end - m_pos, MaxLineLength));
        m_pos = end;
        if (m_pos < size && d[m_pos] == '\r')
            ++m_pos;
        if (m_pos < size && d[m_pos] == '\n' && (m_pos == end || d[end] == '\r'))
            ++m_pos;
        ++m_lineCount;
        for (char& c : raw) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u == 255)
                c = ' ';
        }
        if (raw.startsWith(':'))
            raw.clear();
    } while (raw.isEmpty());

    const qsizetype brace = raw.indexOf('{');
    if (brace >= 0)
        raw.truncate(brace);
    bool blanksOnly = true;
    for (char c : raw)
        if (c != ' ') {
            blanksOnly = false;
            break;
        }
    m_line = blanksOnly ? QString() : platform::fromWindows1252(raw);
}

QString TTextScanner::NextToken()
{
    qsizetype at;
    while ((at = m_line.indexOf(QStringLiteral(",,"))) >= 0)
        m_line.insert(at + 1, QLatin1Char('?'));
    qsizetype start = 0;
    while (start < m_line.size() && m_line[start] == QLatin1Char(' '))
        ++start;
    m_line.remove(0, start);
    if (m_line.isEmpty())
        return QString();
    if (m_line[0] == QLatin1Char('"')) {
        const qsizetype close = m_line.indexOf(QLatin1Char('"'), 1);
        if (close < 0) {
            QString token = m_line.mid(1);
            m_line.clear();
            return token;
        }
        QString token = m_line.mid(1, close - 1);
        m_line.remove(0, close + 1);
        return token;
    }
    const qsizetype blank = m_line.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        QString token = m_line;
        m_line.clear();
        return token;
    }
    QString token = m_line.left(blank);
    m_line.remove(0, blank);
    return token;
}

QString TTextScanner::NextTokenUpper()
{
    return asciiUpper(NextToken());
}

double TTextScanner::NextReal()
{
    m_numberValid = true;
    QString token = NextToken().left(80);
    if (token.startsWith(QLatin1Char('.')))
        token.prepend(QLatin1Char('0'));
    if (token.endsWith(QLatin1Char('.')))
        token.append(QLatin1Char('0'));
    double value = 0;
    m_numberValid = parseDataNumber(token, value);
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

bool parseDataNumber(const QString& text, double& value)
{
    value = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (!isDigit(i))
        return false;
    while (isDigit(i))
        ++i;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return false;
    // Plain ASCII by now; from_chars never looks at the user's locale.
    const std::string s = text.toStdString();
    const char* first = s.c_str() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(first, s.c_str() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.c_str() + s.size() || !std::isfinite(v) || !kit::fitsReal6(v))
        return false;
    value = kit::real6ToDouble(kit::doubleToReal6(v));
    return true;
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
