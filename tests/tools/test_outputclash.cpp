// The developer tools never write over their own files: an output that
// names an input or another output, however it is spelled, is refused
// before anything is written; tsytool append reads both drawings and
// writes only its output.

#include "toolrun.h"

#include "kit/appsettings.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/batch/tbatchrec.h"
#include "viewer/options/tgeneraloptions.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <tuple>
#include <memory>
#include <vector>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace tooltest;

namespace {

// A folder with one file of every kind the tools read.
class ToolFiles : public ::testing::Test {
protected:
    // Builds the inputs each tool reads, so that every refusal case can name a real input file.
    // in.wmf and list.btc are themselves made by running tools.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeDrawing(path("a.tsy"));
        writeDrawing(path("b.tsy"), 50);
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/every_statement.agl"), path("in.agl"));
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg"), path("in.dlg"));
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.atd"), path("table.atd"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf"), path("in.wdf"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), path("in.dat"));
        // A minimal DXF whose ENTITIES section holds a single LINE, enough for dxf-in to read.
        writeBytes(path("in.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n5.0\n21\n5.0\n"
                                   "0\nENDSEC\n0\nEOF\n");
        // The default settings bytes give annotate and dxf-out a settings file that they read
        // through --settings.
        writeBytes(path("settings.ini"), kit::TAppSettings::Defaults().bytes());
        viewer::TGeneralOptions options;
        viewer::FillDefaultGeneralOptions(options);
        writeBytes(path("options.opt"), viewer::toBytes(options));
        QImage logo(4, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(path("logo.bmp"), "BMP"));
        // logo.opt keeps the defaults but switches the legend logo on and names logo.bmp. This
        // makes logo.bmp an input that is reached only through the options file.
        options.legendLogo = 1;
        options.legendLogoFile = QFile::encodeName(path("logo.bmp"));
        writeBytes(path("logo.opt"), viewer::toBytes(options));
        // wmfrender's case needs a real metafile to read. A failing wmf-out here stops the test
        // before any case runs.
        const ToolRun wmf = runTool(QStringLiteral("tsytool"), {QStringLiteral("wmf-out"), path("a.tsy"), path("in.wmf")});
        ASSERT_EQ(wmf.exitCode, 0) << wmf.err.toStdString();
        // A one-item batch list, with printing off, for the kernav-compile --batch cases. That
        // item reads in.dat and in.wdf, so those count as batch inputs too.
        plot::TBatchObj item;
        item.dataFile = path("in.dat");
        item.formatFile = path("in.wdf");
        item.print = false;
        item.outputFile = path("item.knv");
        plot::writeBatchFile(path("list.btc"), {item});
    }

    // Joins a bare file name onto the temporary folder, giving the absolute path every case and
    // fixture uses.
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // Maps each file's name in the test folder to its contents, as built by snapshotOf; comparing
    // two snapshots shows whether any file was added, removed or changed.
    std::map<QString, QByteArray> snapshot() const { return snapshotOf(m_dir.path()); }

    // Deleted with everything in it when the fixture is destroyed, so each test starts from a
    // fresh copy of the files.
    QTemporaryDir m_dir;
};

