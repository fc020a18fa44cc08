// Loading and saving designs: the conversions between entity boxes and
// records, the loader's messages on damaged files, the saver's temporary
// file and preview, and the round trip of whole files.

#include "independentwdf.h"

#include "designer/design/boxunits.h"
#include "designer/storage/designloader.h"
#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "designer/design/headerextents.h"
#include "designer/paint/designprinting.h"
#include "designer/storage/designsaver.h"
#include "designer/paint/designsession.h"
#include "base/error.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "platform/scriptedprompter.h"

#include "fixtures/whatisat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <random>

namespace {

using namespace designer;
namespace layout = designfile::layout;

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 6 x 4 red 24-bit BMP, used both as the picture payload in everyKindFile and as the expected
// picture after loading.
QByteArray smallBmp()
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    return platform::encodeBmp(img, 24);
}

// Every kind of entity, laid out by the independent writer on the pixel
// grid, as the designer would have saved it; header 2 and the footer hold
// items too.
QByteArray everyKindFile()
{
    using indep::Record;
    // Records in file order; the loaded EntityList indexes used below (1, 3, 4, 8, 9) follow this
    // order, 23 records in all.
    std::vector<QByteArray> recs;
    const QByteArray bmp = smallBmp();
    const QByteArray wmf = QByteArray("\x01\x00\x09\x00\x00\x03\x0c\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"
                                      "\x03\x00\x00\x00\x00\x00", 24);
    // Texts at angle 0: the anchor is the box's top-left corner.
    recs.push_back(Record(0).box(10, 5, 200, 30).u8(25, 1).px(26, 10).px(32, 5).str(38, 32, "Arial").i16(71, 14)
                       .i16(73, 0).u8(75, 1).str(76, 63, "BOREHOLE #p of #t").filler(140).bytes());
    // The area byte 2 and the name at byte 140 become the box's area daHeader2 and name "Well
    // Name".
    recs.push_back(Record(1).box(10, 40, 150, 60).u8(25, 2).px(26, 10).px(32, 40).str(38, 32, "Courier New")
                       .i16(71, 10).str(76, 63, "Well name").str(140, 20, "Well Name").bytes());
    // Header line running up to the right: Y1 is the bottom end.
    recs.push_back(Record(2).box(20, 60, 300, 90).u8(25, 1).px(26, 22).px(32, 88).px(38, 298).px(44, 62).i16(50, 2)
                       .i32(52, 0x0000FF).u8(56, 1).u8(57, 0).filler(58).bytes());
    // This box, from (5, 2) to (700, 110), sets header 1's top at 2 for the ShiftHeaderItems test.
    recs.push_back(Record(3).box(5, 2, 700, 110).u8(25, 1).i16(26, 3).u8(28, 2).i32(29, 0x008000).filler(33).bytes());
    // The picture's bytes follow straight after its 161-byte record; byte 26 holds their count.
    // Byte 30 is 0 here and 1 for the metafile record below.
    QByteArray pic = Record(4).box(600, 10, 680, 60).u8(25, 1).i32(26, bmp.size()).u8(30, 0).i32(31, 0).filler(35).bytes();
    recs.push_back(pic + bmp);
    QByteArray meta = Record(4).box(600, 10, 680, 60).u8(25, 3).i32(26, wmf.size()).u8(30, 1).bytes();
    recs.push_back(meta + wmf);
    recs.push_back(Record(5).box(100, 4, 160, 204).str(25, 20, "Lithology").filler(46).bytes());
    recs.push_back(Record(6).box(160, 4, 260, 204).str(25, 32, "Arial").i16(58, 9).u8(60, 2).str(61, 20, "Desc")
                       .u8(82, 1).filler(83).bytes());
    // The pixel value 70 at byte 26 is what the loaded scale bar reports as barX.
    recs.push_back(Record(7).box(40, 4, 100, 204).u8(25, 1).px(26, 70).px(32, -10).px(38, 10).px(44, -5).px(50, 0)
                       .real(56, 100).real(62, 20).px(68, -24).str(74, 32, "Arial").i16(107, 8).u8(109, 0)
                       .i16(110, 1).i16(112, 90).u8(114, 1).filler(115).bytes());
    // The same grid layout is written at different offsets: 46 and 62 for the curve, 43 and 59 for
    // the histogram.
    auto grids = [](Record& r, int vg, int dg) {
        r.i16(vg, 4).i16(vg + 2, 5).i32(vg + 4, 0x000080).i32(vg + 8, 0x808080).u8(vg + 12, 0).u8(vg + 13, 2)
            .u8(vg + 14, 1).u8(vg + 15, 1);
        r.real(dg, 10).real(dg + 6, 50).i32(dg + 12, 0x800000).i32(dg + 16, 0xC0C0C0).u8(dg + 20, 0).u8(dg + 21, 2)
            .u8(dg + 22, 1);
    };
    Record curve(8);
    curve.box(260, 4, 360, 204).real(25, 0).real(31, 150).u8(37, 1).u8(38, 1).i32(39, 0xFF).u8(43, 0).i16(44, 2);
    grids(curve, 46, 62);
    curve.str(85, 20, "GR").u8(106, 1).u8(107, 4).u8(108, 2).i16(109, 2).i32(111, 0xFF0000).filler(115);
    recs.push_back(curve.bytes());
    Record hist(9);
    hist.box(360, 4, 440, 204).real(25, 1).real(31, 1000).u8(37, 0).i32(38, 0x00FFFF).u8(42, 4);
    grids(hist, 43, 59);
    hist.str(82, 20, "Porosity").filler(103);
    recs.push_back(hist.bytes());
    recs.push_back(Record(10).box(440, 4, 470, 204).i32(25, 0xFF00FF).u8(29, 5).str(30, 20, "Fill").filler(51).bytes());
    recs.push_back(Record(11).box(470, 4, 540, 204).str(25, 32, "Times New Roman").i16(58, 8).u8(60, 0).u8(61, 1)
                       .str(62, 20, "Notes").bytes());
    recs.push_back(Record(12).box(540, 4, 600, 204).str(25, 20, "Percent").bytes());
    recs.push_back(Record(13).box(600, 4, 640, 204).u8(25, 1).str(26, 20, "Fossils").filler(47).bytes());
    recs.push_back(Record(14).box(99, 0, 102, 288).px(25, 100).i16(31, 2).i32(33, 0x808080).u8(37, 0).filler(38).bytes());
    recs.push_back(Record(15).box(640, 4, 680, 204).u8(25, 1).u8(26, 1).str(27, 20, "Photos").bytes());
    recs.push_back(Record(16).box(680, 4, 720, 204).u8(25, 1).str(26, 20, "Well").f32(47, 12.25f).filler(51).bytes());
    recs.push_back(Record(19).box(300, 20, 340, 60).u8(25, 1).i32(26, 42).i32(30, 0xFF).u8(34, 2).filler(35).bytes());
    recs.push_back(Record(20).box(350, 20, 400, 60).u8(25, 1).i32(26, 7).f32(30, 3.0f).i32(34, 0x00FF00).u8(38, 1)
                       .u8(39, 3).filler(40).bytes());
    recs.push_back(Record(0).box(10, 0, 100, 20).u8(25, 3).px(26, 10).px(32, 0).str(38, 32, "Arial").i16(71, 8)
                       .str(76, 63, "footer").bytes());
    // Kinds the designer does not know: kept, never drawn, written back unchanged.
    recs.push_back(Record(18).filler(1).bytes());
    recs.push_back(Record(33).filler(1).bytes());
    // A header of 14 bytes with the record count and header bottoms of 110 and 60 pixels; the two
    // bottoms are checked again in the ShiftHeaderItems test.
    QByteArray file = indep::header(int(recs.size()), 110, 60);
    for (const QByteArray& r : recs)
        file += r;
    return file;
}

