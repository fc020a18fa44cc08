/*
 * Exercises the design file codec: encodeDesign, decodeDesign, decodeDesignPartial and the file
 * read and write calls, all fed from the everyKind design built with the fixture helpers. The
 * tests rely on a 14-byte header, one 161-byte record per entity, and each picture's bytes placed
 * right after its own record. A design must encode, decode and encode again to identical bytes,
 * unused bytes included. On damaged input decodeDesign throws FormatError, while
 * decodeDesignPartial returns the entities read so far, the kind of damage and any record cut
 * short. The last test covers field accessors: name clamping, kinds without names, reads past a
 * record and values too large to store.
 */
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "designfixture.h"

#include "base/error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace designfile;
using namespace testfix;

namespace {

// One entity of every kind, both picture forms, and noise in bytes that the
// kinds do not use (those must survive a round trip untouched).
DesignFile everyKind()
{
    // Twenty entities; the tests below use index 4 and 19 (the 70- and 33-byte pictures), 5 the
    // lithology column, 7 the scale bar, 8 the curve, 14 the body line, 16 the well column and 17
    // the header symbol.
    DesignFile d;
    d.header.header1Height = 1.5;
    d.header.header2Height = 0.75;
    auto& v = d.entities;
    v.push_back(staticText(daHeader1, QStringLiteral("Well log"), 1, 0.2));
    v.push_back(editText(daHeader2, QStringLiteral("Client"), QStringLiteral("default"), 1, 0.5));
    v.push_back(headerLine(daFooter, 0.5, 0.1, 7.5, 0.1));
    v.push_back(headerRect(daHeader1, 0.5, 0.1, 7.5, 1.4));
    v.push_back(headerPicture(daHeader1, 0, fakePicture('B', 70), 5, 0.2, 7, 1.2));
    v.push_back(named(ekLithology, QStringLiteral("Lithology"), 1, 2));
    TDesignEntity desc = named(ekDescription, QStringLiteral("Lithology"), 2, 4);
    desc.set(layout::description.fontName, QStringLiteral("Times New Roman"));
    desc.set(layout::description.fontSize, 9);
    desc.set(layout::description.offset, 1);
    v.push_back(desc);
    v.push_back(scaleBar(false, 0.8, 10, 2));
    v.push_back(curve(QStringLiteral("Gamma"), 4, 6, 0, 150, true, valueGrid(true, 5, 2), depthGrid(2, 10)));
    v.push_back(histogram(QStringLiteral("Porosity"), 6, 7, 1, 1000, false, valueGrid(false, 0, 0), depthGrid(0, 10)));
    TDesignEntity fill = named(ekFillBar, QStringLiteral("Casing"), 7, 7.3);
    fill.set(layout::fillBar.color, 0x123456);
    fill.set(layout::fillBar.brushStyle, 6);
    v.push_back(fill);
    TDesignEntity tc = named(ekTextColumn, QStringLiteral("Notes"), 7.3, 8);
    tc.set(layout::textColumn.frame, 1);
    v.push_back(tc);
    v.push_back(named(ekPercent, QStringLiteral("Percent"), 8, 9));
    v.push_back(named(ekSymbolColumn, QStringLiteral("Fossils"), 9, 9.5));
    v.push_back(bodyLine(1.0));
    v.push_back(named(ekBitmapColumn, QStringLiteral("Cores"), 9.5, 10));
    TDesignEntity well = named(ekWellColumn, QStringLiteral("Well"), 10, 11);
    well.set(layout::wellColumn.maxDiameter, 12.25f);
    v.push_back(well);
    v.push_back(headerSymbol(daHeader1, 42, true, 1, 1, 3, 2));
    v.push_back(headerPattern(daFooter, 7, false, 1, 0.1, 2, 0.4));
    v.push_back(headerPicture(daHeader2, 1, fakePicture('M', 33), 5, 0.2, 7, 1.2));
    // Unused tail bytes of several kinds carry older data.
    v[5].setU8(160, 0xAB);
    v[7].setU8(140, 0x5A);
    v[14].setI32(100, 0x01020304);
    v[4].set(layout::picture.handle, 0x7F7F7F7F);
    return d;
}

}  // namespace

