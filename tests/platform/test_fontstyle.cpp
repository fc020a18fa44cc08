// The one-byte font style of the files against the canvas's font fields.

#include "platform/fonts.h"

#include "unknownfaces.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontStyle, EveryStyleByteRoundTripsThroughTheFont)
{
    for (int style = 0; style < 16; ++style) {
        platform::Font f;
        platform::applyFontStyle(f, style);
        EXPECT_EQ(f.weight, (style & 1) ? 700 : 400) << style;
        EXPECT_EQ(f.italic, (style & 2) != 0) << style;
        EXPECT_EQ(f.underline, (style & 4) != 0) << style;
        EXPECT_EQ(f.strikeOut, (style & 8) != 0) << style;
        EXPECT_EQ(platform::fontStyleBits(f), style);
    }
}

// A face asked for letters never gets a font of symbols, whatever the font
// system offers for the name; a face of symbols keeps what it offers.
TEST(FontFamily, FacesOfLettersNeverGetAFontOfSymbols)
{
    const testfix::FaceOfSymbols symbols(QStringLiteral("Qzxv Symbol Stand-in"));
    auto symbolFont = [](const QString& face, int charSet) {
        platform::Font f;
        f.face = face;
        f.charSet = charSet;
        const QFont q = platform::toQFont(f, 96);
        return QFontDatabase::writingSystems(QFontInfo(q).family()).contains(QFontDatabase::Symbol);
    };
    for (const QString& face : {QStringLiteral("Impact"), QStringLiteral("Zqxv Nowhere Face"), symbols.face()})
        for (int charSet : {0, 1}) {
            SCOPED_TRACE(face.toStdString() + " " + std::to_string(charSet));
            EXPECT_FALSE(symbolFont(face, charSet));
        }
    if (!symbols.valid())
        GTEST_SKIP() << "no font of symbols on this machine";
    EXPECT_TRUE(symbolFont(symbols.face(), platform::SymbolCharSet));
    // The faces of symbols by their own names, and a font that is there.
    EXPECT_EQ(platform::substituteFontFamily(QStringLiteral("Symbol")), QStringLiteral("Symbol"));
    EXPECT_EQ(platform::substituteFontFamily(QStringLiteral("Wingdings")), QStringLiteral("Wingdings"));
    const QString family = testfix::installedSymbolFamily();
    EXPECT_EQ(platform::substituteFontFamily(family), family);
}
