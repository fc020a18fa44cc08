// Writing compiled logs: record bytes, extents and the finished header.

#include "base/byteio.h"
#include "plotter/compiledlog/gd_object.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Six-byte reals written out by hand, so that the expected bytes do not
// come from the code under test.
const char* const R0 = "000000000000";
const char* const R05 = "800000000000";
const char* const R1 = "810000000000";
const char* const R2 = "820000000000";
const char* const R3 = "820000000040";
const char* const R4 = "830000000000";
const char* const R10 = "840000000020";
const char* const RPlaceMin = "daf4278fcb4e";  // 1e27
const char* const RPlaceMax = "daf4278fcbce";  // -1e27

// Joins the parts after removing their blanks, so records can be written field by field with
// spaces for reading, then turns the hex digits into bytes.
QByteArray hex(std::initializer_list<const char*> parts)
{
    QByteArray all;
    for (const char* p : parts)
        all += QByteArray(p).replace(' ', "");
    return QByteArray::fromHex(all);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// An unreadable file gives an empty array, so the test fails on the byte comparison instead of
// stopping.
QByteArray readAll(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One writer call, the record bytes it must leave after the 40-byte header record, and the extents
// it must leave.
struct WriteCase {
    const char* name;
    std::function<void(plot::gd_object&)> write;
    QByteArray bytes;
    // Extents after the write; NaN where nothing may be counted.
    double xmin, xmax, ymin, ymax;
};

// A NaN never equals itself, so the checks test for it with std::isnan and then expect the
// placeholders KnvExtentMin and KnvExtentMax instead.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

class GdWrite : public ::testing::Test {
protected:
    // Each test gets a new folder, and every object in a test writes to the same name in it.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("log.knv")); }
};

// The header record is 4 prefix bytes and a 36-byte body of six 6-byte reals, in the order Xmin,
// Xmax, Ymin, Ymax, Zmin, Zmax.
TEST_F(GdWrite, EmptyLogHasPlaceholderXAndZeroY)
{
    plot::gd_object g;
    g.FileName = path();
    g.OpenWrite();
    // While the file is written the header holds the placeholders everywhere.
    g.Close();
    EXPECT_EQ(readAll(path()).toHex(), hex({"0900 2400", RPlaceMin, RPlaceMax, RPlaceMin, RPlaceMax, RPlaceMin, RPlaceMax}).toHex());

    // Opening the same name again starts the file over: the check after Close finds the header
    // record alone.
    g.OpenWrite();
    g.Finish();
    g.Close();
    // Finish on a log with nothing counted writes zero for both Y values and leaves the X and Z
    // placeholders.
    EXPECT_EQ(readAll(path()).toHex(), hex({"0900 2400", RPlaceMin, RPlaceMax, R0, R0, RPlaceMin, RPlaceMax}).toHex());
}

TEST_F(GdWrite, EachWriteProducesItsRecordAndCountsItsCoordinates)
{
    const std::vector<WriteCase> cases = {
        {"PenColor", [](auto& g) { g.WritePenColor(0x00112233); }, hex({"0400 0400 33221100"}), None, None, None, None},
        {"PolyFill", [](auto& g) { g.WritePolyFill(); }, hex({"0700 0100 00"}), None, None, None, None},
        {"Line", [](auto& g) { g.WriteLine(1, 2, 0, 3, 4, 0); }, hex({"0a00 2400", R1, R2, R0, R3, R4, R0}), 1, 3, 2, 4},
        {"PatternBox", [](auto& g) { g.WritePatternBox(3, 4, 1, 2, 7, 0.5, 1, 1); },
         hex({"0b00 2c00", R3, R4, R1, R2, "07000000", R05, R1, "01 000000"}), 1, 3, 2, 4},
        {"Point", [](auto& g) { g.WritePoint(1, 2); }, hex({"0c00 0c00", R1, R2}), None, None, None, None},
        {"Polygon", [](auto& g) { g.WritePolygon(250, 1, 2, 1); }, hex({"0d00 1400 fa000000", R1, R2, "01 000000"}),
         None, None, None, None},
        {"Box", [](auto& g) { g.WriteBox(1, 2, 3, 4); }, hex({"1000 1800", R1, R2, R3, R4}), 1, 3, 2, 4},
        {"PenStyle", [](auto& g) { g.WritePenStyle(3); }, hex({"1300 0100 03"}), None, None, None, None},
        {"Symbol", [](auto& g) { g.WriteSymbol(1, 2, 0, 0x0102, 3, 4, 0); },
         hex({"1400 2600", R1, R2, R0, "0201", R3, R4, R0}), 1, 4, 2, 6},
        {"PenWidth", [](auto& g) { g.WritePenWidth(-2); }, hex({"1700 0400 feffffff"}), None, None, None, None},
        // The base class measures nothing, so the text counts towards no extent.
        {"RotatedText", [](auto& g) { g.WriteRotatedText(10, 90, 1, 2, 0, 5, "Ab"); },
         hex({"1800 5c00", R1, R2, R0, R10, "5a000000 05 02 4162"}) + zeros(58) + zeros(2), None, None, None, None},
        {"Font", [](auto& g) { g.WriteFont("Arial", 12, 5); },
         hex({"1900 3400 05 417269616c"}) + zeros(35) + hex({"000000 0c000000 05 000000"}), None, None, None, None},
        {"TextBlock", [](auto& g) { g.WriteTextBlock(1, 0, 1, 2, 3, 4, "a\rb\r"); },
         hex({"1a00 2000", R1, R2, R3, R4, "00000000 01 00 0000", "0000 0500 610d620d00"}), 1, 3, 2, 4},
        {"FilledRect", [](auto& g) { g.WriteFilledRect(1, 2, 3, 4, 6, 0x0000ff, 1); },
         hex({"1b00 2400", R1, R2, R3, R4, "06 000000 ff000000 01 000000"}), 1, 3, 2, 4},
        {"BitmapBox", [](auto& g) { g.WriteBitmapBox(1, 2, 3, 4, "c:\\a.bmp", 1, 0); },
         hex({"1c00 1a01", R1, R2, R3, R4, "08 633a5c612e626d70"}) + zeros(247) + hex({"01 00"}), 1, 3, 2, 4},
        {"HeaderLine", [](auto& g) { g.WriteHeaderLine(2, 1, 2, 3, 4); }, hex({"6500 1a00", R1, R2, R3, R4, "02 00"}),
         1, 3, None, None},
        {"HeaderText", [](auto& g) { g.WriteHeaderText(12, 90, 1, 2, "T", 1); },
         hex({"6600 5400", R1, R2, "0c000000 5a000000 01 54"}) + zeros(59) + hex({"01 0000"}), 1, 1, None, None},
        {"Picture", [](auto& g) { g.WritePicture(QByteArray("\x01\x02\x03", 3), 1, 2, 3, 4, 1, 1); },
         hex({"6700 2000", R1, R2, R3, R4, "00000000 01 01 0000", "0000 03000000 010203"}), 1, 3, None, None},
        {"HeaderSymbol", [](auto& g) { g.WriteHeaderSymbol(5, 2, 1, 2, 0, 3, 4, 0); },
         hex({"6800 2800", R1, R2, R0, "0500", R3, R4, R0, "02 00"}), -0.5, 2.5, None, None},
        {"HeaderPattern", [](auto& g) { g.WriteHeaderPattern(5, 1, 1, 2, 3, 4, 0.5, 1, 3); },
         hex({"6900 2c00", R1, R2, R3, R4, "05000000", R05, R1, "01 03 0000"}), 1, 3, None, None},
    };
    // A new object for each case, so no extents carry over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plot::gd_object g;
        g.FileName = path();
        g.OpenWrite();
        c.write(g);
        const plot::Extents e = g.extents();
        g.Close();
        // Skipping the 40-byte header record leaves only the record this case wrote.
        EXPECT_EQ(readAll(path()).mid(40).toHex(), c.bytes.toHex());
        // NaN in a case means the write must leave that axis at the placeholders, counting
        // nothing.
        if (std::isnan(c.xmin)) {
            EXPECT_EQ(e.Xmin, plot::KnvExtentMin);
            EXPECT_EQ(e.Xmax, plot::KnvExtentMax);
        } else {
            EXPECT_DOUBLE_EQ(e.Xmin, c.xmin);
            EXPECT_DOUBLE_EQ(e.Xmax, c.xmax);
        }
        if (std::isnan(c.ymin)) {
            EXPECT_EQ(e.Ymin, plot::KnvExtentMin);
            EXPECT_EQ(e.Ymax, plot::KnvExtentMax);
        } else {
            EXPECT_DOUBLE_EQ(e.Ymin, c.ymin);
            EXPECT_DOUBLE_EQ(e.Ymax, c.ymax);
        }
    }
}

// Each text is limited to its field, with a length byte in front: the font name is cut from 50
// bytes to 40, and the header text from 70 to 60.
TEST_F(GdWrite, TextsAreCutToTheirFields)
{
    plot::gd_object g;
    g.FileName = path();
    g.OpenWrite();
    g.WriteRotatedText(10, 0, 1, 2, 0, 5, QByteArray());  // an empty text writes nothing
    g.WriteFont(QByteArray(50, 'F'), 10, 0);
    g.WriteHeaderText(10, 0, 0, 0, QByteArray(70, 'H'), 1);
    g.WriteTextBlock(0, 0, 0, 0, 0, 0, QByteArray("ab\0cd", 5));  // the text ends at its zero
    g.Close();
    const QByteArray all = readAll(path()).mid(40);
    // The empty rotated text adds no bytes. The rest are font 4+52, header text 4+84, and text
    // block 4+32 plus its 4-byte tail and the 3 bytes "ab" with its zero.
    ASSERT_EQ(all.size(), 4 + 52 + 4 + 84 + 4 + 32 + 4 + 3);
    EXPECT_EQ(all.mid(0, 2), hex({"1900"}));
    EXPECT_EQ(quint8(all[4]), 40);
    EXPECT_EQ(all.mid(5, 40), QByteArray(40, 'F'));
    // 56 is 4+52, the end of the font record.
    const QByteArray text = all.mid(56);
    EXPECT_EQ(text.mid(0, 2), hex({"6600"}));
    // The length byte sits 20 bytes into the body, after two 6-byte reals and two 4-byte integers
    // (12+8).
    EXPECT_EQ(quint8(text[4 + 20]), 60);
    EXPECT_EQ(text.mid(4 + 21, 60), QByteArray(60, 'H'));
    EXPECT_EQ(all.right(7).toHex(), hex({"0000 0300 616200"}).toHex());
}

// Finish rewrites the header in place from the current extents, and later writes are added after
// the last record.
TEST_F(GdWrite, FinishRewritesTheHeaderWithTheExtents)
{
    plot::gd_object g;
    g.FileName = path();
    g.OpenWrite();
    g.WritePolygon(1, 1, 1, 0);
    // The polygon at (1,1) and the point at (50,50) count towards nothing, so X comes from the
    // line alone, giving 1 to 2.
    g.WritePoint(50, 50);  // points and polygons count towards nothing
    g.WriteLine(1, -10, 0, 2, -20, 0);
    // extents() hands back extents that Finish writes as they are. Zmin 1.5 above Zmax 0.75
    // reaches the header unchanged, without being put in order.
    g.extents().Zmin = 1.5;
    g.extents().Zmax = 0.75;
    g.Finish();
    g.WritePenWidth(1);  // writing goes on at the end after Finish
    g.Close();
    const QByteArray all = readAll(path());
    // Ymin -20, Ymax -10, Zmin 1.5, Zmax 0.75.
    EXPECT_EQ(all.left(40).toHex(),
              hex({"0900 2400", R1, R2, "8500000000a0", "8400000000a0", "810000000040", "800000000040"}).toHex());
    // The header body read back through readFields checks the hand-written bytes against the
    // reader's own layout.
    const QByteArray headerBytes = all.mid(4, 36);
    base::ByteReader r(headerBytes);
    const auto h = base::readFields<plot::knv::Header>(r);
    EXPECT_EQ(h.Ymin, -20);
    EXPECT_EQ(h.Zmax, 0.75);
    // The last 8 bytes are the pen width record written after Finish.
    EXPECT_EQ(all.right(8).toHex(), hex({"1700 0400 01000000"}).toHex());
}

TEST_F(GdWrite, WritingToAnUnwritablePlaceFails)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scope(prompter);
    plot::gd_object g;
    // The folder "missing" is never made, so the file cannot be created.
    g.FileName = dir.filePath(QStringLiteral("missing/log.knv"));
    EXPECT_THROW(g.OpenWrite(), base::IoError);
    // A write after the failed open throws IoError too.
    EXPECT_THROW(g.WriteLine(0, 0, 0, 1, 1, 0), base::IoError);
}

}  // namespace
