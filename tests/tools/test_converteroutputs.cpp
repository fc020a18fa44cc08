// What the drawing converters of tsytool leave on the disk: a converter
// stopped part way (here by a file size limit, as a kill would) leaves the
// old output whole and nothing beside it; a result takes the mode of the
// file it replaces, or the umask's; and a drawing converted in place is
// replaced whole.

#include "toolrun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace tooltest;

namespace {

struct Verb {
    const char* name;
    QStringList options;
};

const Verb Verbs[] = {
    {"rescale", {"--x-origin", "0", "--x-scale", "0.5", "--y-origin", "0", "--y-scale", "0.5"}},
    {"fit", {"--left", "0", "--right", "10", "--bottom", "0", "--top", "10"}},
    {"utm2deg", {"--meridian", "-99"}},
    {"deg2utm", {"--zone", "14"}},
    {"clip", {"--window", "-101", "39", "-98", "42"}},
};

// tsytool VERB IN OUT OPTIONS under a shell that sets the umask and, when
// blocks is above 0, a file size limit of that many 512-byte blocks.
ToolRun convert(const Verb& v, const QString& in, const QString& out, const char* umask, int blocks = 0)
{
    QString script = QStringLiteral("umask %1; ").arg(QLatin1String(umask));
    if (blocks > 0)
        script += QStringLiteral("ulimit -f %1; ").arg(blocks);
    script += QStringLiteral("exec \"$0\" \"$@\"");
    return runTool(QStringLiteral("sh"),
                   QStringList{QStringLiteral("-c"), script, toolPath("tsytool"), QLatin1String(v.name), in, out}
                       + v.options);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST(ConverterOutputs, AConverterStoppedPartWayLeavesTheOldOutputAndNothingBesideIt)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("big.tsy"));
    writeDrawing(in, 4000);
    ASSERT_GT(QFileInfo(in).size(), 64 * 512);
    const QString out = dir.filePath(QStringLiteral("out.tsy"));
    for (const Verb& v : Verbs) {
        SCOPED_TRACE(v.name);
        writeBytes(out, "old output");
        const ToolRun r = convert(v, in, out, "022", 64);
        EXPECT_TRUE(r.crashed || r.exitCode != 0) << "the limit did not stop the converter";
        EXPECT_EQ(bytesOf(out), QByteArray("old output"));
        EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("big.tsy"), QStringLiteral("out.tsy")}));
    }
}

TEST(ConverterOutputs, AResultFollowsTheUmaskOrKeepsTheModeOfTheFileItReplaces)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.tsy"));
    writeDrawing(in, 10);
    for (const Verb& v : Verbs) {
        SCOPED_TRACE(v.name);
        const QString fresh = dir.filePath(QStringLiteral("fresh.tsy"));
        QFile::remove(fresh);
        ToolRun r = convert(v, in, fresh, "002");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(modeOf(fresh), mode_t(0664));
        r = convert(v, in, fresh, "077");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(modeOf(fresh), mode_t(0664)) << "the replaced file's mode was not kept";
        QFile::remove(fresh);
        r = convert(v, in, fresh, "022");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(modeOf(fresh), mode_t(0644));
    }
}

TEST(ConverterOutputs, ADrawingConvertedInPlaceIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawing.tsy"));
    const QString copy = dir.filePath(QStringLiteral("copy.tsy"));
    for (const Verb& v : Verbs) {
        SCOPED_TRACE(v.name);
        writeDrawing(file, 200);
        QFile::remove(copy);
        ASSERT_EQ(convert(v, file, copy, "022").exitCode, 0);
        const ToolRun r = convert(v, file, file, "022");
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(bytesOf(file), bytesOf(copy));
        EXPECT_EQ(filesIn(dir.path()), (QStringList{QStringLiteral("copy.tsy"), QStringLiteral("drawing.tsy")}));
    }
}

}  // namespace
