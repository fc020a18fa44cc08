// The one road to a user's file: every writer of the platform layer puts
// its file in place whole or not at all.

#include "base/error.h"
#include "platform/savefile.h"

#include "fixtures/smalldisk.h"
#include "fixtures/wholeornothing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SaveFile, ReplacesWholeOrLeavesTheOldFile)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    struct Case {
        const char* what;
        std::function<void(const QString&)> write;
    };
    const Case cases[] = {
        {"bytes", [](const QString& p) { platform::saveFile(p, QByteArray("new bytes")); }},
        {"PNG", [&](const QString& p) { platform::saveImage(p, image, "PNG"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testfix::expectWholeOrNothing(c.write);
    }
}

TEST(SaveFile, AWriteCutShortByAFullDiskFailsAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    const QByteArray old(100, 'o');
    platform::saveFile(path, old);
    // A file size limit cuts the write short part way, as a full disk does.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(platform::saveFile(path, QByteArray(5000, 'n')), base::IoError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.bin"});
}

// A streamed file small enough to stay in the write buffer until commit:
// the last flush is the write that fails on a full disk.
TEST(OutputFile, ALastFlushThatFailsKeepsTheOldFile)
{
    if (!testfix::canMountSmallDisks())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QByteArray bytes(6000, 'n');
    testfix::sweepFullDisk(
        [&](const QString& target) {
            platform::OutputFile f(target);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            for (int i = 0; i < bytes.size(); i += 100)
                if (f.write(bytes.mid(i, 100)) != 100)
                    return false;
            return f.commit();
        },
        [&](const QByteArray& now) { return now == bytes; }, 12);
}

TEST(OutputFile, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    auto write = [&] {
        platform::OutputFile f(path);
        f.openOrThrow();
        f.write("text");
        f.commitOrThrow();
    };
    auto modeOf = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    const mode_t saved = ::umask(002);
    write();
    EXPECT_EQ(modeOf(), mode_t(0664));
    ::umask(077);
    write();
    EXPECT_EQ(modeOf(), mode_t(0664));
    ::umask(saved);
    EXPECT_EQ(contents(path), QByteArray("text"));
}

}  // namespace

// Reserving a name never touches a file that is already there.
TEST(SaveFile, AnEmptyFileIsMadeOnlyWhereNoneWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("work1.tmp"));
    ASSERT_TRUE(platform::createEmptyFile(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("taken");
    }
    EXPECT_FALSE(platform::createEmptyFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("taken"));
    EXPECT_FALSE(platform::createEmptyFile(dir.filePath(QStringLiteral("no/such/folder/work1.tmp"))));
}
