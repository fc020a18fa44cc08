/*
 * Tokenizer for the importers' text files. Open loads the whole file into memory and resets the
 * options, so options must be set after it. NextLine cuts the next physical line, blanks its
 * control characters, drops ':' comment lines and '{' comments, and skips blank lines. The first
 * word taken from a line normalises the rest of that line once, and NextWord, NextReal and
 * NextInteger then consume words from m_pos. Conversion failures go through ReportError, which
 * clears the Ok flag that callers test after each read and builds a message from the file name,
 * the line number and the line as read.
 */
#include "viewer/import/askii_object.h"

#include "base/real6.h"
#include "kit/numberederror.h"
#include "kit/numbertext.h"
#include "kit/status.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

constexpr int FixedRecordLength = 80;
const QChar DegreeSign(0x00B0);

// A plain decimal number of the C locale, finite and within the range the
// drawings can store.
bool plainReal(const QString& text, double& value)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'E' || c == u'e'))
            return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > base::Real6Max)
        return false;
    value = v;
    return true;
}

}  // namespace

bool askii_object::Open(const QString& path)
{
    // Every option is reset here, so a caller that changes FixedRecords or CommaSeparator must do
    // so after Open. m_end is set first so that the failures below leave the object at its end.
    Close();
    FixedRecords = false;
    CommaSeparator = true;
    ShowErrors = true;
    BraceComments = true;
    FileName = path;
    m_end = true;
    m_line.clear();
    m_pos = 0;
    if (path.isEmpty()) {
        kit::ShowNumberedError(kit::NumberedError::TextFileNotFound, QString());
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        kit::ShowNumberedError(kit::NumberedError::TextFileCannotOpen,
                               QStringLiteral("File Name = \"") + path + QLatin1Char('"'));
        return false;
    }
    m_data = f.readAll();
    m_readPos = 0;
    m_end = false;
    m_ok = true;
    m_lineCount = 0;
    m_bytesRead = 0;
    m_open = true;
    return true;
}

void askii_object::Close()
{
    m_open = false;
    m_data.clear();
    m_readPos = 0;
}

bool askii_object::readPhysicalLine(QByteArray& out)
{
    if (m_readPos >= m_data.size())
        return false;
    // Fixed records take the next 80 bytes whatever they hold; the last record may be shorter.
    if (FixedRecords) {
        out = m_data.mid(m_readPos, FixedRecordLength);
        m_readPos += out.size();
        return true;
    }
    // A line ends at LF, CR LF or a lone CR.
    qsizetype end = m_readPos;
    while (end < m_data.size() && m_data[end] != '\n' && m_data[end] != '\r')
        ++end;
    out = m_data.mid(m_readPos, end - m_readPos);
    // Skips one CR and then one LF. For "ab\r\ncd" the line is "ab" and the next read starts at
    // 'c'. For "ab\n\rcd" it gives "ab", then an empty line ending at the CR.
    if (end < m_data.size() && m_data[end] == '\r')
        ++end;
    if (end < m_data.size() && m_data[end] == '\n' && (end == m_readPos + out.size() || m_data[end - 1] == '\r'))
        ++end;
    m_readPos = end;
    return true;
}

void askii_object::NextLine()
{
    m_line.clear();
    m_pos = 0;
    m_normalised = false;
    if (!m_open) {
        m_end = true;
        return;
    }
    for (;;) {
        QByteArray raw;
        // At the end of the data the object closes itself, so later NextLine calls keep giving an
        // empty line with End() true.
        if (!readPhysicalLine(raw)) {
            Close();
            m_end = true;
            m_line.clear();
            return;
        }
        m_bytesRead += raw.size() + 2;
        // m_lineCount counts every physical line, comments and blank lines included, so it is the
        // line's number in the file.
        ++m_lineCount;
        QString line = platform::fromWindows1252(raw);
        // Control characters and character 255 become blanks, so tabs separate words just as
        // spaces do.
        for (QChar& c : line)
            if (c.unicode() < 32 || c.unicode() == 255)
                c = u' ';
        // m_lineAsRead keeps the line before comment removal, and that is what error messages
        // show.
        m_lineAsRead = line;
        // A line starting with ':' is emptied so the loop below skips it; with BraceComments set,
        // everything from the first '{' is dropped.
        if (line.startsWith(u':'))
            line.clear();
        if (BraceComments) {
            const qsizetype brace = line.indexOf(u'{');
            if (brace >= 0)
                line.truncate(brace);
        }
        if (line.trimmed().isEmpty())
            continue;
        m_line = line;
        return;
    }
}