// The four bytes of every header picture's old in-memory handle.
QByteArray withoutHandles(QByteArray file)
{
    // Walks the decoded records from the end of the header and zeroes the handle field of each
    // header picture. The result is what the saver is expected to write.
    const designfile::DesignFile d = designfile::decodeDesign(file);
    qsizetype at = designfile::DesignHeaderSize;
    for (const designfile::TDesignEntity& e : d.entities) {
        if (e.kind() == designfile::ekHeaderPicture)
            file.replace(at + layout::picture.handle.offset, 4, QByteArray(4, '\0'));
        // Each record takes EntityRecordSize bytes, and a header picture takes its picture bytes
        // as well, so the next record's offset is found only by adding both.
        at += designfile::EntityRecordSize + (e.kind() == designfile::ekHeaderPicture ? e.picture.size() : 0);
    }
    return file;
}

// SetUpWindowlessDesign must leave the screen at 96 pixels per inch, since every pixel figure in
// these tests assumes it. The ScopedPrompter comes after ui so it is built after it and destroyed
// before it.
class DesignStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetUpWindowlessDesign(state);
        ASSERT_EQ(state.ScreenPpi, 96);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString p = path(name);
        EXPECT_TRUE(writeAll(p, bytes));
        return p;
    }
    QTemporaryDir m_dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    DesignState state;
};

