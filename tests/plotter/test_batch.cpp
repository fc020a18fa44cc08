// Batch compiling: the batch command file, the batch list file, the depths
// read from a data file, the item checks and a run over small fixtures.

#include "biglog.h"
#include "fixtures/readonlyfolder.h"
#include "compilefixture.h"
#include "goldenlisting.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/batch/batchitemrules.h"
#include "plotter/batch/batchoutput.h"
#include "plotter/batch/compilebatchitem.h"
#include "plotter/batch/datafiledepths.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/batch/tcommands.h"
#include "plotter/compiler/databitmaps.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <map>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testfix;

namespace {

// Returns the path so a case can write its file and name it in one expression; an open failure is
// a non-fatal failure and the write then does nothing.
QString writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
}

// A missing or unreadable file reads as empty, so comparisons need no separate existence check.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A batch list whose item (from 0) has the scale given, at its offset 532.
QByteArray withScale(QByteArray list, int item, float scale)
{
    char bytes[4];
    // The float's bytes in host order, as the record stores them; records are 800 bytes, so item
    // 2's scale lies at 2132.
    std::memcpy(bytes, &scale, 4);
    list.replace(item * 800 + 532, 4, QByteArray(bytes, 4));
    return list;
}

}  // namespace

// Each line gets a fresh TCommands, so no case depends on an earlier one; ParseCommand returns no
// value for an accepted line and the message for a rejected one.
TEST(BatchCommands, EachLineIsAcceptedOrRejectedWithItsMessage)
{
    QTemporaryDir dir;
    // A blank in the file name shows the path read both quoted with surrounding blanks and
    // unquoted with backslashes.
    const QString data = writeText(dir.filePath(QStringLiteral("Well One.dat")), "SETUP: 0 -100\r\n");
    struct Case {
        QString line;
        QString message;  // empty: accepted
    };
    // The messages echo the value as written; a line with a leading blank is rejected and echoed
    // as is, while the unknown Print command comes back upper-cased as a whole.
    const Case cases[] = {
        {QStringLiteral("datafile=  \"%1\"  ").arg(data), {}},
        {QStringLiteral("DATAFILE=%1").arg(data).replace(QLatin1Char('/'), QLatin1Char('\\')), {}},
        {QStringLiteral("DataFile=/no/Such/Well.dat"), QStringLiteral("Data file doesn't exist: /no/Such/Well.dat")},
        {QStringLiteral("FORMATFILE=/no/Log.wdf"), QStringLiteral("Format file doesn't exist: /no/Log.wdf")},
        {QStringLiteral("SCALE=25.5"), {}},
        // Any scale above 0 is one; the pages it makes are counted at the
        // compile, where the depths are known.
        {QStringLiteral("SCALE=0.008"), {}},
        {QStringLiteral("SCALE=2e6"), QStringLiteral("Invalid scale: 2e6. The Scale must not be more than 1000000 depth units per inch.")},
        {QStringLiteral("SCALE=inf"), QStringLiteral("Invalid scale: inf. The Scale must be greater than 0.")},
        {QStringLiteral("SCALE=nan"), QStringLiteral("Invalid scale: nan. The Scale must be greater than 0.")},
        {QStringLiteral("SCALE=-5"), QStringLiteral("Invalid scale: -5. The Scale must be greater than 0.")},
        {QStringLiteral("scale=2,5"), QStringLiteral("Invalid floating point value: 2,5")},
        {QStringLiteral("PATTERN=abc"), QStringLiteral("Invalid floating point value: abc")},
        {QStringLiteral("INCHES=yes"), {}},
        {QStringLiteral("INCHES= Y"), QStringLiteral("Invalid boolean value:  Y")},
        {QStringLiteral("HEADER=Q"), QStringLiteral("Invalid boolean value: Q")},
        {QStringLiteral("HEADER="), QStringLiteral("Invalid boolean value: ")},
        {QStringLiteral("TOP=-10"), {}},
        {QStringLiteral("display"), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral(":DISPLAY is only a remark here"), {}},
        {QStringLiteral(" SCALE=10"), QStringLiteral("Invalid command:  SCALE=10")},
        {QStringLiteral("Print=yes"), QStringLiteral("Invalid command: PRINT=YES")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        plot::TCommands cmd;
        const std::optional<QString> problem = cmd.ParseCommand(c.line);
        // value_or maps an accepted line to the empty message the table uses for acceptance.
        EXPECT_EQ(problem.value_or(QString()), c.message);
    }

    // The value keeps its letter case; the keyword does not need to.
    plot::TCommands cmd;
    // Parsed one at a time on a new object to see the fields each accepted line sets.
    EXPECT_FALSE(cmd.ParseCommand(QStringLiteral("datafile=") + data));
    EXPECT_TRUE(cmd.dataFileGiven);
    EXPECT_EQ(cmd.dataFile, data);
    EXPECT_FALSE(cmd.ParseCommand(QStringLiteral("inches=n")));
    EXPECT_TRUE(cmd.inchesGiven);
    EXPECT_FALSE(cmd.inches);
}

// A command file reports each rejected line as an error, in file order, and returns false, yet the
// accepted lines still take effect.
TEST(BatchCommands, FileReportsEveryRejectedLineAndKeepsTheRest)
{
    QTemporaryDir dir;
    platform::ScriptedPrompter ui;
    // Messages raised while this scope lives are recorded by ui, which the checks below read.
    platform::ScopedPrompter scope(ui);
    const QString data = writeText(dir.filePath(QStringLiteral("W.dat")), "SETUP: 0 -100\r\n");
    const QString file = writeText(dir.filePath(QStringLiteral("cmd.txt")),
                                   "DATAFILE=" + data.toUtf8() + "\r\nBOGUS\r\nSCALE=x\r\nTOP=5\r\nINCHES=maybe\r\n");
    plot::TCommands cmd;
    cmd.commandArgument = file;
    // SCALE=x shows as a floating point error, not as an unknown command, since the keyword is
    // valid.
    EXPECT_FALSE(cmd.ParseCommandFile());
    QStringList shown;
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.kind, platform::MessageKind::Error);
        shown << m.text;
    }
    EXPECT_EQ(shown, (QStringList{"Invalid command: BOGUS", "Invalid floating point value: x",
                                  "Invalid boolean value: maybe"}));
    EXPECT_TRUE(cmd.dataFileGiven);
    EXPECT_TRUE(cmd.topGiven);
    EXPECT_EQ(cmd.topDepth, 5.0f);

    // Cleared so the missing-file case counts only its own message.
    ui.clear();
    plot::TCommands missing;
    missing.commandArgument = dir.filePath(QStringLiteral("none.txt"));
    EXPECT_FALSE(missing.ParseCommandFile());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("I/O Error 2: Unable to find or open [%1].").arg(missing.commandArgument));
}

