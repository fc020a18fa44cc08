#pragma once
// Reading whole files, file size, copying files and starting programs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace kit {

// The whole file. A file that cannot be opened throws IoError FileNotFound
// or AccessDenied, a read that fails IoError ReadPastEnd; the message names
// what the file is for ("the format file") before its path.
QByteArray ReadWholeFile(const QString& path, const QString& what = QString());

// The file's size in bytes; -1 when it cannot be opened.
qint64 FileSizeOf(const QString& fileName);

// Results of CopyFileTo.
inline constexpr int CopyOk = 0;
inline constexpr int CopyNoSpace = 1;        // the destination's drive has less free space than the source's size
inline constexpr int CopySourceMissing = 2;  // the source cannot be opened
inline constexpr int CopyAccessDenied = 5;   // the destination cannot be created
inline constexpr int CopySameFile = 6;       // source and destination are one file
inline constexpr int CopyReadFailed = 100;   // a read of the source failed
inline constexpr int CopyWriteFailed = 101;  // a write fell short

// Copies source to destination and sets result to one of the codes above.
// The copy goes to a temporary file that replaces the destination only when
// every byte arrived, so a failed copy leaves no partial file and an
// existing destination unchanged.
void CopyFileTo(const QString& source, const QString& destination, int& result);
// Copies what is left of an open source into an open output in blocks:
// CopyOk, CopyReadFailed or CopyWriteFailed. The caller commits or drops
// the output.
int CopyStream(QIODevice& in, QIODevice& out);

// Whether two names lead to one file: the same path once links, "." and
// ".." are resolved (whether or not the file exists yet), or one existing
// file through two hard links. An empty name matches nothing.
bool SameFile(const QString& a, const QString& b);

// A file named on a command line, with what names it there ("--pdf", "OUT"),
// or described as it would stand in the middle of a sentence ("the PDF
// file"): the description follows the path's verb, and a sentence that
// begins with it is given its capital where the sentence is made.
struct NamedFile {
    QString option;
    QString path;
};
// The text refusing a command whose output names one of its inputs or
// another of its outputs, or nothing when each output is a file of its own.
// Every command that writes checks this before it writes anything: writing
// over an input destroys it, and a failed write removes its output.
// Empty names are passed over. The text is a sentence.
std::optional<QString> OutputClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs);
// The same for outputs made after others of the same run: each of outputs
// is checked also against the outputs claimed before it, which are not
// checked among themselves again (they were when they were claimed).
std::optional<QString> OutputClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs,
                                   const std::vector<NamedFile>& claimed);

// The files the programs keep in their folder, as inputs of every run of
// them and of their tools: what ships with them (the two libraries, the
// keyword file, the error table, the revision notes, the DLG attribute
// table, the sample format and data file), the settings files, and the
// running program itself. The programs look these fixed names up in any
// letter case, so each counts under every spelling the folder holds, and
// under its own where the folder holds none yet (a program would read or
// make it there). Described as in the middle of a sentence.
std::vector<NamedFile> ProgramFolderInputs();

// Removes the file when the scope ends, on every path out of it; an empty
// name removes nothing, so a file claimed later in the scope can be named
// then.
class RemoveOnExit {
public:
    RemoveOnExit() = default;
    explicit RemoveOnExit(QString path) : path(std::move(path)) {}
    ~RemoveOnExit();
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

    QString path;
};

// Starts program with its arguments without waiting; when it cannot be
// started, shows "Unabled to execute <program>.  Error#<code>."
// Returns whether it started.
bool RunProgram(const QString& program, const QStringList& arguments);

}  // namespace kit
