/*
 * Checks two lookups that ignore letter case. findFileNoCase finds a fixed name in a folder,
 * prefers the exact spelling when several exist, and gives a false result for no match, an empty
 * name or a missing folder. resolveFileCase rewrites only the last path component to the spelling
 * on disk.
 */
#include "platform/filelookup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Creates an empty file by opening it for writing; it closes when f leaves scope, and a failed
// open ends only this helper, not the test that called it.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(FileLookup, FindsFixedNamesWhateverTheirSpelling)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath("quarvex.err"));
    touch(dir.filePath("Kelvane.Pat"));
    touch(dir.filePath("KELVANE.PAT"));

    EXPECT_EQ(findFileNoCase(dir.path(), "QUARVEX.ERR"), dir.filePath("quarvex.err"));
    // The exact spelling wins when two spellings exist.
    EXPECT_EQ(findFileNoCase(dir.path(), "Kelvane.Pat"), dir.filePath("Kelvane.Pat"));
    EXPECT_EQ(findFileNoCase(dir.path(), "kelvane.pat"), dir.filePath("KELVANE.PAT"));
    EXPECT_FALSE(findFileNoCase(dir.path(), "Kelvane.Sym"));
    EXPECT_FALSE(findFileNoCase(dir.path(), ""));
    EXPECT_FALSE(findFileNoCase(dir.filePath("nofolder"), "x"));
}

TEST(FileLookup, ResolvesTheLastComponentOfAPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath("quarvex.err"));
    const QString folder = dir.path() + "/";
    EXPECT_EQ(resolveFileCase(folder + "QUARVEX.ERR"), folder + "quarvex.err");
    EXPECT_EQ(resolveFileCase(folder + "quarvex.err"), folder + "quarvex.err");
    // A missing file keeps the caller's spelling, ready to be created.
    EXPECT_EQ(resolveFileCase(folder + "Knpr1.tmp"), folder + "Knpr1.tmp");
}
