#include "base/error.h"
#include "fixtures/boundedrun.h"
#include "kit/file_object.h"
#include "platform/exceptionreport.h"
#include "platform/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(FileObject, RecordsRoundTripIncludingEmptyBody)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("r.bin"));
    {
        kit::file_object f;
        f.FileName = name;
        f.OpenWrite();
        f.WriteRecord(7, QByteArray());
        f.WriteRecord(0x1234, QByteArray("abc", 3));
        f.Close();
    }
    QFile raw(name);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("\x07\x00\x00\x00\x34\x12\x03\x00" "abc", 11));

    kit::file_object f;
    f.FileName = name;
    f.OpenRead();
    EXPECT_EQ(f.FileSize(), 11);
    EXPECT_EQ(f.ReadWord(), 7);
    EXPECT_EQ(f.ReadWord(), 0);
    EXPECT_EQ(f.ReadWord(), 0x1234);
    EXPECT_EQ(f.ReadWord(), 3);
    EXPECT_EQ(f.ReadBytes(3), QByteArray("abc"));
    EXPECT_TRUE(f.AtEnd());
    EXPECT_THROW(f.ReadWord(), base::IoError);
    f.Close();
    f.Close();  // closing twice does nothing
}

TEST(FileObject, AFileShortenedWhileReadMakesTheReadFail)
{
    // Another program cuts the file down while it is being read: the read
    // beyond the new end fails with an error the caller reports.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("cut.bin"));
    QFile w(name);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(QByteArray(3 << 20, 'x'));
    w.close();

    kit::file_object f;
    f.FileName = name;
    f.OpenRead();
    EXPECT_EQ(f.ReadWord(), 0x7878);
    ASSERT_TRUE(QFile::resize(name, 1000));
    EXPECT_THROW(
        {
            while (!f.AtEnd())
                f.ReadWord();
        },
        base::IoError);
    f.Close();
}

// A held file is read from its open handle for every later OpenRead of
// its name: another file renamed over the name changes nothing, a file cut
// short fails the next open, another name is read by name, and a second
// object sharing the held file reads the same bytes.
TEST(FileObject, AHeldFileIsReadFromItsHandleUntilReleased)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("held.bin"));
    const QString other = dir.filePath(QStringLiteral("other.bin"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile w(path);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bytes);
    };
    auto readAll = [](kit::file_object& f) {
        f.OpenRead();
        QByteArray bytes = f.ReadBytes(f.FileSize());
        f.Close();
        return bytes;
    };
    write(name, "first file");
    kit::file_object f;
    f.FileName = name;
    f.HoldOpen();
    EXPECT_TRUE(f.HoldsFile());
    write(other, "the second, longer file");
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()), 0);
    EXPECT_EQ(readAll(f), "first file");
    EXPECT_EQ(readAll(f), "first file") << "every open starts again at the first byte";

    kit::file_object shared;
    shared.ShareHeld(f);
    EXPECT_EQ(shared.FileName, name);
    EXPECT_EQ(readAll(shared), "first file");

    write(other, "by name");
    f.FileName = other;
    EXPECT_EQ(readAll(f), "by name");
    f.FileName = name;
    f.ReleaseHeld();
    EXPECT_EQ(readAll(f), "the second, longer file");

    // Emptied, or cut short by one byte, after it was held: the next read
    // past what was read already fails, and so does the next open.
    constexpr qint64 Size = 1 << 20;
    for (const qint64 keep : {qint64(0), Size - 1}) {
        SCOPED_TRACE(keep);
        write(name, QByteArray(Size, 'x'));
        kit::file_object cut;
        cut.FileName = name;
        cut.HoldOpen();
        cut.OpenRead();
        EXPECT_EQ(cut.ReadWord(), 0x7878);
        ASSERT_TRUE(QFile::resize(name, keep));
        cut.SkipBytes(Size - 4);
        EXPECT_THROW(cut.ReadWord(), base::IoError);
        EXPECT_THROW(cut.OpenRead(), base::IoError);
    }
}

TEST(FileObject, SkipStopsQuietlyAndCountsAreChecked)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("s.bin"));
    QFile w(name);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("0123456789");
    w.close();

    kit::file_object f;
    f.FileName = name;
    f.OpenRead();
    f.SkipBytes(4);
    EXPECT_EQ(f.Remaining(), 6);
    // A count larger than the file is refused before anything is allocated.
    EXPECT_THROW(f.ReadNewGlobal(qint64(4) << 30), base::IoError);
    f.SkipBytes(1000);
    EXPECT_TRUE(f.AtEnd());
}

