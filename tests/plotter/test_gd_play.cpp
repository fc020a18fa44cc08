// Replaying compiled logs: the drawing calls of every record code, the
// reductions of the base class, and damaged files.

#include "gd_recorder.h"

#include "base/byteio.h"
#include "base/error.h"
#include "kit/status.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using testing_plot::GdRecorder;

namespace {

// Turns a hex string, spaced for readability, into bytes; for example, "1700 0200" gives four
// bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Writes a record that has no writer of its own: the body's fields are serialised in order and
// stored under the body type's code.
template <class Body>
void raw(plot::gd_object& g, const Body& body)
{
    base::ByteWriter w;
    base::writeFields(w, body);
    g.WriteRecord(Body::code, w.data());
}

class GdPlay : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter{false};
    platform::ScopedPrompter scope{prompter};

    QString path() const { return dir.filePath(QStringLiteral("log.knv")); }

    // Writes a log through a recorder, then replays it with a fresh one.
    QStringList play(const std::function<void(plot::gd_object&)>& write, bool topLevel = true)
    {
        {
            plot::gd_object g;
            g.FileName = path();
            g.OpenWrite();
            write(g);
            g.Finish();
            g.Close();
        }
        rec.FileName = path();
        rec.calls.clear();
        rec.Play();
        return topLevel ? rec.topLevel() : rec.lines();
    }