// Every whole pixel from -300 to 3000 must survive pixels to inches to pixels exactly. Stored inch
// values may move once, by at most half a pixel, and then stay put. The fixed seed 29 makes the
// random part repeatable.
TEST(BoxUnits, PixelsOnTheGridComeBackAndOthersMoveOnceByAtMostHalfAPixel)
{
    for (int px = -300; px <= 3000; ++px) {
        const auto in = PixelRectToInches({px, px + 1, px * 3, -px}, 96);
        ASSERT_EQ(InchRectToPixels(in, 96), (std::array<std::int32_t, 4>{px, px + 1, px * 3, -px})) << px;
    }
    std::mt19937 gen(29);
    std::uniform_real_distribution<double> inches(0, 11);
    for (int k = 0; k < 5000; ++k) {
        // Rounding through the six-byte real first means the input is a value a file could
        // actually hold.
        const double v = base::roundToReal6(inches(gen));
        const std::int32_t first = InchRectToPixels({v, 0, 0, 0}, 96)[0];
        ASSERT_LE(std::abs(first - v * 96), 0.5) << v;
        const double saved = PixelRectToInches({first, 0, 0, 0}, 96)[0];
        ASSERT_EQ(InchRectToPixels({saved, 0, 0, 0}, 96)[0], first) << v;
    }
}

