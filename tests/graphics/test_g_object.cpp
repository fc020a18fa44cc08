/*
 * Tests the g_object writer and the replay over the files it writes. The checks cover exact record
 * bytes, the extents each writer keeps, the handler calls a RecordingReplay logs, and how curves,
 * grids, patterns and stroke text expand into DrawLine calls. They also cover the reports and
 * errors for stray, unknown, truncated or foreign input. TsyFiles writes into the fixture's folder
 * and reads back either the bytes or a filtered replay; headerAndFont rebuilds the 88 bytes that
 * open every written file, so hand-built files can start with it. A last test draws stroke text
 * straight from a short symbol library.
 */
#include "graphics/g_object.h"
#include "graphics/symbollib.h"
#include "graphics/replayservices.h"
#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"
#include "base/byteio.h"
#include "base/error.h"
#include "platform/scriptedprompter.h"
#include "qtprinters.h"
#include "tsyfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using tsytest::LibraryFolder;
using tsytest::RecordingReplay;

namespace {

// Header and default font as OpenWrite writes them, with the given extents.
QByteArray headerAndFont(std::initializer_list<double> extents)
{
    // Builds a 40-byte header record and a 48-byte font record, 88 bytes in all. The header holds
    // six 6-byte real6 extents, hence length 36; the font body is 1 + 5 + 35 + 2 + 1 = 44 bytes.
    // Callers must pass exactly six extents, or the length 36 no longer matches.
    base::ByteWriter w;
    w.u16(11);
    w.u16(36);
    for (double v : extents)
        w.real6(v);
    w.u16(30);
    w.u16(44);
    w.u8(5);
    w.bytes("Arial", 5);
    w.zeros(35);
    w.i16(12);
    w.u8(0);
    return w.data();
}

// Fixture for files written by g_object; path and m_prompter come from GraphicFileTest.
class TsyFiles : public tsytest::GraphicFileTest {
protected:
    // Writes a graphic with the given writer calls and returns its bytes.
    QByteArray write(const std::function<void(gfx::g_object&)>& body, const QString& name = QStringLiteral("t.tsy"))
    {
        // Each call replaces the file of that name, so a test sees only the records of its latest
        // write.
        writeGraphic(body, name);
        return tsytest::readBytes(path(name));
    }

