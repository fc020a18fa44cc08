#include "graphics/pictures.h"

#include "base/error.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/paintercanvas.h"
#include "platform/recordingcanvas.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Pictures, AddPlaceableHeader)
{
    MetafileCanvas mfc(Size{300, 200}, 96);
    mfc.rectangle(10, 10, 100, 100);
    QByteArray stream = mfc.metafile(false);
    const qsizetype n = stream.size();
    gfx::AddPlaceableHeader(stream, std::uint32_t(n / 2), Rect{0, 0, 300, 200});
    ASSERT_EQ(stream.size(), n + 22);
    EXPECT_EQ(stream.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(std::uint8_t(stream[14]) | (std::uint8_t(stream[15]) << 8), 96);  // screen pixels per inch
    EXPECT_EQ(placeableChecksum(stream.left(22)), std::uint8_t(stream[20]) | (std::uint8_t(stream[21]) << 8));
    // The metafile's size field (offset 6 of its header) holds the given words.
    const std::uint32_t words = std::uint8_t(stream[28]) | (std::uint8_t(stream[29]) << 8)
        | (std::uint8_t(stream[30]) << 16) | (std::uint32_t(std::uint8_t(stream[31])) << 24);
    EXPECT_EQ(words, std::uint32_t(n / 2));

    QByteArray tiny("abc");
    EXPECT_THROW(gfx::AddPlaceableHeader(tiny, 1, Rect{}), base::FormatError);
}

TEST(Pictures, GetBitmapFileInfoAndStretchDraw)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.bmp"));
    QImage img(10, 20, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    writeBmp(path, img, 24);
    int w = 0, h = 0;
    EXPECT_EQ(gfx::GetBitmapFileInfo(path, w, h), QFile(path).size());
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_THROW(gfx::GetBitmapFileInfo(dir.filePath(QStringLiteral("none.bmp")), w, h), base::IoError);

    RecordingCanvas c;
    gfx::StretchDrawBitmap(c, img, 5, 6, -30, 40);
    EXPECT_EQ(c.lines(), QStringList{"stretchDraw 5 6 -25 46 10 20"});
}

TEST(Pictures, DrawMetafileFile)
{
    QTemporaryDir dir;
    // A placeable metafile at 960 units per inch, one inch by half an inch:
    // at 96 screen pixels per inch the bitmap is 96 x 48 pixels.
    MetafileCanvas mfc(Size{960, 480}, 960);
    mfc.setBrush(Brush{BrushStyle::Solid, rgb(0, 0, 255), {}, {}});
    mfc.setPen(Pen{PenStyle::Null, 0, 0});
    mfc.rectangle(0, 0, 480, 480);
    const QString path = dir.filePath(QStringLiteral("m.wmf"));
    mfc.writeFile(path, true);

    RecordingCanvas rec;
    gfx::DrawMetafileFile(rec, Rect{10, 20, 210, 120}, path);
    EXPECT_EQ(rec.lines(), QStringList{"stretchDraw 10 20 210 120 96 48"});

    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        PainterCanvas pc(&img);
        gfx::DrawMetafileFile(pc, Rect{10, 20, 210, 120}, path);
    }
    EXPECT_EQ(img.pixel(50, 70), qRgb(0, 0, 255));   // left half blue
    EXPECT_EQ(img.pixel(160, 70), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(5, 70), qRgb(255, 255, 255));  // nothing outside the rectangle

    // A metafile without size: the warning, nothing drawn.
    MetafileCanvas empty(Size{0, 0}, 960);
    const QString emptyPath = dir.filePath(QStringLiteral("e.wmf"));
    empty.writeFile(emptyPath, true);
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    RecordingCanvas none;
    gfx::DrawMetafileFile(none, Rect{0, 0, 10, 10}, emptyPath);
    EXPECT_TRUE(none.lines().isEmpty());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("Unable to convert this Window's metafile (wmf)."));
    EXPECT_EQ(prompter.messages()[0].kind, MessageKind::Warning);

    EXPECT_THROW(gfx::DrawMetafileFile(none, Rect{0, 0, 10, 10}, dir.filePath(QStringLiteral("missing.wmf"))), base::IoError);
}

// 8000 x 4000 screen pixels is 32 Mpx: the bitmap is drawn at the largest
// size of the same shape within 16 Mpx, whether the renderer stretches it
// into a rectangle or the designer keeps it as a header picture.
TEST(Pictures, MetafileAbove16MpxIsDrawnSmaller)
{
    MetafileCanvas mfc(Size{8000, 4000}, 96);
    mfc.setBrush(Brush{BrushStyle::Solid, rgb(0, 0, 255), {}, {}});
    mfc.setPen(Pen{PenStyle::Null, 0, 0});
    mfc.rectangle(0, 0, 4000, 4000);
    const QByteArray data = mfc.metafile(true);

    QImage bitmap;
    ASSERT_EQ(gfx::MetafileToBitmap(data, bitmap), gfx::MetafileBitmap::Made);
    EXPECT_EQ(bitmap.size(), QSize(5792, 2896));
    EXPECT_LE(qint64(bitmap.width()) * bitmap.height(), 16LL * 1024 * 1024);
    EXPECT_EQ(bitmap.pixel(2800, 1448), qRgb(0, 0, 255));  // the left half, scaled
    EXPECT_EQ(bitmap.pixel(2990, 1448), qRgb(255, 255, 255));

    RecordingCanvas rec;
    gfx::DrawMetafileBytes(rec, Rect{0, 0, 100, 50}, data);
    EXPECT_EQ(rec.lines(), QStringList{"stretchDraw 0 0 100 50 5792 2896"});
}
