/*
 * Tests the metafile writer by reading its output back: a small record walker splits the bytes
 * into function codes and parameter blocks, and the tests check the header counts against those
 * records. They also check that object slots are reused lowest-first, that the placeable form is
 * the plain metafile with a 22-byte header in front, and that unchanged or unused pen state writes
 * no records. The last test runs the sample scene through the external wmf2svg tool when it is
 * installed.
 */
#include "platform/codecs/wmfwriter.h"

#include "base/byteio.h"
#include "platform/codecs/wmfrecords.h"
#include "libwmffonts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One record as split by records(): its function code and the parameter bytes that follow the
// 6-byte record header.
struct RecordInfo {
    std::uint16_t function;
    QByteArray params;
};

// Walks the records of a metafile without placeable header.
std::vector<RecordInfo> records(const QByteArray& mf)
{
    std::vector<RecordInfo> out;
    base::ByteReader r(mf);
    r.seek(wmf::HeaderSize);
    while (!r.atEnd()) {
        // The size counts 16-bit words and includes the 6 header bytes, so a 5-word record carries
        // 5 * 2 - 6 = 4 parameter bytes.
        const std::uint32_t words = r.u32();
        const std::uint16_t fn = r.u16();
        out.push_back({fn, r.bytes(qsizetype(words) * 2 - 6)});
        // The end record is kept in the result, so callers can check that it comes last.
        if (fn == wmf::Eof)
            break;
    }
    return out;
}

QImage smallBitmap()
{
    // Filled with one colour except the top-left pixel, so the bitmap is not uniform.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(qRgb(0, 128, 255));
    img.setPixel(0, 0, qRgb(255, 0, 0));
    return img;
}

}  // namespace

// A drawing that uses every record the writer knows.
void drawSampleScene(Canvas& c)
{
    // Set before anything is drawn, so the later intersectClipRect narrows this rectangle rather
    // than an unclipped canvas.
    c.setClipRect(Rect{0, 0, 1900, 1300});
    c.setPen(Pen{PenStyle::Solid, 10, rgb(200, 0, 0)});
    c.moveTo(50, 50);
    c.lineTo(900, 50);
    const Point line[] = {{50, 100}, {300, 200}, {500, 100}};
    c.polyline(line);
    c.setPen(Pen{PenStyle::Dash, 0, rgb(0, 0, 0)});
    c.setBrush(Brush{BrushStyle::Hatched, rgb(0, 128, 0), HatchStyle::DiagCross, {}});
    c.setBkMode(BkMode::Transparent);
    c.rectangle(50, 250, 400, 500);
    c.setBrush(Brush{BrushStyle::Solid, rgb(255, 255, 0), {}, {}});
    c.ellipse(450, 250, 800, 500);
    c.setPolyFillMode(PolyFillMode::Winding);
    const Point tri[] = {{900, 250}, {1200, 500}, {900, 500}};
    c.polygon(tri);
    c.arc(50, 550, 350, 850, 350, 700, 200, 550);
    c.pie(400, 550, 700, 850, 700, 700, 550, 550);
    c.chord(750, 550, 1050, 850, 1050, 700, 900, 550);
    c.setPixel(1500, 100, rgb(0, 0, 255));
    // The save and restore around the text keep the font, colours and modes set here from changing
    // the state used by the bitmap drawn afterwards.
    c.save();
    Font f;
    f.face = QStringLiteral("Times New Roman");
    f.height = -120;
    f.weight = 700;
    c.setFont(f);
    c.setTextColor(rgb(0, 0, 160));
    c.setBkMode(BkMode::Opaque);
    c.setBkColor(rgb(220, 220, 220));
    c.setTextAlign(TextAlign::Left | TextAlign::Baseline);
    c.textOut(100, 1100, QStringLiteral("Depth"));
    // The escapement changes only after the first textOut, so the second setFont must write a new
    // font while the first text keeps the unrotated one.
    f.escapement = 900;
    c.setFont(f);
    c.textOut(1700, 1200, QStringLiteral("Rotated"));
    c.restore();
    c.intersectClipRect(Rect{1200, 550, 1800, 1000});
    // The 4x3 bitmap is stretched to a 400x300 rectangle that lies wholly inside the narrowed
    // clip.
    c.stretchDraw(Rect{1200, 550, 1600, 850}, smallBitmap());
    c.removeClip();
}

