#include "kit/fileutil.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>

namespace kit {

RemoveOnExit::~RemoveOnExit()
{
    if (!path.isEmpty())
        QFile::remove(path);
}

QByteArray ReadWholeFile(const QString& path, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw base::IoError(f.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, path,
                      QStringLiteral("Cannot open %1: %2").arg(named, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw base::IoError(base::IoError::ReadPastEnd, path, QStringLiteral("Cannot read %1: %2").arg(named, f.errorString()));
    return data;
}

qint64 FileSizeOf(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

void CopyFileTo(const QString& source, const QString& destination, int& result)
{
    const QFileInfo srcInfo(source);
    const QFileInfo dstInfo(destination);
    const QString srcCanonical = srcInfo.canonicalFilePath();
    if (!srcCanonical.isEmpty() && srcCanonical == dstInfo.canonicalFilePath()) {
        result = CopySameFile;
        return;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result = CopySourceMissing;
        return;
    }
    const QStorageInfo storage(dstInfo.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < in.size()) {
        result = CopyNoSpace;
        return;
    }

    platform::OutputFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        result = CopyAccessDenied;
        return;
    }
    result = CopyStream(in, out);
    if (result != CopyOk) {
        out.cancelWriting();
        return;
    }
    result = out.commit() ? CopyOk : CopyWriteFailed;
}

int CopyStream(QIODevice& in, QIODevice& out)
{
    constexpr qint64 Block = 64 * 1024;
    QByteArray buffer(Block, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), Block);
        if (n < 0)
            return CopyReadFailed;
        if (n == 0)
            return CopyOk;
        if (out.write(buffer.constData(), n) != n)
            return CopyWriteFailed;
    }
}

namespace {

// The name a path comes to once links and "." and ".." are resolved; for a
// file that does not exist yet, its folder's resolved name and its own.
QString resolvedPath(const QString& path)
{
    QFileInfo info(path);
    // A link to a file that is not there yet: writing follows the link.
    for (int hops = 0; info.isSymLink() && !info.exists() && hops < 40; ++hops)
        info = QFileInfo(QDir(info.absolutePath()).absoluteFilePath(info.symLinkTarget()));
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

}  // namespace

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (resolvedPath(a) == resolvedPath(b))
        return true;
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<QString> OutputClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs)
{
    return OutputClash(inputs, outputs, {});
}

std::optional<QString> OutputClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                                   const std::vector<NamedFile>& claimed)
{
    // The descriptions are made for the middle of a sentence; this one
    // begins with the output's.
    auto sentence = [](QString text) {
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& out = outputs[i];
        for (const NamedFile& in : inputs)
            if (SameFile(out.path, in.path))
                return sentence(QStringLiteral("%1 %2 is an input file (%3)").arg(out.option, out.path, in.option));
        for (const NamedFile& earlier : claimed)
            if (SameFile(out.path, earlier.path))
                return sentence(
                    QStringLiteral("%1 %2 is also the output %3").arg(out.option, out.path, earlier.option));
        for (std::size_t k = 0; k < i; ++k)
            if (SameFile(out.path, outputs[k].path))
                return sentence(
                    QStringLiteral("%1 %2 is also the output %3").arg(out.option, out.path, outputs[k].option));
    }
    return std::nullopt;
}

bool RunProgram(const QString& program, const QStringList& arguments)
{
    const int code = platform::startProgram(program, arguments);
    if (code == platform::StartOk)
        return true;
    platform::prompter().error(QStringLiteral("Unabled to execute ") + program + QStringLiteral(".  Error#")
                               + IntToStrSep(code) + QStringLiteral("."));
    return false;
}

}  // namespace kit