// -1 for no argument or for one that is neither a batch= form nor an existing file, 0 for batch=
// (its value kept, further arguments ignored), 1 for an existing data file.
TEST(BatchCommands, ClassifiesTheFirstArgument)
{
    QTemporaryDir dir;
    const QString data = writeText(dir.filePath(QStringLiteral("W.dat")), "SETUP: 0 -100\r\n");
    plot::TCommands cmd;
    EXPECT_EQ(cmd.ClassifyCommandLine({}), -1);
    EXPECT_EQ(cmd.ClassifyCommandLine({QStringLiteral("batch=Run.txt"), QStringLiteral("x")}), 0);
    EXPECT_EQ(cmd.commandArgument, QStringLiteral("Run.txt"));
    EXPECT_EQ(cmd.ClassifyCommandLine({data}), 1);
    EXPECT_EQ(cmd.ClassifyCommandLine({dir.filePath(QStringLiteral("none.dat"))}), -1);
}

// The report heads with the command line, lists each value given and then a section of the
// defaults used for values not given.
TEST(BatchCommands, ReportListsGivenValuesThenTheDefaultsUsed)
{
    QTemporaryDir dir;
    const QString data = writeText(dir.filePath(QStringLiteral("W.dat")), "SETUP: 0 -100\r\n");
    const QString format = writeText(dir.filePath(QStringLiteral("F.wdf")), "x");
    plot::TLogEdSettings settings = plot::DefaultLogEdSettings(dir.path());
    settings.scale = 40;
    settings.headerMargin = 0.25f;
    settings.unitsInches = false;

    plot::TCommands all;
    for (const QString& line : {QStringLiteral("DATAFILE=") + data, QStringLiteral("FORMATFILE=") + format,
                                QStringLiteral("TOP=10"), QStringLiteral("BOTTOM=-90.5"), QStringLiteral("SCALE=20"),
                                QStringLiteral("INCHES=T"), QStringLiteral("HEADER=F"), QStringLiteral("MARGIN=0.5"),
                                QStringLiteral("PATTERN=1.25"), QStringLiteral("DISPLAY")})
        ASSERT_FALSE(all.ParseCommand(line)) << qPrintable(line);
    const QString commandLine = QStringLiteral("/opt/k/Kernav98 BATCH=cmd.txt");
    // Booleans show as Y or N and DISPLAY stands bare.
    EXPECT_EQ(all.ReportLines(commandLine, settings),
              (QStringList{"Batch File = /opt/k/Kernav98 BATCH=cmd.txt",
                           "------------------------------------------",
                           "Data Filename   =  " + data,
                           "Format Filename =  " + format,
                           "Top Depth       =  10",
                           "Bottom Depth    =  -90.5",
                           "Scale           =  20",
                           "Inches          =  Y",
                           "Header          =  N",
                           "Header Margin   =  0.5",
                           "Pattern Density =  1.25",
                           "DISPLAY",
                           "",
                           "Kernavo Default Settings Used",
                           "-----------------------------"}));

    plot::TCommands none;
    // mid(2) drops the two heading lines; with nothing given the data filename still prints empty,
    // every default is listed, and units read Centimeters because unitsInches is false.
    EXPECT_EQ(none.ReportLines(commandLine, settings).mid(2),
              (QStringList{"Data Filename   =  ", "", "Kernavo Default Settings Used", "-----------------------------",
                           "Format File     - " + settings.formatFile, "Scale           - 40", "Header          - N",
                           "Header Margin   - 0.25", "Units           - Centimeters", "Pattern Density - 1"}));

    // The given values go into the settings; depths fall back to the setup line.
    plot::TLogEdSettings changed = settings;
    // Only the values given are copied into the settings.
    all.ApplySettings(changed);
    EXPECT_EQ(changed.formatFile, format);
    EXPECT_EQ(changed.scale, 20.0f);
    EXPECT_TRUE(changed.unitsInches);
    EXPECT_EQ(changed.headerMargin, 0.5f);
    EXPECT_EQ(changed.patternDensityFactor, 1.25f);
    plot::TCommands depthsOnly;
    depthsOnly.ParseCommand(QStringLiteral("BOTTOM=-7"));
    // A given BOTTOM wins over the setup line's -300, while the top, not given, comes from the
    // setup line's 12.
    depthsOnly.ApplyDepths(changed, QStringLiteral("12"), QStringLiteral("-300"));
    EXPECT_EQ(changed.topDepth, 12.0f);
    EXPECT_EQ(changed.bottomDepth, -7.0f);
    changed.topDepth = 3;
    // An unreadable setup value leaves the current top as it is: 3 stays 3.
    depthsOnly.ApplyDepths(changed, QStringLiteral("top"), QString());
    EXPECT_EQ(changed.topDepth, 3.0f);
}

