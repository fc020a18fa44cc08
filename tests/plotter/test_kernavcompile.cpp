#include "compilefixture.h"
#include "userlog.h"

#include "fixtures/whatisat.h"

#include "designfile/entityviews.h"
#include "platform/codecs/bmpio.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/compiledlog/savedindex.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace testfix;

namespace {

struct ToolRun {
    int exitCode = -1;
    bool crashed = false;  // ended by a signal
    QString out, err;
};

ToolRun finishRun(QProcess& p)
{
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

ToolRun runTool(const QStringList& args, const QString& workingDirectory = QString())
{
    QProcess p;
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"), args);
    return finishRun(p);
}

// The tool under a shell's file size limit of that many 512-byte blocks,
// as a user's ulimit -f sets it: the signal left as the shell leaves it.
ToolRun runToolWithFileLimit(qint64 blocks, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("/bin/bash"), QStringList{QStringLiteral("-c"),
                                                     QStringLiteral("ulimit -f %1; exec \"$0\" \"$@\"").arg(blocks),
                                                     QStringLiteral(PROGRAM_DIR "/kernav-compile")}
                                             + args);
    return finishRun(p);
}

}  // namespace

TEST(KernavCompileTool, CompilesOrReportsTheErrorWithItsPlace)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(bodyLine(1.5));
    fx.writeFormat(d);
    const QString out = fx.dir.filePath(QStringLiteral("tool.knv"));
    const QStringList common = {QStringLiteral("--format"), fx.settings.formatFile, QStringLiteral("--keys"),
                                fx.settings.keywordFile, QStringLiteral("--top"), QStringLiteral("20"),
                                QStringLiteral("--bottom"), QStringLiteral("-80"), QStringLiteral("--out"), out};

    const QString good = fx.writeData("SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
    ToolRun r = runTool(QStringList{QStringLiteral("--data"), good} + common);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray goodLog = f.readAll();
    f.close();
    const QStringList records = listKnv(goodLog);
    EXPECT_TRUE(records.contains(QStringLiteral("Line 1.5 20 1.5 -80")));
    // Compiled logs and anything a write could leave beside them.
    const auto logFiles = [&] { return QDir(fx.dir.path()).entryList({QStringLiteral("*.knv*")}, QDir::Files | QDir::Hidden); };

    const QString bad = fx.writeData("SETUP: 0 -100 0 0 0\r\nCURVE: G\r\n1 2\r\nEND-DATA:\r\nLTIH: x\r\n");
    r = runTool(QStringList{QStringLiteral("--data"), bad} + common);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("error 16: Bad command block type name."))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 5, section \"LTIH: x\", row 0, column -1"))) << r.err.toStdString();
    // A failed compile leaves the last good log whole, and nothing else.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), goodLog);
    f.close();
    EXPECT_EQ(logFiles(), QStringList{QStringLiteral("tool.knv")});

    // A data file that cannot be opened: no unfinished log at a new name.
    const QString fresh = fx.dir.filePath(QStringLiteral("fresh.knv"));
    QStringList freshArgs = QStringList{QStringLiteral("--data"), fx.dir.filePath(QStringLiteral("missing.dat"))} + common;
    freshArgs.last() = fresh;
    r = runTool(freshArgs);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(fresh)) << "a compile that never started leaves no log";
    EXPECT_EQ(logFiles(), QStringList{QStringLiteral("tool.knv")});

    r = runTool({QStringLiteral("--data"), good, QStringLiteral("--bogus"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 2);
}

TEST(KernavCompileTool, RendersTheSampleLogAsPageImages)
{
    QTemporaryDir dir;
    const QString bin = QStringLiteral(PROGRAM_DIR);
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const ToolRun r = runTool({QStringLiteral("--data"), bin + QStringLiteral("/LogFiles/Sample1.dat"),
                               QStringLiteral("--format"), bin + QStringLiteral("/LogFiles/Log1.wdf"),
                               QStringLiteral("--top"), QStringLiteral("0"), QStringLiteral("--bottom"),
                               QStringLiteral("-500"), QStringLiteral("--out"), dir.filePath(QStringLiteral("s.knv")),
                               QStringLiteral("--all-pages"), prefix});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 500 depth units at 50 per inch do not fit one page.
    const QImage first(prefix + QStringLiteral("1.png"));
    const QImage second(prefix + QStringLiteral("2.png"));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.size(), QSize(768, 1008));
    int ink = 0;
    for (int y = 0; y < first.height(); y += 4)
        for (int x = 0; x < first.width(); x += 4)
            ink += first.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 1000);  // header, columns, patterns and curves drawn

    // The compiled log opened again draws the same pages, byte for byte.
    const QString again = dir.filePath(QStringLiteral("again"));
    const ToolRun opened = runTool({QStringLiteral("--open"), dir.filePath(QStringLiteral("s.knv")),
                                    QStringLiteral("--all-pages"), again});
    ASSERT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    for (const char* page : {"1.png", "2.png"}) {
        QFile a(prefix + QLatin1String(page)), b(again + QLatin1String(page));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << page;
        EXPECT_TRUE(a.readAll() == b.readAll()) << page;
    }
    EXPECT_EQ(runTool({QStringLiteral("--open"), dir.filePath(QStringLiteral("none.knv")), QStringLiteral("--png"),
                       dir.filePath(QStringLiteral("x.png"))})
                  .exitCode,
              1);
    EXPECT_EQ(runTool({QStringLiteral("--open"), dir.filePath(QStringLiteral("s.knv")), QStringLiteral("--data"),
                       bin + QStringLiteral("/LogFiles/Sample1.dat")})
                  .exitCode,
              2);
    // Not a compiled log: refused as the plot window refuses it.
    EXPECT_EQ(runTool({QStringLiteral("--open"), bin + QStringLiteral("/LogFiles/Sample1.dat"), QStringLiteral("--png"),
                       dir.filePath(QStringLiteral("y.png"))})
                  .exitCode,
              1);
}

