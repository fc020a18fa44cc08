// Not run by default: opening a long data file as whole processes. The
// data editor reads a file through the same code as datfile-roundtrip,
// which prints its reading time; its peak memory is that of the child.
//
//   build/tests/test_plotter --gtest_also_run_disabled_tests
//       --gtest_filter='DataFileBenchmark.*'
//
// KERNAV_BENCH_MB (default 200) sets the file's size, KERNAV_BENCH_RUNS
// (default 5) the runs, each a bare parse and a read in turn.

#include "bareparse.h"
#include "longdatafile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(DataFileBenchmark, DISABLED_OpenLongDataFile)
{
    const double megabytes = qEnvironmentVariableIsSet("KERNAV_BENCH_MB") ? qEnvironmentVariable("KERNAV_BENCH_MB").toDouble() : 200;
    const int runs = qEnvironmentVariableIsSet("KERNAV_BENCH_RUNS") ? qEnvironmentVariableIntValue("KERNAV_BENCH_RUNS") : 5;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("long.dat"));
    {
        const QByteArray bytes = testfix::LongDataFile().make(megabytes);
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    const double fileMb = double(QFileInfo(in).size()) / (1024.0 * 1024.0);

    std::vector<double> bare, read, ratio;
    long long numbers = 0;
    double sink = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sink += testfix::bareParse(in, &numbers);
        bare.push_back(double(t.nsecsElapsed()) / 1e6);

        QProcess p;
        p.start(QStringLiteral(PROGRAM_DIR "/datfile-roundtrip"), {in, dir.filePath(QStringLiteral("out.dat"))});
        ASSERT_TRUE(p.waitForFinished(600000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("read (\\d+) ms")).match(err);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(err);
        read.push_back(m.captured(1).toDouble());
        ratio.push_back(read.back() / bare.back());
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0;
    std::printf("data file %.1f MB, %lld numbers (sum %.0f)\n", fileMb, numbers, sink);
    std::printf("bare parse: median %.0f ms (%.0f-%.0f)\n", median(bare), *std::min_element(bare.begin(), bare.end()),
                *std::max_element(bare.begin(), bare.end()));
    std::printf("read into the pages: median %.0f ms (%.0f-%.0f)\n", median(read), *std::min_element(read.begin(), read.end()),
                *std::max_element(read.begin(), read.end()));
    std::printf("read / bare parse: median %.2fx (%.2f-%.2f)\n", median(ratio), *std::min_element(ratio.begin(), ratio.end()),
                *std::max_element(ratio.begin(), ratio.end()));
    std::printf("peak memory of datfile-roundtrip (read and write): %.0f MB = %.2fx the file\n", peakMb, peakMb / fileMb);
}

}  // namespace
