/*
 * Round-trips images through the BMP codec at every depth it writes, checks that the reader
 * decodes hand-built run-length and top-down DIBs, and checks that damaged data raises exceptions.
 * testImage picks colours that each depth holds exactly, so writing and reading back must give the
 * same pixels. samePixels compares both images in one format, so an indexed result can match its
 * RGB source.
 */
#include "platform/codecs/bmpio.h"

#include "base/error.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 5-bit channel value as 16-bit bitmaps expand it to 8 bits.
int five(int v) { return (v << 3) | (v >> 2); }

// An image using only colours that each depth can hold exactly.
QImage testImage(int bpp, int w = 13, int h = 7)
{
    QImage img(w, h, QImage::Format_RGB32);
    const auto& vga = vgaPalette();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb c;
            // At 1 bit only black and white appear. At 4 bits only VGA palette entries appear. At
            // 8 bits the default 13 x 7 image has at most 91 pixels, and so at most 91 colours,
            // which fit one palette.
            switch (bpp) {
            case 1: c = ((x + y) % 3 == 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255); break;
            case 4: c = vga[(x * 3 + y) % 16]; break;
            case 8: c = qRgb((x * 19) % 256, (y * 37) % 256, (x * y) % 256); break;
            // Channels stay within five bits: x and y * 2 reach at most 12 at the default size.
            // five(31) = 248 | 7 = 255.
            case 16: c = qRgb(five(x), five(y * 2), five(31)); break;
            default: c = qRgb((x * 19 + 1) % 256, (y * 37 + 2) % 256, (x * y + 3) % 256); break;
            }
            img.setPixel(x, y, c);
        }
    return img;
}

bool samePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(BmpIo, EveryDepthReadsBackIdentically)
{
    QTemporaryDir dir;
    // Where the identify tool is installed, a second reader must also see the 13 x 7 size.
    const bool haveIdentify = !QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty();
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        const QImage img = testImage(bpp);
        const QString path = dir.filePath(QStringLiteral("t%1.bmp").arg(bpp));
        writeBmp(path, img, bpp);
        const QImage back = readBmp(path);
        EXPECT_TRUE(samePixels(img, back));
        // Depths up to 8 come back as palette images.
        EXPECT_EQ(back.format(), bpp <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (haveIdentify) {
            QProcess p;
            p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), path});
            ASSERT_TRUE(p.waitForFinished(20000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            EXPECT_EQ(p.readAllStandardOutput().trimmed(), QByteArray("13 7"));
        }
    }
    // 4 bits: other colours go to the nearest VGA colour.
    QImage odd(2, 1, QImage::Format_RGB32);
    odd.setPixel(0, 0, qRgb(250, 10, 10));
    odd.setPixel(1, 0, qRgb(190, 190, 200));
    // The image is encoded to 4 bits in memory. (250, 10, 10) lies nearest VGA red, and (190, 190,
    // 200) lies nearest light grey (192, 192, 192). The palette keeps all 16 entries even though
    // only two are used.
    const QImage vga = decodeBmp(encodeBmp(odd, 4));
    EXPECT_EQ(vga.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(vga.pixel(1, 0), qRgb(192, 192, 192));
    EXPECT_EQ(vga.colorCount(), 16);
}

TEST(BmpIo, ReadsRunLengthAndTopDownBitmaps)
{
    // 4 x 2, 8-bit RLE: bottom row "1 1 1 2", top row delta-free "3 3 0 0".
    const unsigned char rle[] = {3, 1, 1, 2, 0, 0, 2, 3, 0, 0, 0, 1};
    QByteArray dib;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) dib.append(char(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { dib.append(char(v)); dib.append(char(v >> 8)); };
    // The standard 40-byte info header: width 4, height 2, one plane, 8 bits, compression 1
    // (run-length, 8 bits), the data size, two resolutions, 4 colours used.
    u32(40); u32(4); u32(2); u16(1); u16(8); u32(1); u32(sizeof rle); u32(0); u32(0); u32(4); u32(0);
    const QRgb pal[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Palette entries are stored as blue, green, red and a zero byte.
    for (QRgb c : pal) {
        dib.append(char(qBlue(c))); dib.append(char(qGreen(c))); dib.append(char(qRed(c))); dib.append('\0');
    }
    dib.append(reinterpret_cast<const char*>(rle), sizeof rle);
    const QImage img = decodeDib(dib.constData(), dib.size());
    // Rows run bottom-up, so the first decoded row lands at y = 1.
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(3, 0), qRgb(0, 0, 0));

    // A negative height means the rows run top-down.
    QImage src = testImage(24, 3, 2);
    QByteArray top = encodeDib(src, 24);
    const std::int32_t negative = -2;
    for (int i = 0; i < 4; ++i)
        top[8 + i] = char(std::uint32_t(negative) >> (8 * i));
    const QImage flipped = decodeDib(top.constData(), top.size());
    EXPECT_TRUE(samePixels(flipped, src.mirrored(false, true)));
}

TEST(BmpIo, RejectsDamagedFiles)
{
    // At 100 x 100 pixels and 24 bits, half the file cuts into the pixel data, while 20 bytes end
    // inside the headers.
    const QByteArray good = encodeBmp(testImage(24, 100, 100), 24);
    struct Case {
        const char* name;
        QByteArray data;
    };
    QByteArray hugeSize = good;
    hugeSize[18] = char(0xFF);  // width 0x...FF.. far beyond the bits there
    hugeSize[19] = char(0x7F);
    QByteArray badDepth = good;
    // Offset 28 of the file holds the bit count, and 7 is no depth the format has.
    badDepth[28] = 7;
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a bitmap", QByteArray("PK\x03\x04 something")},
        {"truncated bits", good.left(good.size() / 2)},
        {"truncated header", good.left(20)},
        {"huge size", hugeSize},
        {"bad depth", badDepth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(decodeBmp(c.data, QStringLiteral("x.bmp")), base::FormatError);
    }
    // A missing file raises IoError, not FormatError.
    EXPECT_THROW(readBmp(QStringLiteral("/nonexistent/x.bmp")), base::IoError);
}