TEST(EntityRecords, TextAnchorsHeaderLineEndsAndScaleBarPixels)
{
    TWDComp text;
    text.record.setKind(designfile::ekStaticText);
    text.x1 = 100;
    text.y1 = 50;
    text.y2 = 90;
    const struct {
        int angle;
        TextAnchor want;
    } anchors[] = {{0, {100, 50}}, {-30, {116, 50}}, {30, {100, 50 + 40 - 14}}};
    for (const auto& a : anchors) {
        designfile::TextEdit(text.record).setAngle(std::int16_t(a.angle));
        const TextAnchor got = TextAnchorOf(text, 16);  // Round(cos 30 x 16) = 14
        EXPECT_EQ(got.x, a.want.x) << a.angle;
        EXPECT_EQ(got.y, a.want.y) << a.angle;
        // The record holds the anchor in inches, so multiplying by 96 must give the pixel anchor
        // back.
        const designfile::TDesignEntity r = RecordOfBox(text, 96, 16);
        EXPECT_NEAR(designfile::TextView(r).anchorX() * 96, a.want.x, 1e-9);
        EXPECT_NEAR(designfile::TextView(r).anchorY() * 96, a.want.y, 1e-9);
    }

    TWDComp line;
    line.record.setKind(designfile::ekHeaderLine);
    line.area = designfile::daHeader2;
    // With direction 0 the record stores the bottom end first, each end 2 pixels inside the box:
    // 70 - 2 = 68 and 20 + 2 = 22. BoxOfRecord must turn this back into the same rect and the same
    // record.
    line.x1 = 10, line.y1 = 20, line.x2 = 110, line.y2 = 70;
    designfile::HeaderLineEdit(line.record).setDirection(0);
    designfile::TDesignEntity r = RecordOfBox(line, 96, 0);
    EXPECT_EQ(r.area(), designfile::daHeader2);
    EXPECT_NEAR(designfile::HeaderLineView(r).y1() * 96, 68, 1e-9);  // the bottom end first
    EXPECT_NEAR(designfile::HeaderLineView(r).y2() * 96, 22, 1e-9);
    const auto back = BoxOfRecord(r, 96);
    EXPECT_EQ(back->rect(), line.rect());
    EXPECT_EQ(RecordOfBox(*back, 96, 0), r);

    TWDComp curve;
    curve.record.setKind(designfile::ekCurve);
    curve.name = "GR";
    // Curve style 4 is written as filled 1; any other style shown here (3) is written as filled 0.
    designfile::CurveEdit(curve.record).setStyle(4);
    EXPECT_EQ(designfile::CurveView(RecordOfBox(curve, 96, 0)).filled(), 1);
    designfile::CurveEdit(curve.record).setStyle(3);
    EXPECT_EQ(designfile::CurveView(RecordOfBox(curve, 96, 0)).filled(), 0);
    EXPECT_EQ(RecordOfBox(curve, 96, 0).name(), "GR");
}

TEST_F(DesignStorage, EveryKindFromAnIndependentWriterSavesBackByteForByte)
{
    const QByteArray original = everyKindFile();
    const QString in = file("every.wdf", original);
    const LoadReport r = LoadDesignEntities(in, state);
    EXPECT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
    ASSERT_EQ(state.EntityCount(), 23);
    EXPECT_TRUE(ui.messages().empty());
    // Area bytes and names reach the boxes; the curve's filled flag becomes style 4.
    EXPECT_EQ(state.EntityList[1]->name, "Well Name");
    EXPECT_EQ(state.EntityList[1]->area, designfile::daHeader2);
    EXPECT_EQ(designfile::CurveView(state.EntityList[9]->record).style(), 4);
    EXPECT_DOUBLE_EQ(designfile::ScaleBarView(state.EntityList[8]->record).barX(), 70);
    EXPECT_EQ(state.EntityList[4]->record.picture, smallBmp());

    const QString out = path("saved.wdf");
    const SaveReport s = SaveDesign(out, state);
    EXPECT_TRUE(s.previewProblem.isEmpty()) << s.previewProblem.toStdString();
    EXPECT_TRUE(state.DesignSaved);
    const QByteArray saved = readAll(out);
    ASSERT_EQ(saved.size(), original.size());
    // Byte for byte equal except the picture handles, which the saver writes as zeros.
    EXPECT_EQ(saved, withoutHandles(original));
    // Reports the first differing byte, since a mismatch between two whole files is hard to read.
    for (qsizetype i = 0; i < saved.size(); ++i)
        if (saved[i] != withoutHandles(original)[i]) {
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }
}

TEST_F(DesignStorage, OldPictureHandlesAreWrittenAsZeros)
{
    // The handle 0x12345678 at byte 31 must not survive. The count at byte 26 is 0, so no picture
    // bytes follow.
    QByteArray pic = indep::Record(4).box(0, 0, 10, 10).u8(25, 1).i32(26, 0).i32(31, 0x12345678).bytes();
    const QString in = file("h.wdf", indep::header(1, 10, 0) + pic);
    LoadDesignEntities(in, state);
    ASSERT_EQ(state.EntityCount(), 1);
    EXPECT_TRUE(state.EntityList[0]->record.picture.isEmpty());  // a zero-byte picture keeps its entity
    // Skipping the 14-byte header, record byte 31 is the first record's handle field.
    EXPECT_EQ(EncodeDesignState(state).mid(14 + 31, 4), QByteArray(4, '\0'));
}

