#pragma once
// Outside programs that judge what the tests wrote (pdfinfo, pdftotext,
// djpeg), found on the PATH.

#include <QByteArray>
#include <QProcess>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testfix {

struct ToolOutput {
    bool ran = false;  // found, and ended normally with status 0
    QByteArray out;
};

inline ToolOutput runTool(const QString& tool, const QStringList& args)
{
    ToolOutput r;
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return r;
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return r;
    r.ran = true;
    r.out = p.readAllStandardOutput();
    return r;
}

// The page count pdfinfo reads from the file; -1 when pdfinfo is missing,
// fails or names no count.
inline int pdfPages(const QString& pdf)
{
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QByteArray& line : info.out.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The first page's size in points as pdfinfo reads it ("Page size: w x h
// pts"); empty when pdfinfo is missing or fails.
inline QSizeF pdfPageSize(const QString& pdf)
{
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QByteArray& line : info.out.split('\n'))
        if (line.startsWith("Page size:")) {
            const QList<QByteArray> words = line.mid(10).simplified().split(' ');
            if (words.size() >= 3 && words[1] == "x")
                return QSizeF(words[0].toDouble(), words[2].toDouble());
        }
    return QSizeF();
}

inline bool haveTool(const QString& tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

}  // namespace testfix
