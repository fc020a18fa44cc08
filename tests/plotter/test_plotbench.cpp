// Speed of compiling and drawing a large log, and the figures of the speed
// goals against the bare parse of the data file (run with
// --gtest_also_run_disabled_tests --gtest_filter='PlotBenchmark.*').

#include "bareparse.h"
#include "biglog.h"
#include "compilefixture.h"
#include "pageimage.h"
#include "userlog.h"
#include "wholeprocess.h"

#include "plotter/compiledlog/savedindex.h"
#include "plotter/compiler/measurecanvas.h"
#include "plotter/render/compilelogfile.h"

#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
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

namespace {

// A log whose rows lie 0.5 depth units apart, so that a page shows the same
// number of rows whatever the length of the log; a lithology interval every
// 50 units.
QByteArray evenLogData(int rows)
{
    static const char* const keywords[] = {"SANDSTONE", "SHALE", "LIMESTONE", "SILTSTONE"};
    const double bottom = -0.5 * rows;
    QByteArray out;
    out.reserve(qsizetype(rows) * 26 + 4096);
    char buf[160];
    std::snprintf(buf, sizeof buf, "SETUP:\t0\t%.1f\t0\t0\t0\nLITH: Lith\n", bottom);
    out += buf;
    for (int i = 0; i * 50.0 < -bottom; ++i) {
        std::snprintf(buf, sizeof buf, "%.1f\t%.1f\t%s^\n", -50.0 * i, -50.0 * (i + 1), keywords[i % 4]);
        out += buf;
    }
    out += "END-DATA:\nMULTICURVE:\n\"GR\"\t\"RES\"\n";
    for (int i = 0; i < rows; ++i) {
        const double gr = 75 + 60 * std::sin(i * 0.013) + 20 * std::sin(i * 0.31);
        const double res = std::pow(10.0, 1.5 + 1.2 * std::sin(i * 0.0071) + 0.3 * std::cos(i * 0.17));
        std::snprintf(buf, sizeof buf, "%.1f\t%.2f\t%.3f\n", -0.5 * i, gr, res);
        out += buf;
    }
    out += "END-DATA:\nEND-LOG:\n";
    return out;
}

// Lithology intervals of step depth units, each with a three-line
// description or none.
QByteArray describedLogData(int intervals, bool described, double step = 5.0)
{
    QByteArray out = "SETUP:\t0\t-10000\t0\t0\t0\nLITH: Lith\n";
    char buf[320];
    for (int i = 0; i < intervals; ++i) {
        std::snprintf(buf, sizeof buf, "%.1f\t%.1f\tSHALE%s\n", -step * i, -step * (i + 1),
                      described ? "\nShale, dark grey, fissile, with thin silt laminae\nand pyrite nodules, "
                                  "calcareous in part, firm to hard,\nblocky with scattered shell fragments.^"
                                : "^");
        out += buf;
    }
    out += "END-DATA:\nEND-LOG:\n";
    return out;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// The peak resident memory since the last reset, in bytes (Linux).
long long peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

long long currentResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Compiles as the command-line tool does; milliseconds, -1 on failure.
qint64 timedCompile(const plot::TLogEdSettings& settings, const QString& data, const QString& knv)
{
    // The road of the editor and of kernav-compile, with the index kept
    // beside the log.
    QElapsedTimer t;
    t.start();
    plot::CompileResult result;
    plot::CompileLogFile(settings, data, knv, 96, result);
    if (!result.ok()) {
        ADD_FAILURE() << result.text().toStdString();
        return -1;
    }
    return t.elapsed();
}

double bestMs(int times, const std::function<void()>& work)
{
    double best = -1;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        const double ms = t.nsecsElapsed() / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// The compile of a data file against the bare parse of the same file, timed
// alternately so that both see the same machine; prints the ratio's median
// and its spread.
void compileAgainstBareParse(const char* what, const plot::TLogEdSettings& settings, const QString& data,
                             const QString& knv, double goal)
{
    constexpr int Runs = 7;
    std::vector<double> bare, compile, ratio;
    long long numbers = 0;
    double sink = 0;
    for (int i = 0; i < Runs; ++i) {
        bare.push_back(bestMs(1, [&] { sink += bareParse(data, &numbers); }));
        compile.push_back(double(timedCompile(settings, data, knv)));
        ratio.push_back(compile.back() / bare.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto [low, high] = std::minmax_element(ratio.begin(), ratio.end());
    std::printf("%s (%.1f MB, %lld numbers, sum %g): bare parse %.0f ms, compile %.0f ms (medians of %d alternating "
                "runs) = %.2f x bare parse, spread %.2f-%.2f (goal %.1f)\n",
                what, QFileInfo(data).size() / 1048576.0, numbers, sink / Runs, median(bare), median(compile), Runs,
                median(ratio), *low, *high, goal);
}

}  // namespace

// The figures of the speed goals, as ratios measured in one run.
TEST(PlotBenchmark, DISABLED_SpeedGoals)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    fx.writeFormat(bigLogFormat());
    auto compileRows = [&](int rows, const QString& name) {
        fx.settings.topDepth = 0;
        fx.settings.bottomDepth = float(-0.5 * rows);
        const QString data = writeFile(fx.dir, name + QStringLiteral(".dat"), evenLogData(rows));
        const QString knv = fx.dir.filePath(name + QStringLiteral(".knv"));
        const qint64 ms = timedCompile(fx.settings, data, knv);
        return std::make_tuple(data, knv, ms);
    };

    // Compile against the bare parse, and the compile's peak memory.
    {
        fx.settings.topDepth = 0;
        fx.settings.bottomDepth = float(BigLogBottom);
        const QString data = writeFile(fx.dir, QStringLiteral("million.dat"), bigLogData(1000000));
        ASSERT_FALSE(data.isEmpty());
        const double fileMb = QFileInfo(data).size() / 1048576.0;
        const QString knv = fx.dir.filePath(QStringLiteral("million.knv"));
        const long long before = currentResident();
        resetPeakResident();
        const qint64 compile = timedCompile(fx.settings, data, knv);
        const long long peak = peakResident() - before;
        std::printf("compile of 1,000,000 rows: %lld ms; peak memory +%.1f MB = %.2f x the data file (goal 2)\n",
                    (long long)compile, peak / 1048576.0, peak / 1048576.0 / fileMb);
        compileAgainstBareParse("1,000,000 rows", fx.settings, data, knv, 1.5);
    }
    // A log of descriptions: 100,000 intervals over 10,000 depth units.
    {
        CompileFixture dx;
        dx.writeFormat(bigLogFormat());
        dx.settings.topDepth = 0;
        dx.settings.bottomDepth = -10000;
        const QString data =
            writeFile(dx.dir, QStringLiteral("described100k.dat"), describedLogData(100000, true, 0.1));
        ASSERT_FALSE(data.isEmpty());
        compileAgainstBareParse("100,000 described intervals", dx.settings, data,
                                dx.dir.filePath(QStringLiteral("described100k.knv")), 2.5);
    }

    // One page of a long log against one page of a short one.
    const auto [shortData, shortKnv, shortMs] = compileRows(1000, QStringLiteral("short"));
    const auto [longData, longKnv, longMs] = compileRows(1000000, QStringLiteral("long"));
    const auto [midData, midKnv, midMs] = compileRows(77000, QStringLiteral("mid"));
    std::printf("compiled 1,000 rows in %lld ms, 77,000 in %lld ms, 1,000,000 in %lld ms\n", (long long)shortMs,
                (long long)midMs, (long long)longMs);
    PageImages shortPages(shortKnv, fx.settings.scale);
    PageImages longPages(longKnv, fx.settings.scale);
    PageImages midPages(midKnv, fx.settings.scale);
    ASSERT_GT(longPages.pageCount(), 100);
    // The short log's first page is full: its header and nine inches of body.
    const double shortPage = bestMs(5, [&] { shortPages.page(0); });
    const double longPage = bestMs(5, [&] { longPages.page(longPages.pageCount() / 2); });
    const double longTurn = bestMs(5, [&] { longPages.page(longPages.pageCount() / 2 + 1); });
    std::printf("one page: %.1f ms of %d pages, %.1f ms of %d pages = %.2f x (goal 2); page turn %.1f ms (goal 50)\n",
                shortPage, shortPages.pageCount(), longPage, longPages.pageCount(), longPage / shortPage, longTurn);
    const double allMid = bestMs(1, [&] {
        for (int i = 0; i < midPages.pageCount(); ++i)
            midPages.page(i);
    });
    std::printf("all %d pages: %.0f ms = %.2f x %d single short pages (goal 2)\n", midPages.pageCount(), allMid,
                allMid / (shortPage * midPages.pageCount()), midPages.pageCount());

    // Printing to PDF: 79 pages from the middle of the long log against
    // the short log's pages. The first page of a job draws the whole log.
    {
        auto pdfMs = [&](const QString& knv, int first, int count) {
            plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
            settings.scale = fx.settings.scale;
            settings.headerMargin = 0.25f;
            settings.headerOnEveryPage = true;
            plot::PlotView view(settings, 96);
            if (view.checkPageSetup(plot::defaultPrinterPage()) != plot::PageSetupResult::Ready || !view.openLog(knv))
                return -1.0;
            const QString pdf = fx.dir.filePath(QStringLiteral("timed.pdf"));
            return bestMs(1, [&] { view.printToPdf(pdf, first, first + count - 1, 1); });
        };
        const double shortPdf = pdfMs(shortKnv, 0, 2) / 2;
        const int from = longPages.pageCount() / 2;
        const double longPdf = pdfMs(longKnv, from, 79);
        std::printf("PDF: %.0f ms for 79 pages of %d = %.2f x 79 pages of the short log's (%.1f ms a page)\n", longPdf,
                    longPages.pageCount(), longPdf / (79 * shortPdf), shortPdf);
    }

    // Descriptions.
    {
        CompileFixture dx;
        dx.writeFormat(bigLogFormat());
        dx.settings.topDepth = 0;
        dx.settings.bottomDepth = -10000;
        const QString plain = writeFile(dx.dir, QStringLiteral("plain.dat"), describedLogData(2000, false));
        const QString described = writeFile(dx.dir, QStringLiteral("described.dat"), describedLogData(2000, true));
        const double plainMs = bestMs(3, [&] { timedCompile(dx.settings, plain, dx.dir.filePath(QStringLiteral("p.knv"))); });
        const double describedMs =
            bestMs(3, [&] { timedCompile(dx.settings, described, dx.dir.filePath(QStringLiteral("d.knv"))); });
        std::printf("2,000 intervals: %.0f ms with three-line descriptions, %.0f ms without = %.2f x (goal 1.3)\n",
                    describedMs, plainMs, describedMs / plainMs);
    }
}

namespace {

// Curve rows step depth units apart from 0 down, two curves, and a
// lithology interval every 5 units.
QByteArray curveLogData(int rows, double step)
{
    static const char* const keywords[] = {"SANDSTONE", "SHALE", "LIMESTONE", "SILTSTONE"};
    const double bottom = -step * rows;
    QByteArray out;
    out.reserve(qsizetype(rows) * 28 + 4096);
    char buf[160];
    std::snprintf(buf, sizeof buf, "SETUP:\t0\t%.2f\t0\t0\t0\nLITH: Lith\n", bottom);
    out += buf;
    for (int i = 0; i * 5.0 < -bottom; ++i) {
        std::snprintf(buf, sizeof buf, "%.2f\t%.2f\t%s^\n", -5.0 * i, -5.0 * (i + 1), keywords[i % 4]);
        out += buf;
    }
    out += "END-DATA:\nMULTICURVE:\n\"GR\"\t\"RES\"\n";
    for (int i = 0; i < rows; ++i) {
        const double gr = 75 + 60 * std::sin(i * 0.013) + 20 * std::sin(i * 0.31);
        const double res = std::pow(10.0, 1.5 + 1.2 * std::sin(i * 0.0071) + 0.3 * std::cos(i * 0.17));
        std::snprintf(buf, sizeof buf, "%.2f\t%.2f\t%.3f\n", -step * i, gr, res);
        out += buf;
    }
    out += "END-DATA:\nEND-LOG:\n";
    return out;
}

// Runs the two commands one after the other, times times, and gives the
// ratios of their times (second over first), pair by pair. beforeSecond,
// when given, runs before each timed second command (to drop what the
// first opening of a log keeps, say).
std::vector<double> alternate(int times, const QStringList& first, const QStringList& second, ToolRun* lastFirst,
                              ToolRun* lastSecond, const std::function<void()>& beforeSecond = {})
{
    std::vector<double> ratios;
    runKernavCompile(first);  // the files into the page cache
    runKernavCompile(second);
    for (int i = 0; i < times; ++i) {
        const ToolRun a = runKernavCompile(first);
        if (beforeSecond)
            beforeSecond();
        const ToolRun b = runKernavCompile(second);
        if (a.ms > 0 && b.ms > 0)
            ratios.push_back(b.ms / a.ms);
        *lastFirst = a;
        *lastSecond = b;
    }
    return ratios;
}

void printRatio(const char* what, const std::vector<double>& ratios, const ToolRun& a, const ToolRun& b,
                double goal)
{
    const Spread s = spreadOf(ratios);
    std::printf("%s: %.0f ms against %.0f ms = %.2f x (%.2f to %.2f over %zu alternating runs; goal %.1f)\n", what,
                b.ms, a.ms, s.median, s.least, s.most, ratios.size(), goal);
}

}  // namespace

// The speed goals of opening a compiled log, drawing its first page and
// exporting one page as a metafile, as whole processes: a long log against
// a short one of the same density drawn at the same scale, so that the page
// shows the same work and only the length of the rest differs.
TEST(PlotBenchmark, DISABLED_OpenLongLogs)
{
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    CompileFixture fx;
    fx.writeFormat(bigLogFormat());
    constexpr int Times = 7;
    auto compile = [&](const QByteArray& data, const QString& name, float scale, float bottom) {
        fx.settings.scale = scale;
        fx.settings.topDepth = 0;
        fx.settings.bottomDepth = bottom;
        const QString file = writeFile(fx.dir, name + QStringLiteral(".dat"), data);
        const QString knv = fx.dir.filePath(name + QStringLiteral(".knv"));
        EXPECT_GE(timedCompile(fx.settings, file, knv), 0);
        return knv;
    };
    const QString png = fx.dir.filePath(QStringLiteral("page.png"));
    const QString wmf = fx.dir.filePath(QStringLiteral("page.wmf"));
    // The tool draws with the libraries of its program folder.
    auto openPage = [&](const QString& knv, const QString& scale, int page) {
        return QStringList{QStringLiteral("--open"), knv, QStringLiteral("--scale"), scale, QStringLiteral("--page"),
                           QString::number(page), QStringLiteral("--png"), png};
    };
    auto openWmf = [&](const QString& knv, const QString& scale) {
        return QStringList{QStringLiteral("--open"), knv,   QStringLiteral("--scale"), scale,
                           QStringLiteral("--wmf"),  wmf,   QStringLiteral("--wmf-mode"), QStringLiteral("page"),
                           QStringLiteral("--page"), QStringLiteral("1")};
    };

    // Goal 1: 1,000,000 rows over 10,000 units against 1,000 over 10.
    const QString shortKnv = compile(curveLogData(1000, 0.01), QStringLiteral("short"), 1, -10);
    const QString longKnv = compile(curveLogData(1000000, 0.01), QStringLiteral("long"), 1, -10000);
    ToolRun a, b;
    printRatio("open a 1,000,000-row log and draw page 1",
               alternate(Times, openPage(shortKnv, QStringLiteral("1"), 1), openPage(longKnv, QStringLiteral("1"), 1),
                         &a, &b),
               a, b, 1.5);
    printRatio("open a 1,000,000-row log and draw page 500",
               alternate(Times, openPage(shortKnv, QStringLiteral("1"), 1), openPage(longKnv, QStringLiteral("1"), 500),
                         &a, &b),
               a, b, 1.5);

    // Goal 3: one page as a metafile, its time and size.
    std::vector<double> sizes;
    const std::vector<double> wmfRatios = [&] {
        std::vector<double> ratios;
        runKernavCompile(openWmf(shortKnv, QStringLiteral("1")));
        runKernavCompile(openWmf(longKnv, QStringLiteral("1")));
        for (int i = 0; i < Times; ++i) {
            a = runKernavCompile(openWmf(shortKnv, QStringLiteral("1")));
            const double shortSize = double(QFileInfo(wmf).size());
            b = runKernavCompile(openWmf(longKnv, QStringLiteral("1")));
            const double longSize = double(QFileInfo(wmf).size());
            if (a.ms > 0 && b.ms > 0)
                ratios.push_back(b.ms / a.ms);
            sizes.push_back(longSize / shortSize);
            if (i == Times - 1)
                std::printf("page 1 as a metafile: %.0f bytes of the long log, %.0f of the short\n", longSize,
                            shortSize);
        }
        return ratios;
    }();
    printRatio("page 1 of the 1,000,000-row log as a metafile, time", wmfRatios, a, b, 2);
    const Spread size = spreadOf(sizes);
    std::printf("page 1 of the 1,000,000-row log as a metafile, size: %.2f x (%.2f to %.2f; goal 2.0)\n", size.median,
                size.least, size.most);

    // Goal 2: a log like a user's (seventeen columns, 100,000 lithology
    // intervals whose descriptions differ, over 10,000 units) against the
    // same log cut to 1,000 intervals over 100 units, at the same scales.
    // At 10 units an inch the long log has some hundred pages: its middle
    // one stands for a page far down; at 1 unit an inch, page 500.
    auto compileUserLog = [&](int intervals, double depth, const QString& name) {
        useUserLogFormat(fx);
        return compile(userLogData(intervals, depth), name, 10, float(-depth));
    };
    const QString fewKnv = compileUserLog(1000, 100, QStringLiteral("few"));
    const QString manyKnv = compileUserLog(100000, 10000, QStringLiteral("many"));
    const double knvMb = QFileInfo(manyKnv).size() / 1048576.0;
    std::printf("a user's log: %.1f MB compiled (1,000 intervals: %.1f MB)\n", knvMb,
                QFileInfo(fewKnv).size() / 1048576.0);
    printRatio("a user's log of 100,000 described intervals, page 1 at 10 units an inch",
               alternate(Times, openPage(fewKnv, QStringLiteral("10"), 1), openPage(manyKnv, QStringLiteral("10"), 1),
                         &a, &b),
               a, b, 2);
    std::printf("its peak memory: %.1f MB for a %.1f MB compiled log = the log + %.1f MB (goal: + 30 MB); the "
                "short log's %.1f MB\n",
                b.peakKb / 1024.0, knvMb, b.peakKb / 1024.0 - knvMb, a.peakKb / 1024.0);
    const int middle = [&] {
        PageImages pages(manyKnv, 10);
        return pages.pageCount() / 2 + 1;
    }();
    printRatio(qPrintable(QStringLiteral("the same, page %1 (the middle) at 10 units an inch").arg(middle)),
               alternate(Times, openPage(fewKnv, QStringLiteral("10"), 1),
                         openPage(manyKnv, QStringLiteral("10"), middle), &a, &b),
               a, b, 2);
    printRatio("the same, page 500 at 1 unit an inch (the short log's page 1)",
               alternate(Times, openPage(fewKnv, QStringLiteral("1"), 1), openPage(manyKnv, QStringLiteral("1"), 500),
                         &a, &b),
               a, b, 2);
    std::printf("its peak memory: %.1f MB = the log + %.1f MB (goal: + 30 MB)\n", b.peakKb / 1024.0,
                b.peakKb / 1024.0 - knvMb);
    // The times above are those of a log opened before, which keeps its
    // index; the first opening after a compile reads the log for it.
    auto dropIndex = [&] { QFile::remove(plot::SavedIndexFile(manyKnv)); };
    printRatio("the same, page 1 at 10 units an inch, first opened after its compile",
               alternate(Times, openPage(fewKnv, QStringLiteral("10"), 1), openPage(manyKnv, QStringLiteral("10"), 1),
                         &a, &b, dropIndex),
               a, b, 2);
    printRatio("the same, page 500 at 1 unit an inch, first opened after its compile",
               alternate(Times, openPage(fewKnv, QStringLiteral("1"), 1), openPage(manyKnv, QStringLiteral("1"), 500),
                         &a, &b, dropIndex),
               a, b, 2);
}

// Not a measurement: writes the inputs scripts/bench-pages.sh measures the
// program folders on, into the folder KERNAV_BENCH_INPUTS names, each file
// only when it is not there yet (the generators give the same bytes every
// time). The user's log (user.wdf, user.key) of 1,000, 100,000 and
// 1,000,000 described intervals, ten to a depth unit (d1k, d100k, d1m), and
// 1,000,000 curve rows a hundredth of a unit apart (curve.wdf, curve.key,
// l1m).
TEST(PlotBenchmark, DISABLED_WriteBenchInputs)
{
    const QString folder = qEnvironmentVariable("KERNAV_BENCH_INPUTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KERNAV_BENCH_INPUTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const QDir dir(folder);
    auto write = [&](const QString& name, const std::function<QByteArray()>& bytes) {
        const QString path = dir.filePath(name);
        if (QFileInfo::exists(path))
            return;
        // Whole or not at all: a file cut by a full disk would be taken next time.
        const QString part = path + QStringLiteral(".part");
        QFile f(part);
        const QByteArray b = bytes();
        ASSERT_FALSE(b.isEmpty()) << name.toStdString();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size() && f.flush())
            << part.toStdString();
        f.close();
        ASSERT_EQ(f.error(), QFileDevice::NoError) << part.toStdString();
        ASSERT_TRUE(QFile::rename(part, path)) << path.toStdString();
    };
    auto copyFrom = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        CompileFixture fx;
        useUserLogFormat(fx);
        write(QStringLiteral("user.wdf"), [&] { return copyFrom(fx.settings.formatFile); });
        write(QStringLiteral("user.key"), [&] { return copyFrom(fx.settings.keywordFile); });
    }
    {
        CompileFixture fx;
        fx.writeFormat(bigLogFormat());
        write(QStringLiteral("curve.wdf"), [&] { return copyFrom(fx.settings.formatFile); });
        write(QStringLiteral("curve.key"), [&] { return copyFrom(fx.settings.keywordFile); });
    }
    write(QStringLiteral("d1k.dat"), [] { return userLogData(1000, 100); });
    write(QStringLiteral("d100k.dat"), [] { return userLogData(100000, 10000); });
    write(QStringLiteral("d1m.dat"), [] { return userLogData(1000000, 100000); });
    write(QStringLiteral("l1m.dat"), [] { return curveLogData(1000000, 0.01); });
}
