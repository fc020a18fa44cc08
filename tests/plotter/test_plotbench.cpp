// Speed of compiling and drawing a large log (run with
// --gtest_also_run_disabled_tests --gtest_filter='PlotBenchmark.*').

#include "biglog.h"
#include "compilefixture.h"
#include "pageimage.h"

#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

void compileBigLog(CompileFixture& fx, qint64* ms)
{
    fx.writeFormat(bigLogFormat());
    fx.settings.topDepth = 0;
    fx.settings.bottomDepth = float(BigLogBottom);
    const QByteArray data = bigLogData();
    QElapsedTimer t;
    t.start();
    const CompileRun run = fx.compile(data);
    *ms = t.elapsed();
    ASSERT_EQ(run.result.errorCode, 0) << run.result.text().toStdString();
    EXPECT_GT(run.records.size(), 2 * BigLogRows - 10);
}

}  // namespace

TEST(PlotBenchmark, DISABLED_CompileBigLog)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    qint64 listed = 0;
    compileBigLog(fx, &listed);  // checks the result once
    const QString data = fx.writeData(bigLogData());
    auto best = [&](platform::Canvas* measure) {
        qint64 fastest = -1;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<plot::gd_object> log;
            plot::NewPlotObject(log, {}, fx.dir.filePath(QStringLiteral("timed.knv")), true, fx.settings);
            plot::CompileResult result;
            plot::CompileLog(*log, fx.settings, data, measure, false, result);
            EXPECT_TRUE(result.ok()) << result.text().toStdString();
            log->Finish();
            log->Close();
            const qint64 ms = t.elapsed();
            fastest = fastest < 0 ? ms : std::min(fastest, ms);
        }
        return (long long)fastest;
    };
    std::printf("compiled %d curve samples and %d lithology intervals in %lld ms (best of 3)\n", 2 * BigLogRows,
                BigLogIntervals, best(nullptr));
    // As the plot window compiles: descriptions measured in real fonts.
    QImage paintBox(16, 16, QImage::Format_RGB32);
    platform::PainterCanvas canvas(&paintBox);
    std::printf("the same, measuring descriptions in real fonts: %lld ms (best of 3)\n", best(&canvas));
}

TEST(PlotBenchmark, DISABLED_RenderOnePage)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    qint64 compileMs = 0;
    compileBigLog(fx, &compileMs);
    PageImages pages(fx.dir.filePath(QStringLiteral("log.knv")), fx.settings.scale);
    ASSERT_GT(pages.pageCount(), 2);
    for (int index : {0, pages.pageCount() / 2}) {
        qint64 best = -1;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            const QImage img = pages.page(index);
            const qint64 ms = t.elapsed();
            ASSERT_FALSE(img.isNull());
            best = best < 0 ? ms : std::min(best, ms);
        }
        std::printf("drew page %d of %d in %lld ms (best of 5)\n", index + 1, pages.pageCount(), (long long)best);
    }
}
