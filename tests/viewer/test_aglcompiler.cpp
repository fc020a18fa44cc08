// The AGL compiler: every statement's records (a golden dump of the
// fixture), the pen rules, and bad files giving the numbered line without
// leaving any output behind.

#include "viewerfixture.h"
#include "../base/fieldfill.h"

#include "viewer/import/aglcompiler.h"

#include "graphics/tsyrecords.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class AglTest : public viewertest::ProgramFolderTest {
protected:
    // Each call writes to in.agl, replacing the previous input, and returns its full path.
    QString write(const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("in.agl")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The records after the header and the default font, offsets dropped.
    QStringList compile(const QByteArray& text)
    {
        // Every compile goes to the same out.tsy, so each call replaces the last result.
        const QString out = path(QStringLiteral("out.tsy"));
        EXPECT_TRUE(viewer::CompileAglFile(write(text), out));
        return records(out);
    }
    static QStringList records(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = gfx::dumpTsy(f.readAll());
        for (QString& l : lines)
            l = l.section(u' ', 1);
        return lines;
    }
};

TEST_F(AglTest, EveryStatementCompilesToItsRecords)
{
    const QString out = path(QStringLiteral("every.tsy"));
    ASSERT_TRUE(viewer::CompileAglFile(QStringLiteral(TEST_SOURCE_DIR "/fixtures/every_statement.agl"), out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The golden dump keeps the offsets, so it also pins each record's position and size.
    fieldtest::expectGolden(gfx::dumpTsy(f.readAll()), QStringLiteral(TEST_SOURCE_DIR "/golden/agl_every_statement.txt"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AglTest, AnEmptyFileHoldsTheHeaderFontAndPens)
{
    const QStringList r = compile("");
    // These five opening records come before any statement's records, which is why PenRules skips
    // them with mid(5).
    ASSERT_EQ(r.size(), 5);
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("11 TsyHeader")));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("30 TsyFont")));
    EXPECT_EQ(r.mid(2), (QStringList{"14 TsyPenColor len=4 color=0x00000000", "16 TsyPenWidth len=4 width=0",
                                     "15 TsyPenStyle len=1 style=0"}));
}

TEST_F(AglTest, PenRules)
{
    struct Case {
        QByteArray line;
        QStringList records;
        int warnings;
    };
    // COLOR's first value lands in the lowest byte and its third value in the third byte, as 128
    // becomes 0x80 in 0x008000ff. LINESTYLE 4 gives width 4 and style 0, while -2 gives width 0
    // and style 2. -7 falls back to style 0 and raises one warning. A LABEL without text writes
    // nothing. A POLYGON becomes a polyline closed by repeating its first point, and an empty
    // POLYLINE still writes its head and end records.
    const Case cases[] = {
        {"COLOR: 300 -5 128", {"14 TsyPenColor len=4 color=0x008000ff"}, 0},
        {"COLOR: 300 300 300", {"14 TsyPenColor len=4 color=0x00000000"}, 0},
        {"LINESTYLE: 4", {"16 TsyPenWidth len=4 width=4", "15 TsyPenStyle len=1 style=0"}, 0},
        {"LINESTYLE: -2", {"16 TsyPenWidth len=4 width=0", "15 TsyPenStyle len=1 style=2"}, 0},
        {"LINESTYLE: -7", {"16 TsyPenWidth len=4 width=0", "15 TsyPenStyle len=1 style=0"}, 1},
        {"LABEL: 1 2 3", {}, 0},
        {"POLYGON:\n0 0\n1 0\n1 1",
         {"19 TsyPolyline len=6 attribute=0", "17 TsyPoint len=12 x=0 y=0", "17 TsyPoint len=12 x=1 y=0",
          "17 TsyPoint len=12 x=1 y=1", "17 TsyPoint len=12 x=0 y=0", "9 TsyEndList len=1"},
         0},
        {"POLYLINE:", {"19 TsyPolyline len=6 attribute=0", "9 TsyEndList len=1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ui.clear();
        // The appended newline ends the statement, and mid(5) drops the opening records.
        EXPECT_EQ(compile(c.line + "\n").mid(5), c.records);
        int warnings = 0;
        // Only warnings with this exact text are counted, so other messages leave the count
        // unchanged.
        for (const auto& m : ui.messages())
            warnings += m.kind == platform::MessageKind::Warning && m.text == "WARNING: Invalid linestyle!";
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(AglTest, ABadEntryNamesItsLineAndLeavesNoOutput)
{
    struct Case {
        QByteArray text;
        int line;
        const char* rest;
    };
    const Case cases[] = {
        {"COLOR: 1 2\n", 1, ""},
        {": comment\n\nLABEL: 1 2 3 fine\nSYMBOL: 1 x 2 3\n", 2, "2 3"},
        // A bad x is the error even when a good y follows it.
        {"POLYLINE:\n0 0\n{ c }\nbad 5\n", 3, "5"},
        {"POLYLINE:\n0 0\n7\n", 3, ""},
        {"POLYGON:\n", 2, ""},
        {"POLYGON:\nLABEL: 1 1 1 x\n", 2, "LABEL: 1 1 1 x"},
        {"LINESTYLE: -\n", 1, ""},
        {"LABEL: 1 1e300 1 too far\n", 1, "1 too far"},
    };
    const QString out = path(QStringLiteral("out.tsy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ui.clear();
        // Removing the output first lets the exists check show that a failed compile wrote
        // nothing.
        QFile::remove(out);
        const QString in = write(c.text);
        EXPECT_FALSE(viewer::CompileAglFile(in, out));
        EXPECT_FALSE(QFile::exists(out));
        const QStringList errors = errorsShown();
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.last().startsWith(QStringLiteral("Invalid entry on line %1:\r\n\t%2").arg(c.line).arg(c.rest)))
            << errors.last().toStdString();
        // The message also names the input file.
        EXPECT_TRUE(errors.last().contains(in));
    }
}

TEST_F(AglTest, AFailedCompileLeavesAnOldOutputAlone)
{
    const QString out = path(QStringLiteral("out.tsy"));
    // A good compile leaves an out.tsy that the failing compile must not touch.
    compile("COLOR: 1 2 3\n");
    const QByteArray before = [&] {
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(viewer::CompileAglFile(write("COLOR: x\n"), out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // No other file matching *.tsy* remains beside the kept output.
    EXPECT_EQ(QDir(path(QString())).entryList({QStringLiteral("*.tsy*")}, QDir::Files), QStringList{"out.tsy"});
}

TEST_F(AglTest, AMissingInputIsAWarning)
{
    const QString in = path(QStringLiteral("absent.agl"));
    EXPECT_FALSE(viewer::CompileAglFile(in, path(QStringLiteral("out.tsy"))));
    // A missing input gives exactly one message, and that message is a warning rather than an
    // error.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The input file [") + in + QStringLiteral("] does not exist."));
}

}  // namespace