void askii_object::normalise()
{
    // Applied once per line: after it no comma pair, comma or blank run is
    // left, so doing it again before every word would change nothing.
    QString s = m_line.mid(m_pos);
    // An empty field between two commas becomes the word "?". "1,,,2" turns into "1,?,?,2" and
    // then "1 ? ? 2", so the missing field fails conversion instead of vanishing. at += 2 steps
    // past the inserted '?' so that the next comma of a run is matched again.
    qsizetype at = 0;
    while ((at = s.indexOf(QStringLiteral(",,"), at)) >= 0) {
        s.insert(at + 1, u'?');
        at += 2;
    }
    if (CommaSeparator)
        s.replace(u',', u' ');
    // Drops leading blanks and shrinks each run of blanks to one. This also happens inside quotes,
    // since it runs before words are split.
    QString collapsed;
    collapsed.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ' && (collapsed.isEmpty() || collapsed.back() == u' '))
            continue;
        collapsed.append(c);
    }
    m_line = collapsed;
    // The normalised remainder replaces the line, so m_pos restarts at 0 and CurrentLine shows the
    // normalised text.
    m_pos = 0;
    m_normalised = true;
}

QString askii_object::NextWord()
{
    if (!m_normalised)
        normalise();
    while (m_pos < m_line.size() && m_line[m_pos] == u' ')
        ++m_pos;
    if (m_pos >= m_line.size())
        return QString();
    // A quoted word runs to the closing quote, which is consumed; with no closing quote it takes
    // the rest of the line.
    if (m_line[m_pos] == u'"') {
        const qsizetype close = m_line.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? m_line.size() : close;
        const QString word = m_line.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? m_line.size() : close + 1;
        return word;
    }
    qsizetype end = m_line.indexOf(u' ', m_pos);
    if (end < 0)
        end = m_line.size();
    const QString word = m_line.mid(m_pos, end - m_pos);
    m_pos = end;
    return word;
}

QString askii_object::NextWordUpper()
{
    return NextWord().toUpper();
}

double askii_object::NextReal()
{
    return ParseReal(NextWord());
}

int askii_object::NextInteger()
{
    // The flag is reset at every read, so Ok() reflects only the last number read.
    m_ok = true;
    // Only the first 80 characters are converted. toInt accepts no decimal point or exponent, so
    // "3.5" is an error.
    const QString word = NextWord().left(80);
    if (word.isEmpty()) {
        ReportError(QStringLiteral("Missing integer."));
        return 0;
    }
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok) {
        ReportError(QStringLiteral("Attempting to read integer."));
        return 0;
    }
    return v;
}

QString askii_object::Columns(int first, int last) const
{
    // Columns count from the first word not yet taken, not from the start of the line: Columns(5,
    // 200) on a 100-character remainder gives characters 5 to 84.
    const QString line = m_line.mid(m_pos);
    first = std::max(first, 1);
    last = std::min({last, int(line.size()), first + 79});
    if (last < first)
        return QString();
    const QString s = line.mid(first - 1, last - first + 1);
    return s.trimmed().isEmpty() ? QString() : s;
}

double askii_object::whole(const QString& part, bool& ok) const
{
    // An empty part (45° with no minutes) counts as 0.
    if (part.trimmed().isEmpty())
        return 0.0;
    bool good = false;
    // A part that is not a whole number clears ok and yields 0.
    const qlonglong v = part.trimmed().toLongLong(&good);
    if (!good)
        ok = false;
    return double(v);
}

