#include "platform/runfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace platform {

namespace {

// SIGXFSZ too: a run held to a file size limit (ulimit -f) is stopped by it
// the moment a write goes past the limit, most likely a write into the
// folder itself.
constexpr int CaughtSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGXFSZ};
constexpr int SignalCount = int(sizeof CaughtSignals / sizeof CaughtSignals[0]);

// What the signal handler reads: a fixed buffer, not a QString, because
// a handler may not allocate or take locks. g_ready is cleared while the
// path changes, so that a signal arriving then removes nothing half-named.
char g_path[PATH_MAX];
std::atomic<bool> g_ready{false};
struct sigaction g_previous[SignalCount];
bool g_handlersInstalled = false;
bool g_atExitRegistered = false;

QString& folderText()
{
    static QString text;
    return text;
}

// Async-signal-safe: system calls on fixed buffers only. Deleting while
// reading a folder may skip entries, so it reads again until a pass finds
// nothing left (bounded: the folder holds a handful of files).
void removeFolderNow() noexcept
{
    if (!g_ready.load())
        return;
    for (int pass = 0; pass < 16; ++pass) {
        const int fd = ::open(g_path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        bool found = false;
        alignas(8) char buffer[4096];
        for (;;) {
            const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                found = true;
                if (::unlinkat(fd, name, 0) != 0 && (errno == EISDIR || errno == EPERM))
                    ::unlinkat(fd, name, AT_REMOVEDIR);
            }
        }
        ::close(fd);
        if (!found)
            break;
    }
    ::rmdir(g_path);
}

int signalIndex(int signal)
{
    for (int i = 0; i < SignalCount; ++i)
        if (CaughtSignals[i] == signal)
            return i;
    return -1;
}

void onStopSignal(int signal)
{
    const int savedErrno = errno;
    removeFolderNow();
    g_ready.store(false);
    // The signal is blocked while its handler runs: raised again under the
    // earlier disposition, it takes effect as soon as this returns.
    const int i = signalIndex(signal);
    if (i >= 0)
        ::sigaction(signal, &g_previous[i], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void installHandlers()
{
    if (g_handlersInstalled)
        return;
    g_handlersInstalled = true;
    for (int i = 0; i < SignalCount; ++i) {
        struct sigaction previous {};
        if (::sigaction(CaughtSignals[i], nullptr, &previous) != 0)
            continue;
        // A run started with the signal ignored (nohup, a background job)
        // keeps it ignored.
        if (previous.sa_handler == SIG_IGN)
            continue;
        g_previous[i] = previous;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (int s : CaughtSignals)
            sigaddset(&action.sa_mask, s);
        ::sigaction(CaughtSignals[i], &action, nullptr);
    }
}

void removeAtExit()
{
    removeFolderNow();
    g_ready.store(false);
}

QString makeFolder(const QString& stem)
{
    QString base = stem.isEmpty() ? QStringLiteral("run") : stem;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QByteArray pattern = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + base + QStringLiteral("-XXXXXX"));
    if (pattern.size() + 2 >= qsizetype(sizeof g_path))
        return QString();
    QByteArray path = pattern;
    // mkdtemp makes the folder with mode 0700 under a name nobody had.
    if (::mkdtemp(path.data()) == nullptr)
        return QString();
    g_ready.store(false);
    std::memcpy(g_path, path.constData(), size_t(path.size()) + 1);
    g_ready.store(true);
    return QFile::decodeName(path) + QLatin1Char('/');
}

}  // namespace

QString runFolder(const QString& stem)
{
    static QString firstStem = stem;
    QString& folder = folderText();
    if (!folder.isEmpty() && g_ready.load() && QFileInfo(folder).isDir())
        return folder;
    folder = makeFolder(firstStem);
    if (folder.isEmpty())
        return folder;
    installHandlers();
    if (!g_atExitRegistered) {
        g_atExitRegistered = true;
        std::atexit(removeAtExit);
    }
    return folder;
}

void removeRunFolder()
{
    removeFolderNow();
    g_ready.store(false);
    folderText().clear();
}

}  // namespace platform
