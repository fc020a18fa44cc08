/*
 * Gathers the four captioned text blocks of the system information window. One helper builds each
 * block from /etc/os-release, /proc files, QSysInfo, the screens, environment variables or
 * QStorageInfo. readLines and valueOf parse key-separator files, and orNotAvailable substitutes
 * NotAvailableText for an empty fact. Each call rereads every source, and nothing is cached
 * between calls.
 */
#include "kit/systeminfo.h"

#include "kit/programdirs.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QDir>

namespace kit {

namespace {

// The "key: value" or "key=value" lines of a small system file, or nothing
// when it cannot be read.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // System files of this kind are small; a bound keeps a strange one from
    // filling the window.
    const QByteArray bytes = f.read(1 << 20);
    // On failure the list is empty, so each valueOf on it finds nothing and the fact shows as not
    // available.
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString valueOf(const QStringList& lines, const QString& key, QChar separator)
{
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(separator);
        // A line that starts with the separator is skipped, and the first match wins, so for
        // cpuinfo the first processor's model name is used.
        if (at > 0 && line.left(at).trimmed() == key) {
            QString v = line.mid(at + 1).trimmed();
            // Strips the quotes that os-release values may carry: "\"Some Name\"" becomes "Some
            // Name".
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

QString orNotAvailable(const QString& value)
{
    return value.isEmpty() ? NotAvailableText() : value;
}

// "MemTotal: 16384256 kB" -> "16,000 MB"
QString memoryLine(const QStringList& meminfo, const QString& key)
{
    const QString v = valueOf(meminfo, key, QLatin1Char(':'));
    bool ok = false;
    // For "16384256 kB", the first field is 16384256 and integer division by 1024 gives 16000.
    const qlonglong kb = v.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    if (!ok)
        return NotAvailableText();
    return QStringLiteral("%1 MB").arg(kb / 1024);
}

QString megabytes(qint64 bytes)
{
    // Integer division drops any partial megabyte.
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

QString operatingSystem()
{
    const QStringList release = readLines(QStringLiteral("/etc/os-release"));
    QStringList out;
    out << QStringLiteral("System: ") + orNotAvailable(valueOf(release, QStringLiteral("PRETTY_NAME"), QLatin1Char('=')));
    out << QStringLiteral("Kernel: ") + orNotAvailable(QSysInfo::kernelType() + QLatin1Char(' ') +
                                                        QSysInfo::kernelVersion());
    out << QStringLiteral("Machine name: ") + orNotAvailable(QSysInfo::machineHostName());
    out << QStringLiteral("Architecture: ") + orNotAvailable(QSysInfo::currentCpuArchitecture());
    out << QStringLiteral("Program folder: ") + orNotAvailable(QDir::toNativeSeparators(ProgramDir()));
    return out.join(QLatin1Char('\n'));
}

QString processorAndMemory()
{
    const QStringList cpu = readLines(QStringLiteral("/proc/cpuinfo"));
    const QStringList mem = readLines(QStringLiteral("/proc/meminfo"));
    QStringList out;
    out << QStringLiteral("Processor: ") + orNotAvailable(valueOf(cpu, QStringLiteral("model name"), QLatin1Char(':')));
    const int threads = QThread::idealThreadCount();
    // A count of zero or less shows as not available.
    out << QStringLiteral("Processors: ") + (threads > 0 ? QString::number(threads) : NotAvailableText());
    out << QStringLiteral("Total memory: ") + memoryLine(mem, QStringLiteral("MemTotal"));
    out << QStringLiteral("Available memory: ") + memoryLine(mem, QStringLiteral("MemAvailable"));
    out << QStringLiteral("Swap: ") + memoryLine(mem, QStringLiteral("SwapTotal"));
    return out.join(QLatin1Char('\n'));
}

QString displayAndSession()
{
    QStringList out;
    out << QStringLiteral("Window system: ") + orNotAvailable(QGuiApplication::platformName());
    out << QStringLiteral("Desktop: ") + orNotAvailable(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With no screens there is one "Screen" line; otherwise each screen gets its own line numbered
    // from 1.
    if (screens.isEmpty())
        out << QStringLiteral("Screen: ") + NotAvailableText();
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen* s = screens[i];
        out << QStringLiteral("Screen %1: %2 x %3 pixels, %4 bits, %5 dots per inch")
                   .arg(i + 1)
                   .arg(s->size().width())
                   .arg(s->size().height())
                   .arg(s->depth())
                   .arg(qRound(s->logicalDotsPerInch()));
    }
    out << QStringLiteral("Language: ") + orNotAvailable(qEnvironmentVariable("LANG"));
    return out.join(QLatin1Char('\n'));
}

QString disks()
{
    QStringList out;
    // Each of the three folders is looked up separately, so one unreadable folder still leaves
    // lines for the others.
    const std::pair<const char*, QString> places[] = {
        {"Program folder", ProgramDir()}, {"Home folder", QDir::homePath()}, {"Temporary folder", QDir::tempPath()}};
    for (const auto& [name, path] : places) {
        const QStorageInfo s(path);
        // An invalid or not-ready volume gets a "not available" line, and the loop moves on to the
        // next folder.
        if (!s.isValid() || !s.isReady()) {
            out << QLatin1String(name) + QStringLiteral(": ") + NotAvailableText();
            continue;
        }
        // For example, "Home folder: / (ext4), 1024 MB free of 4096 MB". The free figure is the
        // space available to this user.
        out << QStringLiteral("%1: %2 (%3), %4 free of %5")
                   .arg(QLatin1String(name), QDir::toNativeSeparators(s.rootPath()),
                        QString::fromUtf8(s.fileSystemType()), megabytes(s.bytesAvailable()),
                        megabytes(s.bytesTotal()));
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

QString NotAvailableText()
{
    return QStringLiteral("not available");
}

std::array<SystemInfoSection, 4> GatherSystemInfo()
{
    // The section order here is the order the window's boxes receive them in.
    return {{{QStringLiteral("Operating system."), operatingSystem()},
             {QStringLiteral("Processor and memory."), processorAndMemory()},
             {QStringLiteral("Display and session."), displayAndSession()},
             {QStringLiteral("Disks."), disks()}}};
}

}  // namespace kit