TEST(DesignFormat, EveryKindRoundTripsByteForByte)
{
    const DesignFile d = everyKind();
    const QByteArray bytes = encodeDesign(d);
    // 14 header bytes, 20 records of 161 bytes, then the two payloads of 70 and 33 bytes.
    EXPECT_EQ(bytes.size(), 14 + 161 * qsizetype(d.entities.size()) + 70 + 33);

    const DesignFile back = decodeDesign(bytes);
    ASSERT_EQ(back.entities.size(), d.entities.size());
    EXPECT_EQ(back.header.count, std::int16_t(d.entities.size()));
    EXPECT_EQ(back.header.header1Height, 1.5);
    EXPECT_EQ(back.header.header2Height, 0.75);
    for (size_t i = 0; i < d.entities.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(back.entities[i] == d.entities[i]);
    }
    // Encoding the decoded design again gives the very same bytes, so decoding drops nothing the
    // encoder writes.
    EXPECT_EQ(encodeDesign(back), bytes);

    // Fields land where the format puts them.
    EXPECT_EQ(back.entities[1].name(), QStringLiteral("Client"));
    EXPECT_EQ(back.entities[1].area(), int(daHeader2));
    EXPECT_EQ(back.entities[4].picture, fakePicture('B', 70));
    EXPECT_EQ(designfile::PictureView(back.entities[19]).form(), 1);
    EXPECT_EQ(designfile::CurveView(back.entities[8]).valueGrid().majorDivisions, 5);
    EXPECT_EQ(designfile::CurveView(back.entities[8]).depthGrid().majorInterval, 10.0);
    EXPECT_EQ(designfile::WellColumnView(back.entities[16]).maxDiameter(), 12.25f);
    EXPECT_EQ(back.entities[17].area(), int(daHeader1));
    EXPECT_EQ(back.entities[5].u8(160), 0xAB);
    // The curve name starts at byte 14 + 8 * 161 + 70 (one picture before it) + 85.
    const qsizetype curveAt = 14 + 8 * 161 + 70;
    // A record's first byte is its kind; the length byte 5 comes just before the five characters
    // of the name.
    EXPECT_EQ(bytes[curveAt], char(ekCurve));
    EXPECT_EQ(bytes[curveAt + 85], char(5));
    EXPECT_EQ(bytes.mid(curveAt + 86, 5), QByteArray("Gamma"));
}

TEST(DesignFormat, EmptyDesignIsFourteenBytesAndFileWriteReadsBack)
{
    DesignFile d;
    EXPECT_EQ(encodeDesign(d), QByteArray(14, '\0'));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Log1.wdf"));
    const DesignFile all = everyKind();
    writeDesignFile(path, all);
    const DesignFile back = readDesignFile(path);
    EXPECT_EQ(encodeDesign(back), encodeDesign(all));
    // A file that does not exist throws IoError, not the FormatError used for bad content.
    EXPECT_THROW(readDesignFile(dir.filePath(QStringLiteral("missing.wdf"))), base::IoError);
}

TEST(DesignFormat, WriterKeepsPictureCountEqualToItsBytes)
{
    DesignFile d;
    TDesignEntity p = headerPicture(daHeader1, 0, fakePicture('X', 10), 0, 0, 1, 1);
    // The stale 9999 is ignored: the count written is the 10 bytes actually attached, and only
    // those 10 follow the record.
    p.set(layout::picture.byteCount, 9999);  // stale count from an edit
    d.entities.push_back(p);
    const QByteArray bytes = encodeDesign(d);
    EXPECT_EQ(bytes.size(), 14 + 161 + 10);
    EXPECT_EQ(designfile::PictureView(decodeDesign(bytes).entities[0]).byteCount(), 10);
}