TEST_F(ToolFiles, AnOutputNamingAnInputOrAnotherOutputIsRefusedBeforeAnythingIsWritten)
{
    // "sub" exists only so that "sub/../a.tsy" names a.tsy by another spelling; the path only
    // resolves if the folder is there.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    // A symbolic link to a.tsy, so that reading link.tsy and writing a.tsy touch the same file.
    ASSERT_TRUE(QFile::link(path("a.tsy"), path("link.tsy")));
    // A hard link: hard.dlg and in.dlg are two names for one file, which no spelling check could
    // match. ::link returns 0 on success.
    ASSERT_EQ(::link(QFile::encodeName(path("in.dlg")).constData(), QFile::encodeName(path("hard.dlg")).constData()), 0);
    const QString viaDots = m_dir.filePath(QStringLiteral("sub/../a.tsy"));
    struct Case {
        const char* tool;
        QStringList args;
    };
    // Each case makes an output coincide with an input or with another output. This happens
    // through an identical path, a dotted path, a symlink, a hard link, a file read through
    // --settings or --options, or a second output flag.
    const Case cases[] = {
        {"tsytool", {"agl-in", path("in.agl"), path("in.agl")}},
        {"tsytool", {"dlg-in", path("in.dlg"), path("in.dlg")}},
        {"tsytool", {"dlg-in", path("in.dlg"), path("new.tsy"), "--report", path("in.dlg")}},
        {"tsytool", {"dlg-in", path("in.dlg"), path("new.tsy"), "--table", path("table.atd"), "--report",
                     path("table.atd")}},
        {"tsytool", {"dlg-in", path("in.dlg"), path("new.tsy"), "--report", path("new.tsy")}},
        {"tsytool", {"dlg-in", path("in.dlg"), path("hard.dlg")}},
        {"tsytool", {"dxf-in", path("in.dxf"), path("in.dxf")}},
        {"tsytool", {"wmf-out", path("a.tsy"), viaDots}},
        {"tsytool", {"wmf-out", path("link.tsy"), path("a.tsy")}},
        {"tsytool", {"dxf-out", path("a.tsy"), path("a.tsy")}},
        {"tsytool", {"dxf-out", path("a.tsy"), path("settings.ini"), "--settings", path("settings.ini")}},
        {"tsytool", {"annotate", path("a.tsy"), path("settings.ini"), "--settings", path("settings.ini")}},
        {"tsytool", {"legend", path("a.tsy"), path("options.opt"), "--options", path("options.opt")}},
        {"tsytool", {"legend", path("a.tsy"), path("logo.bmp"), "--options", path("logo.opt")}},
        {"tsytool", {"legend", path("a.tsy"), m_dir.filePath(QStringLiteral("sub/../logo.bmp")), "--options", path("logo.opt")}},
        {"tsytool", {"append", path("a.tsy"), path("b.tsy"), path("b.tsy")}},
        {"tsytool", {"append", path("a.tsy"), path("b.tsy"), viaDots}},
        {"tsyrender", {path("a.tsy"), path("a.tsy")}},
        {"wmfrender", {path("in.wmf"), path("in.wmf")}},
        {"wyvn-render", {path("in.wdf"), "--png", path("in.wdf")}},
        {"wyvn-render", {path("in.wdf"), "--pdf", path("in.wdf")}},
        {"kernav-compile", {"--batch", path("list.btc"), "--log", path("list.btc")}},
        {"kernav-compile", {"--batch", path("list.btc"), "--log", path("in.dat")}},
        {"kernav-compile", {"--batch", path("list.btc"), "--log", path("in.wdf")}},
        {"kernav-compile", {"--data", path("in.dat"), "--format", path("in.wdf"), "--out", path("new.knv"), "--wmf",
                            path("new.knv")}},
        {"kernav-compile", {"--data", path("in.dat"), "--format", path("in.wdf"), "--out", path("new.knv"), "--pdf",
                            m_dir.filePath(QStringLiteral("sub/../new.knv"))}},
    };
    // Taken after the links and "sub" exist, so those count as part of the unchanged state.
    const std::map<QString, QByteArray> before = snapshot();
    for (const Case& c : cases) {
        // Puts the full command line into any failure message, so the failing case can be
        // identified.
        SCOPED_TRACE((QLatin1String(c.tool) + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
        const ToolRun r = runTool(QLatin1String(c.tool), c.args);
        // Exit code 2 is the refusal code shared by every tool in this list.
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        // Input clashes and output-against-output clashes are reported with different wording, and
        // either is accepted.
        EXPECT_TRUE(r.err.contains("is an input file") || r.err.contains("is also the output"))
            << r.err.toStdString();
        // Compared against the one snapshot taken before the loop. A write by any case therefore
        // also fails every case after it.
        EXPECT_EQ(snapshot(), before) << "a refused command wrote something";
    }
}

// The tools read the libraries of their program folder (dlg-in without
// --table also the attribute table the viewer options there name), and
// the programs read the other files kept there: no tool writes over any of
// them, by whatever name, spelling, link or second name it is reached.
TEST_F(ToolFiles, AnOutputNamingAFileOfTheProgramFolderIsRefused)
{
    // A program folder of the test's own: the build's stays untouched even
    // where a refusal fails.
    const QString prog = path("prog");
    // mkpath also makes prog, which lies inside the test folder.
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("/LogFiles")));
    auto programFile = [&](const QString& name) { return prog + QLatin1Char('/') + name; };
    // The tools are run from these copies, so prog becomes the program folder they read their
    // libraries and data from.
    for (const char* tool : {"tsytool", "tsyrender", "wyvn-render", "wdf-roundtrip", "datfile-roundtrip", "kernav-compile"})
        ASSERT_TRUE(QFile::copy(toolPath(tool), programFile(QLatin1String(tool))));
    // These are the files kept in the program folder that the cases try to write over, each
    // reached directly or by another name.
    for (const char* name : {"Kelvane.Pat", "QUARVEX.ERR", "Dlg_atrb.atd", "Kernav98.INF", "LogFiles/Log1.wdf",
                             "LogFiles/Sample1.dat", "Kernavo.Key"})
        ASSERT_TRUE(QFile::copy(toolPath(name), programFile(QLatin1String(name))));
    // The replay's spelling of the name; the programs find it in any case.
    ASSERT_TRUE(QFile::copy(toolPath("Kelvane.Sym"), programFile(QStringLiteral("KELVANE.SYM"))));
    viewer::TGeneralOptions options;
    viewer::FillDefaultGeneralOptions(options);
    // Vistrl.CN1 names table.atd as the DLG attribute table. As a result, dlg-in without --table
    // reads table.atd, and writing to it clashes with an input.
    options.dlgAttributeTable = QFile::encodeName(path("table.atd"));
    writeBytes(programFile(QStringLiteral("Vistrl.CN1")), viewer::toBytes(options));
    const QString patLink = path("pat-link.tsy");
    // A symlink outside prog leading to Kelvane.Pat, so that a refusal must resolve links into the
    // program folder.
    ASSERT_TRUE(QFile::link(programFile(QStringLiteral("Kelvane.Pat")), patLink));
    const QString symName = path("sym-name.wmf");
    // A hard link to KELVANE.SYM under an unrelated name and extension.
    ASSERT_EQ(::link(QFile::encodeName(programFile(QStringLiteral("KELVANE.SYM"))).constData(),
                     QFile::encodeName(symName).constData()),
              0);
    struct Case {
        const char* tool;
        QStringList args;
        // Each case carries its own exit code because the tools do not share one refusal code
        // here.
        int exitCode;
    };
    // datfile-roundtrip refuses with 3 rather than 2. Its cases include the tool's own executable
    // and a file that prog does not contain.
    const Case cases[] = {
        {"tsytool", {"rescale", path("a.tsy"), programFile("Kelvane.Pat"), "--x-origin", "0", "--x-scale", "1",
                     "--y-origin", "0", "--y-scale", "1"}, 2},
        {"tsytool", {"clip", path("a.tsy"), patLink, "--window", "-100", "40", "-99", "41"}, 2},
        {"tsytool", {"deg2utm", path("a.tsy"), programFile("Kernav98.INF")}, 2},
        {"tsytool", {"wmf-out", path("a.tsy"), symName}, 2},
        {"tsytool", {"agl-in", path("in.agl"), programFile("QUARVEX.ERR")}, 2},
        {"tsytool", {"dlg-in", path("in.dlg"), programFile("Dlg_atrb.atd")}, 2},
        {"tsytool", {"dlg-in", path("in.dlg"), path("table.atd")}, 2},
        {"tsytool", {"dxf-in", path("in.dxf"), programFile("Vistrl.CN1")}, 2},
        {"tsyrender", {path("a.tsy"), programFile("KELVANE.SYM")}, 2},
        {"wyvn-render", {path("in.wdf"), "--png", programFile("Kelvane.Pat")}, 2},
        {"wyvn-render", {path("in.wdf"), "--pdf", patLink}, 2},
        {"wdf-roundtrip", {path("in.wdf"), programFile("LogFiles/Log1.wdf")}, 2},
        {"wdf-roundtrip", {path("in.wdf"), programFile("Kelvane.Pat")}, 2},
        {"datfile-roundtrip", {path("in.dat"), programFile("Kernav98.cn2")}, 3},
        {"datfile-roundtrip", {path("in.dat"), programFile("datfile-roundtrip")}, 3},
        {"datfile-roundtrip", {path("in.dat"), path("in.dat")}, 3},
        {"kernav-compile", {"--data", programFile("LogFiles/Sample1.dat"), "--format", programFile("LogFiles/Log1.wdf"),
                            "--out", programFile("QUARVEX.ERR")}, 2},
        {"kernav-compile", {"--data", programFile("LogFiles/Sample1.dat"), "--format", programFile("LogFiles/Log1.wdf"),
                            "--out", path("a.knv"), "--png", programFile("Kernav98.INF")}, 2},
        {"kernav-compile", {"--open", path("none.knv"), "--wmf", programFile("Vistrl.CN1")}, 2},
    };
    // The test folder, prog and prog/LogFiles are each snapshotted, and held together in a tuple
    // so that one comparison covers all three.
    const auto before = std::make_tuple(snapshot(), snapshotOf(prog), snapshotOf(prog + QStringLiteral("/LogFiles")));
    for (const Case& c : cases) {
        SCOPED_TRACE((QLatin1String(c.tool) + QLatin1Char(' ') + c.args.join(QLatin1Char(' '))).toStdString());
        QProcess p;
        // Started from prog rather than through runTool, so that each tool takes prog as its
        // program folder.
        p.start(programFile(QLatin1String(c.tool)), c.args);
        const ToolRun r = finishRun(p);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // Every case here clashes with an input, so only the input wording is accepted.
        EXPECT_TRUE(r.err.contains("is an input file")) << r.err.toStdString();
        EXPECT_TRUE(std::make_tuple(snapshot(), snapshotOf(prog), snapshotOf(prog + QStringLiteral("/LogFiles")))
                    == before)
            << "a refused command wrote something";
    }
}