TEST(WmfWriter, HeaderAndObjectTable)
{
    MetafileCanvas c(Size{2000, 1400}, 960);
    drawSampleScene(c);
    const QByteArray mf = c.metafile(false);
    base::ByteReader r(mf);
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u16(), 9);
    EXPECT_EQ(r.u16(), 0x0300);
    // The fourth header field is the file size in 16-bit words, so doubling it must give the byte
    // count.
    EXPECT_EQ(r.u32() * 2, std::uint32_t(mf.size()));
    const int objects = r.u16();
    const std::uint32_t maxRecord = r.u32();

    const auto recs = records(mf);
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.back().function, wmf::Eof);
    std::uint32_t largest = 0;
    std::vector<bool> live(objects, false);
    int peak = 0;
    for (const auto& rec : recs) {
        // The 3 is the record header in words; a record with 4 parameter bytes counts as 5 words.
        largest = std::max<std::uint32_t>(largest, std::uint32_t(3 + rec.params.size() / 2));
        if (rec.function == wmf::CreatePenIndirect || rec.function == wmf::CreateBrushIndirect
            || rec.function == wmf::CreateFontIndirect || rec.function == wmf::DibCreatePatternBrush) {
            // Created objects take the lowest free slot, as the player assumes.
            auto it = std::find(live.begin(), live.end(), false);
            ASSERT_NE(it, live.end()) << "object table overflow";
            *it = true;
            peak = std::max<int>(peak, int(std::count(live.begin(), live.end(), true)));
        } else if (rec.function == wmf::DeleteObject) {
            base::ByteReader p(rec.params);
            const int slot = p.u16();
            ASSERT_LT(slot, objects);
            EXPECT_TRUE(live[slot]);
            live[slot] = false;
        }
    }
    EXPECT_EQ(maxRecord, largest);
    // The header's object count must equal the most slots ever held at once, no more and no fewer.
    EXPECT_EQ(peak, objects);
    EXPECT_LE(objects, 4);  // pen, brush, font and one being replaced

    const QByteArray placeable = c.metafile(true);
    EXPECT_EQ(placeable.size(), mf.size() + 22);
    EXPECT_EQ(placeable.mid(22), mf);
    base::ByteReader h(placeable);
    EXPECT_EQ(h.u32(), wmf::PlaceableKey);
    // The two bytes after the key are not checked; the four signed bounds that follow come from
    // the canvas size, and the last field is the constructor's second argument.
    h.skip(2);
    EXPECT_EQ(h.i16(), 0);
    EXPECT_EQ(h.i16(), 0);
    EXPECT_EQ(h.i16(), 2000);
    EXPECT_EQ(h.i16(), 1400);
    EXPECT_EQ(h.u16(), 960);
}

TEST(WmfWriter, PlaceableHeaderChecksum)
{
    // Every header byte after the four key bytes is zero.
    QByteArray zero(22, '\0');
    zero[0] = char(0xD7);
    zero[1] = char(0xCD);
    zero[2] = char(0xC6);
    zero[3] = char(0x9A);
    EXPECT_EQ(placeableChecksum(zero), 0x5711);
    const QByteArray h = placeableHeader(Rect{0, 0, 0, 0}, 0);
    // The writer's header for an empty rectangle and zero should match those 20 bytes, with the
    // checksum appended low byte first.
    EXPECT_EQ(h, zero.left(20) + QByteArray("\x11\x57", 2));
}

TEST(WmfWriter, StateIsWrittenOnlyWhenItChanges)
{
    MetafileCanvas c(Size{100, 100}, 96);
    c.setPen(Pen{PenStyle::Solid, 1, 0});
    c.lineTo(10, 10);
    // An identical pen causes no new record, and the width-2 pen is replaced before any drawing,
    // so only the first pen is ever created and nothing is deleted.
    c.setPen(Pen{PenStyle::Solid, 1, 0});
    c.lineTo(20, 20);
    c.setPen(Pen{PenStyle::Solid, 2, 0});
    c.setPen(Pen{PenStyle::Solid, 1, 0});  // never used: no record
    c.lineTo(30, 30);
    int pens = 0, deletes = 0;
    for (const auto& rec : records(c.metafile(false))) {
        pens += rec.function == wmf::CreatePenIndirect;
        deletes += rec.function == wmf::DeleteObject;
    }
    EXPECT_EQ(pens, 1);
    EXPECT_EQ(deletes, 0);
}

using testfix::makeLibwmfFontDir;

TEST(WmfWriter, Wmf2svgReadsEveryRecord)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    // The tool and the Liberation fonts are optional on the build machine, so their absence skips
    // the test instead of failing it.
    if (tool.isEmpty())
        GTEST_SKIP() << "wmf2svg not installed";
    if (!QFile::exists(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")))
        GTEST_SKIP() << "Liberation fonts for libwmf not installed";
    QTemporaryDir dir;
    const QString fonts = makeLibwmfFontDir(dir);
    MetafileCanvas c(Size{2000, 1400}, 960);
    drawSampleScene(c);
    for (bool placeable : {true, false}) {
        SCOPED_TRACE(placeable);
        const QString in = dir.filePath(QStringLiteral("scene.wmf"));
        const QString out = dir.filePath(QStringLiteral("scene.svg"));
        // Both forms are written to the same path, so each pass overwrites the previous input and
        // output.
        c.writeFile(in, placeable);
        QProcess p;
        p.start(tool, {QStringLiteral("--wmf-fontdir=") + fonts, QStringLiteral("-o"), out, in});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        // A clean exit is not enough: any warning that the tool prints to stderr also fails the
        // test.
        EXPECT_TRUE(err.trimmed().isEmpty()) << err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();
        EXPECT_TRUE(svg.contains("Depth"));
        EXPECT_TRUE(svg.contains("Rotated"));
        EXPECT_TRUE(svg.contains("<ellipse") || svg.contains("<path"));
        EXPECT_TRUE(svg.contains("<polygon") || svg.contains("<path"));
        EXPECT_TRUE(svg.contains("<image"));
        // The rotated text's transform turns it a quarter counter-clockwise.
        const qsizetype at = svg.indexOf(">Rotated<");
        ASSERT_GT(at, 0);
        const qsizetype tr = svg.lastIndexOf("transform=\"matrix(", at);
        ASSERT_GT(tr, 0);
        // The rotation's cosine can be printed with either sign of zero, so both spellings are
        // accepted.
        EXPECT_TRUE(svg.mid(tr, 40).contains("matrix(0.000000 -1.000000") || svg.mid(tr, 40).contains("matrix(-0.000000 -1.000000"))
            << svg.mid(tr, 80).toStdString();
    }
}
