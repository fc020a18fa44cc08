/*
 * Checks the record layer of the tsy format: the fixed body size of each code, how the text field
 * is cut, padded and bounded, that every body type reads back what it wrote (compared against a
 * golden file), and that the dump walks a byte stream record by record, naming fields and stopping
 * at a record cut short.
 */
#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"
#include "base/byteio.h"
#include "qtprinters.h"
#include "tests/base/fieldfill.h"

#include <gtest/gtest.h>

namespace {

TEST(TsyRecords, BodySizesOfEveryWrittenCode)
{
    // Sizes count body bytes only, after the record header. -1 marks a code without a fixed body,
    // which includes TsyString and unassigned numbers such as 8, 34 and 200.
    const struct {
        std::uint16_t code;
        int size;
    } cases[] = {
        {gfx::TsyAxis, 62}, {gfx::TsyArc, 30}, {gfx::TsyFillColor, 4}, {gfx::TsyFillStyle, 1},
        {gfx::TsyCircle, 18}, {gfx::TsyPolygon, 1}, {gfx::TsyStrikeDip, 30}, {gfx::TsyEndList, 1},
        {gfx::TsyGrid, 36}, {gfx::TsyHeader, 36}, {gfx::TsyLine3D, 36}, {gfx::TsyPatternRect, 38},
        {gfx::TsyPenColor, 4}, {gfx::TsyPenStyle, 1}, {gfx::TsyPenWidth, 4}, {gfx::TsyPoint, 12},
        {gfx::TsyPatternPolygon, 14}, {gfx::TsyPolyline, 6}, {gfx::TsyLine, 24}, {gfx::TsyRectangle, 24},
        {gfx::TsyFilledRect, 24}, {gfx::TsyFilledRect2, 24}, {gfx::TsyPie, 30}, {gfx::TsyBoxText, 285},
        {gfx::TsySymbol, 38}, {gfx::TsyLabeledSymbol, 93}, {gfx::TsyText, 73}, {gfx::TsyAngledText, 88},
        {gfx::TsyFont, 44}, {gfx::TsyLongText, 29}, {gfx::TsyRecord32, 30}, {gfx::TsyBitmap, 32},
        {gfx::TsyAlignedText, 94}, {gfx::TsyString, -1}, {8, -1}, {34, -1}, {200, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(gfx::tsyBodySize(c.code), c.size);
    }
}

TEST(TsyRecords, TextFieldsAreCutPaddedAndBounded)
{
    base::ByteWriter w;
    base::writeFields(w, gfx::tsy::Text{1, 2, QByteArray(70, 'a')});
    EXPECT_EQ(w.size(), gfx::tsyBodySize(gfx::TsyText));
    // The text field starts 12 bytes into the body, after the two leading values. It holds a
    // length byte, then the text cut to the capacity, so the 70 given characters come back as 60.
    EXPECT_EQ(w.data().mid(12, 1 + gfx::TsyTextCapacity), "\x3c" + QByteArray(60, 'a'));
    base::ByteWriter w2;
    base::writeFields(w2, gfx::tsy::Text{1, 2, "ab"});
    // A short text is padded with zero bytes to the full capacity, so the body keeps its fixed
    // size.
    EXPECT_EQ(w2.data().mid(12), QByteArray("\x02" "ab", 3) + QByteArray(58, '\0'));

    // A damaged length byte reads no further than the field.
    QByteArray damaged = w.data();
    // The length byte now claims more than the capacity. The reader must still stop at the 60
    // bytes the field holds and end exactly at the body size, leaving the appended tail unread.
    damaged[12] = char(0xFF);
    damaged += "tail";
    base::ByteReader r(damaged);
    EXPECT_EQ(base::readFields<gfx::tsy::Text>(r).text, QByteArray(60, 'a'));
    EXPECT_EQ(r.pos(), gfx::tsyBodySize(gfx::TsyText));
}

TEST(TsyRecords, EveryBodyReadsBackWhatWasWritten)
{
    QStringList lines;
    // withTsyBody calls the lambda only for codes that have a body type, so 36 of these 300 codes
    // add a line. Each line is the code name followed by that body's round-trip result.
    for (std::uint16_t code = 0; code < 300; ++code) {
        gfx::tsy::withTsyBody(code, [&](auto body) {
            using Body = decltype(body);
            SCOPED_TRACE(code);
            EXPECT_EQ(Body::code, code);
            lines << gfx::tsyCodeName(code) +
                         fieldtest::roundTrip<Body>(gfx::tsyBodySize(code), &gfx::tsy::quotedText);
        });
    }
    EXPECT_EQ(lines.size(), 36);
    fieldtest::expectGolden(lines, QStringLiteral(TEST_SOURCE_DIR "/golden/records_tsy.txt"));
}

TEST(TsyRecords, DumpNamesFieldsAndStopsAtDamage)
{
    base::ByteWriter w;
    // Each record is a code and a byte length, followed by the body. The expected offsets
    // therefore step by 4 plus that length: 0, 16, 22, 30.
    w.u16(gfx::TsyPoint);
    w.u16(12);
    w.real6(0.1);
    w.real6(-2.5);
    // Code 8 has no body type, so the dump only names it undefined and moves on by its stated
    // length.
    w.u16(8);  // unknown code, skipped by its length
    w.u16(2);
    w.u16(0);
    w.u16(gfx::TsyFillStyle);  // body longer than the code's size
    w.u16(4);
    // The code's own body is one byte, but the dump advances by the stated length of 4, so the
    // next record still starts at 30.
    w.u32(0x07);
    w.u16(gfx::TsyLine);  // cut short
    w.u16(24);
    w.zeros(3);
    const QStringList lines = gfx::dumpTsy(w.data());
    ASSERT_EQ(lines.size(), 4);
    // 0.1 comes back slightly off because the six-byte real cannot hold it exactly.
    EXPECT_EQ(lines[0], QStringLiteral("@0 17 TsyPoint len=12 x=0.10000000000002274 y=-2.5"));
    EXPECT_EQ(lines[1], QStringLiteral("@16 8 undefined len=2"));
    EXPECT_EQ(lines[2], QStringLiteral("@22 4 TsyFillStyle len=4 style=7"));
    EXPECT_EQ(lines[3], QStringLiteral("@30 damaged: record 20 of 24 bytes, only 3 left"));
}

}  // namespace
