#pragma once
// Files that the program names itself and keeps beside a user's file: the
// index kept beside a compiled log, a format file's preview picture. The
// folder is the user's, and may be shared: whoever can put files there can
// put a link at such a name, to the log itself or to any file of whoever
// opens the log next. A save that followed the link (as a save of a file
// the user named does, to keep the user's link) would put the program's
// bytes in place of that file.
//
// So such a file is the program's only while it is a regular file with no
// other name, as the program makes it; anything else at that name (a link,
// a dangling one too, a folder, a named pipe, a file that has a second name
// elsewhere) is left as it is, and nothing is written or removed. A kind of
// file that begins with a mark of its own (an index's header) is the
// program's only while it begins with that mark too: a user's notes saved
// under the name are not the program's to replace or remove.
//
// The bytes go to a file without a name in the folder where the file
// system has them (O_TMPFILE), which is given the name once every byte is
// on the disk: a process that dies on the way leaves nothing behind. Only
// where the name is taken by the older file is there a moment, between
// giving the new file a name of its own and putting it in place, in which
// a kill -9 leaves it beside the old one, as "<name>.XXXXXX".

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

namespace platform {

// mark: the first bytes of every file of the kind (the parts written must
// begin with it), or empty for a kind without one. Only the first
// mark.size() bytes of a file at the name are ever read.

// Throws base::IoError: access denied when something not the program's own
// has that name, or the file cannot be made; write failed when the bytes do
// not all reach the disk. The old file, if any, stays as it was then.
void saveOwnFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what = QString(),
                 QByteArrayView mark = {});

// Removes the file when it is the program's own; anything else of that name
// stays. Never follows a link.
void removeOwnFile(const QString& path, QByteArrayView mark = {});

// Whether the name is free or holds a file of the program's own.
bool isFreeOrOwnFile(const QString& path, QByteArrayView mark = {});

// A kind of file known by the layout of its first bytes rather than by a
// fixed mark (a report that begins with a line of its input): at most
// headSize bytes are read, fewer when the file is shorter, and isOwn judges
// them. Otherwise as with a mark.
struct OwnFileKind {
    qsizetype headSize = 0;
    bool (*isOwn)(QByteArrayView head) = nullptr;
};
void saveOwnFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what,
                 const OwnFileKind& kind);
bool isFreeOrOwnFile(const QString& path, const OwnFileKind& kind);

// For tests: called once every byte is on the disk, before the file is
// given any name.
extern void (*ownFileBeforeNamingHook)();

}  // namespace platform
