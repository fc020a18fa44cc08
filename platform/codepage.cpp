/*
 * Converts between QString and single-byte Windows-1252 with a fixed 32-entry table for bytes
 * 0x80..0x9F; every other byte maps to the code of the same value. byteFor holds the reverse
 * lookup, shared by the encoder and the checks. On top of those checks, codePageRefusal builds the
 * message for a text that would not survive saving.
 */
#include "platform/codepage.h"

#include <array>

namespace platform {

namespace {

// 0x80..0x9F; 0x00..0x7F is ASCII and 0xA0..0xFF equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns the byte for c, or -1 when the code page has no place for it.
int byteFor(char16_t c)
{
    // Below 0x80 and 0xA0..0xFF a character is its own byte. Only the range between needs the
    // linear search of the 32 table entries.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[std::size_t(i)] == c)
            return 0x80 + i;
    }
    return -1;
}

}  // namespace

QChar fromWindows1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    // Only 0x80..0x9F go through the table; every other byte is returned as the code of equal
    // value.
    if (b >= 0x80 && b < 0xA0)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

QString fromWindows1252(const char* data, qsizetype size)
{
    // Each byte yields exactly one QChar, so the string is sized up front and filled in place.
    QString out(size, Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < size; ++i)
        p[i] = fromWindows1252(data[i]);
    return out;
}

QString fromWindows1252(const QByteArray& bytes)
{
    return fromWindows1252(bytes.constData(), bytes.size());
}

char toWindows1252(QChar c)
{
    const int b = byteFor(c.unicode());
    return b < 0 ? '?' : char(b);
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character that the code page cannot hold.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(toWindows1252(c));
    }
    return out;
}

bool isWindows1252(const QString& text)
{
    for (QChar c : text) {
        // Checked one QChar at a time; a surrogate pair fails at its first half.
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

qsizetype indexOfNonWindows1252(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For a surrogate pair this is the index of the high half.
        if (byteFor(text.at(i).unicode()) < 0)
            return i;
    }
    return -1;
}

qsizetype lengthOfNonWindows1252(const QString& text)
{
    const qsizetype i = indexOfNonWindows1252(text);
    if (i < 0)
        return 0;
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

QString codePageRefusal(const QString& text)
{
    const qsizetype i = indexOfNonWindows1252(text);
    if (i < 0)
        return QString();
    const QString c = text.mid(i, lengthOfNonWindows1252(text));
    // A control character shows as nothing; its code says which it is.
    const QString shown = c.at(0).isPrint() || c.size() == 2
                              ? QStringLiteral("\"%1\"").arg(c)
                              : QStringLiteral("U+%1").arg(c.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("The character %1 cannot be stored in the file: its texts hold only the characters "
                          "of the Windows-1252 code page.")
        .arg(shown);
}

}  // namespace platform