namespace {

int pixelsOf(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST(KernavCompileTool, RelativeBitmapNamesAreFoundBesideTheDataFile)
{
    CompileFixture fx;
    DesignFile d;
    TDesignEntity column = named(ekBitmapColumn, QStringLiteral("Core"), 1, 3);
    designfile::BitmapColumnEdit(column).setStretch(true);
    d.entities.push_back(column);
    fx.writeFormat(d);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QDir(fx.dir.path()).mkdir(QStringLiteral("photos"));
    platform::writeBmp(fx.dir.filePath(QStringLiteral("photos/core 1.bmp")), red, 24);
    const QString data =
        fx.writeData("SETUP: 0 -100 0 0 0\r\nBITMAP: Core\r\n-10 -30 \"photos/core 1.bmp\"\r\nEND-DATA:\r\nEND-LOG:\r\n");

    // Started elsewhere, with the other paths relative to where it started.
    QTemporaryDir elsewhere;
    const QString rel = QDir(elsewhere.path()).relativeFilePath(fx.dir.path());
    const ToolRun r = runTool({QStringLiteral("--data"), rel + QStringLiteral("/log.dat"), QStringLiteral("--format"),
                               fx.settings.formatFile, QStringLiteral("--keys"), fx.settings.keywordFile,
                               QStringLiteral("--out"), QStringLiteral("out.knv"), QStringLiteral("--png"),
                               QStringLiteral("page.png")},
                              elsewhere.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("could not be found"))) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("out.knv"))));
    const QImage page(elsewhere.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // 2 inches by 20 depth units at 50 to the inch: 192 x 38 pixels of red.
    EXPECT_GT(pixelsOf(page, qRgb(255, 0, 0)), 150 * 30);
}

