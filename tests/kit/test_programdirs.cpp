#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "platform/runfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST(ProgramDirs, TemporaryNamesTakeTheLowestFreeNumberInTheRunsOwnFolder)
{
    // An installed program: its folder takes no file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    platform::removeRunFolder();
    const QString w = TempDir();
    ASSERT_TRUE(w.endsWith('/'));
    EXPECT_NE(w, WorkDir());
    EXPECT_TRUE(w.startsWith(QDir::tempPath() + '/')) << qPrintable(w);
    // The run's own: nobody else may look in or make a name there.
    EXPECT_EQ(QFileInfo(w).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());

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
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // The folder goes with everything in it; a folder removed from outside
    // is made anew, so the run can still work.
    platform::removeRunFolder();
    EXPECT_FALSE(QFileInfo::exists(w));
    const QString again = TempDir();
    ASSERT_TRUE(QFileInfo(again).isDir());
    ASSERT_TRUE(QDir(again).removeRecursively());
    EXPECT_TRUE(QFileInfo(TempDir()).isDir());
    EXPECT_EQ(ClaimTempFileName("~Kbt"), TempDir() + "~Kbt1.tmp");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
