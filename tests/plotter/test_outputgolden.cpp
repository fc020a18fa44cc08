// Every output of three logs against the hashes in
// tests/golden/output_hashes.txt (see outputlisting.h). Compiling and
// drawing may get faster; what they write must stay byte for byte the same.
//
// It runs with every test, so that no output changes unseen.
// UPDATE_GOLDEN=1 writes the hashes anew.

#include "goldenlisting.h"
#include "outputlisting.h"

#include "platform/scriptedprompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OutputGolden, SampleEveryBlockAndBigLog)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    // The every-block log keeps bitmap names in its folder: the hashes were
    // taken in a folder of this name's length ("/tmp/" and 18 characters).
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kernav-outs-XXXXXX"));
    const QStringList listing = testfix::outputListing(work.path());
    testfix::compareWithGoldenFile(QStringLiteral("output_hashes.txt"), listing.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