TEST(KernavCompileTool, AnEmptyHeaderPictureIsLeftOutAndThePageDrawn)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(headerPicture(daHeader1, 0, QByteArray(), 1, 0.1, 3, 0.9));
    d.entities.push_back(headerPicture(daHeader1, 1, QByteArray(), 4, 0.1, 6, 0.9));
    d.entities.push_back(bodyLine(1.5, 0x0000FF, 3));
    fx.writeFormat(d);
    QTemporaryDir out;
    const ToolRun r = runTool({QStringLiteral("--data"), fx.writeData("SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n"),
                               QStringLiteral("--format"), fx.settings.formatFile, QStringLiteral("--keys"),
                               fx.settings.keywordFile, QStringLiteral("--out"), out.filePath(QStringLiteral("o.knv")),
                               QStringLiteral("--png"), out.filePath(QStringLiteral("p.png"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage page(out.filePath(QStringLiteral("p.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(pixelsOf(page, qRgb(255, 0, 0)), 100);  // the body line after the pictures
}

// An --out that names an input, directly or through a link or "..", is
// refused before anything is opened: a failed compile would delete it, a
// good one overwrite it.
TEST(KernavCompileTool, RefusesAnOutputThatIsAnInput)
{
    CompileFixture fx;
    fx.writeFormat(DesignFile{});
    const QString data = fx.writeData("SETUP: 0 -100 0 0 0\r\nLTIH: x\r\n");
    const QString link = fx.dir.filePath(QStringLiteral("link.wdf"));
    ASSERT_TRUE(QFile::link(fx.settings.formatFile, link));
    QDir(fx.dir.path()).mkdir(QStringLiteral("sub"));
    const QString dotted = fx.dir.filePath(QStringLiteral("sub/../")) + QFileInfo(data).fileName();
    struct Case {
        const char* name;
        QString out;
        QString input;
    };
    const Case cases[] = {{"data file", data, data},
                          {"data file through ..", dotted, data},
                          {"format file through a link", link, fx.settings.formatFile},
                          {"keyword file", fx.settings.keywordFile, fx.settings.keywordFile}};
    for (const Case& c : cases) {
        QFile in(c.input);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        in.close();
        const ToolRun r = runTool({QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                                   QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--out"), c.out});
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("is an input file"))) << c.name << ": " << r.err.toStdString();
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << c.name << ": the input is gone";
        EXPECT_EQ(in.readAll(), before) << c.name;
        in.close();
    }
}

// A short core interval is drawn at a few hundredths of a depth unit an
// inch; only a log of endless paper is refused, with the limit named.
TEST(KernavCompileTool, SmallScalesDrawAndOnlyEndlessLogsAreRefused)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(bodyLine(1.5));
    fx.writeFormat(d);
    const QString data = fx.writeData("SETUP: 0 -0.25 0 0 0\r\nEND-LOG:\r\n");
    const QString prefix = fx.dir.filePath(QStringLiteral("page"));
    ToolRun r = runTool({QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                         QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--scale"),
                         QStringLiteral("0.008"), QStringLiteral("--out"), fx.dir.filePath(QStringLiteral("core.knv")),
                         QStringLiteral("--all-pages"), prefix});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 0.25 / 0.008 = 31.25 inches of body and the header margin: three
    // 10.5-inch pages, and a fourth one for what rounding leaves over.
    EXPECT_FALSE(QImage(prefix + QStringLiteral("3.png")).isNull());
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("5.png")));

    const QString endless = fx.dir.filePath(QStringLiteral("endless.knv"));
    r = runTool({QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                 QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--scale"), QStringLiteral("1e-9"),
                 QStringLiteral("--out"), endless});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("a log can be at most 1000000 inches long"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(endless));
    for (const char* bad : {"0", "-1", "nan", "inf"}) {
        r = runTool({QStringLiteral("--data"), data, QStringLiteral("--scale"), QString::fromLatin1(bad),
                     QStringLiteral("--out"), endless});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_TRUE(r.err.contains(QStringLiteral("bad value for --scale"))) << r.err.toStdString();
    }
}

// The depths taken from the data file's SETUP line: a depth typed with a
// blank in it ("-1 00" meant as -100) is named with its line on standard
// error, as the data editor's load names it, before the log is made.
TEST(KernavCompileTool, ASetupValueHoldingABlankIsNamedWithItsLine)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(bodyLine(1.5));
    fx.writeFormat(d);
    struct Case {
        const char* setup;
        bool named;
    };
    for (const Case& c : {Case{"SETUP:\t0\t-1 00\t0\t0\t0", true}, Case{"SETUP:\t0\t-100\t0\t0\t1 285", true},
                          Case{"SETUP:\t0\t-100\t0\t0\t0", false}, Case{"SETUP: 0 -100 0 0 0", false}}) {
        SCOPED_TRACE(c.setup);
        const QString data = fx.writeData(QStringLiteral(":Well 7\r\n\r\n%1\r\nEND-LOG:\r\n").arg(QLatin1String(c.setup)).toLatin1());
        const ToolRun r = runTool({QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                                   QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--out"),
                                   fx.dir.filePath(QStringLiteral("setup.knv"))});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("Line 3 of [%1]").arg(data)), c.named) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("SETUP line holds a blank")), c.named) << r.err.toStdString();
    }
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample log compiled by the tool into folder; empty on failure.
QString compileSample(const QTemporaryDir& dir)
{
    const QString bin = QStringLiteral(PROGRAM_DIR);
    const QString knv = dir.filePath(QStringLiteral("s.knv"));
    const ToolRun r = runTool({QStringLiteral("--data"), bin + QStringLiteral("/LogFiles/Sample1.dat"),
                               QStringLiteral("--format"), bin + QStringLiteral("/LogFiles/Log1.wdf"),
                               QStringLiteral("--top"), QStringLiteral("0"), QStringLiteral("--bottom"),
                               QStringLiteral("-500"), QStringLiteral("--out"), knv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.exitCode == 0 ? knv : QString();
}

}  // namespace

// A compiled log cut short, wherever the cut is, fails whatever is asked
// of it with the reason on standard error and exit status 1; the tool never
// aborts, and no output is left behind.
TEST(KernavCompileTool, ACutLogFailsWithAMessageAndLeavesNoOutput)
{
    QTemporaryDir dir;
    const QString knv = compileSample(dir);
    ASSERT_FALSE(knv.isEmpty());
    const QByteArray whole = fileBytes(knv);
    ASSERT_GT(whole.size(), 4000);
    const QString cut = dir.filePath(QStringLiteral("cut.knv"));
    const std::pair<const char*, qsizetype> cuts[] = {
        {"100 bytes", 100}, {"1000 bytes", 1000}, {"half", whole.size() / 2}, {"one byte short", whole.size() - 1}};
    const QString out = dir.filePath(QStringLiteral("out"));
    const std::pair<const char*, QStringList> options[] = {
        {"--png", {QStringLiteral("--png"), out}},
        {"--pdf", {QStringLiteral("--pdf"), out}},
        {"--wmf", {QStringLiteral("--wmf"), out}},
        {"no page option", {}}};
    for (const auto& [cutName, keep] : cuts) {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(keep));
        f.close();
        for (const auto& [optionName, args] : options) {
            SCOPED_TRACE(std::string(cutName) + ", " + optionName);
            const ToolRun r = runTool(QStringList{QStringLiteral("--open"), cut} + args);
            EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("kernav-compile: "))) << r.err.toStdString();
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QStringLiteral("cut.knv"), QStringLiteral("s.knv")}));
        }
    }
}

