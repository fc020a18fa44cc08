#include "kit/appsettings.h"
#include "kit/programdirs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;

TEST(ProgramDirs, FolderAndBaseNameOfTheExecutable)
{
    struct Case { const char* path; const char* dir; const char* base; };
    const Case cases[] = {
        {"/apps/KERNAV98.EXE", "/apps/", "KERNAV98"},
        {"/apps/Kernav98", "/apps/", "Kernav98"},       // no extension: nothing cut
        {"/opt/logs/bin/Wyvn98", "/opt/logs/bin/", "Wyvn98"},
        {"/a.b/Vistrl", "/a.b/", "Vistrl"},             // a dot in the folder is no extension
        {"/apps/.hidden", "/apps/", ".hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetProgramDirsFrom(QString::fromLatin1(c.path));
        EXPECT_EQ(ProgramDir(), QString::fromLatin1(c.dir));
        EXPECT_EQ(ExeBaseName(), QString::fromLatin1(c.base));
    }
    SetProgramDirs();
    EXPECT_EQ(ProgramDir() + ExeBaseName(), QCoreApplication::applicationFilePath());
}

TEST(ProgramDirs, InitTricksLoadsTheSettingsOfTheProgramFolderOnce)
{
    // The test executable is the program here: its folder gets the settings.
    SetProgramDirs();
    const QString name = ProgramDir() + ExeBaseName() + QStringLiteral(".CN1");
    QFile::remove(name);
    InitTricks();
    EXPECT_EQ(WorkDir(), ProgramDir());
    EXPECT_EQ(QFile(name).size(), 9552);
    QFile::remove(name);
    InitTricks();  // nested call: nothing happens
    EXPECT_FALSE(QFile::exists(name));
}

TEST(ProgramDirs, TemporaryNamesTakeTheLowestFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
    const QString w = WorkDir();
    ASSERT_TRUE(w.endsWith('/'));

    EXPECT_EQ(MakeTempFileName("Knpr"), w + "Knpr1.tmp");
    EXPECT_EQ(MakeTempFileName("Kn"), w + "Kn1.tmp");
    EXPECT_EQ(MakeTempFileName("Kernav"), w + "Kern1.tmp");

    for (const char* n : {"Knpr1.tmp", "Knpr2.tmp"}) {
        QFile f(w + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(MakeTempFileName("Knpr"), w + "Knpr3.tmp");

    // A file we may not read still occupies its name.
    QFile locked(w + "Knpr3.tmp");
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.close();
    locked.setPermissions(QFileDevice::Permissions());
    EXPECT_EQ(MakeTempFileName("Knpr"), w + "Knpr4.tmp");
    locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A claimed name is made at once, empty, and is no longer free.
    const QString claimed = ClaimTempFileName("~Kbt");
    EXPECT_EQ(claimed, w + "~Kbt1.tmp");
    EXPECT_TRUE(QFileInfo(claimed).isFile());
    EXPECT_EQ(QFileInfo(claimed).size(), 0);
    EXPECT_EQ(MakeTempFileName("~Kbt"), w + "~Kbt2.tmp");
    EXPECT_EQ(ClaimTempFileName("~Kbt"), w + "~Kbt2.tmp");
}

TEST(ProgramDirs, FileCanOpenMeansReadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString f = dir.filePath("a.dat");
    EXPECT_FALSE(FileCanOpen(f));
    EXPECT_FALSE(FileCanOpen(QString()));
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(FileCanOpen(f));
    EXPECT_FALSE(FileCanOpen(dir.path()));
}
