// datfile-roundtrip IN.dat OUT.dat: reads a log data file into the data
// editor's document and writes it back, as the editor's copies for
// compiling are written (no new date line), so that round trips can be
// checked on any file.

#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "base/error.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/datadocument.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "platform/commandline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

const char* const Help =
    "usage: datfile-roundtrip [-t C] IN.dat OUT.dat\n"
    "\n"
    "Reads the log data file IN.dat into the data editor's pages and writes\n"
    "the pages to OUT.dat without a date line.\n"
    "\n"
    "  -t C  the description terminator (default: the one in Kernav98.cn2\n"
    "        beside this program when that file is there, else \"^\")\n"
    "\n"
    "Exit status: 0 done; 1 IN.dat could not be read or OUT.dat could not be\n"
    "written (the message says why); 2 written, but some lines of IN.dat could\n"
    "not be placed and are missing from OUT.dat; 3 wrong arguments, among them\n"
    "an OUT.dat that names IN.dat or a file of the program folder (its\n"
    "settings, libraries and the other files shipped with the programs),\n"
    "nothing written.\n"
    "The reading and writing times go to standard error.\n";

QChar settingsTerminator()
{
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(plot::LogEdSettingsFileName));
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1Char('^');
    const QByteArray bytes = file.read(plot::LogEdSettingsSize);
    if (bytes.size() < plot::LogEdSettingsSize)
        return QLatin1Char('^');
    return plot::decodeLogEdSettings(bytes).terminator;
}

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    QCoreApplication app(argc, argv);
    kit::SetProgramDirs();
    QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(Help, stdout);
        return 0;
    }
    std::optional<QChar> terminator;
    if (args.size() >= 2 && args[0] == QLatin1String("-t")) {
        if (args[1].size() != 1) {
            std::fputs("datfile-roundtrip: -t takes one character\n", stderr);
            return 3;
        }
        terminator = args[1].at(0);
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fputs(Help, stderr);
        return 3;
    }

    auto fileName = [](const QStringList& all, int index) {
        const int first = all.size() >= 2 && all[0] == QLatin1String("-t") ? 2 : 0;
        return index == first ? QStringLiteral("IN.dat") : index == first + 1 ? QStringLiteral("OUT.dat") : QString();
    };
    if (const auto refused = platform::refuseUnheldName(argc, argv, fileName)) {
        std::fprintf(stderr, "datfile-roundtrip: %s\n", qPrintable(*refused));
        return 3;
    }
    // OUT.dat would take the place of what it was read from, with any
    // line that could not be placed lost; the program's settings (the
    // terminator comes from there) and its other files are read by the
    // programs every time. Refused as a wrong argument: status 2 says
    // OUT.dat was written.
    std::vector<kit::NamedFile> inputs = kit::ProgramFolderInputs();
    inputs.push_back({QStringLiteral("IN.dat"), args[0]});
    if (const auto clash = kit::OutputClash(inputs, {{QStringLiteral("OUT.dat"), args[1]}})) {
        std::fprintf(stderr, "datfile-roundtrip: %s\n", qPrintable(*clash));
        return 3;
    }
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    plot::DataDocument doc;
    QElapsedTimer timer;
    try {
        doc.setTerminator(terminator ? *terminator : settingsTerminator());
        timer.start();
        plot::ReadDataFile(doc, args[0]);
        const qint64 readMs = timer.elapsed();
        timer.restart();
        plot::WriteDataFile(doc, args[1], false);
        std::fprintf(stderr, "read %lld ms, written %lld ms\n", static_cast<long long>(readMs), static_cast<long long>(timer.elapsed()));
    } catch (const base::Error& e) {
        std::fprintf(stderr, "datfile-roundtrip: %s\n", qPrintable(e.message()));
        return 1;
    }
    for (const platform::RecordedMessage& m : prompter.messages())
        std::fprintf(stderr, "datfile-roundtrip: %s\n", qPrintable(QString(m.text).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    return doc.unreadInformation() ? 2 : 0;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("datfile-roundtrip");
}