// --open writes nothing over the log or the page index the open keeps
// beside it, through any output option; and its help says that the log
// is laid out at the scale given, which the log does not record.
TEST(KernavCompileTool, OpenRefusesAnOutputNamingTheLogOrItsIndex)
{
    QTemporaryDir dir;
    const QString knv = compileSample(dir);
    ASSERT_FALSE(knv.isEmpty());
    // A log named as the first of the page files.
    const QString pageNamed = dir.filePath(QStringLiteral("p1.png"));
    ASSERT_TRUE(QFile::copy(knv, pageNamed));
    struct Case {
        const char* name;
        QStringList args;
        const char* why;
    };
    const Case cases[] = {
        {"--pdf over the index", {"--open", knv, "--pdf", knv + ".idx"}, "is also the output --open (its page index)"},
        {"--png over the index", {"--open", knv, "--png", knv + ".idx"}, "is also the output --open (its page index)"},
        {"--wmf over the log", {"--open", knv, "--wmf", knv}, "is an input file (--open)"},
        {"--all-pages over the log", {"--open", pageNamed, "--all-pages", dir.filePath(QStringLiteral("p"))},
         "is an input file (--open)"},
    };
    const QByteArray log = fileBytes(knv);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = runTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.why))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(knv), log);
        EXPECT_EQ(fileBytes(pageNamed), log);
        EXPECT_FALSE(QFileInfo::exists(knv + QStringLiteral(".idx")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("p2.png"))));
    }

    QProcess help;
    help.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(help.readAllStandardOutput())
                    .simplified()
                    .contains(QStringLiteral("give --open the --scale the log was compiled with")));
}

