#include "platform/codepage.h"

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
