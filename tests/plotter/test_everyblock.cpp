// The log with one block of every kind against its reviewed listing.
// Set UPDATE_GOLDEN=1 to rewrite the golden file, then review the diff.

#include "everyblock.h"
#include "goldenlisting.h"

#include "plotter/compiledlog/knvdump.h"

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace testfix;

TEST(CompileGolden, OneBlockOfEveryKind)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    useEveryBlockFormat(fx);
    const QByteArray data = everyBlockData(fx.dir.path());
    ASSERT_FALSE(data.isEmpty());
    const CompileRun run = fx.compile(data);
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString() << " line " << run.result.lineNumber;

    // The one missing bitmap is reported and passed over (the libraries are
    // not needed for compiling and are not in the fixture's folder).
    QStringList warnings;
    for (const auto& m : prompter.messages())
        if (m.text.contains(QStringLiteral(" : ")))
            warnings << m.text;
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("gone.bmp] could not be found."))) << warnings[0].toStdString();

    QFile knv(fx.dir.filePath(QStringLiteral("log.knv")));
    ASSERT_TRUE(knv.open(QIODevice::ReadOnly));
    QString listing = plot::dumpKnv(knv.readAll()).join(QLatin1Char('\n')) + QLatin1Char('\n');
    listing.replace(fx.dir.path(), QStringLiteral("@DIR@"));

    testfix::compareWithGoldenFile(QStringLiteral("compile_every_block.txt"), listing);
}