    // Replaces the log with raw bytes, for damaged or hand-made files.
    void writeFile(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    GdRecorder rec;
};

TEST_F(GdPlay, EveryRecordCodeCallsItsDrawing)
{
    // One record of each kind in turn, followed by records the replay must pass over without
    // drawing.
    const QStringList calls = play([](plot::gd_object& g) {
        g.WritePenColor(0x0000ff);
        g.WritePenStyle(2);
        g.WritePenWidth(3);
        g.WriteFont("Arial", 10, 1);
        g.WriteLine(1, 2, 0, 3, 4, 0);
        g.WritePatternBox(0, 0, 1, 1, 300, 1, 2, 0);
        g.WritePolygon(300, 1, 1, 0);
        g.WritePoint(0, 0);
        g.WritePoint(1, 0);
        g.WritePoint(1, 1);
        g.WritePolyFill();
        g.WriteBox(1, 2, 3, 4);
        g.WriteSymbol(1, 2, 0, 300, 0.5, 0.25, 0);
        g.WriteRotatedText(10, 90, 1, 2, 0, 5, "Ab");
        g.WriteTextBlock(1, 1, 0, 10, 2, 8, "a\rb\r");
        g.WriteFilledRect(0, 0, 1, 1, 6, 0x00ff00, 1);
        g.WriteBitmapBox(0, 0, 1, 1, "pic.bmp", 1, 0);
        g.WriteHeaderLine(1, 0, 0.5, 8, 0.5);
        g.WriteHeaderText(12, 0, 1, 0.25, "Page #p", 2);
        g.WritePicture(QByteArray("\x01\x02", 2), 0, 0, 1, 1, 0, 1);
        g.WriteHeaderSymbol(7, 3, 1, 1, 0, 0.5, 0.5, 0);
        g.WriteHeaderPattern(300, 1, 0, 0, 1, 1, 1, 1, 1);
        raw(g, plot::knv::Rectangle{{1, 2, 3, 4}});
        raw(g, plot::knv::PlainText{1, 2, "plain"});
        raw(g, plot::knv::StrikeDipSize{0.5});
        raw(g, plot::knv::Axis{});
        g.WriteRecord(150, QByteArray(10, 'x'));  // outside the tables: skipped by its length
        raw(g, plot::knv::Header{});              // a second header: skipped
        g.WriteRecord(plot::KnvString, QByteArray("stray", 6));
        g.WritePoint(5, 5);  // a point and a fill outside a list draw nothing
        g.WritePolyFill();
        g.WritePenWidth(1);
    });
    // After the plain text only the axis's four borders and the final SetPenWidth appear. The
    // unknown code, the second header, the stray string, and the point and fill outside a list add
    // no call.
    const QStringList expected = {
        "SetPenColor 0000ff",
        "SetPenStyle 2",
        "SetPenWidth 3",
        "SetFont [Arial] 10 1",
        "DrawLine 1 2 3 4",
        "DrawPatternBox 300 0 0 0 1 1 1 2",
        "DrawPolygon 300 1 1 0",
        // DrawBox is the base class's own and reduces to lines.
        "DrawLine 1 2 1 4",
        "DrawLine 1 4 3 4",
        "DrawLine 3 4 3 2",
        "DrawLine 3 2 1 2",
        "DrawSymbol 300 1 2 0 0.5 0.25 0",
        "DrawRotatedText 90 5 1 2 0 10 [Ab] 1",
        "DrawTextBlock 1 1 0 10 2 8 [a/b/]",
        "DrawFilledRect 6 00ff00 0 0 1 1 1",
        "DrawBitmapBox pic.bmp 1 0 0 1 1 0",
        "DrawHeaderLine 1 0 0.5 8 0.5",
        "DrawHeaderText 12 0 1 0.25 [Page #p] 2",
        "DrawPicture 2 0102 0 0 1 1 0 1",
        "DrawHeaderSymbol 7 3 1 1 0 0.5 0.5 0",
        "DrawHeaderPattern 300 1 0 0 1 1 1 1 1",
        "DrawRectangle 1 2 3 4",
        "DrawPlainText 1 2 [plain]",
        // The axis of an empty frame is its four borders, all at the origin.
        "DrawLine 0 0 0 0",
        "DrawLine 0 0 0 0",
        "DrawLine 0 0 0 0",
        "DrawLine 0 0 0 0",
        "SetPenWidth 1",
    };
    // Compared as joined text, so a mismatch prints as a readable diff of the whole call list.
    EXPECT_EQ(calls.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // The StrikeDipSize record sets the size the recorder reports after the replay, and Play
    // leaves the file closed when it ends.
    EXPECT_EQ(rec.strikeDipSize(), 0.5);
    EXPECT_FALSE(rec.IsOpen());
}

TEST_F(GdPlay, RecordsWithoutWritersAreReadWithTheirLayouts)
{
    // Bodies written out by hand: KnvStrokeText with its pad, bearing and
    // 64-byte text field; KnvPlainText with its 62-byte field.
    const QByteArray stroke = hex("810000000000 820000000000 000000000000 800000000000 810000000000 0000 5a000000 02 4142")
        + QByteArray(61, '\0');
    const QByteArray plain = hex("810000000000 820000000000 03 787978") + QByteArray(58, '\0');
    // The sizes the two layouts need: 100 bytes for stroke text and 74 for plain text.
    ASSERT_EQ(stroke.size(), 100);
    ASSERT_EQ(plain.size(), 74);
    const QStringList calls = play([&](plot::gd_object& g) {
        g.WriteRecord(plot::KnvStrokeText, stroke);
        g.WriteRecord(plot::KnvPlainText, plain);
    });
    EXPECT_EQ(calls, (QStringList{"DrawStrokeText 90 [AB] 1 2 0 0.5 1 1", "DrawPlainText 1 2 [xyx]"}));
}

TEST_F(GdPlay, LengthFieldsOfKnownCodesAreNotUsed)
{
    // A pen width whose length field says 2 is still read as its 4 bytes.
    writeFile(hex("0900 2400") + QByteArray(36, '\0') + hex("1700 0200 05000000 1300 0100 01"));
    rec.FileName = path();
    rec.Play();
    // Reading the pen width by its fixed size keeps the next record aligned, so the pen style
    // after it is still found.
    EXPECT_EQ(rec.topLevel(), (QStringList{"SetPenWidth 5", "SetPenStyle 1"}));
}

struct LinesCase {
    const char* name;
    std::function<void(plot::gd_object&)> write;
    QStringList lines;
};

TEST_F(GdPlay, ReductionsToLines)
{
    // Bearings count clockwise from north, so 90 points along +x and 0 along +y. A grid draws its
    // vertical lines first, then its horizontal ones. A far edge of 1.05 with a step of 0.5 is
    // lowered to 1.
    const std::vector<LinesCase> cases = {
        {"bearing line east", [](auto& g) { raw(g, plot::knv::BearingLine{0, 0, 1, 90}); }, {"DrawLine 0 0 1 0"}},
        {"bearing line north", [](auto& g) { raw(g, plot::knv::BearingLine{0, 0, 1, 0}); }, {"DrawLine 0 0 0 1"}},
        {"grid lowers its far edge to the last whole step",
         [](auto& g) { raw(g, plot::knv::Grid{0, 0, 1.05, 1, 0.5, 0.5}); },
         {"DrawLine 0 0 0 1", "DrawLine 0.5 0 0.5 1", "DrawLine 1 0 1 1", "DrawLine 0 0 1 0", "DrawLine 0 0.5 1 0.5",
          "DrawLine 0 1 1 1"}},
        {"grid without spacing", [](auto& g) { raw(g, plot::knv::Grid{0, 0, 1, 1, 0, 0.5}); }, {}},
        // 2^66: adding 1 does not change it, so the grid must not step forever.
        {"grid with a step too small to move on",
         [](auto& g) { raw(g, plot::knv::Grid{std::ldexp(1.0, 66), 0, std::ldexp(1.0, 67), 0, 1, 1}); },
         {"DrawLine 7.37869762948e+19 0 7.37869762948e+19 0", "DrawLine 7.37869762948e+19 0 7.37869762948e+19 0"}},
        {"box", [](auto& g) { g.WriteBox(1, 2, 3, 4); },
         {"DrawLine 1 2 1 4", "DrawLine 1 4 3 4", "DrawLine 3 4 3 2", "DrawLine 3 2 1 2"}},
        {"polyline",
         [](auto& g) {
             // A polyline draws a segment between each pair of neighbouring points and no closing
             // edge.
             raw(g, plot::knv::Polyline{});
             g.WritePoint(0, 0);
             g.WritePoint(1, 0);
             g.WritePoint(1, 1);
             g.WritePolyFill();
         },
         {"DrawLine 0 0 1 0", "DrawLine 1 0 1 1"}},
        {"polyline ended by the end of the file",
         [](auto& g) {
             // With no fill record, the list ends with the file, and its segment is still drawn.
             raw(g, plot::knv::Polyline{});
             g.WritePoint(0, 0);
             g.WritePoint(2, 0);
         },
         {"DrawLine 0 0 2 0"}},
        {"polygon outline closes; pattern above 250 draws no fill",
         [](auto& g) {
             // Unlike a polyline, the polygon's outline closes with an edge back to its first
             // point.
             g.WritePolygon(251, 1, 1, 1);
             g.WritePoint(0, 0);
             g.WritePoint(1, 0);
             g.WritePoint(1, 1);
             g.WritePolyFill();
         },
         {"DrawLine 0 0 1 0", "DrawLine 1 0 1 1", "DrawLine 1 1 0 0"}},
        {"pattern box frame", [](auto& g) { g.WritePatternBox(2, 2, 0, 0, 300, 1, 1, 1); },
         {"DrawLine 0 0 0 2", "DrawLine 0 2 2 2", "DrawLine 2 2 2 0", "DrawLine 2 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing false makes play return every line call, the reduced ones included.
        EXPECT_EQ(play(c.write, false), c.lines);
    }
}

TEST_F(GdPlay, APointListEndedByAnotherRecordLeavesItToTheReplay)
{
    const QStringList calls = play([](plot::gd_object& g) {
        raw(g, plot::knv::Polyline{});
        g.WritePoint(0, 0);
        g.WritePoint(1, 0);
        g.WritePenColor(0x123456);
        g.WritePoint(9, 9);
        g.WritePolyFill();
        g.WritePenWidth(2);
    });
    // The pen colour record ends the list. The two points so far give their segment, and the point
    // and fill after it draw nothing.
    EXPECT_EQ(calls, (QStringList{"DrawLine 0 0 1 0", "SetPenColor 123456", "SetPenWidth 2"}));
}

TEST_F(GdPlay, ArcsStepOneDegree)
{
    play([](plot::gd_object& g) { raw(g, plot::knv::Circle{0, 0, 1}); });
    QStringList lines = rec.lines();
    // 360 one-degree steps and the closing segment of length 0.
    ASSERT_EQ(lines.size(), 361);
    // Arcs start at bearing 0, the top point (0, r), and step clockwise: the first segment ends at
    // (sin 1°, cos 1°) and the ninetieth at (1, 0).
    const double s1 = std::sin(M_PI / 180), c1 = std::cos(M_PI / 180);
    EXPECT_EQ(lines.first(), QStringLiteral("DrawLine 0 1 %1 %2").arg(GdRecorder::n(s1), GdRecorder::n(c1)));
    EXPECT_EQ(lines[89], QStringLiteral("DrawLine %1 %2 1 0").arg(GdRecorder::n(c1), GdRecorder::n(s1)));
    EXPECT_EQ(lines.last(), QStringLiteral("DrawLine 0 1 0 1"));
    EXPECT_EQ(rec.topLevel(), QStringList{"DrawCircle 0 0 1"});

    play([](plot::gd_object& g) { raw(g, plot::knv::Pie{{0, 0, 2, 0, 90}}); });
    lines = rec.lines();
    // A pie draws a radius out to its start, 91 arc segments over 0..90 degrees, and a radius from
    // the centre to its end.
    ASSERT_EQ(lines.size(), 1 + 91 + 1);
    EXPECT_EQ(lines.first(), QStringLiteral("DrawLine 0 0 0 2"));
    EXPECT_EQ(lines[90], QStringLiteral("DrawLine %1 %2 2 0").arg(GdRecorder::n(2 * c1), GdRecorder::n(2 * s1)));
    EXPECT_EQ(lines.last(), QStringLiteral("DrawLine 0 0 2 0"));

    // A damaged bearing range cannot make the arc go round forever.
    play([](plot::gd_object& g) { raw(g, plot::knv::Arc{{0, 0, 1, 0, 1e30}}); });
    EXPECT_EQ(rec.lines().size(), 361);
    // Nor can a start bearing so far from zero that a degree no longer moves
    // it: the arc is drawn as the same bearing within the first turn.
    play([](plot::gd_object& g) { raw(g, plot::knv::Arc{{0, 0, 1, -4.5e22, 1.6e7}}); });
    EXPECT_EQ(rec.lines().size(), 361);
}

TEST_F(GdPlay, StrikeDipMarksScaleWithTheLogWidth)
{
    // Each log holds a line from x 0 to 100, so the marks are sized from that X extent.
    auto write = [](double dip) {
        return [dip](plot::gd_object& g) {
            g.WriteLine(0, 0, 0, 100, 0, 0);  // X extent 0..100: the mark is 1 long at factor 0.01
            raw(g, plot::knv::StrikeDip{10, 20, 90, dip});
        };
    };
    // A dip of 0.05 gives a cross through (10, 20) and a circle of radius 0.5, with no label.
    QStringList calls = play(write(0.05));
    EXPECT_EQ(calls, (QStringList{"DrawLine 0 0 100 0", "DrawLine 9.5 20 10.5 20", "DrawLine 10 19.5 10 20.5",
                                  "DrawCircle 10 20 0.5"}));

    // A dip of 35 gives the strike line, the dip tick and a label.
    calls = play(write(35));
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[1], QStringLiteral("DrawLine 11 20 9 20"));  // strike line through (x, y)
    EXPECT_EQ(calls[2], QStringLiteral("DrawLine 10 20 10 19"));  // dip tick at strike + 90
    // Label at the mean of (x, y), P1 and P3, less 0.6 of a third of the size.
    const double s = 1.0 / 3;
    EXPECT_EQ(calls[3], QStringLiteral("DrawStrokeText 90 [35] %1 %2 0 %3 %3 1")
                            .arg(GdRecorder::n((10 + 11 + 10) / 3.0 - 0.6 * s), GdRecorder::n((20 + 20 + 19) / 3.0 - 0.6 * s),
                                 GdRecorder::n(s)));

    calls = play(write(0.5));
    ASSERT_EQ(calls.size(), 4);
    // A dip of 0.5 still gets a label, printed as 0.5.
    EXPECT_TRUE(calls[3].startsWith(QStringLiteral("DrawStrokeText 90 [0.5] ")));

    // A size record changes the size of the marks after it.
    calls = play([](plot::gd_object& g) {
        g.WriteLine(0, 0, 0, 100, 0, 0);
        raw(g, plot::knv::StrikeDipSize{0.02});
        raw(g, plot::knv::StrikeDip{10, 20, 0, 0});
    });
    // With size 0.02 the mark is 2 long, running from 9 to 11.
    EXPECT_EQ(calls[1], QStringLiteral("DrawLine 9 20 11 20"));
}

TEST_F(GdPlay, AxisDrawsItsFrameTicksAndLabels)
{
    play([](plot::gd_object& g) { raw(g, plot::knv::Axis{0, 0, 4, 2, 0, 0, 100, 50, 0, 1, 50, 25}); });
    const QStringList calls = rec.topLevel();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), QStringLiteral("DrawLine 0 0 0 2"));  // the left side first
    // Each expected label must appear in some DrawStrokeText call.
    for (const char* label : {"[0]", "[50]", "[100]", "[25]"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const QString& c) {
            // Without a symbol library the labels are only measured.
            return c.startsWith(QStringLiteral("DrawStrokeText")) && c.contains(QLatin1String(label));
        }));
    }
}

