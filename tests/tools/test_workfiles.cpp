// Work files belong to the run: kernav-compile installed in a folder it may
// not write to still compiles a batch and draws header pictures; two runs
// at once keep their pictures apart; and a run stopped by SIGTERM, SIGINT
// or a file size limit leaves no work file behind, neither in the program
// folder nor in the temporary folder.

#include "toolrun.h"

#include "plotter/batch/tbatchobj.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/compiledlog/gd_object.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfwriter.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tooltest;

namespace {

const auto ReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
const auto Writable = ReadOnly | QFileDevice::WriteOwner;

// kernav-compile with the shipped data files beside it, as installed, and
// a temporary folder of its own whose contents the test can see.
class InstalledTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.isValid() && m_temp.isValid() && m_work.isValid() && m_runtime.isValid());
        const QDir bin(QStringLiteral(PROGRAM_DIR));
        for (const QFileInfo& f : bin.entryInfoList(QDir::Files)) {
            // The shipped data, and of the programs only the tool itself.
            if (f.isExecutable() && f.fileName() != QLatin1String("kernav-compile"))
                continue;
            ASSERT_TRUE(QFile::copy(f.filePath(), m_install.filePath(f.fileName()))) << qPrintable(f.fileName());
        }
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("TMPDIR"), m_temp.path());
        // Qt's own runtime folder would otherwise be made in TMPDIR.
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* name : {"Sample1.dat", "Log1.wdf"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/") + QLatin1String(name),
                                    m_work.filePath(QLatin1String(name))));
    }
    void TearDown() override { QFile::setPermissions(m_install.path(), Writable); }

    QString tool() const { return m_install.filePath(QStringLiteral("kernav-compile")); }
    void startTool(QProcess& p, const QStringList& args) const
    {
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(m_work.path());
        p.start(tool(), args);
    }
    ToolRun run(const QStringList& args) const
    {
        QProcess p;
        startTool(p, args);
        return finishRun(p);
    }
    // Everything in the temporary folder, in folders too.
    QString leftInTemp() const
    {
        QStringList out;
        QDirIterator it(m_temp.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out.join(QLatin1Char(' '));
    }
    QStringList programFolder() const { return filesIn(m_install.path()); }
    QString work(const QString& name) const { return m_work.filePath(name); }

    // A batch list of one item compiling the sample into out.
    QString batchList(const QString& formatFile, const QString& out) const
    {
        plot::TBatchObj item;
        item.dataFile = work(QStringLiteral("Sample1.dat"));
        item.formatFile = formatFile;
        item.outputFile = out;
        item.topDepth = 0;
        item.bottomDepth = -500;
        item.scale = 100;
        item.print = false;
        const QString list = work(QStringLiteral("list.btc"));
        plot::writeBatchFile(list, {item});
        return list;
    }

    QTemporaryDir m_install, m_temp, m_work, m_runtime;
    QProcessEnvironment m_env;
};