TEST(DesignFormat, DamagedFilesFailCleanlyOrReadAsFarAsTheyGo)
{
    const QByteArray good = encodeDesign(everyKind());
    // Overwrites the byte count of entity 4, the first picture, whose record starts after four
    // records; the value is written low byte first, so -1 becomes four 0xFF bytes.
    auto withPictureCount = [&](std::int32_t n) {
        QByteArray b = good;
        const qsizetype at = 14 + 4 * 161 + layout::picture.byteCount.offset;
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(std::uint32_t(n) >> (8 * i));
        return b;
    };
    // Byte 1 set to 0xFF makes the header's entity count read as negative.
    QByteArray negativeCount = good;
    negativeCount[1] = char(0xFF);
    struct Case {
        const char* what;
        QByteArray data;
        size_t partialEntities;
        DesignDamage damage;
        int cutShortBytes;  // of the record handed back; -1: none
    };
    const DesignDamage pictureOverrun = DesignDamage::PictureOverrun;
    // Traced: "record cut" keeps two whole records and hands back the third's first 100 bytes;
    // "picture bytes cut" has five records but only 20 of the 70 payload bytes, so entity 4 leaves
    // the design and comes back as a full 161-byte cut record; header damage hands back no record
    // at all.
    const Case cases[] = {
        {"empty", QByteArray(), 0, DesignDamage::HeaderShort, -1},
        {"header cut", good.left(9), 0, DesignDamage::HeaderShort, -1},
        {"record cut", good.left(14 + 2 * 161 + 100), 2, DesignDamage::RecordShort, 100},
        {"file ends where a record starts", good.left(14 + 2 * 161), 2, DesignDamage::RecordShort, 0},
        {"picture bytes cut", good.left(14 + 5 * 161 + 20), 4, pictureOverrun, 161},
        {"picture count negative", withPictureCount(-1), 4, pictureOverrun, 161},
        {"picture count 2 GB", withPictureCount(0x7FFFFFFF), 4, pictureOverrun, 161},
        {"picture count past end", withPictureCount(int(good.size())), 4, pictureOverrun, 161},
        {"entity count negative", negativeCount, 0, DesignDamage::NegativeCount, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case throws from decodeDesign, while decodeDesignPartial reports the same damage
        // and names the file in its problem text.
        EXPECT_THROW(decodeDesign(c.data, QStringLiteral("x.wdf")), base::FormatError);
        const DesignReadResult r = decodeDesignPartial(c.data, QStringLiteral("x.wdf"));
        EXPECT_FALSE(r.complete);
        EXPECT_TRUE(r.problem.contains(QStringLiteral("x.wdf")));
        EXPECT_EQ(r.design.entities.size(), c.partialEntities);
        EXPECT_EQ(r.damage, c.damage);
        // dataSize is the length of the whole input, not of the part that was used.
        EXPECT_EQ(r.dataSize, c.data.size());
        ASSERT_EQ(r.cutShort.has_value(), c.cutShortBytes >= 0);
        if (r.cutShort) {
            // The bytes that arrived, zeros after them, and never a picture.
            const QByteArray got(reinterpret_cast<const char*>(r.cutShort->bytes().data()), 161);
            // The arrived bytes start at 14 + 161 * partialEntities, right after the last whole
            // record.
            EXPECT_EQ(got.left(c.cutShortBytes), c.data.mid(14 + qsizetype(c.partialEntities) * 161, c.cutShortBytes));
            EXPECT_EQ(got.mid(c.cutShortBytes), QByteArray(161 - c.cutShortBytes, '\0'));
            EXPECT_TRUE(r.cutShort->picture.isEmpty());
        }
    }
    // Called without a file name, undamaged input reads as complete.
    EXPECT_TRUE(decodeDesignPartial(good).complete);
}

TEST(DesignFormat, ShortStringsAreCutAndClampedAndOutOfRecordFieldsRefused)
{
    TDesignEntity e(ekCurve);
    // Names hold at most 20 characters; the 33-character name is cut to its first 20.
    e.setName(QStringLiteral("A name that is longer than twenty"));
    EXPECT_EQ(e.name(), QStringLiteral("A name that is longe"));
    EXPECT_EQ(e.name().size(), 20);
    // A damaged length byte of 200 is clamped, so the name still reads as 20 characters.
    e.setU8(layout::curve.name.offset, 200);  // damaged length byte
    EXPECT_EQ(e.name().size(), 20);
    // A body line has no name field: setName does nothing, name() is empty, and area() is daBody
    // without being set.
    TDesignEntity line(ekBodyLine);
    line.setName(QStringLiteral("ignored"));
    EXPECT_EQ(line.name(), QString());
    EXPECT_EQ(line.area(), int(daBody));
    // An int32 at offset 158 would need bytes 158 to 161, one past the 161-byte record, so the
    // read throws.
    EXPECT_THROW(e.i32(158), base::FormatError);
    // A value as large as 1e39 cannot be stored in the box field, so set throws OverflowError
    // instead of writing it.
    EXPECT_THROW(e.set(layout::box.x1, 1e39), base::OverflowError);
    // Kind codes 17 and 21 have no entry.
    EXPECT_EQ(entityKindInfo(17), nullptr);
    EXPECT_EQ(entityKindInfo(21), nullptr);
    EXPECT_STREQ(entityKindInfo(ekWellColumn)->statusText, " Well Construction column");
}
