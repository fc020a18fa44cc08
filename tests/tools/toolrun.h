#pragma once
// Runs the developer tools of the program folder, and the files they work on.

#include "graphics/g_object.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>

namespace tooltest {

struct ToolRun {
    int exitCode = -1;
    bool crashed = false;  // ended by a signal (a file size limit, a kill)
    QByteArray out, err;
};

// Waits for a started tool (two minutes at most) and takes what it said.
inline ToolRun finishRun(QProcess& p)
{
    ToolRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// tool with args in folder (the test's current folder when empty); a shell
// line when tool is "sh", so that a limit can be set first.
inline ToolRun runTool(const QString& tool, const QStringList& args, const QString& folder = QString())
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(tool == QLatin1String("sh") ? QStringLiteral("/bin/sh") : QStringLiteral(PROGRAM_DIR "/") + tool, args);
    return finishRun(p);
}

inline QString toolPath(const char* tool)
{
    return QStringLiteral(PROGRAM_DIR "/") + QLatin1String(tool);
}

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A drawing of lines and a text in degrees (longitude -100 to -99, latitude
// 40 to 41), with n extra lines, so that every converter has work.
inline void writeDrawing(const QString& path, int n = 0)
{
    gfx::g_object g;
    g.FileName = path;
    g.OpenWrite();
    g.WriteLine3D(-100.0, 40.0, 0.0, -99.0, 41.0, 0.0);
    g.WriteRectangle(-99.9, 40.1, -99.1, 40.9);
    g.WriteText(QStringLiteral("label"), -99.5, 40.5);
    for (int i = 0; i < n; ++i)
        g.WriteLine3D(-100.0 + (i % 1000) * 0.001, 40.0, 0.0, -99.0, 40.0 + (i % 997) * 0.001, 0.0);
    g.WriteHeader();
    g.Close();
}

// The files of a folder, hidden ones too.
inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every file of a folder with its bytes, to compare before and after.
inline std::map<QString, QByteArray> snapshotOf(const QString& folder)
{
    std::map<QString, QByteArray> s;
    for (const QString& name : filesIn(folder))
        s[name] = bytesOf(QDir(folder).filePath(name));
    return s;
}

}  // namespace tooltest
