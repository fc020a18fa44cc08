// mkstarter: makes the data files that ship beside the programs from the
// readable sources in data/. The build runs it once per output file:
//
//   mkstarter patterns <table> <target>                  (Kelvane.Pat)
//   mkstarter symbols <table> <hershey folder> <target>  (Kelvane.Sym)
//   mkstarter keywords <table> <target>                  (Kernavo.Key)
//   mkstarter text <source> <target>          (CR LF lines, Windows-1252)
//   mkstarter format <description> <target>   (a format file, .wdf)
//
// Each source names its own syntax in its opening comment. A mistake in a
// source stops the build with the file, the line and what is wrong.

#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/vectorstate.h"
#include "tools/mkstarter/formatwriter.h"
#include "tools/mkstarter/keywords.h"
#include "tools/mkstarter/librarywriter.h"
#include "tools/mkstarter/shippedtext.h"
#include "platform/commandline.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <new>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: mkstarter patterns <table> <output>\n"
                 "       mkstarter symbols <table> <hershey font folder> <output>\n"
                 "       mkstarter keywords <table> <output>\n"
                 "       mkstarter text <source> <output>\n"
                 "       mkstarter format <description> <output>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    // Formats are measured in fonts as the designer measures them: with a
    // screen, offscreen unless one is given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    kit::SetProgramDirs();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    auto fileName = [](const QStringList& all, int index) {
        const QString verb = all[0];
        if (index == 0)
            return QString();
        if (index == all.size() - 1)
            return QStringLiteral("<output>");
        if (verb == QLatin1String("symbols") && index == 2)
            return QStringLiteral("<hershey font folder>");
        return verb == QLatin1String("text")     ? QStringLiteral("<source>")
               : verb == QLatin1String("format") ? QStringLiteral("<description>")
                                                 : QStringLiteral("<table>");
    };
    if (const auto refused = platform::refuseUnheldName(argc, argv, fileName)) {
        std::fprintf(stderr, "mkstarter: %s\n", qPrintable(*refused));
        return 2;
    }
    const QString& what = args[0];
    try {
        using starter::TableKind;
        if (what == "patterns" && args.size() == 3)
            starter::writePatternLibrary(starter::StrokeTableReader(TableKind::Patterns, args[1], {}).read(), args[2]);
        else if (what == "symbols" && args.size() == 4)
            starter::writeSymbolLibrary(starter::StrokeTableReader(TableKind::Symbols, args[1], args[2]).read(), args[3]);
        else if (what == "keywords" && args.size() == 3)
            starter::writeKeywordFile(starter::readKeywordTable(args[1]), args[2]);
        else if (what == "text" && args.size() == 3)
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
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("mkstarter");
}
