/*
 * Tests the JPEG helpers by writing colour and grayscale files at several qualities and reading
 * them back at the same size and expected format. When djpeg is on the path, each file must also
 * decode with it cleanly into PPM or PGM. A lower quality must give fewer bytes, and damaged or
 * missing input must throw the matching format or IO error.
 */
#include "platform/jpegio.h"

#include "base/error.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Red grows with x and green with y; at (40, 20) that is red 160 and green 100, the values the
// quality-95 decode is checked against.
QImage gradient(int w = 64, int h = 48)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, 128));
    return img;
}

}  // namespace

TEST(JpegIo, WritesFilesThatDjpegReads)
{
    QTemporaryDir dir;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    struct Case {
        int quality;
        bool gray;
        const char* pnmMagic;  // djpeg writes PPM for colour, PGM for one component
    };
    const Case cases[] = {{90, false, "P6"}, {1, false, "P6"}, {100, false, "P6"}, {75, true, "P5"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.quality);
        const QString path = dir.filePath(QStringLiteral("t%1%2.jpg").arg(k.quality).arg(k.gray));
        writeJpeg(path, gradient(), k.quality, k.gray);
        const QImage back = readJpeg(path);
        EXPECT_EQ(back.size(), QSize(64, 48));
        EXPECT_EQ(back.format(), k.gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        // Without djpeg the external check is skipped, and only the round trip through readJpeg is
        // tested for that case.
        if (!tool.isEmpty()) {
            QProcess p;
            p.start(tool, {QStringLiteral("-pnm"), path});
            ASSERT_TRUE(p.waitForFinished(20000));
            EXPECT_EQ(p.exitCode(), 0);
            EXPECT_TRUE(p.readAllStandardError().isEmpty());
            EXPECT_TRUE(p.readAllStandardOutput().startsWith(k.pnmMagic));
        }
    }
    // Quality decides size; a high quality keeps colours close.
    const QByteArray low = encodeJpeg(gradient(), 5);
    const QByteArray high = encodeJpeg(gradient(), 95);
    EXPECT_LT(low.size(), high.size());
    const QImage close = decodeJpeg(high);
    EXPECT_NEAR(qRed(close.pixel(40, 20)), 160, 8);
    EXPECT_NEAR(qGreen(close.pixel(40, 20)), 100, 8);
}

TEST(JpegIo, DamagedDataIsAFormatError)
{
    // A 400x300 image gives a stream where the first 30 bytes are expected to be too short to
    // decode, while half of it still holds a whole header.
    const QByteArray good = encodeJpeg(gradient(400, 300), 80);
    EXPECT_THROW(decodeJpeg(QByteArray("GIF89a....")), kit::FormatError);
    EXPECT_THROW(decodeJpeg(good.left(30)), kit::FormatError);
    EXPECT_THROW(readJpeg(QStringLiteral("/nonexistent/x.jpg")), kit::IoError);
    // Cut short after the header: libjpeg fills the rest, nothing crashes.
    const QImage partial = decodeJpeg(good.left(good.size() / 2));
    EXPECT_EQ(partial.size(), QSize(400, 300));
}
