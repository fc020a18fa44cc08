#include "kit/fileutil.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "platform/process.h"
#include "platform/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace kit {

QByteArray ReadWholeFile(const QString& path, const QString& what)
{
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw IoError(f.exists() ? IoError::AccessDenied : IoError::FileNotFound, path,
                      QStringLiteral("Cannot open %1: %2").arg(named, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw IoError(IoError::ReadPastEnd, path, QStringLiteral("Cannot read %1: %2").arg(named, f.errorString()));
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

    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        result = CopyAccessDenied;
        return;
    }
    constexpr qint64 Block = 64 * 1024;
    QByteArray buffer(Block, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), Block);
        if (n < 0) {
            out.cancelWriting();
            result = CopyReadFailed;
            return;
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            out.cancelWriting();
            result = CopyWriteFailed;
            return;
        }
    }
    result = out.commit() ? CopyOk : CopyWriteFailed;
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