TEST_F(DesignStorage, ADamagedFileStopsWithOneMessageAndKeepsWhatCameBefore)
{
    using indep::Record;
    const QByteArray lith = Record(5).box(0, 0, 10, 10).str(25, 20, "L").bytes();
    const QByteArray badArea = Record(3).box(0, 0, 10, 10).u8(25, 4).bytes();
    const QByteArray longPicture = Record(4).box(0, 0, 10, 10).u8(25, 1).i32(26, 5000).bytes();
    const QByteArray notBmp = Record(4).box(0, 0, 10, 10).u8(25, 1).i32(26, 3).bytes() + "xyz";
    const QByteArray notWmf = Record(4).box(0, 0, 10, 10).u8(25, 1).i32(26, 24).u8(30, 1).bytes() + QByteArray(24, 'w');
    QByteArray many = indep::header(1001, 0, 0);
    for (int i = 0; i < 1001; ++i)
        many += Record(0).box(0, 0, 10, 10).str(38, 32, "Arial").i16(71, 8).bytes();
    // boxes is how many entities remain loaded. A record that is cut short still becomes a box, as
    // with a count of 3 and two records giving 3 boxes.
    const struct {
        const char* name;
        QByteArray bytes;
        int boxes;
        const char* message;  // the one message shown
    } cases[] = {
        {"negative count", indep::header(-2, 0, 0) + lith, 0, "entity count -2"},
        {"more than 1000", many, 1000, "Error on rec 1001"},
        {"area above 3", indep::header(3, 0, 0) + lith + badArea + lith, 1, "Error on rec 2"},
        {"picture past the end", indep::header(2, 0, 0) + lith + longPicture, 1, "Error on rec 2"},
        {"picture not a bitmap", indep::header(2, 0, 0) + lith + notBmp, 1, "Error on rec 2"},
        {"picture not a metafile", indep::header(2, 0, 0) + lith + notWmf, 1, "Error on rec 2: Not a Windows metafile"},
        {"count 3, two records", indep::header(3, 0, 0) + lith + lith, 3, "Error on rec 3"},
        {"count 9, a record and a half", indep::header(9, 0, 0) + lith + lith.left(80), 2, "Error on rec 2"},
        {"header cut", QByteArray(5, '\0'), 0, "header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the previous case, so that exactly one message per load is
        // counted.
        ui.clear();
        const LoadReport r = LoadDesignEntities(file("bad.wdf", c.bytes), state);
        EXPECT_EQ(state.EntityCount(), c.boxes);
        EXPECT_EQ(r.loaded, c.boxes);
        EXPECT_EQ(state.EntityCounter.Total(), c.boxes);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].text.contains(c.message)) << ui.messages()[0].text.toStdString();
        EXPECT_EQ(r.problem, ui.messages()[0].text);
    }
    // The short third record is an empty static text of zero size at the body's origin.
    LoadDesignEntities(file("bad.wdf", indep::header(3, 0, 0) + lith + lith), state);
    ASSERT_EQ(state.EntityCount(), 3);
    EXPECT_EQ(state.EntityList[2]->kind(), designfile::ekStaticText);
    EXPECT_EQ(state.EntityList[2]->rect(), QRect());
    // A file that does not exist throws base::IoError rather than showing a message.
    EXPECT_THROW(LoadDesignEntities(path("missing.wdf"), state), base::IoError);
}