// No output of a run takes the name of a file the run reads, the bitmaps
// the log's BITMAP: blocks name among them (each drawing of the log reads
// them again), nor the name of another of its outputs, the page files of
// --all-pages among them (as many as the log has pages). A refused run
// exits with status 2 and writes nothing; every input stays as it was.
TEST(KernavCompileTool, NoOutputNamesABitmapTheLogDrawsOrAnotherOutput)
{
    CompileFixture fx;
    DesignFile d;
    d.entities.push_back(bodyLine(0.5));
    d.entities.push_back(named(ekBitmapColumn, QStringLiteral("Core"), 1, 3));
    fx.writeFormat(d);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString tile = fx.dir.filePath(QStringLiteral("tile.bmp"));
    platform::writeBmp(tile, red, 24);
    // 1000 depth units at 50 to the inch: two pages.
    const QString data =
        fx.writeData("SETUP: 0 -1000 0 0 0\r\nBITMAP: Core\r\n-10 -30 tile.bmp\r\nEND-DATA:\r\nEND-LOG:\r\n");
    QTemporaryDir outDir;
    const QString knv = outDir.filePath(QStringLiteral("o.knv"));
    const QStringList compile = {QStringLiteral("--data"), data, QStringLiteral("--format"), fx.settings.formatFile,
                                 QStringLiteral("--keys"), fx.settings.keywordFile};
    ToolRun r = runTool(compile + QStringList{QStringLiteral("--out"), knv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The log names the bitmap as the data file does: opened in another
    // folder, it draws the bitmap of that name there.
    const QString opened = outDir.filePath(QStringLiteral("opened.knv"));
    ASSERT_TRUE(QFile::copy(knv, opened));
    QFile::remove(knv);
    const QString besideLog = outDir.filePath(QStringLiteral("tile.bmp"));
    platform::writeBmp(besideLog, red, 24);

    QDir(fx.dir.path()).mkdir(QStringLiteral("x"));
    auto o = [&](const char* name) { return outDir.filePath(QLatin1String(name)); };
    const QString prefix = o("p");
    struct Case {
        const char* name;
        QStringList args;
        QString why;  // empty: the run goes through
    };
    const Case cases[] = {
        {"compile --out the bitmap", compile + QStringList{"--out", tile}, "is an input file (a bitmap --data names)"},
        {"compile --bmp the bitmap", compile + QStringList{"--out", knv, "--bmp", tile},
         "--bmp " + tile + " is an input file (a bitmap --data names)"},
        {"compile --jpeg the bitmap through ..", compile + QStringList{"--out", knv, "--jpeg", fx.dir.filePath("x/../tile.bmp")},
         "is an input file (a bitmap --data names)"},
        {"compile --wmf a page file", compile + QStringList{"--out", knv, "--all-pages", prefix, "--wmf", o("p1.png")},
         "--all-pages " + o("p1.png") + " is also the output --wmf"},
        {"compile --out a page file", compile + QStringList{"--out", o("p2.png"), "--all-pages", prefix},
         "is also the output --out"},
        {"open --bmp the bitmap", {"--open", opened, "--bmp", besideLog}, "is an input file (a bitmap --open names)"},
        {"open --pdf a page file", {"--open", opened, "--all-pages", prefix, "--pdf", o("p1.png")},
         "is also the output --pdf"},
        {"open --png of page 2 a page file", {"--open", opened, "--all-pages", prefix, "--page", "2", "--png", o("p1.png")},
         "is also the output --png"},
        {"open --jpeg the last page file", {"--open", opened, "--all-pages", prefix, "--jpeg", o("p2.png")},
         "is also the output --jpeg"},
        {"open --pdf past the last page file", {"--open", opened, "--all-pages", prefix, "--pdf", o("p3.png")}, ""},
    };
    auto snapshot = [](const QString& folder) {
        std::map<QString, QByteArray> files;
        for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            files[f] = fileBytes(QDir(folder).filePath(f));
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inputs = snapshot(fx.dir.path());
        const auto outputs = snapshot(outDir.path());
        r = runTool(c.args);
        EXPECT_EQ(snapshot(fx.dir.path()), inputs);
        if (!c.why.isEmpty()) {
            EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.why)) << r.err.toStdString();
            EXPECT_EQ(snapshot(outDir.path()), outputs) << "a refused run wrote something";
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(QFileInfo::exists(o("p2.png")));
            EXPECT_TRUE(fileBytes(o("p3.png")).startsWith("%PDF"));
        }
    }
}

