#include "base/error.h"
#include "kit/file_object.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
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
    EXPECT_THROW(f.ReadWord(), kit::IoError);
    f.Close();
    f.Close();  // closing twice does nothing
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
    EXPECT_THROW(f.ReadNewGlobal(qint64(4) << 30), kit::IoError);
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
    } catch (const kit::IoError& e) {
        EXPECT_EQ(e.code(), kit::IoError::FileNotFound);
    }
}

TEST(FileObject, FullDiskReportsNotEnoughSpace)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full not present";
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    kit::file_object f;
    f.FileName = QStringLiteral("/dev/full");
    f.OpenWrite();
    const QByteArray body(60000, 'x');
    bool thrown = false;
    try {
        for (int i = 0; i < 4; ++i)
            f.WriteRecord(1, body);
        f.Close();
    } catch (const kit::IoError& e) {
        thrown = true;
        EXPECT_EQ(e.code(), kit::IoError::WriteFailed);
    }
    EXPECT_TRUE(thrown);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().front().text, QStringLiteral("Error: Not enough disk space."));
}

}  // namespace
