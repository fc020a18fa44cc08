#include "platform/ownfile.h"

#include "base/error.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void (*ownFileBeforeNamingHook)() = nullptr;

namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

enum class Place { Free, Own, NotOwn };

// How a file of the kind is told: by a mark it begins with, by the layout
// of its first bytes, or (neither) by being a plain file alone.
struct Judge {
    QByteArrayView mark;
    const OwnFileKind* kind = nullptr;

    bool byContent() const { return !mark.isEmpty() || kind; }
    qsizetype headSize() const { return kind ? kind->headSize : mark.size(); }
    // head: the bytes read, all of headSize() unless the file is shorter.
    bool isOwn(QByteArrayView head) const { return kind ? kind->isOwn(head) : head == mark; }
};

// Whether the file of one name that seen describes, at name in dir, is
// the kind's by its first bytes. Read through a descriptor opened on the name without
// following a link, which must be that very file, and the name must still
// hold it once the bytes are read: the bytes judged are those of the file
// the name holds, as its identity is.
bool ownByContent(int dir, const char* name, const struct stat& seen, const Judge& judge)
{
    const Fd file(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!file.ok() || ::fstat(file.get(), &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
        return false;
    QByteArray head(judge.headSize(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::pread(file.get(), head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    if (!judge.isOwn(QByteArrayView(head).first(got)))
        return false;
    return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == seen.st_dev
           && st.st_ino == seen.st_ino && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Looked at without following a link, relative to the folder opened once:
// what is checked is the name in that folder, whatever its path leads to
// meanwhile. Nothing but a regular file of one name is ever opened.
Place placeOf(int dir, const char* name, const Judge& judge, struct stat* st)
{
    if (::fstatat(dir, name, st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Place::Free : Place::NotOwn;
    if (!S_ISREG(st->st_mode) || st->st_nlink != 1)
        return Place::NotOwn;
    return !judge.byContent() || ownByContent(dir, name, *st, judge) ? Place::Own : Place::NotOwn;
}

QByteArray randomSuffix()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray s(".XXXXXX");
    for (qsizetype i = 1; i < s.size(); ++i)
        s[i] = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return s;
}

// Gives the unnamed file open in fd the name in dir; 0 or the error number.
int linkUnnamed(int fd, int dir, const char* name)
{
    if (::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // Linking by the descriptor alone takes a privilege; through /proc it
    // does not.
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, proc.constData(), dir, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

QString named(const QString& what, const QString& path)
{
    return what.isEmpty() ? path : what + QLatin1Char(' ') + path;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

namespace {

bool isFreeOrOwn(const QString& path, const Judge& judge)
{
    struct stat st {};
    return placeOf(AT_FDCWD, QFile::encodeName(path).constData(), judge, &st) != Place::NotOwn;
}

}  // namespace

bool isFreeOrOwnFile(const QString& path, QByteArrayView mark)
{
    return isFreeOrOwn(path, Judge{mark});
}

bool isFreeOrOwnFile(const QString& path, const OwnFileKind& kind)
{
    return isFreeOrOwn(path, Judge{{}, &kind});
}

void removeOwnFile(const QString& path, QByteArrayView mark)
{
    const QFileInfo fi(path);
    const Fd dir(::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok())
        return;
    const QByteArray name = QFile::encodeName(fi.fileName());
    struct stat st {};
    // unlink never follows a link: should something else take the name
    // between the look and the unlink, that name goes, and no file's bytes.
    if (placeOf(dir.get(), name.constData(), Judge{mark}, &st) == Place::Own)
        ::unlinkat(dir.get(), name.constData(), 0);
}

namespace {

void saveOwn(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what,
             const Judge& judge)
{
    const QFileInfo fi(path);
    const QByteArray name = QFile::encodeName(fi.fileName());
    auto denied = [&](const QString& why) {
        return base::IoError(base::IoError::AccessDenied, path,
                             QStringLiteral("Cannot create %1: %2").arg(named(what, path), why));
    };
    auto failed = [&](int error) {
        return base::IoError(base::IoError::WriteFailed, path,
                             QStringLiteral("Cannot write %1: %2").arg(named(what, path), systemText(error)));
    };
    const QString notOwn = QStringLiteral("another kind of file has that name (a link, a folder, a pipe, or a "
                                          "file with a second name), and it is left as it is");

    const Fd dir(::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok())
        throw denied(systemText(errno));
    struct stat old {};
    const Place before = placeOf(dir.get(), name.constData(), judge, &old);
    if (before == Place::NotOwn)
        throw denied(notOwn);

    // Where the file system has no unnamed files, a named one beside the
    // target, removed again on any failure.
    QByteArray tempName;
    Fd file(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!file.ok()) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            throw denied(systemText(errno));
        for (int attempt = 0; attempt < 100 && !file.ok(); ++attempt) {
            tempName = name + randomSuffix();
            file.reset(::openat(dir.get(), tempName.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!file.ok() && errno != EEXIST)
                throw denied(systemText(errno));
        }
        if (!file.ok())
            throw denied(systemText(EEXIST));
    }
    struct Dropped {
        int dir;
        const QByteArray& name;
        bool keep = false;
        ~Dropped()
        {
            if (!keep && !name.isEmpty())
                ::unlinkat(dir, name.constData(), 0);
        }
    } dropTemp{dir.get(), tempName};

    for (const QByteArrayView& part : parts) {
        for (qsizetype done = 0; done < part.size();) {
            const ssize_t n = ::write(file.get(), part.data() + done, size_t(part.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw failed(n < 0 ? errno : ENOSPC);
            done += n;
        }
    }
    // The replaced file's mode goes to the new one, as for any save.
    if (before == Place::Own)
        ::fchmod(file.get(), old.st_mode & 07777);
    if (::fdatasync(file.get()) != 0)
        throw failed(errno);

    if (ownFileBeforeNamingHook)
        ownFileBeforeNamingHook();

    // Looked at again: something put there meanwhile is left alone too.
    // From here on, a link put there in the last instant is at worst
    // replaced by rename, which never writes through it.
    if (placeOf(dir.get(), name.constData(), judge, &old) == Place::NotOwn)
        throw denied(notOwn);
    if (tempName.isEmpty()) {
        // A free name takes the file at once; a taken one needs a name of
        // its own first, since a link never replaces anything.
        int error = linkUnnamed(file.get(), dir.get(), name.constData());
        if (error == 0)
            return;
        if (error != EEXIST)
            throw failed(error);
        if (placeOf(dir.get(), name.constData(), judge, &old) == Place::NotOwn)
            throw denied(notOwn);
        for (int attempt = 0; attempt < 100; ++attempt) {
            tempName = name + randomSuffix();
            error = linkUnnamed(file.get(), dir.get(), tempName.constData());
            if (error != EEXIST)
                break;
        }
        if (error != 0) {
            tempName.clear();
            throw failed(error);
        }
    }
    if (::renameat(dir.get(), tempName.constData(), dir.get(), name.constData()) != 0)
        throw failed(errno);
    dropTemp.keep = true;
}

}  // namespace

void saveOwnFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what,
                 QByteArrayView mark)
{
    // Else the file made would not be the program's own the next time.
    Q_ASSERT(mark.isEmpty() || (parts.size() > 0 && parts.begin()->startsWith(mark)));
    saveOwn(path, parts, what, Judge{mark});
}

void saveOwnFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what,
                 const OwnFileKind& kind)
{
    Q_ASSERT(kind.isOwn && parts.size() > 0
             && kind.isOwn(parts.begin()->first(std::min(parts.begin()->size(), kind.headSize))));
    saveOwn(path, parts, what, Judge{{}, &kind});
}

}  // namespace platform