namespace {

// Three records covering default depths and outputs, a non-ASCII path, positive depths with a
// scale and flags set, a relative path and an empty output path.
std::vector<plot::TBatchObj> threeItems()
{
    std::vector<plot::TBatchObj> items(3);
    items[0].dataFile = QStringLiteral("/logs/Well 1.dat");
    items[0].formatFile = QStringLiteral("/logs/Log1.wdf");
    items[0].outputFile = QStringLiteral("/logs/out/Well1.knv");
    items[1].dataFile = QStringLiteral("/logs/W\u00e9ll2.dat");
    items[1].formatFile = QStringLiteral("/logs/Log2.wdf");
    items[1].topDepth = 1250.5f;
    items[1].bottomDepth = 980;
    items[1].scale = 50;
    items[1].headerOnEveryPage = true;
    items[1].print = false;
    items[1].outputFile = QStringLiteral("/logs/out/Well2.knv");
    items[2].dataFile = QStringLiteral("relative/w3.dat");
    items[2].formatFile = QStringLiteral("/logs/Log1.wdf");
    items[2].topDepth = -5;
    items[2].bottomDepth = -200;
    return items;
}

}  // namespace

// Each item is a fixed 800-byte record: the data path at 0, the format path at 261, two one-byte
// flags at 536 and 537 and the output path at 538, each path ended by a zero byte.
TEST(BatchListFile, RoundTripsItsRecordsAsListed)
{
    const std::vector<plot::TBatchObj> items = threeItems();
    const QByteArray bytes = plot::encodeBatchFile(items);
    ASSERT_EQ(bytes.size(), 3 * plot::BatchRecSize);
    // Fixed places of the record, as other copies of the program read it.
    EXPECT_EQ(bytes.mid(0, 16), QByteArray("/logs/Well 1.dat"));
    EXPECT_EQ(bytes.at(16), '\0');
    EXPECT_EQ(bytes.mid(800 + 261, 14), QByteArray("/logs/Log2.wdf"));
    EXPECT_EQ(bytes.at(800 + 536), '\1');
    EXPECT_EQ(bytes.at(800 + 537), '\0');
    EXPECT_EQ(bytes.mid(800 + 538, 19), QByteArray("/logs/out/Well2.knv"));
    EXPECT_EQ(bytes.at(6), 'W');
    // The accented letter is one byte in Windows-1252, so the second record's data path stays one
    // byte per character.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(800 + 7)), 0xe9) << "paths are Windows-1252";
    // Decoding the encoded records gives back equal items, so no field is lost or altered.
    EXPECT_EQ(plot::decodeBatchFile(bytes), items);
    compareWithGoldenFile(QStringLiteral("batch_three_items.txt"), plot::listBatchFile(bytes));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.btc"));
    plot::writeBatchFile(file, items);
    EXPECT_EQ(plot::readBatchFile(file), items);
    // An empty file is an empty list, not an error.
    EXPECT_TRUE(plot::readBatchFile(writeText(dir.filePath(QStringLiteral("empty.btc")), {})).empty());
}

// Decoding refuses a size that is not a multiple of 800, a path field with no zero byte, and a
// scale out of range, naming the 1-based item and the file.
TEST(BatchListFile, DamagedFilesAreRefusedWithAClearMessage)
{
    const QByteArray good = plot::encodeBatchFile(threeItems());
    QByteArray unterminated = good;
    // Item index 1's 261-byte format field is filled with no zero byte, which the message names as
    // item 2.
    unterminated.replace(800 + 261, 261, QByteArray(261, 'x'));
    QByteArray unterminatedOutput = good;
    // The third record begins at 1600.
    unterminatedOutput.replace(1600 + 538, 261, QByteArray(261, 'y'));
    struct Case {
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {good.left(799), "its size of 799 bytes is not a whole number of 800-byte items"},
        {good + "x", "its size of 2401 bytes"},
        {unterminated, "the format file path of item 2 does not end inside its field"},
        {unterminatedOutput, "the output file path of item 3 does not end inside its field"},
        {withScale(good, 0, 1e-30f), "item 1 has a scale of 1e-30. At this scale the log would be 1e+32 inches long; "
                                     "a log can be at most 1000000 inches long."},
        {withScale(good, 2, std::nanf("")), "item 3 has a scale of nan. The Scale must be greater than 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            // The second argument is the name the message shows in brackets.
            plot::decodeBatchFile(c.bytes, QStringLiteral("list.btc"));
            ADD_FAILURE() << "accepted";
        } catch (const base::FormatError& e) {
            EXPECT_TRUE(e.message().contains(c.message)) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QStringLiteral("[list.btc]")));
        }
    }

    // A path too long for its field is refused on writing, not cut.
    std::vector<plot::TBatchObj> tooLong(1);
    tooLong[0].dataFile = QString(261, QLatin1Char('a'));
    EXPECT_THROW(plot::encodeBatchFile(tooLong), base::FormatError);
    tooLong[0].dataFile = QString(260, QLatin1Char('a'));
    EXPECT_EQ(plot::decodeBatchFile(plot::encodeBatchFile(tooLong)), tooLong);

    QTemporaryDir dir;
    // Reading and writing report their failures with different wording, as checked here.
    try {
        plot::readBatchFile(dir.filePath(QStringLiteral("none.btc")));
        ADD_FAILURE() << "read a missing file";
    } catch (const base::IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("I/O Error 2: Unable to open file."));
    }
    try {
        plot::writeBatchFile(dir.filePath(QStringLiteral("no/such/folder/x.btc")), threeItems());
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const base::IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("IOError 3 : Unable to create or open file."));
    }
}

