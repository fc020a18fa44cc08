#include "compilefixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"), args);
    ToolRun r;
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitCode();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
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
}
