// A command whose input fails part way (a drawing cut short, a value the
// drawing cannot hold, a damaged import file) ends with a message and a
// non-zero exit, and leaves every file as it was: its input, and an older
// file of its output's name, even when that output is the input itself.

#include "toolrun.h"

#include "viewer/options/tgeneraloptions.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <map>
#include <gtest/gtest.h>

using namespace tooltest;

namespace {

class FailedWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A drawing cut inside its last line record: the replay has written
        // most of the output when it meets the end of the file.
        writeDrawing(path("whole.tsy"), 300);
        QByteArray cut = bytesOf(path("whole.tsy"));
        cut.chop(20);
        writeBytes(path("cut.tsy"), cut);
        QFile::remove(path("whole.tsy"));

        // A drawing 1000 units wide, whose legend arrow of 1e38 % of that
        // width is beyond what a drawing holds.
        drawing(path("wide.tsy"), 0, 0, 1000, 1000);
        viewer::TGeneralOptions o;
        viewer::FillDefaultGeneralOptions(o);
        o.legendNorthArrow = 1;
        o.legendArrowSize = 1.0e38;
        writeBytes(path("overflow.opt"), viewer::toBytes(o));
        // A drawing near the limit of the drawing's reals: its legend and
        // its border reach beyond it.
        drawing(path("huge.tsy"), 1.0e38, 1.0e38, 1.7e38, 1.7e38);

        // An AGL file whose last label lies beyond the drawing's reals.
        QByteArray agl = bytesOf(QStringLiteral(TEST_SOURCE_DIR "/fixtures/every_statement.agl"));
        agl += "\nLABEL: 1e39 0 0.2 too far\n";
        writeBytes(path("bad.agl"), agl);
        // A DLG file cut inside a line's coordinates.
        QByteArray dlg = bytesOf(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg"));
        dlg.truncate(dlg.indexOf("L     2") + 60);
        writeBytes(path("cut.dlg"), dlg);
        // A DXF file whose second line has a coordinate that is no number.
        writeBytes(path("bad.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n5.0\n21\n5.0\n"
                                    "0\nLINE\n8\n0\n10\nabc\n20\n0.0\n11\n5.0\n21\n5.0\n0\nENDSEC\n0\nEOF\n");
        writeDrawing(path("a.tsy"));
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    static void drawing(const QString& file, double x1, double y1, double x2, double y2)
    {
        gfx::g_object g;
        g.FileName = file;
        g.OpenWrite();
        g.WriteLine3D(x1, y1, 0, x2, y2, 0);
        g.WriteRectangle(x1, y1, x2, y2);
        g.WriteHeader();
        g.Close();
    }

    std::map<QString, QByteArray> snapshot() const { return snapshotOf(m_dir.path()); }

    QTemporaryDir m_dir;
};

TEST_F(FailedWriters, EveryVerbFailingPartWayLeavesItsInputAndAnOlderOutputAsTheyWere)
{
    struct Case {
        const char* verb;
        std::vector<const char*> inputs;  // before OUT
        QStringList options;
        bool inPlace;  // the verb may write over its first input
    };
    const Case cases[] = {
        {"rescale", {"cut.tsy"}, {"--x-origin", "0", "--x-scale", "0.5", "--y-origin", "0", "--y-scale", "0.5"}, true},
        {"fit", {"cut.tsy"}, {"--left", "0", "--right", "10", "--bottom", "0", "--top", "10"}, true},
        {"utm2deg", {"cut.tsy"}, {"--meridian", "-99"}, true},
        {"deg2utm", {"cut.tsy"}, {"--zone", "14"}, true},
        {"clip", {"cut.tsy"}, {"--window", "-101", "39", "-98", "42"}, true},
        {"wmf-out", {"cut.tsy"}, {}, false},
        {"dxf-out", {"cut.tsy"}, {}, false},
        // Append copies the source's bytes as they are; one that is no
        // drawing stops it.
        {"append", {"a.tsy", "bad.dxf"}, {}, false},
        {"legend", {"wide.tsy"}, {"--options", "OPTIONS"}, true},
        {"legend", {"huge.tsy"}, {}, true},
        {"annotate", {"huge.tsy"}, {}, true},
        {"agl-in", {"bad.agl"}, {}, false},
        {"dlg-in", {"cut.dlg"}, {}, false},
        {"dxf-in", {"bad.dxf"}, {}, false},
    };
    for (const Case& c : cases) {
        for (const bool overInput : {false, true}) {
            if (overInput && !c.inPlace)
                continue;
            writeBytes(path("old.out"), "an older file");
            QStringList args{QLatin1String(c.verb)};
            for (const char* in : c.inputs)
                args << path(in);
            args << (overInput ? path(c.inputs.front()) : path("old.out"));
            for (const QString& o : c.options)
                args << (o == QLatin1String("OPTIONS") ? path("overflow.opt") : o);
            SCOPED_TRACE(("tsytool " + args.join(QLatin1Char(' '))).toStdString());
            const std::map<QString, QByteArray> before = snapshot();
            const ToolRun r = runTool(QStringLiteral("tsytool"), args);
            EXPECT_FALSE(r.crashed);
            EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
            EXPECT_FALSE(r.err.trimmed().isEmpty()) << "no message";
            EXPECT_EQ(snapshot(), before) << "a file was changed, or one was left behind";
        }
    }
}

TEST_F(FailedWriters, AWriteTheSystemRefusesIsReportedWithTheSystemsReason)
{
    // A file size limit, its signal ignored as a shell's trap leaves it, so
    // that the write fails with the system's own error (EFBIG): that is what
    // is said, not a full disk and not an unknown error.
    writeDrawing(path("big.tsy"), 4000);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        const char* verb;
        QStringList options;
    };
    const Case cases[] = {
        {"rescale", {"--x-origin", "0", "--x-scale", "0.5", "--y-origin", "0", "--y-scale", "0.5"}},
        {"clip", {"--window", "-101", "39", "-98", "42"}},
        {"dxf-out", {}},
        {"wmf-out", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        writeBytes(path("old.out"), "an older file");
        const std::map<QString, QByteArray> before = snapshot();
        const ToolRun r = runTool(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                                                    QStringLiteral("trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\""),
                                                                    toolPath("tsytool"), QLatin1String(c.verb),
                                                                    path("big.tsy"), path("old.out")}
                                                            + c.options);
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(reason)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Unknown error")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Not enough disk space")) << r.err.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(FailedWriters, ALibraryBuildThatFailsLeavesNothingBesideItsTarget)
{
    // The shipped libraries are built by mkstarter (the symbol library by
    // the same code as the pattern library); a write cut short by a file
    // size limit keeps the older library and leaves nothing beside it.
    {
        const QStringList args{QStringLiteral("patterns"), QStringLiteral(TEST_SOURCE_DIR "/../data/patterns.txt")};
        writeBytes(path("old.out"), "an older library");
        const std::map<QString, QByteArray> before = snapshot();
        const ToolRun r = runTool(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                                                    QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\""),
                                                                    toolPath("mkstarter")}
                                                            + args + QStringList{path("old.out")});
        EXPECT_FALSE(r.crashed);
        EXPECT_NE(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << r.err.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