double askii_object::ParseReal(const QString& input)
{
    m_ok = true;
    QString word = input;
    // The degree sign arrives as byte 176 or 248 of the code page, or as
    // the two bytes of UTF-8 read as code-page characters.
    word.replace(QStringLiteral("\u00C2\u00B0"), QString(DegreeSign));
    // Byte 248 decodes as ø, which upper-casing turns into Ø, so both forms are mapped to the
    // degree sign, one before toUpper and one after.
    word.replace(QChar(0x00F8), DegreeSign);
    word = word.toUpper();
    word.replace(QChar(0x00D8), DegreeSign);
    // A leading point gets a zero: ".5" becomes "0.5".
    if (word.startsWith(u'.'))
        word.prepend(u'0');
    if (word.isEmpty()) {
        ReportError(QStringLiteral("Missing real number."));
        return 0.0;
    }
    bool ok = true;
    double value = 0.0;
    // Splits degrees, minutes and seconds at the three marker characters, and a missing minutes or
    // seconds part counts as 0. "45°30'" gives 45 + 30/60 = 45.5. The sign comes from the degree
    // text, so "-0°30'" is -0.5 even though its degrees are 0.
    auto dms = [&](QChar d, QChar m, QChar s) {
        const qsizetype pd = word.indexOf(d);
        qsizetype pm = word.indexOf(m, pd + 1);
        if (pm < 0)
            pm = word.size();
        qsizetype ps = word.indexOf(s, pm + 1);
        if (ps < 0)
            ps = word.size();
        const QString degText = word.left(pd).trimmed();
        const double deg = whole(degText, ok);
        const double minutes = pm > pd ? whole(word.mid(pd + 1, pm - pd - 1), ok) : 0.0;
        const double seconds = ps > pm + 1 ? whole(word.mid(pm + 1, ps - pm - 1), ok) : 0.0;
        if (ps + 1 < word.size())
            ok = false;  // something after the seconds
        const double v = std::fabs(deg) + minutes / 60.0 + seconds / 3600.0;
        return (deg < 0 || degText.startsWith(u'-')) ? -v : v;
    };
    // The notations are tried in this order, and the first whose marker appears decides: '/', then
    // '*', the degree sign, N or S with E or W, and the letters D, M and S.
    if (word.contains(u'/')) {
        const QStringList parts = word.split(u'/');
        if (parts.size() != 3) {
            ok = false;
        } else {
            // "m/d/y" gives the negated year with fractions: "3/15/1990" is -(1990 + 2/12 +
            // 14/365).
            const double m = whole(parts[0], ok), d = whole(parts[1], ok), y = whole(parts[2], ok);
            value = -(y + (m - 1) / 12.0 + (d - 1) / 365.0);
        }
    } else if (word.contains(u'*')) {
        // At least eight digits yyyymmdd must follow the '*'. A 00 month counts as 6 and a 00 day
        // as 15, and the day is not reduced by one: "*19900315" is -(1990 + 2/12 + 15/365).
        const QString digits = word.mid(word.indexOf(u'*') + 1);
        if (digits.size() < 8) {
            ok = false;
        } else {
            const double y = whole(digits.mid(0, 4), ok);
            double m = whole(digits.mid(4, 2), ok);
            double d = whole(digits.mid(6, 2), ok);
            if (m == 0)
                m = 6;
            if (d == 0)
                d = 15;
            value = -(y + (m - 1) / 12.0 + d / 365.0);
        }
    } else if (word.contains(DegreeSign)) {
        value = dms(DegreeSign, u'\'', u'"');
    } else if ((word.contains(u'N') || word.contains(u'S')) && (word.contains(u'E') || word.contains(u'W'))) {
        // The number between a leading N or S and a trailing E or W becomes degrees: N30E is 30,
        // N30W is 330, S30E is 150 and S30W is 210.
        const QChar first = word.front(), last = word.back();
        double a = 0.0;
        if ((first != u'N' && first != u'S') || (last != u'E' && last != u'W') || word.size() < 3 ||
            !plainReal(word.mid(1, word.size() - 2), a)) {
            ok = false;
        } else if (first == u'N') {
            value = last == u'E' ? a : 360.0 - a;
        } else {
            value = last == u'E' ? 180.0 - a : 180.0 + a;
        }
    } else if (word.contains(u'D') && word.contains(u'M') && word.contains(u'S')) {
        // Read like the degree form: "45D30M15S" is 45 + 30/60 + 15/3600.
        value = dms(u'D', u'M', u'S');
    } else if (word == QLatin1String("-")) {
        m_ok = false;
        return MissingValue;
    } else {
        // A trailing point gets a zero, so "5." reads as 5.
        if (word.endsWith(u'.'))
            word.append(u'0');
        ok = plainReal(word, value);
    }
    if (!ok || !std::isfinite(value)) {
        ReportError(QStringLiteral("Attempting to read real number."));
        return 0.0;
    }
    return value;
}

QString askii_object::errorText(const QString& message) const
{
    // Puts the file, the line number and the line as read each on its own line, and cuts the whole
    // text to MaxMessageLength characters.
    QString text = message + QLatin1Char('\n') + QStringLiteral(" File = ") + FileName + QLatin1Char('\n') +
                   QStringLiteral(" Line Number = ") + kit::IntToStrSep(m_lineCount) + QLatin1Char('\n') +
                   QStringLiteral(" Line Contents = -->") + m_lineAsRead + QStringLiteral("<--") + QLatin1Char('\n');
    return text.left(MaxMessageLength);
}

void askii_object::ReportError(const QString& message)
{
    m_ok = false;
    m_lastError = errorText(message);
    // The text is kept in m_lastError even when ShowErrors is off, and the status line is hidden
    // either way.
    if (ShowErrors)
        platform::prompter().message(platform::MessageKind::Error, QStringLiteral("Error"), m_lastError,
                                     platform::Buttons::Ok);
    kit::HideStatus();
}

bool TryStrToReal(const QString& text, double& value)
{
    return plainReal(text, value);
}

double StrToRealOrZero(const QString& text)
{
    // Text that is not a plain number gives 0, so "abc" and "0" give the same result.
    double v = 0.0;
    return plainReal(text, v) ? v : 0.0;
}

}  // namespace viewer