TEST_F(DesignStorage, EntitiesOverTheLimitsAreStillLoadedWithOneMessageThatCountsThem)
{
    // 8 percentage columns (5 allowed) and 12 bitmap columns (10 allowed).
    QByteArray f = indep::header(20, 0, 0);
    for (int i = 0; i < 8; ++i)
        f += indep::Record(12).box(i * 10, 0, i * 10 + 10, 100).str(25, 20, "P").bytes();
    for (int i = 0; i < 12; ++i)
        f += indep::Record(15).box(i * 10, 0, i * 10 + 10, 100).str(27, 20, "B").bytes();
    const LoadReport r = LoadDesignEntities(file("pct.wdf", f), state);
    EXPECT_EQ(state.EntityCount(), 20);
    // 8 - 5 = 3 percentage columns plus 12 - 10 = 2 bitmap columns gives 5 over the limits.
    EXPECT_EQ(r.overLimit, 5);
    // The counters follow the page, beyond the limits too.
    EXPECT_EQ(state.EntityCounter.Count(designfile::ecPercent), 8);
    EXPECT_EQ(state.EntityCounter.Total(), 20);
    ASSERT_EQ(ui.messages().size(), 1u);
    // All exceeded limits and the overall count go into one warning, joined by carriage returns.
    EXPECT_EQ(ui.messages()[0].text, "The number of Percentage Columns (5) has been exceeded.\r"
                                     "The number of Bitmap Columns (10) has been exceeded.\r"
                                     "Entities loaded beyond these limits: 5.");
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    // Nothing of the file is lost on the next save.
    EXPECT_EQ(EncodeDesignState(state), f);
}

// A design that a file fills to 1000 entities takes no more, whatever the
// entities are: a 1001st would be saved and then stop the next load.
TEST_F(DesignStorage, EveryLoadedEntityCountsAgainstTheThousand)
{
    struct Case {
        const char* name;
        int kind;  // of the first eight records; static texts fill the rest
    };
    for (const Case& c : {Case{"percentage columns beyond their limit", 12}, Case{"a kind without a category", 17},
                          Case{"static texts", 0}}) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // MaxEntities records: the first eight are of the case's kind and the rest are static
        // texts. The i % 700 keeps every box inside 700 pixels.
        QByteArray f = indep::header(TEntityCnt::MaxEntities, 0, 0);
        for (int i = 0; i < TEntityCnt::MaxEntities; ++i)
            f += indep::Record(i < 8 ? c.kind : 0).box(i % 700, 0, i % 700 + 10, 20).bytes();
        const LoadReport r = LoadDesignEntities(file("full.wdf", f), state);
        ASSERT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
        ASSERT_EQ(state.EntityCount(), TEntityCnt::MaxEntities);
        EXPECT_EQ(state.EntityCounter.Total(), TEntityCnt::MaxEntities);
        ui.clear();
        // With the counter at 1000, any further Add fails and shows the one message checked below.
        EXPECT_FALSE(state.EntityCounter.Add(designfile::ecOther));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "The maximum number of entities (1000) has been exceeded.");
        // One taken away makes room for one.
        ASSERT_TRUE(state.EntityCounter.Remove(CategoryOfKind(c.kind)));
        EXPECT_TRUE(state.EntityCounter.Add(designfile::ecOther));
    }
}

TEST_F(DesignStorage, AFailedWriteLeavesTheOldFileAndTheDesignUnsaved)
{
    const QByteArray old = everyKindFile();
    const QString target = file("keep.wdf", old);
    LoadDesignEntities(target, state);
    state.EntityList[0]->x1 += 5;
    state.DesignSaved = false;
    // A file size limit makes the write fail part way, as a full disk would.
    struct rlimit saved {};
    // With the file size limit at 1000 bytes, writing the larger design file fails part way.
    // SIGXFSZ is ignored so the write returns an error instead of the signal ending the process.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(SaveDesign(target, state), base::Error);
    // The limit and the signal handler are restored right after the save, so that the rest of the
    // test and later tests write files normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(state.DesignSaved);
    EXPECT_EQ(readAll(target), old);
    // The prompter must not be left busy after the save threw.
    EXPECT_FALSE(ui.busy());
    // Only the original file remains, with no temporary file or preview left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"keep.wdf"});
}

