/*
 * Whole-file helpers: reading a file entire, measuring it, copying one file over another, telling
 * whether two paths name the same file, and finding outputs that would land on an input or on
 * another output. ReadWholeFile throws base::IoError, while copying reports a result code and
 * RunProgram tells the user itself and returns false. SameFile drives OutputClash, and
 * ProgramFolderInputs lists the program folder's own files so a caller can pass them to
 * OutputClash as inputs nothing may overwrite.
 */
#include "kit/fileutil.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "kit/programdirs.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <map>

#include <sys/stat.h>

namespace kit {

RemoveOnExit::~RemoveOnExit()
{
    // An empty path means there is nothing to remove; a failed removal goes unreported.
    if (!path.isEmpty())
        QFile::remove(path);
}

QByteArray ReadWholeFile(const QString& path, const QString& what)
{
    // Messages put the description before the path: what "the error table" and path "a/b.ERR" give
    // "the error table a/b.ERR".
    const QString named = what.isEmpty() ? path : what + QLatin1Char(' ') + path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw base::IoError(f.exists() ? base::IoError::AccessDenied : base::IoError::FileNotFound, path,
                      QStringLiteral("Cannot open %1: %2").arg(named, f.errorString()));
    QByteArray data = f.readAll();
    // readAll hands back what it got even when reading stops part way, so this check keeps a
    // partial read from passing for the whole file.
    if (f.error() != QFileDevice::NoError)
        throw base::IoError(base::IoError::ReadPastEnd, path, QStringLiteral("Cannot read %1: %2").arg(named, f.errorString()));
    return data;
}

qint64 FileSizeOf(const QString& fileName)
{
    QFile f(fileName);
    // Returns -1 when the file cannot be opened, so a missing file is told apart from an empty
    // one, which gives 0.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

void CopyFileTo(const QString& source, const QString& destination, int& result)
{
    const QFileInfo srcInfo(source);
    const QFileInfo dstInfo(destination);
    const QString srcCanonical = srcInfo.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing source never matches
    // here and falls through to the open below, which reports CopySourceMissing.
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
    // The check is skipped when the volume cannot be queried; a full disk then shows up as
    // CopyWriteFailed instead.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < in.size()) {
        result = CopyNoSpace;
        return;
    }

    // Nothing takes the destination's name until commit, and cancelWriting drops the partial copy,
    // so a failed copy leaves the old destination as it was.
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
    // Read returning 0 ends the copy; a short write counts as failure, and the caller decides what
    // becomes of the partial output.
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
    // For a name not yet there, the folder is resolved and the name appended; when the folder is
    // missing too, the path is only cleaned, so links in it stay unresolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

}  // namespace

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Equal resolved names settle it; otherwise stat compares device and inode, which catches hard
    // links, but only when both files exist.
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
    // Outputs are checked against the inputs, then against the claimed outputs, then against
    // earlier outputs in the list. The first clash found is reported, and two equal outputs are
    // named by the later one.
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

std::vector<NamedFile> ProgramFolderInputs()
{
    struct Own {
        const char* name;
        const char* what;
    };
    static const Own owned[] = {
        {"Kelvane.Pat", "the pattern library of the program folder"},
        {"Kelvane.Sym", "the symbol library of the program folder"},
        {"Kernavo.Key", "the keyword file of the program folder"},
        {"QUARVEX.ERR", "the error table of the program folder"},
        {"Kernav98.INF", "the revision notes of the program folder"},
        {"Wyvn98.INF", "the revision notes of the program folder"},
        {"Dlg_atrb.atd", "the attribute table of the program folder"},
        {"LogFiles/Log1.wdf", "the sample format file of the program folder"},
        {"LogFiles/Sample1.dat", "the sample data file of the program folder"},
        {"Kernav98.cn2", "the plotting settings of the program folder"},
        {"Kernav98.CN1", "the settings of the program folder"},
        {"Wyvn98.CNF", "the designer settings of the program folder"},
        {"Wyvn98.CN1", "the settings of the program folder"},
        {"Vistrl.CN1", "the viewer options of the program folder"},
    };
    const QDir folder(ProgramDir());
    std::vector<NamedFile> inputs;
    // One listing of each folder the names lie in, whatever their number.
    std::map<QString, QStringList> listed;
    auto add = [&](const QString& name, const QString& what) {
        const QString sub = QFileInfo(name).path();
        const QString base = QFileInfo(name).fileName();
        auto at = listed.find(sub);
        if (at == listed.end())
            at = listed.emplace(sub, QDir(folder.filePath(sub))
                                         .entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                     .first;
        inputs.push_back({what, folder.filePath(name)});
        // The exact name is always added. Names that match only when case is ignored are added
        // too, so "kelvane.pat" lying beside "Kelvane.Pat" counts as an input as well.
        for (const QString& entry : at->second)
            if (entry != base && entry.compare(base, Qt::CaseInsensitive) == 0)
                inputs.push_back({what, QDir(folder.filePath(sub)).filePath(entry)});
    };
    for (const Own& o : owned)
        add(QLatin1String(o.name), QLatin1String(o.what));
    if (!ExeBaseName().isEmpty())
        add(ExeBaseName() + QStringLiteral(".CN1"), QStringLiteral("the settings of the program folder"));
    // applicationFilePath is asked for only when an application object exists.
    if (QCoreApplication::instance())
        inputs.push_back({QStringLiteral("the program itself"), QCoreApplication::applicationFilePath()});
    return inputs;
}

bool RunProgram(const QString& program, const QStringList& arguments)
{
    const int code = platform::startProgram(program, arguments);
    // Any other code is shown to the user with its number, so a caller that gets false need not
    // report it again.
    if (code == platform::StartOk)
        return true;
    platform::prompter().error(QStringLiteral("Unabled to execute ") + program + QStringLiteral(".  Error#")
                               + IntToStrSep(code) + QStringLiteral("."));
    return false;
}

}  // namespace kit
