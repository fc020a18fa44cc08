// mkstarter: makes the data files that ship beside the programs from the
// readable sources in data/. The build runs it once per output file:
//
//   mkstarter text <source> <target>          (CR LF lines, Windows-1252)
//   mkstarter format <description> <target>   (a format file, .wdf)
//
// Each source names its own syntax in its opening comment. A mistake in a
// source stops the build with the file, the line and what is wrong.

#include "tools/mkstarter/formatwriter.h"
#include "tools/mkstarter/shippedtext.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: mkstarter text <source> <output>\n"
                 "       mkstarter format <description> <output>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString& what = args[0];
    try {
        if (what == "text" && args.size() == 3)
            starter::writeShippedText(args[1], args[2]);
        else if (what == "format" && args.size() == 3)
            starter::writeFormatFile(starter::readFormatDescription(args[1]), args[2]);
        else
            return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkstarter %s: %s\n", qPrintable(what), e.what());
        return 1;
    }
    return 0;
}
