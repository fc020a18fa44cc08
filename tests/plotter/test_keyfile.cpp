/*
 * Tests the 76-byte key record (pattern, Real6 density, colour, fill width, border flag, then a
 * length byte and a 60-byte keyword) by encoding it, decoding it and writing whole files of it.
 * They also check how file counts treat leftover bytes and missing files, and how over-long or
 * cut-short keywords are handled.
 */
#include "base/byteio.h"
#include "base/error.h"
#include "plotter/datafile/keyfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(KeyFile, NewKeywordBytes)
{
    const QByteArray bytes = plot::encodeKeyRec(plot::TKeyRec{});
    // The fields take bytes 0 to 15; byte 15 is the keyword length and bytes 16 to 75 hold the
    // keyword.
    QByteArray expected("\x01\x00"                 // pattern 1
                        "\x82\x00\x00\x00\x00\x40"  // Real6 3.0
                        "\x00\x00\x00\x00"          // colour black
                        "\x64\x00"                  // fill width 100
                        "\x01"                      // border
                        "\x07NEW KEY", 23);
    // The unused keyword bytes are zeros: 23 + 53 = 76.
    expected.append(QByteArray(60 - 7, '\0'));
    EXPECT_EQ(bytes, expected);

    base::ByteReader r(bytes);
    const plot::TKeyRec back = plot::decodeKeyRec(r);
    EXPECT_EQ(back, plot::TKeyRec{});
    EXPECT_EQ(back.pattern, 1);
    EXPECT_EQ(back.density, 3.0);
    EXPECT_EQ(back.keyword, QStringLiteral("NEW KEY"));
    EXPECT_EQ(plot::TKey().rec(), plot::TKeyRec{});
}

TEST(KeyFile, RecordCountIsTheSizeDividedBy76)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.key"));
    std::vector<plot::TKeyRec> recs;
    for (int i = 0; i < 10; ++i) {
        plot::TKeyRec r;
        r.pattern = std::int16_t(i + 1);
        r.density = 0.5 * i;
        r.color = 0x00FF8000u + quint32(i);
        r.fillWidth = std::int16_t(10 * (i + 1));
        r.border = i % 2 == 0;
        r.keyword = QStringLiteral("KEY %1 \u00E9").arg(i);  // a Windows-1252 letter
        recs.push_back(r);
    }
    plot::writeKeyFile(path, recs);
    // 10 records of 76 bytes each make 760 bytes.
    EXPECT_EQ(QFile(path).size(), 760);
    EXPECT_EQ(plot::keyFileRecordCount(path), 10);
    EXPECT_EQ(plot::readKeyFile(path), recs);

    // A tail shorter than a record is not a record.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // 764 bytes / 76 still gives 10 whole records; the 4 leftover bytes are ignored.
        f.write("tail");
    }
    EXPECT_EQ(plot::keyFileRecordCount(path), 10);
    EXPECT_EQ(plot::readKeyFile(path).size(), 10u);

    plot::writeKeyFile(path, {});
    EXPECT_EQ(plot::keyFileRecordCount(path), 0);
    EXPECT_TRUE(plot::readKeyFile(path).empty());

    // A missing file gives a count of -1, but reading it throws instead.
    EXPECT_EQ(plot::keyFileRecordCount(dir.filePath(QStringLiteral("none.key"))), -1);
    EXPECT_THROW(plot::readKeyFile(dir.filePath(QStringLiteral("none.key"))), base::IoError);
}

TEST(KeyFile, KeywordLengthIsClampedTo60)
{
    QByteArray bytes = plot::encodeKeyRec(plot::TKeyRec{});
    // A length byte of 255 is read as 60.
    bytes[15] = char(0xFF);
    bytes.replace(16, 60, QByteArray(60, 'K'));
    base::ByteReader r(bytes);
    EXPECT_EQ(plot::decodeKeyRec(r).keyword, QString(60, QLatin1Char('K')));

    plot::TKeyRec longer;
    longer.keyword = QString(80, QLatin1Char('L'));
    const QByteArray written = plot::encodeKeyRec(longer);
    ASSERT_EQ(written.size(), 76);
    // 80 characters are written as a length of 60, and the record stays 76 bytes.
    EXPECT_EQ(quint8(written[15]), 60);

    // One byte short of a record makes decoding fail.
    const QByteArray shortBytes = bytes.left(75);
    base::ByteReader shortReader(shortBytes);
    EXPECT_THROW(plot::decodeKeyRec(shortReader), base::FormatError);
}

}  // namespace