// The depths are the first two values of the first SETUP line that is not a remark; with no such
// line they are 0 and -100, and an unreadable value keeps its default and adds a warning.
TEST(BatchDepths, ReadFromTheSetupLine)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray text;
        float top, bottom;
        QStringList warnings;
    };
    const Case cases[] = {
        {": SETUP: 9 9 remark\r\nSETUP: 1250 \t 980.5 10 20\r\n", 1250, 980.5f, {"Line 2 splits"}},
        {"SETUP:\t-5\t-200\n", -5, -200, {}},
        {":Well 7\r\n\r\nSETUP:\t0\t-1 00\t0\t0\t0\r\n", 0, -1, {"Line 3 splits"}},
        {"SETUP: 0 -1 00\r\n", 0, -1, {}},  // blanks separate values as written
        {"LITH: x\r\n", 0, -100, {}},
        {"SETUP: top -50\r\n", 0, -50, {"Invalid top depth [top] in data file."}},
        {"SETUP: 10\r\n", 10, -100, {"Invalid bottom depth [] in data file."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString path = writeText(dir.filePath(QStringLiteral("d.dat")), c.text);
        const plot::DataFileDepths d = plot::ReadDataFileDepths(path);
        EXPECT_EQ(d.topDepth, c.top);
        EXPECT_EQ(d.bottomDepth, c.bottom);
        // A split value is named with its line, as the data editor's load
        // names it.
        QStringList want = c.warnings;
        for (QString& w : want) {
            if (w.endsWith(QLatin1String(" splits")))
                w = QStringLiteral("%1 of [%2] could not be read whole: a value of its SETUP line holds a blank, which "
                                   "splits it in two, so the depths read may not be the ones meant.")
                        .arg(w.chopped(7), path);
        }
        EXPECT_EQ(d.warnings, want);
    }
    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    try {
        plot::ReadDataFileDepths(missing);
        ADD_FAILURE();
    } catch (const base::IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("I/0 Error 2: Unable to open the data file [%1].").arg(missing));
    }
}

// Only the first problem is returned, in the order scale, data file, format file, depths, outputs;
// each case changes a valid item.
TEST(BatchItemRules, ChecksInTheEditorsOrder)
{
    QTemporaryDir dir;
    plot::TBatchObj ok;
    ok.dataFile = writeText(dir.filePath(QStringLiteral("w.dat")), "SETUP: 0 -1\r\n");
    ok.formatFile = writeText(dir.filePath(QStringLiteral("f.wdf")), "x");
    using F = plot::BatchItemField;
    struct Case {
        std::function<void(plot::TBatchObj&)> change;
        bool save;
        std::optional<F> field;
        QString message;
    };
    const Case cases[] = {
        {[](plot::TBatchObj&) {}, false, {}, {}},
        {[](plot::TBatchObj& b) { b.scale = 0; b.dataFile.clear(); }, false, F::Scale, {}},
        {[](plot::TBatchObj& b) { b.dataFile += "x"; }, false, F::DataFile,
         QStringLiteral("The data file [%1x] doesn't exist.").arg(ok.dataFile)},
        {[](plot::TBatchObj& b) { b.formatFile.clear(); }, false, F::FormatFile, "The format file [] doesn't exist."},
        {[](plot::TBatchObj& b) { b.topDepth = -200; }, false, F::Depths,
         "The Top depth must be greater than the bottom depth."},
        // Equal depths pass here as in the depth dialog.
        {[](plot::TBatchObj& b) { b.topDepth = b.bottomDepth; }, false, {}, {}},
        {[](plot::TBatchObj& b) { b.print = false; }, false, F::Outputs,
         "No output has been selected. Nothing will be printed or saved."},
        {[](plot::TBatchObj& b) { b.print = false; }, true, {}, {}},
    };
    // Numbers the cases in the trace, since lambdas have no names to show.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        plot::TBatchObj item = ok;
        c.change(item);
        const auto problem = plot::checkBatchItem(item, c.save);
        // ASSERT stops the case before *c.field is read when no field is expected.
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.field);
            EXPECT_EQ(problem->message, c.message);
        }
    }
}