TEST_F(ToolFiles, AppendReadsBothDrawingsAndWritesOnlyItsOutput)
{
    const std::map<QString, QByteArray> before = snapshot();
    const QString out = path("joined.tsy");
    // The tool is given a.tsy as target, b.tsy as source and a fresh output.
    const ToolRun r = runTool(QStringLiteral("tsytool"), {QStringLiteral("append"), path("a.tsy"), path("b.tsy"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::map<QString, QByteArray> after = snapshot();
    const QByteArray joined = after[QStringLiteral("joined.tsy")];
    // With the output's entry removed, the rest of the folder must match the earlier snapshot
    // exactly.
    after.erase(QStringLiteral("joined.tsy"));
    EXPECT_EQ(after, before) << "an input was changed";
    // The target's records, then the source's after its header record.
    const QByteArray a = before.at(QStringLiteral("a.tsy")), b = before.at(QStringLiteral("b.tsy"));
    // The source's 40-byte header record is dropped. For example, a 140-byte target and a 190-byte
    // source give 290 bytes.
    ASSERT_EQ(joined.size(), a.size() + b.size() - 40);
    // The first 40 bytes of the output are not compared with the target's header, so the tool may
    // rewrite its header.
    EXPECT_EQ(joined.mid(40, a.size() - 40), a.mid(40));
    // The source's records follow straight after the end of the target's bytes.
    EXPECT_EQ(joined.mid(a.size()), b.mid(40));
}

// A keyword file and a log named relative to the folder the batch run
// starts in are found there, although each item compiles in its data
// file's folder.
TEST_F(ToolFiles, BatchTakesTheGivenNamesFromTheFolderItStartsIn)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
    // Moving the data into "data" makes the item compile there, a different folder from the one
    // the run starts in.
    ASSERT_TRUE(QFile::rename(path("in.dat"), m_dir.filePath(QStringLiteral("data/in.dat"))));
    QFile::copy(QStringLiteral(PROGRAM_DIR "/Kernavo.Key"), path("my.key"));
    plot::TBatchObj item;
    item.dataFile = m_dir.filePath(QStringLiteral("data/in.dat"));
    item.formatFile = path("in.wdf");
    item.print = false;
    item.outputFile = path("item.knv");
    plot::writeBatchFile(path("list.btc"), {item});
    // --batch, --keys and --log are given as relative names, with m_dir as the working folder.
    const ToolRun r = runTool(QStringLiteral("kernav-compile"),
                          {QStringLiteral("--batch"), QStringLiteral("list.btc"), QStringLiteral("--keys"),
                           QStringLiteral("my.key"), QStringLiteral("--log"), QStringLiteral("batch.log")},
                          m_dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("item.knv")));
    EXPECT_TRUE(QFileInfo::exists(path("batch.log")));
    // The log must be resolved from the starting folder, not from the item's data folder.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("data/batch.log"))));
}

// Batch runs started at once work in the same program folder: each keeps
// its work file to itself, so every item of every run compiles.
TEST_F(ToolFiles, BatchRunsAtOnceKeepTheirWorkFilesApart)
{
    constexpr int Runs = 6;
    std::vector<std::unique_ptr<QProcess>> runs;
    // All six processes are started before any is waited on, so their compiles overlap in the same
    // program folder.
    for (int i = 0; i < Runs; ++i) {
        plot::TBatchObj item;
        item.dataFile = path("in.dat");
        item.formatFile = path("in.wdf");
        item.print = false;
        // Each run gets its own list, output and log, so that the only thing the runs share is the
        // program folder.
        item.outputFile = m_dir.filePath(QStringLiteral("item%1.knv").arg(i));
        const QString list = m_dir.filePath(QStringLiteral("list%1.btc").arg(i));
        plot::writeBatchFile(list, {item});
        auto p = std::make_unique<QProcess>();
        p->start(toolPath("kernav-compile"),
                 {QStringLiteral("--batch"), list, QStringLiteral("--log"), m_dir.filePath(QStringLiteral("run%1.log").arg(i))});
        runs.push_back(std::move(p));
    }
    for (int i = 0; i < Runs; ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        QProcess& p = *runs[std::size_t(i)];
        // Two minutes per run allows for six compiles running at once.
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray log = bytesOf(m_dir.filePath(QStringLiteral("run%1.log").arg(i)));
        // A run can exit 0 and still fail an item, so each log is also checked for success and for
        // the absence of errors.
        EXPECT_TRUE(log.contains("successfully compiled")) << log.toStdString();
        EXPECT_FALSE(log.contains("Error")) << log.toStdString();
        // A non-empty output shows that the item really compiled, beyond what the log reports.
        EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral("item%1.knv").arg(i))).size() > 0);
    }
}

}  // namespace
