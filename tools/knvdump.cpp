// knvdump FILE: lists the records of a compiled log (".knv"), one line per
// record, for comparing compiled output with reviewed golden files.

#include "kit/programdirs.h"
#include "plotter/compiledlog/knvdump.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Printed to stdout with exit status 0 for --help or -h, and to stderr with status 2 when the
// argument count is wrong.
const char* const Help =
    "usage: knvdump FILE\n"
    "\n"
    "Lists the records of a compiled log, one line per record, in file order:\n"
    "\n"
    "  <Name> field=value field=value ...\n"
    "\n"
    "  Name    the record's name (KnvHeader, KnvLine, ...); a code outside the\n"
    "          record tables prints as \"code=<n> length=<n> skipped\".\n"
    "  reals   in full: the shortest decimal text that reads back as the same\n"
    "          double, so any change of a stored six-byte real shows.\n"
    "  colours 0x00BBGGRR in 8 hex digits; other integers in decimal.\n"
    "  texts   in double quotes; \\\" and \\\\ escaped, carriage return as \\r,\n"
    "          other bytes outside 32..126 as \\xNN.\n"
    "\n"
    "Bodies are read with the fixed sizes of the tables, as the replay reads\n"
    "them; a length field that differs is noted as \"(length field <n>)\".\n"
    "The string that follows a text block is its own KnvString line. A picture\n"
    "line ends with bytes=<n> sha1=<hash of the picture bytes>.\n"
    "A damaged file ends the listing with \"damaged at byte <n>: <reason>\"\n"
    "and exit status 1.\n";

}  // namespace

// Only std::bad_alloc is caught, so running out of memory while reading or dumping becomes the
// platform's out-of-memory exit. Other exceptions pass on.
int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    kit::SetProgramDirs();
    // The help words count only as the sole argument. Any other single argument is taken as the
    // file name.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(Help, stderr);
        return 2;
    }
    // The file argument is checked under the name FILE. A refusal is reported like a usage error,
    // with status 2.
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("FILE")}))) {
        std::fprintf(stderr, "knvdump: %s\n", qPrintable(*refused));
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "knvdump: cannot open %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(stdout);
    // The whole file is read into memory, and dumpKnv turns it into finished lines.
    const QStringList lines = plot::dumpKnv(file.readAll());
    for (const QString& line : lines)
        out << line << '\n';
    // Status 1 only when the listing ends with the damage line. An empty listing or any other last
    // line gives 0.
    return lines.isEmpty() || !lines.last().startsWith(QLatin1String("damaged at byte ")) ? 0 : 1;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("knvdump");
}