TEST_F(InstalledTool, ABatchCompilesFromAReadOnlyProgramFolder)
{
    const QStringList installed = programFolder();
    ASSERT_TRUE(QFile::setPermissions(m_install.path(), ReadOnly));
    const QString out = work(QStringLiteral("well.knv"));
    const ToolRun r = run({QStringLiteral("--batch"), batchList(work(QStringLiteral("Log1.wdf")), out),
                           QStringLiteral("--log"), work(QStringLiteral("run.log"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_FALSE(r.crashed);
    EXPECT_TRUE(bytesOf(work(QStringLiteral("run.log"))).contains("1 - File ["));
    EXPECT_GT(QFileInfo(out).size(), 1000);
    EXPECT_EQ(programFolder(), installed);
    EXPECT_TRUE(leftInTemp().isEmpty()) << qPrintable(leftInTemp());
}

// Stopped while it compiles: held up on a format file that is a pipe, after
// the work file is made and before the compile ends.
TEST_F(InstalledTool, ABatchStoppedBySigtermOrSigintLeavesNoWorkFile)
{
    const QStringList installed = programFolder();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const QString pipe = work(QStringLiteral("held.wdf"));
        QFile::remove(pipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess p;
        startTool(p, {QStringLiteral("--batch"), batchList(pipe, work(QStringLiteral("well.knv"))),
                      QStringLiteral("--log"), work(QStringLiteral("run.log"))});
        ASSERT_TRUE(p.waitForStarted());
        // The pipe opens for writing only once the tool has it open for
        // reading: from then on the tool waits for its bytes.
        int fd = -1;
        const QDeadlineTimer deadline(30000);
        while (fd < 0 && !deadline.hasExpired() && !p.waitForFinished(20))
            fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0) << "the tool never read the format file: " << p.readAllStandardError().constData();
        EXPECT_FALSE(leftInTemp().isEmpty());  // the work file is there while the tool works
        ::kill(pid_t(p.processId()), signal);
        EXPECT_TRUE(p.waitForFinished(30000));
        ::close(fd);
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(programFolder(), installed);
        EXPECT_TRUE(leftInTemp().isEmpty()) << qPrintable(leftInTemp());
        EXPECT_FALSE(QFile::exists(work(QStringLiteral("well.knv"))));
    }
}

// Held to a file size limit (ulimit -f) below the log its compile writes
// into the run's folder: the write fails as on a full disk (the limit's
// signal, left to stop the tool as a shell leaves it, is ignored by the
// tool), the item fails with the reason, and the run's folder goes.
TEST_F(InstalledTool, ABatchHeldToAFileSizeLimitFailsAndLeavesNoWorkFile)
{
    const QStringList installed = programFolder();
    QProcess p;
    p.setChildProcessModifier([] {
        constexpr rlim_t Cap = 2000;
        const rlimit cap{Cap, Cap};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    startTool(p, {QStringLiteral("--batch"), batchList(work(QStringLiteral("Log1.wdf")), work(QStringLiteral("well.knv"))),
                  QStringLiteral("--log"), work(QStringLiteral("run.log"))});
    const ToolRun r = finishRun(p);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_TRUE(QString::fromLocal8Bit(r.err).contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << r.err.constData();
    EXPECT_EQ(programFolder(), installed);
    EXPECT_TRUE(leftInTemp().isEmpty()) << qPrintable(leftInTemp());
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("well.knv"))));
}

// A compiled log with a bitmap and a metafile header picture in the given
// colours (0x00BBGGRR), the bitmap at 1 to 3 inches, the metafile at 4 to 6.
void writeLogWithPictures(const QString& path, QRgb bitmapColour, platform::ColorRef metafileColour)
{
    QImage bmp(20, 10, QImage::Format_RGB32);
    bmp.fill(bitmapColour);
    platform::MetafileCanvas wmf(platform::Size{40, 20}, 96);
    platform::Brush brush;
    brush.color = metafileColour;
    wmf.setBrush(brush);
    platform::Pen pen;
    pen.color = metafileColour;
    wmf.setPen(pen);
    wmf.rectangle(0, 0, 40, 20);
    plot::gd_object log;
    log.FileName = path;
    log.OpenWrite();
    log.WritePicture(platform::encodeBmp(bmp, 24), 1.0, 0.1, 3.0, 0.6, 1, 1);
    log.WritePicture(wmf.metafile(false), 4.0, 0.1, 6.0, 0.6, 0, 1);
    log.WritePenColor(0);
    log.WritePenWidth(1);
    log.WriteLine(0.5, 0, 0, 0.5, -100, 0);
    log.extents().Zmin = 1.0;
    log.Finish();
    log.Close();
}

int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Two runs at once from a read-only program folder, each with pictures of
// its own colours: each page shows its own pictures, whole, and only those.
TEST_F(InstalledTool, TwoRunsAtOnceDrawTheirOwnHeaderPicturesFromAReadOnlyProgramFolder)
{
    struct Run {
        const char* name;
        QRgb bitmap, metafile;
    } runs[] = {{"red", qRgb(255, 0, 0), qRgb(0, 255, 0)}, {"blue", qRgb(0, 0, 255), qRgb(255, 255, 0)}};
    QProcess processes[2];
    auto colourRef = [](QRgb c) { return platform::ColorRef(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16); };
    for (Run& r : runs)
        writeLogWithPictures(work(QLatin1String(r.name) + QStringLiteral(".knv")), r.bitmap, colourRef(r.metafile));
    const QStringList installed = programFolder();
    ASSERT_TRUE(QFile::setPermissions(m_install.path(), ReadOnly));
    for (int i = 0; i < 2; ++i)
        startTool(processes[i], {QStringLiteral("--open"), work(QLatin1String(runs[i].name) + QStringLiteral(".knv")),
                                 QStringLiteral("--png"), work(QLatin1String(runs[i].name) + QStringLiteral(".png"))});
    for (int i = 0; i < 2; ++i) {
        const Run& r = runs[i];
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(processes[i].waitForFinished(60000));
        EXPECT_EQ(processes[i].exitCode(), 0) << processes[i].readAllStandardError().constData();
        const QImage page(work(QLatin1String(r.name) + QStringLiteral(".png")));
        ASSERT_FALSE(page.isNull());
        // 2 x 0.5 inches at 96 pixels per inch, less the edges.
        EXPECT_GT(pixelsOf(page, r.bitmap), 150 * 40);
        EXPECT_GT(pixelsOf(page, r.metafile), 150 * 40);
        const Run& other = runs[1 - i];
        EXPECT_EQ(pixelsOf(page, other.bitmap), 0);
        EXPECT_EQ(pixelsOf(page, other.metafile), 0);
    }
    EXPECT_EQ(programFolder(), installed);
    EXPECT_TRUE(leftInTemp().isEmpty()) << qPrintable(leftInTemp());
}

}  // namespace