TEST_F(DesignStorage, APreviewThatCannotBeWrittenIsReportedAndTheDesignIsSaved)
{
    const QString in = file("p.wdf", everyKindFile());
    LoadDesignEntities(in, state);
    state.DesignSaved = false;
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("p.jpg"));  // a folder where the preview goes
    const SaveReport r = SaveDesign(in, state);
    EXPECT_FALSE(r.previewProblem.isEmpty());
    EXPECT_TRUE(state.DesignSaved);
    // The design file is written fully even though its preview failed.
    EXPECT_EQ(readAll(in), withoutHandles(everyKindFile()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    EXPECT_TRUE(ui.messages()[0].text.contains("p.jpg"));
}

TEST_F(DesignStorage, APreviewNameHeldByALinkOrASecondNameIsLeftAsItIs)
{
    // The preview's name is the program's choice, in a folder that may be
    // shared: a link put there, or a second name of another file, is not
    // written through; the design is saved and the user told. (One that
    // leads to the design itself stops the save before it starts.)
    const QString in = file("p.wdf", everyKindFile());
    const QString photo = file("photo.jpg", "the user's own picture");
    const QString jpg = path("p.jpg");
    struct Case {
        const char* name;
        QString linkedTo;
        bool hard;
    };
    const Case cases[] = {
        {"a link to another file", photo, false},
        {"a link to nothing", path("gone.jpg"), false},
        {"a second name of another file", photo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // A hard link is made with POSIX link(), a symbolic link with QFile::link.
        if (c.hard)
            ASSERT_EQ(::link(QFile::encodeName(c.linkedTo).constData(), QFile::encodeName(jpg).constData()), 0);
        else
            ASSERT_TRUE(QFile::link(c.linkedTo, jpg));
        // The state of both names is taken before the save, so it can be shown to be unchanged
        // after it.
        const std::string thing = testfix::whatIsAt(jpg), picture = testfix::whatIsAt(photo);
        LoadDesignEntities(in, state);
        state.DesignSaved = false;
        const SaveReport r = SaveDesign(in, state);
        EXPECT_TRUE(state.DesignSaved);
        EXPECT_EQ(readAll(in), withoutHandles(everyKindFile()));
        EXPECT_EQ(testfix::whatIsAt(jpg), thing);
        EXPECT_EQ(testfix::whatIsAt(photo), picture);
        EXPECT_FALSE(QFileInfo::exists(path("gone.jpg")));
        EXPECT_FALSE(r.previewProblem.isEmpty());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
        // The link is removed, so the next case starts with the preview name free.
        ASSERT_TRUE(QFile::remove(jpg));
    }
}

TEST_F(DesignStorage, AnEmptyHeaderPictureIsReportedAndTheSaveGoesOn)
{
    // A header picture in header 1 with a 20 x 20 box and no picture bytes.
    TWDComp* pic = state.EntityList.emplace_back(std::make_unique<TWDComp>()).get();
    pic->record.setKind(designfile::ekHeaderPicture);
    pic->area = designfile::daHeader1;
    pic->x2 = pic->y2 = 20;
    const QString out = path("e.wdf");
    SaveDesign(out, state);
    const designfile::DesignFile d = designfile::readDesignFile(out);
    ASSERT_EQ(d.entities.size(), 1u);
    // The picture record is still saved, with a byte count of 0, and the save reports the problem
    // in one message.
    EXPECT_EQ(designfile::PictureView(d.entities[0]).byteCount(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Unable to save the Header Picture. Invalid BMP format or out of resources.");
}

TEST_F(DesignStorage, ThePreviewIsAJpegThatDjpegReads)
{
    const QString in = file("pv.wdf", everyKindFile());
    LoadDesignEntities(in, state);
    SaveDesign(in, state);
    const QString jpg = path("pv.jpg");
    const QImage preview = platform::readJpeg(jpg);
    // The printable page at 96 pixels per inch.
    const int width = int(std::nearbyint(state.PageWidthInches * 96));
    const int height = int(std::nearbyint(state.PageHeightInches * 96));
    EXPECT_EQ(preview.width(), width);
    EXPECT_EQ(preview.height(), height);
    const QString djpeg = QStandardPaths::findExecutable("djpeg");
    // The decoder program is optional; without it only the size check above runs.
    if (djpeg.isEmpty())
        GTEST_SKIP() << "djpeg is not installed";
    QProcess p;
    p.start(djpeg, {jpg});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // djpeg writes a binary PPM, whose header "P6", width and height must match the page.
    EXPECT_TRUE(p.readAllStandardOutput().startsWith(QStringLiteral("P6\n%1 %2").arg(width).arg(height).toLatin1()));
}

TEST_F(DesignStorage, ShiftHeaderItemsEliminatesTheDeadSpaceOfOneHeader)
{
    const QString in = file("s.wdf", everyKindFile());
    LoadDesignEntities(in, state);
    const HeaderExtents before = GetHeaderExtents(state);
    // Header 1's top of 2 comes from the record 3 box; its bottom of 110 and header 2's bottom of
    // 60 are the file header's values.
    EXPECT_EQ(before.header1Top, 2);
    EXPECT_EQ(before.header1Bottom, 110);
    EXPECT_EQ(before.header2Bottom, 60);
    ShiftHeaderItems(state, designfile::daHeader1, 5, 0, true);
    const HeaderExtents after = GetHeaderExtents(state);
    // After the shift, header 1's top is 0 and its bottom is 108, 2 less; header 2's top is
    // unchanged, and record 3's left edge goes from 5 to 10.
    EXPECT_EQ(after.header1Top, 0);
    EXPECT_EQ(after.header1Bottom, 108);
    EXPECT_EQ(after.header2Top, before.header2Top);
    EXPECT_EQ(state.EntityList[3]->x1, 10);
}

// Load, render and save a design of 1000 entities.
TEST_F(DesignStorage, DISABLED_BenchmarkThousandEntities)
{
    // The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for. The
    // entities cycle through four shapes by i % 4: header texts, header boxes, body lines and
    // footer texts.
    QByteArray f = indep::header(1000, 300, 0);
    for (int i = 0; i < 1000; ++i) {
        const int x = (i % 25) * 30;
        switch (i % 4) {
        case 0:
            f += indep::Record(0).box(x, i % 300, x + 80, i % 300 + 20).u8(25, 1).px(26, x).px(32, i % 300)
                     .str(38, 32, "Arial").i16(71, 10).str(76, 63, "text").bytes();
            break;
        case 1:
            f += indep::Record(3).box(x, i % 280, x + 30, i % 280 + 20).u8(25, 1).i16(26, 1).bytes();
            break;
        case 2:
            f += indep::Record(14).box(x, 0, x + 3, 400).px(25, x + 1).i16(31, 1).bytes();
            break;
        default:
            f += indep::Record(0).box(x, 0, x + 30, 20).u8(25, 3).str(38, 32, "Arial").i16(71, 8)
                     .str(76, 63, "f").bytes();
            break;
        }
    }
    const QString in = file("big.wdf", f);
    const auto t0 = std::chrono::steady_clock::now();
    LoadDesignEntities(in, state);
    const auto t1 = std::chrono::steady_clock::now();
    const QImage page = RenderDesignPage(state, 1, 1.0);
    const auto t2 = std::chrono::steady_clock::now();
    SaveDesign(path("big-out.wdf"), state);
    const auto t3 = std::chrono::steady_clock::now();
    // Milliseconds between two steady_clock readings, as a double.
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("1000 entities: load %.1f ms, render %.1f ms, save with preview %.1f ms\n", ms(t0, t1), ms(t1, t2),
                ms(t2, t3));
    EXPECT_EQ(state.EntityCount(), 1000);
}

}  // namespace