namespace {

// Records what the run hands on instead of printing.
struct RecordingOutput : plot::BatchOutput {
    QStringList finished;
    int finish(const plot::TBatchObj& item, const QString& knv, const plot::TLogEdSettings& settings) override
    {
        // The compiled log must exist by the time it is handed on.
        EXPECT_TRUE(QFile::exists(knv));
        finished << QStringLiteral("%1 scale %2").arg(QFileInfo(item.dataFile).fileName()).arg(settings.scale);
        return 1;
    }
};

// A program folder with a format, keywords and three data files: two good,
// one with a misspelt block.
class BatchRun : public ::testing::Test {
protected:
    // Points the program folder at the fixture's folder, reusing the shipped pattern and symbol
    // libraries, and writes a format of one body line at 1.5.
    void SetUp() override
    {
        kit::SetProgramFolder(fx.dir.path(), QStringLiteral("Kernav98"));
        const plot::TLogEdSettings shipped = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        fx.settings.patternLibrary = shipped.patternLibrary;
        fx.settings.symbolLibrary = shipped.symbolLibrary;
        DesignFile d;
        d.entities.push_back(bodyLine(1.5));
        fx.writeFormat(d);
        good1 = writeText(fx.dir.filePath(QStringLiteral("good1.dat")), "SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
        bad = writeText(fx.dir.filePath(QStringLiteral("bad.dat")),
                        "SETUP: 0 -100 0 0 0\r\nCURVE: G\r\n1 2\r\nEND-DATA:\r\nLTIH: x\r\n");
        QDir().mkpath(fx.dir.filePath(QStringLiteral("out")));
        // Its setup line spans 10 to -50, unlike good1's 0 to -100.
        good2 = writeText(fx.dir.filePath(QStringLiteral("good2.dat")), "SETUP: 10 -50 0 0 0\r\nEND-LOG:\r\n");
    }
    // Restores the folder saved when the fixture was built, before SetUp changed it.
    void TearDown() override { kit::SetProgramFolder(savedDir, savedBase); }

    plot::TBatchObj item(const QString& data, const QString& out, float top, float bottom)
    {
        plot::TBatchObj b;
        b.dataFile = data;
        b.formatFile = fx.settings.formatFile;
        // An empty output stays empty; any other is taken relative to the fixture's folder.
        b.outputFile = out.isEmpty() ? QString() : fx.dir.filePath(out);
        b.topDepth = top;
        b.bottomDepth = bottom;
        return b;
    }

    // Member initialisers run before SetUp, so these hold the folder that was current before.
    QString savedDir = kit::ProgramDir();
    QString savedBase = kit::ExeBaseName();
    CompileFixture fx;
    QString good1, bad, good2;
};

}  // namespace

// Items fail independently: the count of failures is returned, one log line per item is numbered
// from 1, and the working folder is the same afterwards.
TEST_F(BatchRun, AFailingItemIsLoggedAndTheOthersStillRun)
{
    const QString badOut = fx.dir.filePath(QStringLiteral("out/bad.knv"));
    writeText(badOut, "the previous good log");
    std::vector<plot::TBatchObj> items = {item(good1, QStringLiteral("out/good1.knv"), 20, -80),
                                          item(bad, QStringLiteral("out/bad.knv"), 0, -100),
                                          item(good2, QString(), 10, -50),
                                          item(fx.dir.filePath(QStringLiteral("gone.dat")), {}, 0, -1)};
    // The fourth item names a data file and a format file that do not exist.
    items[3].formatFile = fx.dir.filePath(QStringLiteral("gone.wdf"));
    items[1].scale = 33;
    QStringList log = plot::BatchLogStart();
    RecordingOutput output;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    const QString cwd = QDir::currentPath();
    const int failed = plot::RunBatchItems(items, log, fx.settings, output);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(QDir::currentPath(), cwd);
    // The failed compile is logged with the file, the section heading as written and its line
    // number, 5.
    EXPECT_EQ(log, (QStringList{"Batch Log", "---------", "1 - File [" + good1 + "] successfully compiled.",
                                "2 - Error: 16; File: " + bad + "; Section: LTIH: x; Line number: 5",
                                "3 - File [" + good2 + "] successfully compiled.",
                                "4 - Error: The data file [" + items[3].dataFile + "] doesn't exist.; File: "
                                    + items[3].dataFile}));
    // Only compiled items are handed on, in order; the item with no output file is still compiled
    // and handed on.
    EXPECT_EQ(output.finished, (QStringList{"good1.dat scale 20", "good2.dat scale 20"}));
    // Errors go to the batch log only, never to the prompter.
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
    // The first item's log was compiled with its own depths.
    const QStringList records = listKnv(readAll(fx.dir.filePath(QStringLiteral("out/good1.knv"))));
    // The body line runs from 20 to -80, the item's depths, not the setup line's 0 to -100.
    EXPECT_TRUE(records.contains(QStringLiteral("Line 1.5 20 1.5 -80")));
    // A failed compile leaves the earlier output whole, and no work file stays behind.
    EXPECT_EQ(readAll(badOut), QByteArray("the previous good log"));
    EXPECT_EQ(QDir(fx.dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList{});

    const QString logFile = plot::BatchLogPath(fx.dir.path());
    EXPECT_TRUE(logFile.endsWith(QStringLiteral("/Batchlog.txt")));
    plot::SaveBatchLog(logFile, log);
    // The log file's lines end in CR LF.
    EXPECT_TRUE(readAll(logFile).startsWith("Batch Log\r\n---------\r\n1 - File ["));
}

// The PDF takes the compiled log's base name in its folder, or, for an item without an output
// file, the data file's base name beside it.
TEST_F(BatchRun, PrintsToPdfBesideTheOutput)
{
    const std::vector<plot::TBatchObj> items = {item(good1, QStringLiteral("out/good1.knv"), 0, -100),
                                                item(good2, QString(), 10, -50)};
    QStringList log;
    plot::PdfBatchOutput pdf;
    EXPECT_EQ(plot::RunBatchItems(items, log, fx.settings, pdf), 0);
    EXPECT_TRUE(QFile::exists(fx.dir.filePath(QStringLiteral("out/good1.pdf"))));
    EXPECT_TRUE(QFile::exists(fx.dir.filePath(QStringLiteral("good2.pdf"))));
    EXPECT_TRUE(readAll(fx.dir.filePath(QStringLiteral("good2.pdf"))).startsWith("%PDF"));
}

// The PDF is named after the item, in the item's folder: whatever stands
// at that name that the run did not make (a link to another file, a link
// to the compiled log, a second name of a file) stays as it is, and the
// item fails saying so.
TEST_F(BatchRun, APdfNameHeldByALinkOrASecondNameIsLeftAsItIs)
{
    const QString notes = writeText(fx.dir.filePath(QStringLiteral("notes.txt")), "field notes\r\n");
    const QString out = fx.dir.filePath(QStringLiteral("out/good1.knv"));
    const QString pdf = fx.dir.filePath(QStringLiteral("out/good1.pdf"));
    struct Case {
        const char* name;
        std::function<bool()> make;
    };
    // Two symbolic links and a hard link made by POSIX link(), so the name exists in every case.
    const Case cases[] = {
        {"a link to another file", [&] { return QFile::link(notes, pdf); }},
        {"a link to the compiled log", [&] { return QFile::link(out, pdf); }},
        {"a second name of another file",
         [&] { return ::link(QFile::encodeName(notes).constData(), QFile::encodeName(pdf).constData()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the PDF name, and the compiled log is rewritten before the link
        // is made.
        QFile::remove(pdf);
        writeText(out, "the previous log");
        ASSERT_TRUE(c.make());
        const QByteArray notesBefore = readAll(notes);
        std::vector<plot::TBatchObj> items = {item(good1, QStringLiteral("out/good1.knv"), 0, -100)};
        QStringList log;
        plot::PdfBatchOutput output;
        EXPECT_EQ(plot::RunBatchItems(items, log, fx.settings, output), 1);
        EXPECT_TRUE(log.join('\n').contains(QStringLiteral("1 - Error: ")) && log.join('\n').contains(pdf))
            << qPrintable(log.join('\n'));
        EXPECT_EQ(readAll(notes), notesBefore);
        // A dangling link counts too, since exists() follows the link.
        EXPECT_TRUE(QFileInfo(pdf).isSymLink() || QFileInfo(pdf).exists());
        // The name still does not hold a PDF, so nothing was written through it.
        EXPECT_FALSE(readAll(pdf).startsWith("%PDF"));
    }
    QFile::remove(pdf);
}

namespace {

struct ToolRun {
    // Stays -1 when the compiler does not end within 60 seconds.
    int exitCode = -1;
    QString out, err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"), args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace

// Through the command-line compiler: one failed item makes the exit code 1, the log is numbered as
// for RunBatchItems, and only the printing item gets a PDF.
TEST_F(BatchRun, ToolRunsAListAndPlotsTheSetupRangeByDefault)
{
    std::vector<plot::TBatchObj> items = {item(good1, QStringLiteral("out/a.knv"), 20, -80),
                                          item(bad, QStringLiteral("out/b.knv"), 0, -100),
                                          item(good2, QStringLiteral("out/c.knv"), 10, -50)};
    items[0].print = false;
    items[1].print = false;
    const QString list = fx.dir.filePath(QStringLiteral("list.btc"));
    plot::writeBatchFile(list, items);
    const QString logFile = fx.dir.filePath(QStringLiteral("run.log"));
    ToolRun r = runTool({QStringLiteral("--batch"), list, QStringLiteral("--log"), logFile, QStringLiteral("--keys"),
                         fx.settings.keywordFile});
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    const QStringList lines = QString::fromLatin1(readAll(logFile)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[2], "1 - File [" + good1 + "] successfully compiled.");
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2 - Error: 16; File: ") + bad)) << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "3 - File [" + good2 + "] successfully compiled.");
    EXPECT_TRUE(QFile::exists(fx.dir.filePath(QStringLiteral("out/a.knv"))));
    // A failed item leaves no compiled log.
    EXPECT_FALSE(QFile::exists(fx.dir.filePath(QStringLiteral("out/b.knv"))));
    EXPECT_TRUE(QFile::exists(fx.dir.filePath(QStringLiteral("out/c.knv"))));
    EXPECT_TRUE(QFile::exists(fx.dir.filePath(QStringLiteral("out/c.pdf"))));
    EXPECT_FALSE(QFile::exists(fx.dir.filePath(QStringLiteral("out/a.pdf"))));
    // Nothing about standard paths reaches stderr.
    EXPECT_FALSE(r.err.contains(QStringLiteral("QStandardPaths"))) << qPrintable(r.err);

    // Without --top/--bottom the setup line's 10 to -50 is plotted; a given value wins.
    const QString knv = fx.dir.filePath(QStringLiteral("setup.knv"));
    const QStringList common = {QStringLiteral("--data"), good2, QStringLiteral("--format"), fx.settings.formatFile,
                                QStringLiteral("--keys"), fx.settings.keywordFile, QStringLiteral("--out"), knv};
    r = runTool(common);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(listKnv(readAll(knv)).contains(QStringLiteral("Line 1.5 10 1.5 -50")));
    r = runTool(common + QStringList{QStringLiteral("--bottom"), QStringLiteral("-30")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(listKnv(readAll(knv)).contains(QStringLiteral("Line 1.5 10 1.5 -30")));

    r = runTool({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: kernav-compile"))) << qPrintable(r.out);
    EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
}

// An item whose output, or the PDF its printing writes, names a file the
// run reads or its batch log is refused as a single compile refuses such an
// output: its line says why, every input stays as it was, and the next
// item still compiles.
TEST_F(BatchRun, ToolRefusesAnItemWritingOverAFileOfTheRun)
{
    const QString list = fx.dir.filePath(QStringLiteral("list.btc"));
    const QString logFile = fx.dir.filePath(QStringLiteral("run.log"));
    const QString link = fx.dir.filePath(QStringLiteral("link.wdf"));
    // A link to the format file, so an output reaching the format through it is still recognised.
    ASSERT_TRUE(QFile::link(fx.settings.formatFile, link));
    const QString next = fx.dir.filePath(QStringLiteral("out/next.knv"));
    const QString pdf = fx.dir.filePath(QStringLiteral("out/x.pdf"));
    struct Case {
        const char* name;
        QString output;
        bool print;
        QString why;
    };
    const Case cases[] = {
        {"its data file", good1, false, "is an input file (the data file of item 1)"},
        {"its data file through ..", fx.dir.filePath(QStringLiteral("out/../good1.dat")), false,
         "is an input file (the data file of item 1)"},
        {"its format file through a link", link, false, "is an input file (the format file of item 1)"},
        {"the keyword file", fx.settings.keywordFile, false, "is an input file (the keyword file)"},
        {"the list", list, false, "is an input file (the batch list)"},
        {"the batch log", logFile, false, "is also the output the batch log"},
        {"the next item's data file", good2, false, "is an input file (the data file of item 2)"},
        {"the PDF its printing writes", pdf, true, "The PDF file " + pdf + " is also the output the compiled log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 2 always has a valid output, so the run must go on past the refused item.
        std::vector<plot::TBatchObj> items = {item(good1, QString(), 20, -80), item(good2, QString(), 10, -50)};
        items[0].outputFile = c.output;
        items[0].print = c.print;
        items[1].outputFile = next;
        items[1].print = false;
        plot::writeBatchFile(list, items);
        // Removed so existence checks see only what this run writes.
        QFile::remove(next);
        QFile::remove(logFile);
        std::map<QString, QByteArray> inputs;
        // The bytes of each input before the run, compared afterwards to show none changed.
        for (const QString& f : {good1, good2, fx.settings.formatFile, fx.settings.keywordFile, list})
            inputs[f] = readAll(f);
        const ToolRun r = runTool({QStringLiteral("--batch"), list, QStringLiteral("--log"), logFile,
                                   QStringLiteral("--keys"), fx.settings.keywordFile});
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        // The refusal goes to stderr, the success line to stdout.
        EXPECT_TRUE(r.err.contains(QStringLiteral("1 - Error: ")) && r.err.contains(c.why)) << qPrintable(r.err);
        EXPECT_TRUE(r.out.contains("2 - File [" + good2 + "] successfully compiled.")) << qPrintable(r.out);
        EXPECT_TRUE(QFile::exists(next));
        for (const auto& [file, bytes] : inputs)
            EXPECT_EQ(readAll(file), bytes) << qPrintable(file);
        // Even when item 1's output names the batch log, the log is still written as a batch log.
        EXPECT_TRUE(readAll(logFile).startsWith("Batch Log\r\n")) << readAll(logFile).left(40).toStdString();
        // The PDF case is refused before printing, so the file is never made.
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing was printed over the compiled log";
    }
}

// The bitmaps a data file names are found as the compiler reads its
// BITMAP: blocks, before anything is compiled: each once, in quotes too,
// never in a comment, past a "{", in another block's rows or after a
// block's end.
TEST(DataFileBitmaps, EveryRowOfABitmapBlockNamesItsFileOnce)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray text;
        QStringList names;
    };
    // One block's rows: a remark row is skipped, a quoted name keeps its blank, the name ends at
    // "{", a repeated name is listed once and rows after END-DATA are ignored; the lower-case
    // heading is still read.
    const Case cases[] = {
        {"rows of one block",
         "SETUP: 0 -100\r\nbitmap: Core\r\n-10 -30 tile.bmp\r\n: -30 -40 remark.bmp\r\n"
         "-30 -40 \"two words.bmp\" x\r\n-40 -50 cut.bmp{x.bmp\r\n-50\t-60\ttile.bmp\r\nEND-DATA:\r\n"
         "-60 -70 after.bmp\r\nEND-LOG:\r\n",
         {"tile.bmp", "two words.bmp", "cut.bmp"}},
        {"a heading in a row ends the block and heads the next",
         "BITMAP: A\n1 2 a.bmp\nCURVE: Gamma\n1 2 c.bmp\nEND-DATA:\nBITMAP: B\n3 4 /abs/b.bmp\nLITH: x\n"
         "BITMAP: C\n5 6 ../c.bmp\n",
         {"a.bmp", "/abs/b.bmp", "../c.bmp"}},
        {"rows of other blocks", "LITH: Sand\n1 2 SAND x.bmp\nEND-DATA:\nEDIT-TEXT: Well\n1 2 y.bmp\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = writeText(dir.filePath(QStringLiteral("well.dat")), c.text);
        EXPECT_EQ(plot::BitmapNamesOfDataFile(data), c.names);
    }
    // Relative names count from the data file's folder.
    const std::vector<kit::NamedFile> inputs = plot::DataFileBitmapInputs(
        writeText(dir.filePath(QStringLiteral("well.dat")), cases[1].text), QStringLiteral("a bitmap"));
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(QDir::cleanPath(inputs[2].path), QFileInfo(dir.path()).absolutePath() + QStringLiteral("/c.bmp"));
    // A missing data file gives an empty list rather than an error.
    EXPECT_TRUE(plot::BitmapNamesOfDataFile(dir.filePath(QStringLiteral("none.dat"))).isEmpty());
}

// No item writes over a bitmap that an item's data file names (read by its
// compile and again each time its log is drawn), whichever item comes
// first, nor over a file an earlier item of the run wrote (its compiled
// log, the index kept beside it, its printed PDF): the item's line says
// why, the files stay as they were, and the run goes on. A batch log of a
// bitmap's name is refused before anything is compiled.
TEST_F(BatchRun, ToolRefusesAnItemWritingOverABitmapOrAnEarlierItemsOutput)
{
    DesignFile d;
    d.entities.push_back(bodyLine(1.5));
    // The format gains a bitmap column named Core, so core.dat's rows draw the tile.
    d.entities.push_back(named(ekBitmapColumn, QStringLiteral("Core"), 2, 3));
    fx.writeFormat(d);
    const QString tile = fx.dir.filePath(QStringLiteral("tile.bmp"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A 4 by 4 red BMP written as the bitmap that core.dat names.
    ASSERT_TRUE(red.save(tile, "BMP"));
    const QString drawsTile = writeText(fx.dir.filePath(QStringLiteral("core.dat")),
                                        "SETUP: 0 -100 0 0 0\r\nBITMAP: Core\r\n-10 -30 tile.bmp\r\nEND-DATA:\r\nEND-LOG:\r\n");
    const QString list = fx.dir.filePath(QStringLiteral("list.btc"));
    const QString runLog = fx.dir.filePath(QStringLiteral("run.log"));
    const QString a = fx.dir.filePath(QStringLiteral("out/a.knv"));
    const QString aPdf = fx.dir.filePath(QStringLiteral("out/a.pdf"));
    struct Case {
        const char* name;
        QString data1, out1;
        bool print1;
        QString data2, out2;
        bool print2;
        QString logFile;
        int exitCode;
        QString line;  // the refused item's line, or the refusal, begins so
    };
    // Refused items give exit code 1 and the run goes on; a batch log naming a bitmap gives exit
    // code 2 and nothing is compiled.
    const Case cases[] = {
        {"item 1's output is its bitmap", drawsTile, tile, false, good2, "out/next.knv", false, runLog, 1,
         "1 - Error: The compiled log " + tile + " is an input file (a bitmap of item 1); File: " + drawsTile},
        {"item 2's output is item 1's bitmap", drawsTile, a, false, good2, tile, false, runLog, 1,
         "2 - Error: The compiled log " + tile + " is an input file (a bitmap of item 1); File: " + good2},
        {"item 1's output is item 2's bitmap", good1, tile, false, drawsTile, "out/next.knv", false, runLog, 1,
         "1 - Error: The compiled log " + tile + " is an input file (a bitmap of item 2); File: " + good1},
        {"item 2's output is item 1's", good1, a, false, good2, a, false, runLog, 1,
         "2 - Error: The compiled log " + a + " is also the output the compiled log of item 1"},
        {"item 2's output is item 1's index", good1, a, false, good2, a + ".idx", false, runLog, 1,
         "2 - Error: The compiled log " + a + ".idx is also the output the compiled log's index of item 1"},
        {"item 2's output is item 1's PDF", good1, a, true, good2, aPdf, false, runLog, 1,
         "2 - Error: The compiled log " + aPdf + " is also the output the PDF file of item 1"},
        {"item 2's PDF is item 1's output", good1, aPdf, false, good2, a, true, runLog, 1,
         "2 - Error: The PDF file " + aPdf + " is also the output the compiled log of item 1"},
        {"the batch log is item 1's bitmap", drawsTile, a, false, good2, "out/next.knv", false, tile, 2,
         "kernav-compile: --log " + tile + " is an input file (a bitmap of item 1)"},
        {"the batch log is item 2's bitmap", good1, a, false, drawsTile, "out/next.knv", false, tile, 2,
         "kernav-compile: --log " + tile + " is an input file (a bitmap of item 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The out folder is emptied each case so files of earlier cases cannot count.
        QDir(fx.dir.filePath(QStringLiteral("out"))).removeRecursively();
        QDir().mkpath(fx.dir.filePath(QStringLiteral("out")));
        QFile::remove(runLog);
        std::vector<plot::TBatchObj> items = {item(c.data1, QString(), 20, -80), item(c.data2, QString(), 10, -50)};
        items[0].outputFile = c.out1;
        items[0].print = c.print1;
        // Relative outputs are taken from the fixture's folder; absolute ones stand as given.
        items[1].outputFile = c.out2.startsWith('/') ? c.out2 : fx.dir.filePath(c.out2);
        items[1].print = c.print2;
        plot::writeBatchFile(list, items);
        std::map<QString, QByteArray> inputs;
        for (const QString& f : {tile, c.data1, c.data2, fx.settings.formatFile, fx.settings.keywordFile, list})
            inputs[f] = readAll(f);
        const ToolRun r = runTool({QStringLiteral("--batch"), list, QStringLiteral("--log"), c.logFile,
                                   QStringLiteral("--keys"), fx.settings.keywordFile});
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err) << qPrintable(r.out);
        EXPECT_TRUE(r.err.contains(c.line)) << qPrintable(r.err);
        for (const auto& [file, bytes] : inputs)
            EXPECT_EQ(readAll(file), bytes) << qPrintable(file);
        // When the run's own log is used, the refused item's line is in it too.
        if (c.logFile == runLog)
            EXPECT_TRUE(QString::fromLatin1(readAll(runLog)).contains(c.line)) << readAll(runLog).toStdString();
        // The earlier item's output is its own: compiled from 20 to -80.
        if (c.line.startsWith('2') && QFileInfo(c.out1).suffix() == QLatin1String("knv"))
            EXPECT_TRUE(listKnv(readAll(c.out1)).contains(QStringLiteral("Line 1.5 20 1.5 -80")));
        // The other item compiles; a refused run compiles nothing.
        EXPECT_EQ(QFile::exists(fx.dir.filePath(QStringLiteral("out/next.knv"))),
                  c.exitCode == 1 && c.out2 == QLatin1String("out/next.knv"));
    }
}

// A PDF that cannot be made is one sentence of the item's line, the file
// described in lower case where the sentence names it.
TEST_F(BatchRun, APdfThatCannotBeMadeIsReportedAsASentence)
{
    const QString folder = fx.dir.filePath(QStringLiteral("ro"));
    QDir().mkpath(folder);
    const QString data = writeText(QDir(folder).filePath(QStringLiteral("x.dat")), "SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
    std::vector<plot::TBatchObj> items = {item(data, QString(), 0, -100)};
    items[0].print = true;
    // The data file's folder is made read-only so its PDF cannot be created.
    testfix::ReadOnlyFolder readOnly(folder);
    if (!readOnly.active())
        GTEST_SKIP() << "this folder cannot be made read-only here";
    QStringList log;
    plot::PdfBatchOutput pdf;
    EXPECT_EQ(plot::RunBatchItems(items, log, fx.settings, pdf), 1);
    readOnly.release();
    ASSERT_EQ(log.size(), 2) << qPrintable(log.join('\n'));
    // The reason text after the colon is not fixed, so only the start is compared.
    const QString expected = "1 - Error: Cannot create the PDF file " + QDir(folder).filePath(QStringLiteral("x.pdf")) + ": ";
    EXPECT_TRUE(log[1].startsWith(expected)) << qPrintable(log[1]);
}

// Speed of a batch list run over several large wells (run with
// --gtest_also_run_disabled_tests --gtest_filter='BatchRun.DISABLED_*').
TEST_F(BatchRun, DISABLED_SixLargeWells)
{
    // Six wells of the same big data at scale 200, each run without and then with printing, timed.
    fx.writeFormat(bigLogFormat());
    const QByteArray data = bigLogData();
    std::vector<plot::TBatchObj> items;
    for (int i = 1; i <= 6; ++i) {
        const QString well = writeText(fx.dir.filePath(QStringLiteral("well%1.dat").arg(i)), data);
        items.push_back(item(well, QStringLiteral("out/well%1.knv").arg(i), 0, float(BigLogBottom)));
        items.back().scale = 200;
    }
    platform::ScriptedPrompter ui(false);
    platform::ScopedPrompter scope(ui);
    for (bool print : {false, true}) {
        for (auto& b : items)
            b.print = print;
        QStringList log;
        plot::PdfBatchOutput pdf;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(plot::RunBatchItems(items, log, fx.settings, pdf), 0) << qPrintable(log.join('\n'));
        // Prints the time of each pass, so the two passes can be compared.
        std::printf("batch of %d wells (%d curve samples, %d intervals each)%s: %lld ms\n", int(items.size()),
                    2 * BigLogRows, BigLogIntervals, print ? " printed to PDF" : "", (long long)t.elapsed());
    }
}
