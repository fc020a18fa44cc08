// Not run by default: the compile of a described log like a user's as a
// whole process (kernav-compile, as the menu's compile) against a bare
// strtod parse of the same data file (bare-parse), run in turn so that both
// see the same machine.
//
//   build/tests/test_plotter --gtest_also_run_disabled_tests
//       --gtest_filter='CompileBenchmark.*'
//
// KERNAV_BENCH_RUNS (default 7) sets the rounds. KERNAV_COMPILE_BEFORE
// names another build's kernav-compile (the one before a change): it then
// runs in every round too, on the same files. KERNAV_BENCH_KEEP keeps the
// files and prints their folder, to profile the tool on them.

#include "compilefixture.h"
#include "userlog.h"
#include "wholeprocess.h"

#include <QFileInfo>
#include <cstdio>
#include <vector>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

struct Contender {
    const char* name;
    QByteArray program;
    QStringList args;
    std::vector<double> ms, cpuMs, ratio;
    long long peakKb = 0;
};

void printSpread(const char* what, const std::vector<double>& v, const char* unit)
{
    const Spread s = spreadOf(v);
    std::printf("  %-34s %8.2f%s  (%.2f to %.2f)\n", what, s.median, unit, s.least, s.most);
}

}  // namespace

// Goal: the compile at most 2.5 x the bare parse.
TEST(CompileBenchmark, DISABLED_CompileUserLog)
{
    const int runs = qEnvironmentVariableIsSet("KERNAV_BENCH_RUNS") ? qEnvironmentVariableIntValue("KERNAV_BENCH_RUNS")
                                                                   : 7;
    CompileFixture fx;
    if (qEnvironmentVariableIsSet("KERNAV_BENCH_KEEP")) {
        fx.dir.setAutoRemove(false);
        std::printf("files in %s\n", qPrintable(fx.dir.path()));
    }
    useUserLogFormat(fx);
    const QString data = fx.writeData(userLogData(100000, 10000));
    const QString knv = fx.dir.filePath(QStringLiteral("user.knv"));
    const QStringList compile{QStringLiteral("--data"),   data,
                              QStringLiteral("--format"), fx.settings.formatFile,
                              QStringLiteral("--keys"),   fx.settings.keywordFile,
                              QStringLiteral("--scale"),  QStringLiteral("10"),
                              QStringLiteral("--out"),    knv};
    std::vector<Contender> contenders;
    contenders.push_back({"bare parse", QByteArray(PROGRAM_DIR "/bare-parse"), {data}, {}, {}, {}});
    contenders.push_back({"compile", kernavCompileTool(), compile, {}, {}, {}});
    if (!qEnvironmentVariableIsEmpty("KERNAV_COMPILE_BEFORE"))
        contenders.push_back({"compile before", qgetenv("KERNAV_COMPILE_BEFORE"), compile, {}, {}, {}});

    const double loadBefore = loadAverage();
    for (Contender& c : contenders)  // the files into the page cache
        ASSERT_GT(runProgram(c.program, c.args).ms, 0) << c.name;
    for (int i = 0; i < runs; ++i)
        for (Contender& c : contenders) {
            const ToolRun r = runProgram(c.program, c.args);
            ASSERT_GT(r.ms, 0) << c.name;
            c.ms.push_back(r.ms);
            c.cpuMs.push_back(r.cpuMs);
            c.ratio.push_back(r.ms / contenders.front().ms.back());
            c.peakKb = std::max(c.peakKb, r.peakKb);
        }
    std::printf("a user's log: %.1f MB of data, 100,000 described intervals, compiled to %.1f MB at 10 units an "
                "inch\n%d alternating rounds, load average %.1f before, %.1f after; medians (least to most):\n",
                QFileInfo(data).size() / 1048576.0, QFileInfo(knv).size() / 1048576.0, runs, loadBefore,
                loadAverage());
    for (const Contender& c : contenders) {
        std::printf("%s (peak memory %.1f MB):\n", c.name, c.peakKb / 1024.0);
        printSpread("wall time", c.ms, " ms");
        printSpread("processor time", c.cpuMs, " ms");
        if (&c != &contenders.front())
            printSpread("x the bare parse (goal 2.5)", c.ratio, " x");
    }
}
