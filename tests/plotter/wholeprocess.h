#pragma once
// Programs of the program folder run as whole processes, as a user runs
// them, for the benchmarks: wall time, processor time and peak memory of
// each run, and the spread of figures over several runs.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testfix {

struct ToolRun {
    double ms = -1;          // wall time; -1 when the run failed
    double cpuMs = 0;        // user and system time of the process
    long long peakKb = 0;    // its own peak resident memory
};

// The kernav-compile the benchmarks run: KERNAV_COMPILE names another
// build's tool, to measure it on the same files.
inline QByteArray kernavCompileTool()
{
    return qEnvironmentVariableIsEmpty("KERNAV_COMPILE") ? QByteArray(PROGRAM_DIR "/kernav-compile")
                                                         : qgetenv("KERNAV_COMPILE");
}

// Runs program with args, its output dropped.
inline ToolRun runProgram(const QByteArray& program, const QStringList& args)
{
    // The peak memory as GNU time reads it: a process started straight from
    // this large one would count this one's memory as its own.
    const QByteArray timeTool("/usr/bin/time");
    const bool timed = QFileInfo::exists(QString::fromLatin1(timeTool));
    const QString peakFile = QDir::temp().filePath(QStringLiteral("kernav-bench-peak.txt"));
    std::vector<std::string> strings;
    if (timed)
        strings = {timeTool.toStdString(), "-f", "%M %U %S", "-o", peakFile.toStdString()};
    strings.push_back(program.toStdString());
    for (const QString& a : args)
        strings.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << program.constData() << " " << args.join(QLatin1Char(' ')).toStdString() << " failed (status "
                      << status << ")";
        return run;
    }
    run.ms = double(t.nsecsElapsed()) / 1e6;
    QFile peak(peakFile);
    if (timed && peak.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = peak.readAll().trimmed().split('\n').last().split(' ');
        run.peakKb = fields.value(0).toLongLong();
        run.cpuMs = (fields.value(1).toDouble() + fields.value(2).toDouble()) * 1000;
    }
    return run;
}

inline ToolRun runKernavCompile(const QStringList& args)
{
    return runProgram(kernavCompileTool(), args);
}

struct Spread {
    double median = 0, least = 0, most = 0;
};

inline Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v[v.size() / 2], v.front(), v.back()};
}

// The machine's load over the last minute, as /proc/loadavg gives it; -1
// where there is none.
inline double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

}  // namespace testfix
