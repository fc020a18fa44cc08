#include "platform/codecs/jpegio.h"

#include "base/error.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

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
    const QByteArray good = encodeJpeg(gradient(400, 300), 80);
    EXPECT_THROW(decodeJpeg(QByteArray("GIF89a....")), base::FormatError);
    EXPECT_THROW(decodeJpeg(good.left(30)), base::FormatError);
    EXPECT_THROW(readJpeg(QStringLiteral("/nonexistent/x.jpg")), base::IoError);
    // Cut short after the header: libjpeg fills the rest, nothing crashes.
    const QImage partial = decodeJpeg(good.left(good.size() / 2));
    EXPECT_EQ(partial.size(), QSize(400, 300));
}

// The rows after the end of a cut or damaged file are not made up: they stay
// white, and a file of a few hundred bytes that claims millions of rows is
// not decoded row by row from nothing.
TEST(JpegIo, RowsAfterTheDataEndStayWhite)
{
    const QByteArray whole = encodeJpeg(gradient(400, 300), 90);
    // The frame header's height (after FF C0, the length and the precision).
    const qsizetype sof = whole.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    QByteArray tall = whole;
    tall[sof + 5] = char(0xEA);  // 60,000 rows
    tall[sof + 6] = char(0x60);
    struct Case {
        const char* name;
        QByteArray data;
        int height;
    };
    const Case cases[] = {{"cut in half", whole.left(whole.size() / 2), 300}, {"claims 60,000 rows", tall, 60000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = decodeJpeg(c.data);
        ASSERT_EQ(img.size(), QSize(400, c.height));
        // The gradient's blue of 128 where the data was.
        EXPECT_NEAR(qBlue(img.pixel(10, 2)), 128, 20);
        EXPECT_EQ(img.pixel(10, c.height - 1), qRgb(255, 255, 255));
    }
}
