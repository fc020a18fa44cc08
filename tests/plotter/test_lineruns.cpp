// Pages drawn with the line-run index of the compiled log against the same
// pages replayed whole.

#include "biglog.h"
#include "compilefixture.h"
#include "pageimage.h"

#include "platform/scriptedprompter.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

// Makes the log look changed on disk, so that the next page replays it whole.
void touch(const QString& file, int step)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60 * step), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(LineRuns, PagesPassingOverRunsMatchWholeReplays)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    fx.writeFormat(bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(BigLogBottom);
    ASSERT_EQ(fx.compile(bigLogData(4000, 200)).result.errorCode, 0);
    const QString knv = fx.dir.filePath(QStringLiteral("log.knv"));
    PageImages pages(knv, fx.settings.scale);
    ASSERT_GT(pages.pageCount(), 3);
    // Opening drew the first page and indexed the file.
    ASSERT_FALSE(pages.log().lineRuns().empty());
    for (int i : {1, pages.pageCount() / 2, pages.pageCount() - 1, 0}) {
        SCOPED_TRACE(i);
        const QImage indexed = pages.page(i);
        touch(knv, i + 1);
        const QImage whole = pages.page(i);
        EXPECT_TRUE(indexed == whole);
        EXPECT_FALSE(pages.log().lineRuns().empty());
    }
}

TEST(LineRuns, RunsHoldOnlyLinesAndTheirDepths)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    fx.writeFormat(bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(BigLogBottom);
    ASSERT_EQ(fx.compile(bigLogData(2000, 20)).result.errorCode, 0);
    PageImages pages(fx.dir.filePath(QStringLiteral("log.knv")), fx.settings.scale);
    const auto& runs = pages.log().lineRuns();
    ASSERT_FALSE(runs.empty());
    qint64 last = 0;
    for (const plot::LineRun& r : runs) {
        EXPECT_GT(r.start, last - 1);
        EXPECT_GT(r.end, r.start);
        // A line record is 4 bytes of head and a 36-byte body.
        EXPECT_EQ((r.end - r.start) % 40, 0);
        EXPECT_LE((r.end - r.start) / 40, 64);
        EXPECT_LE(r.yMin, r.yMax);
        EXPECT_TRUE(r.lastY >= r.yMin && r.lastY <= r.yMax);
        EXPECT_TRUE(r.finite);
        last = r.end;
    }
}