TEST(FileObject, MissingFileIsAnIoError)
{
    kit::file_object f;
    f.FileName = QStringLiteral("/nonexistent/dir/x.bin");
    try {
        f.OpenRead();
        FAIL();
    } catch (const base::IoError& e) {
        EXPECT_EQ(e.code(), base::IoError::FileNotFound);
    }
}

// Stands for a disk that fills up after a number of bytes.
class FillingDisk : public kit::file_object {
public:
    qint64 room = 0;

protected:
    qint64 writeToDisk(const char* data, qint64 n) override
    {
        const qint64 fits = std::min(n, room);
        room -= fits;
        return fits == 0 && n > 0 ? -1 : kit::file_object::writeToDisk(data, fits);
    }
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A written file takes its name only when it is complete; the old file of
// that name stays whole on every other road, and nothing else is left.
TEST(FileObject, OldFileStaysUntilTheNewOneIsComplete)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("log.knv"));
    const QByteArray old("the previous good file");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    struct Case {
        const char* what;
        std::function<void(kit::file_object&)> end;
        bool replaced;
    };
    const Case cases[] = {
        {"destroyed while open", [](kit::file_object&) {}, false},
        {"abandoned", [](kit::file_object& f) { f.Abandon(); }, false},
        {"closed", [](kit::file_object& f) { f.Close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            kit::file_object f;
            f.FileName = name;
            f.OpenWrite();
            for (int i = 0; i < 3; ++i)  // more than one write chunk
                f.WriteRecord(9, QByteArray(60000, 'n'));
            EXPECT_EQ(contents(name), old);
            c.end(f);
        }
        EXPECT_EQ(contents(name) == old, !c.replaced);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("log.knv")});
        if (c.replaced) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
    }
}

// A disk that fills up: "Error: Not enough disk space." once, whether it
// fills in the middle, at the header rewrite or at the end, the old file
// whole, and the input/output error marked as already shown so that whoever
// catches it does not say it again.
TEST(FileObject, FullDiskSaysSoOnceAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("full.knv"));
    const QByteArray old("old");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QByteArray body(60000, 'x');
    struct Case {
        const char* what;
        qint64 room;
        std::function<void(kit::file_object&)> write;
    };
    const Case cases[] = {
        {"in the middle", 70000, [&](kit::file_object& f) { for (int i = 0; i < 4; ++i) f.WriteRecord(1, body); }},
        {"at the last bytes", 5, [&](kit::file_object& f) { f.WriteRecord(1, QByteArray(10, 'y')); }},
        {"at the header rewrite", 65536,
         [&](kit::file_object& f) {
             f.WriteRecord(1, QByteArray(65532, 'y'));
             f.OverwriteAt(0, QByteArray(4, 'h'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        {
            FillingDisk f;
            f.room = c.room;
            f.FileName = name;
            f.OpenWrite();
            try {
                c.write(f);
                f.Close();
                ADD_FAILURE() << "no error";
            } catch (const base::IoError& e) {
                EXPECT_EQ(e.code(), base::IoError::WriteFailed);
                EXPECT_TRUE(e.shown());
                platform::reportCurrentException();
            }
            f.Close();  // nothing more to say after the failure
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().front().text, QStringLiteral("Error: Not enough disk space."));
        EXPECT_EQ(contents(name), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("full.knv")});
    }
}

// A write the system refuses for another reason than a full disk says the
// system's reason: a file size limit, an output folder removed while the
// file was written. Either way the old file, if any, stays.
TEST(FileObject, AWriteTheSystemRefusesSaysTheSystemsReason)
{
    struct Case {
        const char* what;
        int error;
        std::function<void(kit::file_object&, QTemporaryDir&)> write;
    };
    const Case cases[] = {
        {"a file size limit", EFBIG,
         [](kit::file_object& f, QTemporaryDir&) {
             testfix::FileSizeCap cap(100000);
             for (int i = 0; i < 4; ++i)
                 f.WriteRecord(1, QByteArray(60000, 'x'));
             f.Close();
         }},
        {"the folder removed", ENOENT,
         [](kit::file_object& f, QTemporaryDir& dir) {
             f.WriteRecord(1, QByteArray(100, 'x'));
             ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("sub")));
             f.Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        kit::file_object f;
        f.FileName = dir.filePath(QStringLiteral("sub/out.tsy"));
        f.OpenWrite();
        EXPECT_THROW(c.write(f, dir), base::IoError);
        ASSERT_EQ(ui.messages().size(), 1u);
        const QString text = ui.messages().front().text;
        EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(c.error)))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Not enough disk space"))) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(f.FileName));
    }
}

}  // namespace
