// The bitmaps a compiled log names: read from the log a piece at a time,
// or taken from the index kept beside it without reading the log.
#include "base/byteio.h"
#include "base/fields.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/compiledlog/logbitmaps.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

template <class Body>
QByteArray record(const Body& body)
{
    base::ByteWriter w;
    w.u16(Body::code);
    w.u16(std::uint16_t(Body::size));
    base::writeFields(w, body);
    return w.data();
}

QByteArray bitmap(const char* name)
{
    plot::knv::BitmapBox b;
    b.path = name;
    return record(b);
}

// A picture record followed by n bytes of picture.
QByteArray picture(quint32 n)
{
    base::ByteWriter w;
    w.u16(plot::KnvPicture);
    w.u16(std::uint16_t(plot::knv::Picture::size));
    base::writeFields(w, plot::knv::Picture{});
    w.u16(0);
    w.u32(n);
    return w.data() + QByteArray(qsizetype(n), '\0');
}

// A log's bytes, telling the largest read asked of it and the bytes read.
class CountingLog : public QBuffer {
public:
    explicit CountingLog(const QByteArray& bytes)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 largestRead = 0, bytesRead = 0;

protected:
    qint64 readData(char* to, qint64 n) override
    {
        largestRead = std::max(largestRead, n);
        const qint64 got = QBuffer::readData(to, n);
        bytesRead += std::max<qint64>(got, 0);
        return got;
    }
};

}  // namespace

TEST(LogBitmaps, NamesAreReadThroughABufferThatDoesNotGrowWithTheLog)
{
    // The pictures between the bitmap records are passed over; the names
    // come each once, in order, and a damaged log gives those before the
    // damage.
    const QByteArray head = record(plot::knv::Header{});
    for (quint32 padding : {quint32(1) << 20, quint32(32) << 20}) {
        SCOPED_TRACE(padding);
        const QByteArray log = head + bitmap("a.bmp") + picture(padding) + bitmap("") + bitmap("b.bmp")
                               + picture(padding) + bitmap("a.bmp");
        CountingLog whole(log);
        EXPECT_EQ(plot::BitmapNamesOfLog(whole), (QStringList{"a.bmp", "b.bmp"}));
        EXPECT_LE(whole.largestRead, 1 << 16);
        EXPECT_LT(whole.bytesRead, 1 << 18);

        CountingLog cut(log.left(log.size() - 10));
        EXPECT_EQ(plot::BitmapNamesOfLog(cut), (QStringList{"a.bmp", "b.bmp"}));
        CountingLog cutInPicture(log.left(head.size() + bitmap("a.bmp").size() + 100));
        EXPECT_EQ(plot::BitmapNamesOfLog(cutInPicture), QStringList{"a.bmp"});
    }
}
