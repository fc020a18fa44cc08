#include "kit/programdirs.h"

#include "kit/appsettings.h"
#include "kit/settingssave.h"
#include "platform/runfolder.h"
#include "platform/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kit {

namespace {

struct Folders {
    QString programDir;
    QString workDir;
    QString exeBaseName;
};

Folders& folders()
{
    static Folders f;
    return f;
}

std::function<void()>& uiStart()
{
    static std::function<void()> start;
    return start;
}

int g_initCount = 0;

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

const QString& ProgramDir()
{
    return folders().programDir;
}

const QString& WorkDir()
{
    return folders().workDir;
}

const QString& ExeBaseName()
{
    return folders().exeBaseName;
}

QString BaseNameOf(const QString& fileName)
{
    // Only a real extension goes: the old code cut four characters blindly,
    // which turned "Kernav98" into "Kern".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

void SetProgramDirsFrom(const QString& exePath)
{
    const qsizetype slash = exePath.lastIndexOf(QLatin1Char('/'));
    folders().programDir = exePath.left(slash + 1);
    folders().exeBaseName = BaseNameOf(exePath.mid(slash + 1));
}

void SetProgramDirs()
{
    QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (path.isEmpty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    SetProgramDirsFrom(path);
    folders().workDir = folders().programDir;
}

void SetProgramFolder(const QString& folder, const QString& exeBaseName)
{
    folders().programDir = withSlash(folder);
    folders().workDir = folders().programDir;
    folders().exeBaseName = exeBaseName;
}

void SetTricksUiStart(std::function<void()> start)
{
    uiStart() = std::move(start);
}

void InitTricks()
{
    if (g_initCount++ > 0)
        return;
    SetProgramDirs();
    StartTricks();
}

void StartTricks()
{
    ForgetSettingsNotSaved();
    LoadAppSettings();
    if (uiStart())
        uiStart()();
}

bool FileCanOpen(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly);
}

QString TempDir()
{
    const QString folder = platform::runFolder(ExeBaseName().isEmpty() ? QStringLiteral("Kernav") : ExeBaseName());
    return folder.isEmpty() ? withSlash(QDir::tempPath()) : folder;
}

QString MakeTempFileName(const QString& prefix)
{
    // A name counts as taken when anything of that name is there, even a
    // file we may not read: the caller would fail to create it.
    const QString stem = TempDir() + prefix.left(4);
    for (qint64 n = 1;; ++n) {
        const QString name = stem + QString::number(n) + QStringLiteral(".tmp");
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
    }
}

QString ClaimTempFileName(const QString& prefix)
{
    // Where the run has no folder of its own, another process may make the
    // free name between the look and the claim: the claim fails then, and
    // the next free name is tried.
    constexpr int Tries = 64;
    QString name;
    for (int i = 0; i < Tries; ++i) {
        name = MakeTempFileName(prefix);
        if (platform::createEmptyFile(name))
            return name;
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            break;  // nothing can be made there
    }
    return name;
}

}  // namespace kit