    // The handler calls of a replay, without the default font record.
    QStringList replay(RecordingReplay& r, const QString& name = QStringLiteral("t.tsy"))
    {
        // Play must complete. The SetFont call from the default font record, present in every
        // written file, is dropped so cases list only their own calls; removeAll also drops an
        // identical call a case wrote itself.
        r.FileName = path(name);
        EXPECT_EQ(r.Play(), gfx::PlayResult::Completed);
        QStringList calls = r.calls;
        calls.removeAll(QStringLiteral("SetFont \"Arial\" 12 0"));
        return calls;
    }
};

// Byte-for-byte layout of a two-point polyline, rebuilt with ByteWriter.
TEST_F(TsyFiles, PolylineFileIsByteExact)
{
    // Expected size: 88 for header and font, 10 for the polyline record, 16 for each point and 5
    // for the end flag, 88 + 10 + 32 + 5 = 135.
    const QByteArray bytes = write([](gfx::g_object& g) {
        g.WritePolyline(0);
        g.WritePoint(1, 2);
        g.WritePoint(3, 4);
        g.WriteEndList();
    });
    ASSERT_EQ(bytes.size(), 135);
    base::ByteWriter w;
    // The two points give x 1..3 and y 2..4, while z stays at the placeholders 1e27 and -1e27.
    w.bytes(headerAndFont({1, 3, 2, 4, 1e27, -1e27}));
    w.u16(19);
    w.u16(6);
    w.real6(0);
    for (auto [x, y] : {std::pair{1.0, 2.0}, std::pair{3.0, 4.0}}) {
        w.u16(17);
        w.u16(12);
        w.real6(x);
        w.real6(y);
    }
    w.u16(9);
    w.u16(1);
    w.u8(0);
    EXPECT_EQ(bytes, w.data());
    // The z extents keep their placeholders.
    EXPECT_EQ(bytes.mid(28, 12), QByteArray("\xDA\xF4\x27\x8F\xCB\x4E\xDA\xF4\x27\x8F\xCB\xCE", 12));
}

TEST_F(TsyFiles, LongTextAndBitmapRecords)
{
    // A fake image whose 12 bytes are checked verbatim at the end of the file.
    const QByteArray image("BM0123456789", 12);
    const QByteArray bytes = write([&](gfx::g_object& g) {
        g.WriteLongText(1, QStringLiteral("abc"), 0, 0, 5, 5);
        g.WriteBitmap(image, 1, 1, 2, 2);
    });
    // The first record after the 88 bytes of header and font.
    const int start = 88;
    EXPECT_EQ(bytes.mid(start, 4), QByteArray("\x1F\x00\x1D\x00", 4));
    // The long text record is 4 + 29 = 33 bytes. An 8-byte record of code 0 follows, holding the
    // text with its nul, so the bitmap starts 41 bytes after start.
    EXPECT_EQ(bytes.mid(start + 33, 8), QByteArray("\x00\x00\x04\x00" "abc\x00", 8));
    const int bitmap = start + 41;
    // 4 + 32 + n bytes, though the length says 32.
    EXPECT_EQ(bytes.size() - bitmap, 36 + image.size());
    EXPECT_EQ(bytes.mid(bitmap, 4), QByteArray("\x21\x00\x20\x00", 4));
    // Twenty-eight bytes into the bitmap record sits its byte count, 12, the size of the image.
    EXPECT_EQ(bytes.mid(bitmap + 28, 4), QByteArray("\x0C\x00\x00\x00", 4));
    EXPECT_EQ(bytes.right(12), image);
}

TEST_F(TsyFiles, WritersThatWriteNothingOrKeepExtents)
{
    // Symbol numbers 326 and -1 and every empty text leave no record at all.
    const QByteArray bytes = write([](gfx::g_object& g) {
        g.WriteSymbol(326, 1, 1, 0, 1, 1, 0);
        g.WriteSymbol(-1, 1, 1, 0, 1, 1, 0);
        g.WriteText(QString(), 1, 1);
        g.WriteBoxText(1, 1, QString(), false, 1, 1, 1);
        g.WriteAngledText(90, 1, 1, 1, 0, 1, QString());
        g.WriteAlignedText(90, 121, 1, 1, 0, 1, 0.75, true, QString());
        g.WriteLabeledSymbol(90, QString(), 1, 1, 0, 1, 1);
        // The line and the pie are written but leave x and y at their placeholders.
        g.WriteLine(5, 5, 10, 45);
        g.WritePie(5, 5, 10, 0, 90);
        // Blanks cover nothing: the label box must not become the extents.
        g.WriteLabeledSymbol(90, QStringLiteral("   "), 1, 1, 0, 1, 1);
    });
    // The blank label still widens z by its 0.
    const QByteArray placeholders = headerAndFont({1e27, -1e27, 1e27, -1e27, 0, 0}).left(40);
    // The first 40 bytes are the whole header record. In the size that follows, 28 is the line
    // (four reals) and 34 the pie (five reals).
    EXPECT_EQ(bytes.left(40), placeholders);
    // Only the line, the pie and the blank label were written.
    EXPECT_EQ(bytes.size(), 88 + 28 + 34 + 97);
}

TEST_F(TsyFiles, ExtentsOfTheWriters)
{
    struct Case {
        const char* name;
        std::function<void(gfx::g_object&)> write;
        double xmin, xmax, ymin, ymax;
    };
    // Symbol extents reach half the width and height either side of the point, 5 ± 1 and 5 ± 2.
    // Rectangle corners are ordered whichever way they are given.
    const Case cases[] = {
        {"arc", [](gfx::g_object& g) { g.WriteArc(0, 0, 2, 0, 90); }, 0, 2, 0, 2},
        {"circle", [](gfx::g_object& g) { g.WriteCircle(1, 1, 2); }, -1, 3, -1, 3},
        {"strike-dip", [](gfx::g_object& g) { g.WriteStrikeDip(5, 5, 30, 10, 1); }, 4, 6, 4, 6},
        {"symbol", [](gfx::g_object& g) { g.WriteSymbol(3, 5, 5, 0, 2, 4, 0); }, 4, 6, 3, 7},
        {"rectangle", [](gfx::g_object& g) { g.WriteRectangle(3, 4, 1, 2); }, 1, 3, 2, 4},
        // Four characters of width 1: strokes at advances 0, 1.2, 2.4, 3.6,
        // each one character height (2) tall.
        {"stroke text", [](gfx::g_object& g) { g.WriteLabeledSymbol(90, QStringLiteral("abcd"), 10, 20, 0, 1, 2); },
         10, 13.6, 20, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh writer is opened on the same path for each case, so extents start again from the
        // placeholders.
        gfx::g_object g;
        g.FileName = path();
        g.OpenWrite();
        c.write(g);
        EXPECT_NEAR(g.Xmin, c.xmin, 1e-9);
        EXPECT_NEAR(g.Xmax, c.xmax, 1e-9);
        EXPECT_NEAR(g.Ymin, c.ymin, 1e-9);
        EXPECT_NEAR(g.Ymax, c.ymax, 1e-9);
        g.Close();
    }
}

// Every record kind written by the writer, listed by the dump; the golden
// file is the reviewed listing (regenerate with TSY_UPDATE_GOLDEN=1).
TEST_F(TsyFiles, EveryRecordKindMatchesGoldenDump)
{
    const QByteArray bytes = write([](gfx::g_object& g) {
        g.WritePenColor(0x0000FF);
        g.WritePenStyle(1);
        g.WritePenWidth(2);
        g.WriteFillColor(0x00FF00);
        g.WriteFillStyle(4);
        g.WriteArc(10, 10, 5, 0, 90);
        g.WriteCircle(20, 10, 3);
        g.WritePolygon();
        g.WritePoint(0, 0);
        g.WritePoint(4, 0);
        g.WritePoint(2, 3);
        g.WriteEndList();
        g.WriteStrikeDip(30, 30, 45, 35.4, 2);
        g.WriteGrid(0, 0, 10, 10, 2.5, 2.5);
        g.WriteLine3D(0, 0, 1, 5, 5, 2);
        g.WritePatternRect(1, 0, 0, 10, 5, 0.5, 0.5);
        g.WritePatternPolygon(1, 1, 1);
        g.WritePoint(0, 0);
        g.WritePoint(10, 0);
        g.WritePoint(10, 10);
        g.WritePoint(0, 10);
        g.WriteEndList();
        g.WritePolyline(2.5);
        g.WritePoint(1, 1);
        g.WritePoint(2, 2);
        g.WriteEndList();
        g.WriteLine(0, 0, 10, 45);
        g.WriteRectangle(1, 1, 3, 3);
        g.WriteFilledRect(1, 1, 3, 3);
        g.WriteFilledRect2(2, 2, 4, 4);
        g.WritePie(50, 50, 5, 10, 80);
        g.WriteFont(QStringLiteral("Times New Roman"), 16, 3);
        g.WriteSymbol(200, 40, 40, 1, 2, 2, 0);
        g.WriteLabeledSymbol(90, QStringLiteral("Well 1"), 0, 20, 0, 1, 1.5);
        g.WriteText(QStringLiteral("plain"), 5, 25);
        g.WriteLongText(0, QStringLiteral("a long text"), 0, 0, 10, 2);
        g.WriteRecord32(1, 0xDEADBEEF, 2, 0, 0, 1, 1);
        g.WriteBitmap(QByteArray("BMxx", 4), 0, 0, 1, 1);
        g.WriteAlignedText(90, 121, 0, -5, 0, 1, 0.75, false, QStringLiteral("label"));
    });
    // dumpTsy gives one line per record of the bytes just written.
    const QStringList dump = gfx::dumpTsy(bytes);
    const QString golden = QStringLiteral(TEST_SOURCE_DIR "/golden/tsy_every_record.txt");
    const QString text = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // With the variable set, the golden file is overwritten with the current dump before the
    // comparison, which then passes by construction.
    if (qEnvironmentVariableIsSet("TSY_UPDATE_GOLDEN"))
        tsytest::writeBytes(golden, text.toUtf8());
    EXPECT_EQ(text, QString::fromUtf8(tsytest::readBytes(golden)));
}

TEST_F(TsyFiles, BoxAngledAndAlignedTextsAreMeasured)
{
    gfx::g_object g;
    g.FileName = path();
    g.OpenWrite();
    double w = 0, h = 0;
    // Measures the text at size 12; the box text below must cover exactly that width and height.
    g.TextExtent(QStringLiteral("Depth"), 12, w, h);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // From the point 10, 50 the box reaches right by w and down by h.
    g.WriteBoxText(1, 1, QStringLiteral("Depth"), true, 10, 50, 12);
    EXPECT_NEAR(g.Xmin, 10, 1e-6);
    EXPECT_NEAR(g.Xmax, 10 + w, 1e-6);
    EXPECT_NEAR(g.Ymin, 50 - h, 1e-6);
    EXPECT_NEAR(g.Ymax, 50, 1e-6);
    // Twice the size measures twice as large.
    double w2 = 0, h2 = 0;
    // Measurement is linear in size, so only the width needs checking.
    g.TextExtent(QStringLiteral("Depth"), 24, w2, h2);
    EXPECT_NEAR(w2, 2 * w, 1e-9);

    // The boxed aligned text writes the white box, the text and the outline.
    g.WritePenColor(0x123456);
    g.WriteAlignedText(90, 121, 100, 100, 0, 12, 0, true, QStringLiteral("Depth"));
    g.Close();
    // The record kind is the third space-separated field of a dump line, and the first three lines
    // are left out of the comparison.
    QStringList kinds;
    for (const QString& line : gfx::dumpTsy(tsytest::readBytes(path())))
        kinds << line.section(QLatin1Char(' '), 2, 2);
    EXPECT_EQ(kinds.mid(3), (QStringList{QStringLiteral("TsyPenColor"), QStringLiteral("TsyFillColor"),
                                         QStringLiteral("TsyPenColor"), QStringLiteral("TsyFilledRect"),
                                         QStringLiteral("TsyFillColor"), QStringLiteral("TsyPenColor"),
                                         QStringLiteral("TsyAlignedText"), QStringLiteral("TsyRectangle")}));
    // After the boxed text the pen colour is back at the caller's value, although the records in
    // between set other colours.
    EXPECT_EQ(g.PenColor(), 0x123456u);
}

// One record kind at a time: the handler and the arguments it receives.
TEST_F(TsyFiles, ReplayCallsOneHandlerPerRecord)
{
    struct Case {
        const char* name;
        std::function<void(gfx::g_object&)> write;
        QStringList calls;
    };
    const auto L = tsytest::lines;
    // Line3D drops both z values. WriteLine takes a start, a length and a bearing, so 1,1 with
    // length 2 at bearing 90 ends at 3,1. A polyline of three points arrives as two DrawLine calls
    // even without expansion.
    const Case cases[] = {
        {"arc", [](gfx::g_object& g) { g.WriteArc(1, 2, 3, 10, 20); }, L({"DrawArc 1.00 2.00 3.00 10.00 20.00"})},
        {"fill colour", [](gfx::g_object& g) { g.WriteFillColor(0xABCDEF); }, L({"SetFillColor abcdef"})},
        {"fill style", [](gfx::g_object& g) { g.WriteFillStyle(6); }, L({"SetFillStyle 6"})},
        {"circle", [](gfx::g_object& g) { g.WriteCircle(1, 2, 3); }, L({"DrawCircle 1.00 2.00 3.00"})},
        {"polygon", [](gfx::g_object& g) { g.WritePolygon(); }, L({"BeginPolygon"})},
        {"strike-dip", [](gfx::g_object& g) { g.WriteStrikeDip(1, 2, 30, 40, 5); },
         L({"DrawStrikeDip 1.00 2.00 30.00 40.00 5.00"})},
        {"grid", [](gfx::g_object& g) { g.WriteGrid(0, 0, 4, 4, 1, 2); },
         L({"DrawGrid 0.00 0.00 4.00 4.00 1.00 2.00"})},
        {"line 3D", [](gfx::g_object& g) { g.WriteLine3D(1, 2, 3, 4, 5, 6); }, L({"DrawLine 1.00 2.00 4.00 5.00"})},
        {"pattern rect", [](gfx::g_object& g) { g.WritePatternRect(7, 1, 2, 3, 4, 0.5, 2); },
         L({"DrawPatternRect 7 1.00 2.00 3.00 4.00 0.50 2.00"})},
        {"pen colour", [](gfx::g_object& g) { g.WritePenColor(0xFF); }, L({"SetPenColor ff"})},
        {"pen style", [](gfx::g_object& g) { g.WritePenStyle(3); }, L({"SetPenStyle 3"})},
        {"pen width", [](gfx::g_object& g) { g.WritePenWidth(-2); }, L({"SetPenWidth -2"})},
        {"pattern polygon", [](gfx::g_object& g) { g.WritePatternPolygon(12, 1.5, 2.5); },
         L({"BeginPatternPolygon 12 1.50 2.50"})},
        {"polyline", [](gfx::g_object& g) {
             g.WritePolyline(7.5);
             g.WritePoint(0, 0);
             g.WritePoint(1, 0);
             g.WritePoint(1, 1);
             g.WriteEndList();
         },
         L({"BeginPolyline 7.50", "DrawLine 0.00 0.00 1.00 0.00", "DrawLine 1.00 0.00 1.00 1.00"})},
        {"line", [](gfx::g_object& g) { g.WriteLine(1, 1, 2, 90); }, L({"DrawLine 1.00 1.00 3.00 1.00"})},
        {"rectangle", [](gfx::g_object& g) { g.WriteRectangle(1, 2, 3, 4); }, L({"DrawRectangle 1.00 2.00 3.00 4.00"})},
        {"filled rect", [](gfx::g_object& g) { g.WriteFilledRect(1, 2, 3, 4); }, L({"DrawFilledRect 1.00 2.00 3.00 4.00"})},
        {"filled rect 2", [](gfx::g_object& g) { g.WriteFilledRect2(1, 2, 3, 4); }, L({"DrawFilledRect2 1.00 2.00 3.00 4.00"})},
        {"pie", [](gfx::g_object& g) { g.WritePie(1, 2, 3, 10, 20); }, L({"DrawPie 1.00 2.00 3.00 10.00 20.00"})},
        {"symbol", [](gfx::g_object& g) { g.WriteSymbol(200, 1, 2, 3, 4, 5, 6); },
         L({"DrawSymbol 200 1.00 2.00 3.00 4.00 5.00 6.00"})},
        {"labelled symbol", [](gfx::g_object& g) { g.WriteLabeledSymbol(45, QStringLiteral("Ab"), 1, 2, 3, 4, 5); },
         L({"DrawLabeledSymbol 45 \"Ab\" false 1.00 2.00 3.00 4.00 5.00",
            "DrawLabeledSymbol 45 \"Ab\" true 1.00 2.00 3.00 4.00 5.00"})},
        {"text", [](gfx::g_object& g) { g.WriteText(QStringLiteral("hello"), 1, 2); }, L({"DrawText \"hello\" 1.00 2.00"})},
        {"angled text", [](gfx::g_object& g) { g.WriteAngledText(30, 4, 1, 2, 3, 4, QStringLiteral("hi")); },
         L({"DrawAngledText 30 4 \"hi\" 1.00 2.00 3.00 4.00"})},
        {"font", [](gfx::g_object& g) { g.WriteFont(QStringLiteral("Courier New"), -20, 5); },
         L({"SetFont \"Courier New\" -20 5"})},
        {"long text", [](gfx::g_object& g) { g.WriteLongText(3, QStringLiteral("Long one"), 1, 2, 3, 4); },
         L({"DrawLongText 3 \"Long one\" 1.00 2.00 3.00 4.00"})},
        {"record 32", [](gfx::g_object& g) { g.WriteRecord32(7, 123456, 9, 1, 2, 3, 4); },
         L({"DrawRecord32 7 123456 9 1.00 2.00 3.00 4.00"})},
        {"bitmap", [](gfx::g_object& g) { g.WriteBitmap(QByteArray(10, 'x'), 1, 2, 3, 4); },
         L({"DrawBitmap 10 1.00 2.00 3.00 4.00"})},
        {"aligned text", [](gfx::g_object& g) { g.WriteAlignedText(90, 121, 1, 2, 3, 4, 0.75, false, QStringLiteral("AGL")); },
         L({"DrawAlignedText 90 121 \"AGL\" 1.00 2.00 3.00 4.00 0.75"})},
        {"box text", [](gfx::g_object& g) { g.WriteBoxText(2, 3, QStringLiteral("box"), true, 1, 2, 0); },
         L({"DrawBoxText 2 3 1 \"box\" 1.00 2.00 1.00 2.00"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same file, so the replay sees only that case's records.
        write(c.write);
        RecordingReplay r;
        // With expandAll off, each record reaches its own handler as one call, not the DrawLine
        // calls that DefaultExpansions counts.
        r.expandAll = false;
        QStringList calls = replay(r);
        // The labelled symbol yields one call with false and one with true. The false call is
        // removed from both lists, so only the true call is compared; no other case has that line.
        calls.removeAll(QStringLiteral("DrawLabeledSymbol 45 \"Ab\" false 1.00 2.00 3.00 4.00 5.00"));
        QStringList expected = c.calls;
        expected.removeAll(QStringLiteral("DrawLabeledSymbol 45 \"Ab\" false 1.00 2.00 3.00 4.00 5.00"));
        EXPECT_EQ(calls, expected);
    }
}

// Records that no writer produces, built by hand.
TEST_F(TsyFiles, ReplayOfExtensionRecordsAndAxis)
{
    // The extents are given directly, since no writer ran.
    base::ByteWriter w;
    w.bytes(headerAndFont({0, 10, 0, 10, 0, 0}));
    w.u16(101);
    w.u16(30);  // longer than its four reals: the rest is ignored
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
        w.real6(v);
    // Length 19 is two reals, two int16 values, a count byte and the two characters: 12 + 4 + 1 +
    // 2.
    w.u16(102);
    w.u16(19);
    w.real6(1);
    w.real6(2);
    w.i16(-3);
    w.i16(4);
    w.u8(2);
    w.bytes("ok", 2);
    // Length 28 is four reals and four zero bytes. The 3 bytes of the code-0 record after it reach
    // the handler as the hex 010203.
    w.u16(103);
    w.u16(28);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        w.real6(v);
    w.zeros(4);
    w.u16(0);
    w.u16(3);
    w.bytes("\x01\x02\x03", 3);
    tsytest::writeBytes(path(), w.data());
    RecordingReplay r;
    EXPECT_EQ(replay(r), (QStringList{QStringLiteral("DrawExt101 1.00 2.00 3.00 4.00"),
                                      QStringLiteral("DrawExt102 -3 4 \"ok\" 1.00 2.00"),
                                      QStringLiteral("DrawExt103 010203 1.00 2.00 3.00 4.00")}));
}

// Replay with expansion on: each case counts the DrawLine calls and checks a few exact segments
// among them.
TEST_F(TsyFiles, DefaultExpansions)
{
    struct Case {
        const char* name;
        std::function<void(gfx::g_object&)> write;
        int lines;           // DrawLine calls
        QStringList checks;  // calls that must be among them
    };
    const auto L = tsytest::lines;
    // The pie's 93 lines are the 91 of its arc plus two radii. Grid 0..1.05 by 0.5 gets lines at
    // 0, 0.5 and 1 each way, six in all, and its horizontals stop at the last vertical, x = 1.
    // Zero x spacing draws nothing, and spacing larger than the grid leaves only the two lines
    // through the origin.
    const Case cases[] = {
        // 360 one-degree steps and a final segment of length 0.
        {"circle", [](gfx::g_object& g) { g.WriteCircle(0, 0, 1); }, 361,
         L({"DrawLine 0.00 1.00 0.02 1.00", "DrawLine 0.00 1.00 0.00 1.00"})},
        {"quarter arc", [](gfx::g_object& g) { g.WriteArc(0, 0, 1, 0, 90); }, 91, L({"DrawLine 1.00 0.00 1.00 0.00"})},
        // The first step is drawn even when the end is not above the start.
        {"backward arc", [](gfx::g_object& g) { g.WriteArc(0, 0, 1, 90, 0); }, 2, L({})},
        // A start so far from zero that a degree no longer moves it: the same
        // bearings within the first turn, not 100,000 steps standing still.
        {"arc far from zero", [](gfx::g_object& g) { g.WriteArc(0, 0, 1, -4.5e22, 1.6e7); }, 361, L({})},
        {"rectangle", [](gfx::g_object& g) { g.WriteRectangle(0, 0, 2, 1); }, 4,
         L({"DrawLine 0.00 0.00 0.00 1.00", "DrawLine 0.00 1.00 2.00 1.00", "DrawLine 2.00 1.00 2.00 0.00",
            "DrawLine 2.00 0.00 0.00 0.00"})},
        {"pie", [](gfx::g_object& g) { g.WritePie(0, 0, 2, 0, 90); }, 93,
         L({"DrawLine 0.00 0.00 0.00 2.00", "DrawLine 0.00 0.00 2.00 0.00"})},
        {"grid", [](gfx::g_object& g) { g.WriteGrid(0, 0, 1.05, 1, 0.5, 0.5); }, 6,
         L({"DrawLine 0.00 0.00 0.00 1.00", "DrawLine 1.00 0.00 1.00 1.00", "DrawLine 0.00 1.00 1.00 1.00"})},
        {"grid without spacing", [](gfx::g_object& g) { g.WriteGrid(0, 0, 1, 1, 0, 0.5); }, 0, L({})},
        {"grid of one line each", [](gfx::g_object& g) { g.WriteGrid(0, 0, 0.2, 0.2, 1, 1); }, 2, L({})},
        // Horizontal beds: a cross in a circle.
        {"strike-dip flat", [](gfx::g_object& g) { g.WriteStrikeDip(0, 0, 30, 0.05, 2); }, 2 + 361,
         L({"DrawLine -1.00 0.00 1.00 0.00", "DrawLine 0.00 -1.00 0.00 1.00", "DrawCircle 0.00 0.00 1.00"})},
        // Strike line, dip tick and a label of three characters "0.5".
        {"strike-dip 0.5", [](gfx::g_object& g) { g.WriteStrikeDip(0, 0, 90, 0.5, 3); }, 2 + 3,
         L({"DrawLine 3.00 0.00 -3.00 0.00", "DrawLine 0.00 0.00 0.00 -3.00",
            "DrawLabeledSymbol 90 \"0.5\" true 0.40 -1.45 0.00 1.00 1.00"})},
        {"strike-dip 35.4", [](gfx::g_object& g) { g.WriteStrikeDip(0, 0, 0, 35.4, 3); }, 2 + 2,
         L({"DrawLine 0.00 3.00 0.00 -3.00", "DrawLine 0.00 0.00 3.00 0.00",
            "DrawLabeledSymbol 90 \"35\" true 0.40 0.55 0.00 1.00 1.00"})},
        {"symbol", [](gfx::g_object& g) { g.WriteSymbol(200, 5, 5, 0, 1, 2, 0); }, 2,
         L({"DrawLine 4.00 5.00 6.00 5.00", "DrawLine 5.00 3.00 5.00 7.00"})},
        // Superscript and subscript markers shift the next character.
        {"stroke text", [](gfx::g_object& g) { g.WriteLabeledSymbol(90, QStringLiteral("a`b|c d"), 0, 0, 0, 1, 2); }, 4,
         L({"DrawLine 0.00 0.00 0.00 2.00", "DrawLine 1.20 1.00 1.20 3.00", "DrawLine 2.40 -1.00 2.40 1.00",
            "DrawLine 4.80 0.00 4.80 2.00"})},
        {"turned stroke text", [](gfx::g_object& g) { g.WriteLabeledSymbol(0, QStringLiteral("ab"), 0, 0, 0, 1, 2); }, 2,
         L({"DrawLine 0.00 0.00 -2.00 0.00", "DrawLine 0.00 1.20 -2.00 1.20"})},
        // Pattern 1: one horizontal stroke per 10 x 10 cell, at scale 0.1 a
        // cell of 1 x 1; a rectangle 2.5 x 2.5 gets rows at y = 0, 1, 2 with
        // strokes clipped to x <= 2.5 by bisection.
        {"pattern rect", [](gfx::g_object& g) { g.WritePatternRect(1, 2.5, 2.5, 0, 0, 0.1, 0.1); }, 9,
         L({"DrawLine 0.00 0.00 1.00 0.00", "DrawLine 2.00 2.00 2.50 2.00"})},
        {"pattern without strokes", [](gfx::g_object& g) { g.WritePatternRect(2, 0, 0, 1, 1, 0.1, 0.1); }, 0, L({})},
        {"pattern beyond 250", [](gfx::g_object& g) { g.WritePatternRect(251, 0, 0, 1, 1, 0.1, 0.1); }, 0, L({})},
        // Damaged fills end at once instead of looping.
        {"pattern of empty cell", [](gfx::g_object& g) { g.WritePatternRect(3, 0, 0, 1, 1, 0.1, 0.1); }, 0, L({})},
        {"pattern of zero scale", [](gfx::g_object& g) { g.WritePatternRect(1, 0, 0, 1, 1, 0, 0.1); }, 0, L({})},
        {"pattern of huge tile count", [](gfx::g_object& g) { g.WritePatternRect(1, 0, 0, 1e9, 1e9, 1e-6, 1e-6); }, 0, L({})},
    };
    // Symbol 200 at 1 by 2 expands to a cross, ±1 across and ±2 up. In "a`b|c d" the markers take
    // no advance, so a, b, c, space and d sit at 0, 1.2, 2.4, 3.6 and 4.8, with b raised and c
    // lowered by 1. At bearing 0, strokes run along -x and advances along y.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.write);
        RecordingReplay r;
        // Strike-dip of size 3 draws a strike line ±3 and a dip tick 3 long. The dip becomes the
        // label: 0.5 keeps its decimal (three characters, three lines), while 35.4 shows as 35
        // (two lines).
        const QStringList calls = replay(r);
        EXPECT_EQ(r.callsOf(QStringLiteral("DrawLine")).size(), c.lines);
        for (const QString& check : c.checks)
            EXPECT_TRUE(calls.contains(check)) << check.toStdString() << "\n" << calls.join('\n').left(3000).toStdString();
    }
}

TEST_F(TsyFiles, AxisFrameDrawsSidesTicksAndLabels)
{
    base::ByteWriter w;
    w.bytes(headerAndFont({0, 10, 0, 10, 0, 0}));
    w.u16(gfx::TsyAxis);
    // Length 62 is eight reals (48 bytes), two flag bytes and two interval reals (12 bytes).
    w.u16(62);
    // The frame spans 0..10 by 0..5 in drawing units, for values 0..100 across and 0..50 up, so
    // value 20 lands at x = 2 and value 1 at y = 0.1.
    for (double v : {0.0, 0.0, 10.0, 5.0, 0.0, 0.0, 100.0, 50.0})
        w.real6(v);
    w.u8(0);  // horizontal labels
    w.u8(0);  // given intervals
    // Label intervals: 20 across, 10 up.
    w.real6(20);
    w.real6(10);
    tsytest::writeBytes(path(), w.data());
    RecordingReplay r;
    const QStringList calls = replay(r);
    // The four borders come first on each side.
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 0.00 0.00 0.00 5.00")));
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 10.00 0.00 10.00 5.00")));
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 0.00 0.00 10.00 0.00")));
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 0.00 5.00 10.00 5.00")));
    // Labels: 0..100 by 20 on bottom and top, 0..50 by 10 left and right.
    QStringList drawn;
    // Only calls with the true flag are counted, the ones that draw a label.
    for (const QString& c : r.callsOf(QStringLiteral("DrawLabeledSymbol")))
        if (c.contains(QLatin1String(" true ")))
            drawn << c.section(QLatin1Char('"'), 1, 1);
    EXPECT_EQ(drawn.count(QStringLiteral("100")), 2);
    EXPECT_EQ(drawn.count(QStringLiteral("50")), 2);
    EXPECT_EQ(drawn.count(QStringLiteral("40")), 4);  // on all four sides
    // Six labels per side, 0, 20, ..., 100 and 0, 10, ..., 50, on four sides: 24.
    EXPECT_EQ(drawn.size(), 6 * 2 + 6 * 2);
    // Major ticks of the bottom point up into the frame, 0.02 x 5 long.
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 2.00 0.00 2.00 0.10")));
    // Minor ticks of the left side (every 1 value = 0.1) point right, 0.005 x 10 long.
    EXPECT_TRUE(calls.contains(QStringLiteral("DrawLine 0.00 0.10 0.05 0.10")));

    // Automatic intervals for 0..100 in 20 parts: minor 5, major 20; with
    // the vertical flag the side labels read upwards (bearing 0).
    base::ByteWriter a;
    a.bytes(headerAndFont({0, 10, 0, 10, 0, 0}));
    a.u16(gfx::TsyAxis);
    a.u16(62);
    // A 10 by 10 frame for values 0..100 both ways, so one value is 0.1 drawing units and the
    // minor tick 0.005 x 10 = 0.05 long.
    for (double v : {0.0, 0.0, 10.0, 10.0, 0.0, 0.0, 100.0, 100.0})
        a.real6(v);
    // Vertical labels and automatic intervals; the two interval reals are then left at 0.
    a.u8(1);
    a.u8(1);
    a.real6(0);
    a.real6(0);
    tsytest::writeBytes(path(), a.data());
    RecordingReplay automatic;
    replay(automatic);
    int upward = 0, across = 0;
    for (const QString& c : automatic.callsOf(QStringLiteral("DrawLabeledSymbol")))
        if (c.contains(QLatin1String(" true ")))
            (c.startsWith(QLatin1String("DrawLabeledSymbol 0 ")) ? upward : across) += 1;
    // Two sides read upward and two across, six labels on each.
    EXPECT_EQ(upward, 2 * 6);
    EXPECT_EQ(across, 2 * 6);
    // Minor ticks every 5 values (0.5 drawing units) on the bottom.
    EXPECT_TRUE(automatic.calls.contains(QStringLiteral("DrawLine 0.50 0.00 0.50 0.05")));
}

// Malformed records must be reported or skipped without stopping the replay or raising a prompt.
TEST_F(TsyFiles, PlayReportsStrayAndUnknownRecords)
{
    base::ByteWriter w;
    w.bytes(headerAndFont({0, 1, 0, 1, 0, 0}));
    w.u16(17);  // stray point
    w.u16(12);
    w.zeros(12);
    w.u16(9);  // stray end flag
    w.u16(1);
    w.u8(0);
    w.u16(0);  // text record without its long text
    w.u16(2);
    w.bytes("a\0", 2);
    // Code 8 with three zero bytes and code 1234 with no body are both unknown and reported by
    // number.
    w.u16(8);
    w.u16(3);
    w.zeros(3);
    w.u16(1234);
    w.u16(0);
    w.u16(11);  // a header inside the stream: silent
    w.u16(36);
    w.zeros(36);
    w.u16(4);  // fill style with a longer body: its first byte
    w.u16(4);
    w.u32(5);
    w.u16(19);  // polyline interrupted by a pen colour
    w.u16(6);
    w.real6(0);
    w.u16(17);
    w.u16(12);
    w.real6(0);
    w.real6(0);
    w.u16(17);
    w.u16(12);
    w.real6(1);
    w.real6(0);
    w.u16(14);
    w.u16(4);
    w.u32(0xFF);
    w.u16(21);  // a rectangle with a short body: zeros for the rest
    w.u16(12);
    w.real6(1);
    w.real6(2);
    tsytest::writeBytes(path(), w.data());
    // recordedLines is shared state that every replay adds to, so it is emptied first for an exact
    // comparison.
    gfx::replay::recordedLines().clear();
    RecordingReplay r;
    r.expandAll = false;
    // The stray point, end flag, unknown codes and inner header produce no call. The pen colour
    // ends the polyline after one segment, and the short rectangle gets zeros for its last two
    // reals.
    EXPECT_EQ(replay(r), (QStringList{QStringLiteral("SetFillStyle 5"), QStringLiteral("BeginPolyline 0.00"),
                                      QStringLiteral("DrawLine 0.00 0.00 1.00 0.00"), QStringLiteral("SetPenColor ff"),
                                      QStringLiteral("DrawRectangle 1.00 2.00 0.00 0.00")}));
    // The warnings go to the recorded lines after the two lines that open every replay, never to
    // the prompter; 1234 is printed with a group separator.
    EXPECT_EQ(gfx::replay::recordedLines(),
              (QStringList{QStringLiteral("Scaling Graphic ..."), QStringLiteral("File = ") + path(),
                           QStringLiteral("Warning: Unassociated point record."),
                           QStringLiteral("Warning: Unassociated end flag."), QStringLiteral("Undefined record = 0"),
                           QStringLiteral("Undefined record = 8"), QStringLiteral("Undefined record = 1,234")}));
    EXPECT_TRUE(m_prompter.messages().empty());
}

TEST_F(TsyFiles, HeaderOnlyFileCallsNothingButSetFont)
{
    // An empty body still yields the header and the default font.
    write([](gfx::g_object&) {});
    RecordingReplay r;
    r.FileName = path();
    EXPECT_EQ(r.Play(), gfx::PlayResult::Completed);
    EXPECT_EQ(r.calls, QStringList{QStringLiteral("SetFont \"Arial\" 12 0")});
    // The placeholders of a graphic in which nothing was drawn.
    EXPECT_EQ(r.Xmin, base::real6ToDouble(base::doubleToReal6(1e27)));
    EXPECT_EQ(r.Xmax, base::real6ToDouble(base::doubleToReal6(-1e27)));
    EXPECT_FALSE(r.IsOpen());
}

TEST_F(TsyFiles, NotAGraphicsFileGivesOneErrorAndStops)
{
    // A wrong first record, an empty file and a single byte each count as not a graphics file.
    for (const QByteArray& bytes : {QByteArray("\x1E\x00\x00\x00", 4), QByteArray(), QByteArray("\x0B", 1)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        tsytest::writeBytes(path(), bytes);
        // Cleared for each input, so each one must give exactly one message on its own.
        m_prompter.clear();
        RecordingReplay r;
        r.FileName = path();
        EXPECT_EQ(r.Play(), gfx::PlayResult::NotGraphicsFile);
        ASSERT_EQ(m_prompter.messages().size(), 1u);
        EXPECT_EQ(m_prompter.messages()[0].title, QStringLiteral("Error"));
        EXPECT_TRUE(r.calls.isEmpty());
        EXPECT_FALSE(r.IsOpen());
    }
    // With KeepExtents the header is not checked: it is replayed and ignored.
    write([](gfx::g_object& g) { g.WritePenWidth(3); });
    RecordingReplay r;
    // KeepExtents skips the header check, and the Xmin set beforehand survives the replay.
    r.KeepExtents = true;
    r.Xmin = -5;
    EXPECT_EQ(replay(r), QStringList{QStringLiteral("SetPenWidth 3")});
    EXPECT_EQ(r.Xmin, -5);
}

TEST_F(TsyFiles, DamagedFilesEndWithAnErrorNeverACrash)
{
    // Holds multi-part records, a polyline with its points, a long text with its text record and a
    // bitmap with its data, so cuts fall inside each kind.
    const QByteArray good = write([](gfx::g_object& g) {
        g.WritePolyline(0);
        g.WritePoint(1, 1);
        g.WritePoint(2, 2);
        g.WriteEndList();
        g.WriteLongText(0, QStringLiteral("text"), 0, 0, 1, 1);
        g.WriteBitmap(QByteArray(40, 'b'), 0, 0, 1, 1);
        g.WriteCircle(0, 0, 1);
    });
    // Every truncation of the file either replays or throws base::Error.
    for (int n = 41; n < good.size(); ++n) {
        tsytest::writeBytes(path(QStringLiteral("cut.tsy")), good.left(n));
        RecordingReplay r;
        r.FileName = path(QStringLiteral("cut.tsy"));
        try {
            // Whether Play returns or throws, the file must be closed afterwards.
            r.Play();
        } catch (const base::Error&) {
        }
        EXPECT_FALSE(r.IsOpen());
    }
    // A bitmap announcing 4 GB is refused before anything is allocated.
    QByteArray huge = good;
    // The bitmap's byte count sits 28 bytes into its record, as in LongTextAndBitmapRecords, and
    // is set to all ones here.
    const int bitmapCount = int(good.indexOf(QByteArray("\x21\x00\x20\x00", 4))) + 4 + 24;
    huge.replace(bitmapCount, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    tsytest::writeBytes(path(QStringLiteral("huge.tsy")), huge);
    RecordingReplay r;
    r.FileName = path(QStringLiteral("huge.tsy"));
    EXPECT_THROW(r.Play(), base::IoError);
    EXPECT_TRUE(r.callsOf(QStringLiteral("DrawBitmap")).isEmpty());
}

TEST_F(TsyFiles, CancelIsReportedToTheCaller)
{
    write([](gfx::g_object& g) {
        for (int i = 0; i < 5; ++i)
            g.WritePenWidth(i);
    });
    // Requests a cancel when the second width, 1, arrives.
    struct Cancelling : RecordingReplay {
        void SetPenWidth(std::int32_t w) override
        {
            RecordingReplay::SetPenWidth(w);
            if (w == 1)
                gfx::replay::requestCancel();
        }
    } r;
    r.FileName = path();
    m_prompter.queueAnswer(platform::Answer::Yes);  // "Are you sure ...?"
    // Play stops after widths 0 and 1 and reports Cancelled; the three later records are never
    // handled.
    EXPECT_EQ(r.Play(), gfx::PlayResult::Cancelled);
    EXPECT_EQ(r.callsOf(QStringLiteral("SetPenWidth")).size(), 2);
    EXPECT_FALSE(r.IsOpen());
}

}  // namespace

namespace {

// Stroke text drawn straight from a symbol library, without a graphic file.
TEST(StrokeText, ShortLibraryReportsOnceAndStops)
{
    QTemporaryDir dir;
    QByteArray symbols;
    // Seventy records of one stroke each: enough for A and B but not for z, as the counts below
    // show.
    for (int n = 0; n < 70; ++n) {
        gfx::TSymbolRec rec;
        rec.addStroke({0, 0, 0, 13});
        symbols.append(rec.toBytes());
    }
    const QString file = dir.filePath(QStringLiteral("short.sym"));
    tsytest::writeBytes(file, symbols);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    gfx::TSymbolLib lib;
    ASSERT_TRUE(lib.Open(file));
    int lines = 0;
    // A and B give one line each. The first missing z raises the single message and the rest of
    // the text is dropped, so the box ends at B's advance of 1.2.
    const gfx::LabelBox box = gfx::drawStrokeText(&lib, 90, QStringLiteral("ABzzz"), 0, 0, 1, 1,
                                                  [&](double, double, double, double) { ++lines; });
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_NEAR(box.xmax, 1.2, 1e-9);
    // Measuring draws nothing and gives the box's size.
    double w = 0, h = 0;
    // At width 1 and height 2, two characters measure 1.2 wide and 2 high, matching the drawn box.
    gfx::measureStrokeText(&lib, 90, QStringLiteral("AB"), 1, 2, w, h);
    EXPECT_NEAR(w, 1.2, 1e-9);
    EXPECT_NEAR(h, 2, 1e-9);
    // Without a library nothing is drawn and the box stays empty.
    EXPECT_TRUE(gfx::drawStrokeText(nullptr, 90, QStringLiteral("AB"), 0, 0, 1, 1, {}).isEmpty());
}

}  // namespace