namespace {

// A log of a user's size, past the megabyte from which opening it keeps
// its page index beside it, and the runs that compile and open it.
struct LongLog {
    LongLog()
    {
        useUserLogFormat(fx);
        data = fx.writeData(userLogData(2000, 200));
        const QStringList files{QStringLiteral("--format"), fx.settings.formatFile, QStringLiteral("--keys"),
                                fx.settings.keywordFile, QStringLiteral("--scale"), QStringLiteral("10")};
        compile = QStringList{QStringLiteral("--data"), data, QStringLiteral("--out"), knv} + files;
        open = {QStringLiteral("--open"), knv, QStringLiteral("--scale"), QStringLiteral("10")};
    }
    QString path(const char* name) const { return fx.dir.filePath(QLatin1String(name)); }

    CompileFixture fx;
    QString data;
    const QString knv = fx.dir.filePath(QStringLiteral("o.knv"));
    const QString idx = plot::SavedIndexFile(knv);
    QStringList compile, open;
};

QByteArray bytesAt(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A log's folder may be shared: whatever someone else put at the name of
// the log's page index stays as it is, and leads where it led, when the
// tool compiles the log, opens it, or compiles it as a batch item; the run
// reads the log for its pages and goes on as where the name is free.
TEST(KernavCompileTool, WhatElseStandsAtTheIndexNameIsLeftAsItIs)
{
    LongLog x;
    const QString png = x.path("p.png");
    ToolRun r = runTool(x.compile + QStringList{QStringLiteral("--png"), png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_GE(QFileInfo(x.knv).size(), plot::SavedIndexLeast);
    ASSERT_TRUE(bytesAt(x.idx).startsWith("KNVINDEX")) << "opening the log kept no index";

    plot::TBatchObj item;
    item.dataFile = x.data;
    item.formatFile = x.fx.settings.formatFile;
    item.outputFile = x.knv;
    item.topDepth = 0;
    item.bottomDepth = -200;
    item.scale = 10;
    item.print = false;
    const QString list = x.path("list.btc");
    plot::writeBatchFile(list, {item});
    const QStringList batch{QStringLiteral("--batch"), list, QStringLiteral("--keys"), x.fx.settings.keywordFile,
                            QStringLiteral("--log"), x.path("run.log")};

    auto hardLink = [](const QString& to, const QString& at) {
        return ::link(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool()> make;
        bool compiles;  // a compile puts a new log in place: a second name of the old one keeps the old
    };
    const Case cases[] = {
        {"a user's notes",
         [&] {
             QFile f(x.idx);
             return f.open(QIODevice::WriteOnly) && f.write("notes on the well, not an index\n") > 0;
         },
         true},
        {"a link to the log", [&] { return QFile::link(x.knv, x.idx); }, true},
        {"a link to the data file", [&] { return QFile::link(x.data, x.idx); }, true},
        {"a second name of the data file", [&] { return hardLink(x.data, x.idx); }, true},
        {"a second name of the log", [&] { return hardLink(x.knv, x.idx); }, false},
    };
    struct Road {
        const char* name;
        QStringList args;
        bool makesTheLog;
    };
    const Road roads[] = {{"open", x.open + QStringList{QStringLiteral("--png"), png}, false},
                          {"compile", x.compile + QStringList{QStringLiteral("--png"), png}, true},
                          {"batch", batch, true}};
    const QByteArray data = bytesAt(x.data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(x.idx));
        ASSERT_TRUE(c.make());
        const std::string thing = whatIsAt(x.idx);
        for (const Road& road : roads) {
            if (road.makesTheLog && !c.compiles)
                continue;
            SCOPED_TRACE(road.name);
            QFile::remove(png);
            r = runTool(road.args);
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_EQ(whatIsAt(x.idx), thing);
            EXPECT_EQ(bytesAt(x.data), data);
            EXPECT_EQ(QFileInfo(png).size() > 0, road.args.contains(QStringLiteral("--png")));
        }
    }
}

// A file size limit (ulimit -f) below the index's size: opening the log
// only to view it goes on without keeping the index, as on a full disk;
// an output the user asked for fails with the reason and status 1, and
// nothing of it is left.
TEST(KernavCompileTool, UnderAFileSizeLimitTheIndexIsSkippedAndAnAskedForOutputFails)
{
    LongLog x;
    ToolRun r = runTool(x.compile);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runTool(x.open);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString pages = r.out.trimmed();
    const qint64 indexSize = QFileInfo(x.idx).size();
    ASSERT_GT(indexSize, 2 * 512);
    ASSERT_TRUE(QFile::remove(x.idx));
    const qint64 blocks = indexSize / 2 / 512;
    const QStringList before = QDir(x.fx.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    r = runToolWithFileLimit(blocks, x.open);
    EXPECT_FALSE(r.crashed) << "stopped by the limit";
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), pages);
    EXPECT_EQ(QDir(x.fx.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const std::pair<const char*, QStringList> asked[] = {
        {"a compiled log", QStringList(x.compile).replaceInStrings(x.knv, x.path("other.knv"))},
        {"a PDF of the log", x.open + QStringList{QStringLiteral("--pdf"), x.path("log.pdf")}},
    };
    for (const auto& [name, args] : asked) {
        SCOPED_TRACE(name);
        r = runToolWithFileLimit(blocks, args);
        EXPECT_FALSE(r.crashed) << "stopped by the limit";
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("kernav-compile: ")) && r.err.contains(tooLarge))
            << r.err.toStdString();
        EXPECT_EQ(QDir(x.fx.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }
}

// Memory that runs out ends the tool with a message and exit status 1, never
// with an abort. The log's header picture asks for more memory than the
// process may have; the rest of the log (its bitmap names, its index) is
// read without holding the log in memory, so the open gets as far as
// drawing the page.
TEST(KernavCompileTool, MemoryRunningOutIsSaidAndEndsTheRunWithAnError)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address space limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address space limit";
#endif
#endif
    QTemporaryDir dir;
    const QString knv = compileSample(dir);
    ASSERT_FALSE(knv.isEmpty());
    const QByteArray sample = fileBytes(knv);
    constexpr qint64 HeaderRecord = 4 + 36;
    constexpr quint32 PictureBytes = 3000u * 1000 * 1000;
    const QString big = dir.filePath(QStringLiteral("big.knv"));
    {
        // Picture: code 103, a 32-byte body, then 16-bit 0, 32-bit n and n
        // bytes: here a hole that takes no disk.
        QByteArray picture("\x67\x00\x20\x00", 4);
        picture += QByteArray(32, '\0');
        picture += QByteArray("\x00\x00", 2);
        for (int i = 0; i < 4; ++i)
            picture += char((PictureBytes >> (8 * i)) & 0xFF);
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write(sample.left(HeaderRecord) + picture) > 0);
        ASSERT_TRUE(f.seek(f.pos() + PictureBytes));
        ASSERT_EQ(f.write(sample.mid(HeaderRecord)), sample.size() - HeaderRecord);
    }
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess p;
    p.setChildProcessModifier([] {
        // Two gigabytes of address space: a start and a page, not the picture.
        const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    p.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"), {QStringLiteral("--open"), big, QStringLiteral("--png"), png});
    const ToolRun r = finishRun(p);
    EXPECT_FALSE(r.crashed) << "ended by a signal";
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("kernav-compile: Out of memory"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(png));
}
