// The batch list file (records of data file, format file, depths and
// output) and the batch command file named on the command line, each read
// as the program reads them.
#include "fuzzcommon.h"

#include "plotter/batch/tbatchrec.h"
#include "plotter/batch/tcommands.h"
#include "plotter/datafile/logedsettings.h"

// With KERNAV_FUZZ_SEEDS set, writes a small batch list and a command file
// there as seeds (nothing ships either: users write them).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString seeds = qEnvironmentVariable("KERNAV_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return 0;
    fuzz::session();
    QDir().mkpath(seeds);
    plot::TBatchObj item;
    item.dataFile = QStringLiteral("/data/logs/Sample1.dat");
    item.formatFile = QStringLiteral("/data/logs/Log1.wdf");
    item.outputFile = QStringLiteral("/data/logs/Sample1.knv");
    plot::TBatchObj second = item;
    second.print = false;
    second.headerOnEveryPage = true;
    second.bottomDepth = -250.5f;
    QFile list(seeds + QStringLiteral("/two.lst"));
    if (list.open(QIODevice::WriteOnly))
        FUZZ_GUARDED(list.write(plot::encodeBatchFile({item, second})));
    QFile commands(seeds + QStringLiteral("/commands.txt"));
    if (commands.open(QIODevice::WriteOnly))
        commands.write(": comment\r\nDATAFILE=/data/logs/Sample1.dat\r\nFORMATFILE=/data/logs/Log1.wdf\r\n"
                       "SCALE=20\r\nINCHES=N\r\nHEADER=Y\r\nMARGIN=0.5\r\nPATTERN=1.5\r\nTOP=0\r\n"
                       "BOTTOM=-60\r\nDISPLAY\r\nDEBUG=report.txt\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    const QByteArray input = fuzz::bytes(data, size);
    FUZZ_GUARDED({
        const std::vector<plot::TBatchObj> items = plot::decodeBatchFile(input);
        plot::decodeBatchFile(plot::encodeBatchFile(items));
    });
    FUZZ_GUARDED(plot::listBatchFile(input));
    FUZZ_GUARDED({
        const QString path = s.file(QStringLiteral("fuzz.cmd"), data, size);
        plot::TCommands commands;
        commands.ClassifyCommandLine({QStringLiteral("BATCH=") + path});
        commands.ParseCommandFile();
        plot::TLogEdSettings settings = plot::DefaultLogEdSettings(s.scratch);
        commands.ApplySettings(settings);
        commands.ApplyDepths(settings, QStringLiteral("0"), QStringLiteral("-100"));
        commands.ReportLines(QStringLiteral("BATCH=") + path, settings);
    });
    return 0;
}