TEST_F(GdPlay, WriteRotatedTextCountsTheMeasuredBox)
{
    // With measureRotated set, the extents take the measured box of the text. For size 2 and four
    // characters that box is 1.25 × 2 × 4 = 10 wide from x 1, and 1.25 × 2 = 2.5 deep below y 10.
    rec.measureRotated = true;
    rec.FileName = path();
    rec.OpenWrite();
    rec.WriteRotatedText(2, 0, 1, 10, 0, 5, "abcd");
    const plot::Extents e = rec.extents();
    rec.Close();
    EXPECT_EQ(e.Xmin, 1);
    EXPECT_EQ(e.Xmax, 1 + 1.25 * 2 * 4);
    EXPECT_EQ(e.Ymin, 10 - 2.5);
    EXPECT_EQ(e.Ymax, 10);
    // The only call made while writing is one DrawRotatedText.
    EXPECT_EQ(rec.calls, QStringList{"DrawRotatedText 0 5 1 10 0 2 [abcd] 0"});
}

TEST_F(GdPlay, AFileNotStartingWithItsHeaderIsRejected)
{
    // Three files that do not start with a whole header: another code in its place, no bytes at
    // all, and a single byte.
    for (const QByteArray& bytes : {hex("0a00 2400") + QByteArray(36, '\0'), QByteArray(), hex("09")}) {
        SCOPED_TRACE(bytes.toHex().constData());
        prompter.clear();
        writeFile(bytes);
        rec.FileName = path();
        rec.calls.clear();
        // Play reports the bad start itself and returns, throwing nothing, drawing nothing and
        // leaving the file closed.
        EXPECT_NO_THROW(rec.Play());
        EXPECT_TRUE(rec.calls.isEmpty());
        EXPECT_FALSE(rec.IsOpen());
        // One numbered error (1033), shown as an error box.
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].kind, platform::MessageKind::Error);
    }
}

