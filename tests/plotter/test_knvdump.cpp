// The compiled-log listing that golden tests of the compiler compare.
// Set UPDATE_GOLDEN=1 to rewrite the golden file, then review the diff.

#include "base/byteio.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/knvdump.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes one compiled log through gd_object that holds every record kind, then compares its
// dumpKnv listing with a golden text file. Most records go through the writer's own methods; the
// rest go through raw as bare bodies, along with a code and a length that the dump must still
// list. A second test checks that the listing stops at a damaged record and names its byte offset.
template <class Body>
void raw(plot::gd_object& g, const Body& body)
{
    base::ByteWriter w;
    base::writeFields(w, body);
    // Codes with no writer method of their own reach the file this way, with the body laid out as
    // the field description gives it.
    g.WriteRecord(Body::code, w.data());
}

QByteArray readAll(const QString& name)
{
    QFile f(name);
    // A missing file reads as empty, so a missing golden file fails the comparison instead of
    // stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(KnvDump, ListsEveryRecordKind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.knv"));
    plot::gd_object g;
    g.FileName = path;
    g.OpenWrite();
    g.WritePenColor(0x00102030);
    g.WritePenStyle(2);
    g.WritePenWidth(3);
    g.WriteFont("Times New Roman", 10, 3);
    g.WriteLine(0.1, -12.5, 0, 2.25, -30, 0);
    g.WritePatternBox(0.5, -10, 1.5, -20, 17, 1, 0.5, 1);
    g.WritePolygon(4, 1, 1, 1);
    g.WritePoint(0, -10);
    g.WritePoint(1, -10);
    g.WritePoint(1, -11);
    g.WritePolyFill();
    g.WriteBox(1, -1, 2, -2);
    g.WriteSymbol(1, -5, 0, 42, 0.1, 0.1, 0);
    g.WriteRotatedText(8, 90, 3, -4, 0, 5, "Sand \"fine\"");
    g.WriteTextBlock(0, 1, 0, -1, 2, -3, "line one\rline\\two \xe9\r");
    g.WriteFilledRect(0, 0, 1, -1, 4, 0x00ff8000, 1);
    g.WriteBitmapBox(0, -2, 1, -3, "LogFiles/core.bmp", 1, 1);
    g.WriteHeaderLine(1, 0, 0.5, 8, 0.5);
    g.WriteHeaderText(12, 0, 1, 0.25, "Page #p of #t", 2);
    g.WritePicture(QByteArray("wmf!", 4), 0.1, 0.1, 1, 1, 0, 1);
    g.WriteHeaderSymbol(7, 3, 1, 1, 0, 0.5, 0.5, 0);
    g.WriteHeaderPattern(9, 1, 0, 0, 1, 1, 1, 1, 1);
    raw(g, plot::knv::Axis{0, 0, 4, 3, 0, 0, 100, 50, 1, 0, 10, 5});
    raw(g, plot::knv::Arc{{1, 2, 3, 45, 135}});
    raw(g, plot::knv::Circle{1, 2, 0.25});
    raw(g, plot::knv::StrikeDip{1, 2, 30, 12.5});
    raw(g, plot::knv::StrikeDipSize{0.02});
    raw(g, plot::knv::Grid{0, 0, 1, 1, 0.1, 0.2});
    raw(g, plot::knv::Polyline{});
    g.WritePoint(0, 0);
    g.WritePolyFill();
    raw(g, plot::knv::BearingLine{0, 0, 1, 270});
    raw(g, plot::knv::Rectangle{{0, 0, 1, 1}});
    raw(g, plot::knv::Pie{{0, 0, 1, 0, 90}});
    raw(g, plot::knv::StrokeText{0, 0, 0, 0.1, 0.2, 90, "`2|3"});
    raw(g, plot::knv::PlainText{0, 0, "plain"});
    // A code no writer method emits, with a 10-byte body, so the dump must list a body it has no
    // description for.
    g.WriteRecord(150, QByteArray(10, 'x'));
    // A length field of 2 on a 4-byte body: read as 4 bytes all the same.
    g.WriteRecord(plot::KnvPenWidth, QByteArray("\x01\x00", 2));
    g.WriteGlobal(QByteArray(2, '\0'));
    // Zmin above Zmax is deliberate: these are header heights, not a depth range.
    g.extents().Zmin = 1.5;
    g.extents().Zmax = 0.75;
    g.Finish();
    g.Close();

    // The trailing newline matches a golden file that ends with one.
    const QString dump = plot::dumpKnv(readAll(path)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString golden = QStringLiteral(TEST_SOURCE_DIR "/golden/knvdump_records.txt");
    // After a rewrite the comparison below reads the file just written, so it passes.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.toUtf8());
    }
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(readAll(golden)).toStdString());
}

TEST(KnvDump, EndsAtTheDamage)
{
    // A 4-byte head and a 36-byte body, so the next record starts at byte 40, which is where the
    // damage must be reported.
    const QByteArray header = QByteArray::fromHex("09002400") + QByteArray(36, '\0');
    const QStringList lines =
        plot::dumpKnv(header + QByteArray::fromHex("6700 2000") + QByteArray(32, '\0') + QByteArray::fromHex("0000 ffffffff"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("damaged at byte 40: "))) << lines[1].toStdString();
}

}  // namespace
