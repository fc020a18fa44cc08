// wdfdump FILE.wdf: lists a log format file, one line per record with every
// field by name, for comparing format files in reviews and tests.

#include "designfile/designformat.h"
#include "designfile/entitylisting.h"
#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"

#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Printed on stdout for --help or -h, and on stderr for a wrong number of arguments.
const char* const Help =
    "usage: wdfdump FILE.wdf\n"
    "\n"
    "Lists a log format file in file order:\n"
    "\n"
    "  DesignHeader count=<n> header1=<in> header2=<in>\n"
    "  <Kind> x1=.. y1=.. x2=.. y2=.. field=value ...   one line per entity\n"
    "\n"
    "  reals   the shortest decimal text that reads back as the same double\n"
    "  colours 0x00BBGGRR in 8 hex digits; texts in double quotes\n"
    "  grids   valuegrid.<field>=.. and depthgrid.<field>=..\n"
    "  picture a header picture's line ends with bytes=<n> sha1=<hash>\n"
    "  unknown kinds print their 161 bytes in hex\n"
    "\n"
    "A damaged file ends the listing with \"damaged: <reason>\" and exit\n"
    "status 1.\n";

}  // namespace

// Exit status is 0 for a complete listing or help, 1 for a damaged or unreadable file, and 2 for a
// usage error or a refused name.
int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(Help, stderr);
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("FILE")}))) {
        std::fprintf(stderr, "wdfdump: %s\n", qPrintable(*refused));
        return 2;
    }
    // Without an application object the folder comes from /proc/self/exe.
    kit::SetProgramDirs();
    try {
        // A partial read keeps every record read before any damage, so a damaged file is still
        // listed up to the point where reading stopped.
        const designfile::DesignReadResult read = designfile::readDesignFilePartial(QString::fromLocal8Bit(argv[1]));
        QTextStream out(stdout);
        for (const QString& line : designfile::listDesign(read))
            out << line << '\n';
        // The lines are written before the status is chosen, so a damaged file gives both its
        // listing and status 1.
        return read.complete ? 0 : 1;
    } catch (const base::Error& e) {
        std::fprintf(stderr, "wdfdump: %s\n", qPrintable(e.message()));
        return 1;
    }
} catch (const std::bad_alloc&) {
    // Running out of memory anywhere ends through outOfMemoryExit under the tool's name.
    return platform::outOfMemoryExit("wdfdump");
}