TEST_F(GdPlay, DamagedFilesEndTheReplayWithAnError)
{
    // A whole header of 40 bytes; each file adds a pen width of 2 after it, which must be drawn
    // before the damage is met.
    const QByteArray header = hex("0900 2400") + QByteArray(36, '\0');
    struct Damage {
        const char* name;
        QByteArray tail;
    };
    // Each tail damages one length or count: a string with no terminating zero, a length or
    // picture count past the end of the file, length bytes larger than their fixed fields, and a
    // record head of only two bytes.
    const std::vector<Damage> cases = {
        {"string without its zero", hex("1a00 2000") + QByteArray(32, '\0') + hex("0000 0300 616263")},
        {"string length beyond the file", hex("1a00 2000") + QByteArray(32, '\0') + hex("0000 60ea 6100")},
        {"picture count of 4 GB", hex("6700 2000") + QByteArray(32, '\0') + hex("0000 ffffffff 0102")},
        {"picture count one beyond the file", hex("6700 2000") + QByteArray(32, '\0') + hex("0000 03000000 0102")},
        {"header text length byte beyond its field",
         hex("6600 5400") + QByteArray(20, '\0') + QByteArray(1, char(61)) + QByteArray(63, 'x')},
        {"font name length byte beyond its field", hex("1900 3400 ff") + QByteArray(51, 'x')},
        {"stroke text length byte beyond its field",
         hex("1500 6400") + QByteArray(36, '\0') + QByteArray(1, char(64)) + QByteArray(63, 'x')},
        {"record head cut short", hex("1700")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(header + hex("1700 0400 02000000") + c.tail);
        rec.FileName = path();
        rec.calls.clear();
        // Damage must end the replay with a base::Error that carries a message.
        try {
            rec.Play();
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(rec.IsOpen());
        // What came before the damage was drawn.
        EXPECT_EQ(rec.topLevel().value(0), QStringLiteral("SetPenWidth 2"));
    }
}

TEST_F(GdPlay, AFileCutAnywhereEndsCleanly)
{
    // One record of every kind this system writes, then cut at every length.
    play([](plot::gd_object& g) {
        g.WritePenColor(1);
        g.WritePenStyle(1);
        g.WritePenWidth(1);
        g.WriteFont("Arial", 10, 0);
        g.WriteLine(0, 0, 0, 1, 1, 0);
        g.WritePatternBox(0, 0, 1, 1, 300, 1, 1, 1);
        g.WritePolygon(300, 1, 1, 1);
        g.WritePoint(0, 0);
        g.WritePoint(1, 1);
        g.WritePoint(1, 0);
        g.WritePolyFill();
        g.WriteBox(0, 0, 1, 1);
        g.WriteSymbol(0, 0, 0, 300, 1, 1, 0);
        g.WriteRotatedText(10, 0, 0, 0, 0, 5, "t");
        g.WriteTextBlock(0, 1, 0, 0, 1, 1, "x\r");
        g.WriteFilledRect(0, 0, 1, 1, 0, 0, 1);
        g.WriteBitmapBox(0, 0, 1, 1, "b.bmp", 1, 1);
        g.WriteHeaderLine(1, 0, 0, 1, 1);
        g.WriteHeaderText(10, 0, 0, 0, "h", 1);
        g.WritePicture(QByteArray(16, 'p'), 0, 0, 1, 1, 1, 1);
        g.WriteHeaderSymbol(300, 1, 0, 0, 0, 1, 1, 0);
        g.WriteHeaderPattern(300, 1, 0, 0, 1, 1, 1, 1, 1);
    });
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    const int full = rec.calls.size();
    // Every third length keeps the run short and still cuts every record
    // kind in its head, its body and its trailing bytes.
    for (int n = 40; n < whole.size(); n += 3) {
        writeFile(whole.left(n));
        rec.FileName = path();
        rec.calls.clear();
        // A cut may end the replay quietly or with a base::Error. Either way the file ends up
        // closed, and no more calls are made than for the whole file.
        try {
            rec.Play();  // cut at a record boundary
        } catch (const base::Error&) {
        }
        EXPECT_FALSE(rec.IsOpen());
        EXPECT_LE(rec.calls.size(), full);
    }
}

}  // namespace

namespace {

// Speed of the replay loop on a large log (run with
// --gtest_also_run_disabled_tests --gtest_filter='*ReplaySpeed*').
TEST(GdPlayBenchmark, DISABLED_ReplaySpeed)
{
    QTemporaryDir dir;
    plot::gd_object g;
    g.FileName = dir.filePath(QStringLiteral("big.knv"));
    g.OpenWrite();
    constexpr int Lines = 1000000;
    // A text block every 100 lines mixes longer records into the file.
    for (int i = 0; i < Lines; ++i) {
        g.WriteLine(1, -i * 0.01, 0, 2, -i * 0.01 - 0.5, 0);
        if (i % 100 == 0)
            g.WriteTextBlock(0, 1, 0, -i * 0.01, 2, -i * 0.01 - 1, "a line\ranother line\r");
    }
    g.Finish();
    g.Close();
    // Counts DrawLine calls instead of recording them; the count must equal the lines written, so
    // the text blocks add none.
    struct Counter : plot::gd_object {
        long lines = 0;
        void DrawLine(double, double, double, double) override { ++lines; }
    } counter;
    counter.FileName = g.FileName;
    QElapsedTimer t;
    t.start();
    counter.Play();
    const qint64 ms = t.elapsed();
    std::printf("replayed %d lines (%lld bytes) in %lld ms\n", Lines, (long long)QFileInfo(g.FileName).size(), (long long)ms);
    EXPECT_EQ(counter.lines, Lines);
}

}  // namespace

namespace {

TEST(GdPlayCancel, AConfirmedCancelEndsTheReplayAndTheNextStartsAgain)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    QTemporaryDir dir;
    struct Cancelling : plot::gd_object {
        int lines = 0;
        int cancelAt = -1;
        // Counts lines and raises the cancel request at line number cancelAt; -1 never matches, so
        // the replay runs to its end.
        void DrawLine(double, double, double, double) override
        {
            if (++lines == cancelAt)
                kit::SetCancelRequested(true);  // as the status window's Cancel button does
        }
    } g;
    g.FileName = dir.filePath(QStringLiteral("c.knv"));
    g.OpenWrite();
    for (int i = 0; i < 5; ++i)
        g.WriteLine(0, i, 0, 1, i, 0);
    g.Finish();
    g.Close();

    // The queued Yes confirms the cancel when the replay asks. The replay stops after the second
    // line, closes the file and clears the request.
    prompter.queueAnswer(platform::Answer::Yes);
    g.cancelAt = 2;
    EXPECT_NO_THROW(g.Play());
    EXPECT_EQ(g.lines, 2);
    EXPECT_FALSE(g.IsOpen());
    EXPECT_FALSE(kit::CancelRequested());
    EXPECT_TRUE(prompter.allAnswersUsed());

    // Because the request was cleared, the next replay draws all five lines.
    g.lines = 0;
    g.cancelAt = -1;
    g.Play();
    EXPECT_EQ(g.lines, 5);
}

}  // namespace
