// Files the program names itself beside a user's file: made and replaced
// while the name is free or holds a regular file of one name; anything else
// there, and whatever it leads to, stays as it was. A process killed before
// the new file is given its name leaves nothing behind.

#include "base/error.h"
#include "platform/ownfile.h"

#include "fixtures/whatisat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testfix::whatIsAt;

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class OwnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeAll(notes, "the user's own notes\n");
    }
    // Everything in the folder, as it stands.
    std::string folder() const { return whatIsAt(m_dir.path()); }

    QTemporaryDir m_dir;
    const QString target = m_dir.filePath("log.knv.idx");
    const QString notes = m_dir.filePath("notes.txt");
};

struct NotOwn {
    const char* name;
    std::function<void(const QString& at, const QString& other)> make;
};

// What may stand at the name that the program did not make.
const NotOwn NotOwnThings[] = {
    {"a link to another file", [](const QString& at, const QString& other) { ASSERT_TRUE(QFile::link(other, at)); }},
    {"a link to a link to another file",
     [](const QString& at, const QString& other) {
         ASSERT_TRUE(QFile::link(other, at + ".first"));
         ASSERT_TRUE(QFile::link(at + ".first", at));
     }},
    {"a link to nothing",
     [](const QString& at, const QString& other) { ASSERT_TRUE(QFile::link(other + ".gone", at)); }},
    {"a folder",
     [](const QString& at, const QString&) {
         ASSERT_TRUE(QDir().mkdir(at));
         writeAll(at + "/inside", "kept");
     }},
    {"a second name of another file",
     [](const QString& at, const QString& other) { ASSERT_EQ(::link(native(other), native(at)), 0); }},
    {"a named pipe", [](const QString& at, const QString&) { ASSERT_EQ(::mkfifo(native(at), 0600), 0); }},
};

TEST_F(OwnFile, IsMadeOrReplacedWhereTheNameIsFreeOrItsOwn)
{
    platform::saveOwnFile(target, {QByteArrayView("first "), QByteArrayView("index")});
    EXPECT_EQ(contents(target), "first index");
    EXPECT_TRUE(whatIsAt(target).starts_with("a file of 1 names"));
    // Replaced, keeping the mode it was given.
    ASSERT_EQ(::chmod(native(target), 0640), 0);
    platform::saveOwnFile(target, {QByteArrayView("second")});
    EXPECT_EQ(contents(target), "second");
    EXPECT_TRUE(whatIsAt(target).starts_with("a file of 1 names"));
    struct stat st {};
    ASSERT_EQ(::stat(native(target), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"log.knv.idx", "notes.txt"}));
    EXPECT_TRUE(platform::isFreeOrOwnFile(target));
    platform::removeOwnFile(target);
    EXPECT_EQ(whatIsAt(target), "nothing");
    EXPECT_TRUE(platform::isFreeOrOwnFile(target));
}

TEST_F(OwnFile, AnythingElseAtTheNameIsLeftAsItIs)
{
    for (const NotOwn& c : NotOwnThings) {
        SCOPED_TRACE(c.name);
        c.make(target, notes);
        const std::string before = folder();
        EXPECT_FALSE(platform::isFreeOrOwnFile(target));
        try {
            platform::saveOwnFile(target, {QByteArrayView("index")}, QStringLiteral("the index"));
            ADD_FAILURE() << "written";
        } catch (const base::IoError& e) {
            EXPECT_EQ(e.code(), base::IoError::AccessDenied);
            EXPECT_TRUE(e.message().startsWith("Cannot create the index " + target)) << e.message().toStdString();
        }
        EXPECT_EQ(folder(), before);
        platform::removeOwnFile(target);
        EXPECT_EQ(folder(), before);
        // Gone, the thing leaves the name free for the program's own file.
        QFile::remove(target + ".first");
        if (!QFile::remove(target)) {
            ASSERT_TRUE(QDir(target).removeRecursively());
        }
        EXPECT_EQ(contents(notes), "the user's own notes\n");
        EXPECT_TRUE(whatIsAt(notes).starts_with("a file of 1 names"));
    }
}

// A kind of file with a mark of its own (an index's header): a regular
// file of one name is the program's only when it begins with the mark; a
// user's notes saved under the name stay, as they stay when put there
// while the new file is being written.
TEST_F(OwnFile, WithAMarkOnlyAFileThatBeginsWithItIsItsOwn)
{
    const QByteArrayView mark("KNVINDEX");
    const char* const others[] = {"the user's own notes\n", "", "KNVIN", "knvindex in other letters"};
    for (const char* other : others) {
        SCOPED_TRACE(other);
        writeAll(target, other);
        const std::string before = folder();
        EXPECT_FALSE(platform::isFreeOrOwnFile(target, mark));
        EXPECT_TRUE(platform::isFreeOrOwnFile(target));
        EXPECT_THROW(platform::saveOwnFile(target, {QByteArrayView("KNVINDEX new")}, QString(), mark),
                     base::IoError);
        platform::removeOwnFile(target, mark);
        EXPECT_EQ(folder(), before);
    }

    writeAll(target, "KNVINDEX old");
    EXPECT_TRUE(platform::isFreeOrOwnFile(target, mark));
    platform::saveOwnFile(target, {QByteArrayView("KNVINDEX"), QByteArrayView(" new")}, QString(), mark);
    EXPECT_EQ(contents(target), "KNVINDEX new");
    // Notes put in its place after the first look and before the new file
    // takes the name.
    const QString put = m_dir.filePath("put.txt");
    static QString s_put, s_target;
    s_put = put;
    s_target = target;
    writeAll(put, "notes put there meanwhile\n");
    platform::ownFileBeforeNamingHook = [] { ::rename(native(s_put).constData(), native(s_target).constData()); };
    EXPECT_THROW(platform::saveOwnFile(target, {QByteArrayView("KNVINDEX newer")}, QString(), mark), base::IoError);
    platform::ownFileBeforeNamingHook = nullptr;
    EXPECT_EQ(contents(target), "notes put there meanwhile\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"log.knv.idx", "notes.txt"}));

    writeAll(target, "KNVINDEX old");
    platform::removeOwnFile(target, mark);
    EXPECT_EQ(whatIsAt(target), "nothing");
}

// A child that saves and is killed by SIGKILL once every byte is on the
// disk and just before the file is given its name, as by a kill -9 at the
// last moment.
int killedWhileSaving(const QString& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        platform::ownFileBeforeNamingHook = [] { ::raise(SIGKILL); };
        try {
            platform::saveOwnFile(path, {QByteArrayView("the new index")});
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST_F(OwnFile, AKillBeforeTheNameIsGivenLeavesNothingBehind)
{
    // The test's folder must have unnamed files for this to hold.
    const int probe = ::open(native(m_dir.path()), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the temporary folder's file system has no unnamed files";
    ::close(probe);
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing the old file" : "a new file");
        if (replacing)
            platform::saveOwnFile(target, {QByteArrayView("the old index")});
        const std::string before = folder();
        EXPECT_EQ(killedWhileSaving(target), SIGKILL);
        EXPECT_EQ(folder(), before);
    }
}

}  // namespace
