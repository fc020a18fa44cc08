#include "platform/asciicopy.h"
#include "platform/codepage.h"

#include <string>

#include <gtest/gtest.h>

using namespace platform;

TEST(Codepage, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toWindows1252(text), all);
    EXPECT_TRUE(isWindows1252(text));
}

TEST(Codepage, MapsTheHighRangeBothWays)
{
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {0x80, 0x20AC},  // euro
        {0x85, 0x2026},  // ellipsis
        {0x8A, 0x0160},  // S caron
        {0x93, 0x201C},  // left double quote
        {0x96, 0x2013},  // en dash
        {0x99, 0x2122},  // trade mark
        {0x9F, 0x0178},  // Y diaeresis
        {0x81, 0x0081},  // undefined: kept as the C1 control
        {0xA0, 0x00A0},
        {0xB0, 0x00B0},  // degree sign, common in depth and bearing texts
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        {0x41, 0x0041},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(fromWindows1252(char(c.byte)).unicode(), c.unicode);
        EXPECT_EQ(static_cast<unsigned char>(toWindows1252(QChar(c.unicode))), c.byte);
    }
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarks)
{
    // Cyrillic, a C1 control that 1252 defines elsewhere (0x80 is the euro),
    // a CJK character and one outside the BMP (one '?' for the pair).
    const QString text = QStringLiteral("a\u0416b\u0080c\u4E2D") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u00E9");
    EXPECT_EQ(toWindows1252(text), QByteArray("a?b?c??\xE9"));
    EXPECT_FALSE(isWindows1252(text));
}

// The refusal names the first character the code page lacks, a pair whole.
TEST(Codepage, NamesTheFirstCharacterTheCodePageLacks)
{
    const struct {
        QString text;
        QString named;  // empty: the text may be stored
    } cases[] = {
        {QStringLiteral("Pr\u00FCfung \u20AC 5\u00B0"), QString()},
        {QStringLiteral("Pr\u00FCfung \u03A9\u4E2D"), QStringLiteral("\"\u03A9\"")},
        {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"),
         QStringLiteral("\"") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString refusal = codePageRefusal(c.text);
        EXPECT_EQ(refusal.isEmpty(), c.named.isEmpty());
        if (!c.named.isEmpty()) {
            EXPECT_TRUE(refusal.contains(c.named)) << refusal.toStdString();
        }
    }
}

TEST(Codepage, AsciiCopiesFlagEveryCharacterBeyondAscii)
{
    // The copies go sixteen characters at a time with a plain tail: one
    // character beyond ASCII anywhere in texts of every length up to past
    // two groups is flagged, and plain ASCII comes through unchanged.
    const char16_t beyond[] = {0x80, 0xFF, 0x100, 0x17F, 0x2013, 0xFF7F};
    for (qsizetype n = 0; n <= 40; ++n) {
        QByteArray bytes(n, Qt::Uninitialized);
        std::u16string chars(std::size_t(n), u'\0');
        for (qsizetype i = 0; i < n; ++i) {
            bytes[i] = char(0x20 + (i * 7) % 0x5F);
            chars[std::size_t(i)] = char16_t(0x7F - i % 3);
        }
        std::u16string widened(std::size_t(n), u'?');
        ASSERT_TRUE(platform::widenAscii(bytes.constData(), n, widened.data())) << n;
        EXPECT_EQ(QString::fromStdU16String(widened), QString::fromLatin1(bytes)) << n;
        QByteArray narrowed(n, '?');
        ASSERT_TRUE(platform::narrowAscii(chars.data(), n, narrowed.data())) << n;
        EXPECT_EQ(QString::fromLatin1(narrowed), QString::fromStdU16String(chars)) << n;
        for (qsizetype at = 0; at < n; ++at) {
            QByteArray high = bytes;
            high[at] = char(0x80 + at);
            EXPECT_FALSE(platform::widenAscii(high.constData(), n, widened.data())) << n << " at " << at;
            for (char16_t c : beyond) {
                std::u16string wide = chars;
                wide[std::size_t(at)] = c;
                EXPECT_FALSE(platform::narrowAscii(wide.data(), n, narrowed.data())) << n << " at " << at;
            }
        }
    }
}
