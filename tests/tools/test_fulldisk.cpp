// Every kind of writer on a disk that fills up: with less and less room,
// each run either puts a whole file in place and says so, or fails, says so
// and leaves the old file as it was, with nothing beside it. The last flush
// and the close are writes too: a short file is small enough to sit in a
// write buffer until then.

#include "fixtures/smalldisk.h"
#include "toolrun.h"

#include "kit/programdirs.h"
#include "platform/savefile.h"
#include "plotter/batch/tbatchobj.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/batch/tcommands.h"
#include "plotter/datafile/logedsettings.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/printing/pagedbanddevice.h"
#include "viewer/printing/printscaling.h"

#include "base/error.h"
#include "platform/scriptedprompter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tooltest;
using testfix::sweepFullDisk;
using testfix::wholePdf;

namespace {

// Each test is skipped when small tmpfs disks cannot be mounted, which the skip message says needs
// root.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testfix::canMountSmallDisks())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    // A step that sweeps the size of a file of kb kilobytes in about ten runs.
    static int stepFor(int kb) { return std::max(4, (kb / 10 + 3) / 4 * 4); }
    QTemporaryDir m_dir;
};

// The file's size in whole kilobytes, rounded down, plus 8 to spare. For example, 50000 bytes
// gives 48 + 8 = 56, and stepFor(56) = max(4, (5 + 3) / 4 * 4) = 8.
int kbOf(const QString& file)
{
    return int(QFileInfo(file).size() / 1024) + 8;
}

TEST_F(FullDisk, ThePdfsOfThePlotWindowAndTheDesignerAreWholeOrNotThere)
{
    const QString knv = path("log.knv");
    // A first compile on the ordinary disk makes the .knv that each sweep run reopens, and a
    // reference PDF whose size sets the sweep.
    ToolRun r = runTool(QStringLiteral("kernav-compile"),
                    {QStringLiteral("--data"), QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"),
                     QStringLiteral("--format"), QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf"),
                     QStringLiteral("--out"), knv, QStringLiteral("--pdf"), path("log.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int logKb = kbOf(path("log.pdf"));
    sweepFullDisk(
        [&](const QString& target) {
            // A run counts as having written only when the compiler exits with 0; wholePdf then
            // judges the file it left.
            return runTool(QStringLiteral("kernav-compile"),
                           {QStringLiteral("--open"), knv, QStringLiteral("--pdf"), target})
                       .exitCode
                   == 0;
        },
        wholePdf, logKb, stepFor(logKb));

    const QString wdf = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");
    // The designer's reference render; its PDF size sets the second sweep, like the plot window's
    // above.
    r = runTool(QStringLiteral("wyvn-render"), {wdf, QStringLiteral("--pdf"), path("design.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int designKb = kbOf(path("design.pdf"));
    sweepFullDisk(
        [&](const QString& target) {
            return runTool(QStringLiteral("wyvn-render"), {wdf, QStringLiteral("--pdf"), target}).exitCode == 0;
        },
        wholePdf, designKb, stepFor(designKb));
}

TEST_F(FullDisk, TheViewersPrintAtScaleIsWholeOrNotThere)
{
    platform::ScriptedPrompter ui(false);
    platform::ScopedPrompter scope(ui);
    const QString drawing = path("grid.tsy");
    writeDrawing(drawing, 3000);
    viewer::PrintScaling s;
    s.reset({-100, -99, 40, 41}, viewer::pdfLetterPage(), true);
    const viewer::ScaledPrintJob job = viewer::scaledPrintJob(drawing, s, false);
    // The reference print must succeed on the ordinary disk before its size can set the sweep.
    ASSERT_EQ(viewer::printScaledToPdf(path("full.pdf"), job), viewer::BandPrintResult::Printed);
    const int kb = kbOf(path("full.pdf"));
    sweepFullDisk(
        [&](const QString& target) {
            // A print that throws base::Error counts as a failed run, like one that returns
            // anything but Printed. Either must leave the old file as it was.
            try {
                return viewer::printScaledToPdf(target, job) == viewer::BandPrintResult::Printed;
            } catch (const base::Error&) {
                return false;
            }
        },
        wholePdf, kb, stepFor(kb));
}

TEST_F(FullDisk, TheBatchListLogAndCommandReportAreWholeOrNotThere)
{
    // The batch list: a short one stays in the write buffer to the end.
    std::vector<plot::TBatchObj> items(3);
    // The data and format paths are only written and read back, never opened, so they need not
    // exist.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].dataFile = QStringLiteral("/data/well%1.dat").arg(i);
        items[i].formatFile = QStringLiteral("/data/log.wdf");
    }
    // The bytes left on the small disk are written to an ordinary file and read back. They are
    // whole only when readBatchFile gives the same items and does not throw.
    const auto listWhole = [&](const QByteArray& bytes) {
        writeBytes(path("check.btc"), bytes);
        try {
            return plot::readBatchFile(path("check.btc")) == items;
        } catch (const base::Error&) {
            return false;
        }
    };
    sweepFullDisk(
        [&](const QString& target) {
            try {
                plot::writeBatchFile(target, items);
                return true;
            } catch (const base::Error&) {
                return false;
            }
        },
        listWhole, 8);

    // The command report asked for by DEBUG=.
    plot::TCommands commands;
    const plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    QByteArray wanted;
    sweepFullDisk(
        [&](const QString& target) {
            commands.reportFile = target;
            try {
                // WriteReport writes to commands.reportFile, which each run points at the sweep's
                // target.
                commands.WriteReport(QStringLiteral("BATCH=/data/run.txt"), settings);
                wanted = bytesOf(target);
                return true;
            } catch (const base::Error&) {
                return false;
            }
        },
        [&](const QByteArray& bytes) { return bytes.endsWith("\r\n") && bytes.contains("BATCH=/data/run.txt"); }, 8);

    // The batch log of the batch run: "1 of 1 items compiled" only with
    // the whole log in place.
    plot::TBatchObj item;
    // A real item with printing off. The list is written once on the ordinary disk, so only the
    // log goes to the sweep's target.
    item.dataFile = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");
    item.formatFile = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");
    item.print = false;
    item.outputFile = path("item.knv");
    plot::writeBatchFile(path("list.btc"), {item});
    sweepFullDisk(
        [&](const QString& target) {
            return runTool(QStringLiteral("kernav-compile"),
                           {QStringLiteral("--batch"), path("list.btc"), QStringLiteral("--log"), target})
                       .exitCode
                   == 0;
        },
        [](const QByteArray& bytes) { return bytes.contains("Sample1.dat") && bytes.endsWith("\r\n"); }, 8);
}

TEST_F(FullDisk, SettingsFilesAreWholeOrNotThere)
{
    platform::ScriptedPrompter ui(false);
    platform::ScopedPrompter scope(ui);
    const QString oldDir = kit::ProgramDir(), oldExe = kit::ExeBaseName();
    // The global options are filled with their defaults; their bytes are what a whole Vistrl.CN1
    // must hold.
    viewer::FillDefaultGeneralOptions(viewer::GeneralOptions());
    const QByteArray options = viewer::toBytes(viewer::GeneralOptions());
    sweepFullDisk(
        [&](const QString& target) {
            // The save picks its own name in the program folder, so the folder is set to the
            // target's and the sweep is told to look at Vistrl.CN1.
            kit::SetProgramFolder(QFileInfo(target).absolutePath(), QStringLiteral("Kernav98"));
            try {
                viewer::SaveGeneralOptions();
                return true;
            } catch (const base::Error&) {
                return false;
            }
        },
        [&](const QByteArray& bytes) { return bytes == options; }, 8, 4, QStringLiteral("Vistrl.CN1"));
    // The program folder and the viewer options are put back, so later tests start without this
    // sweep's values.
    kit::SetProgramFolder(oldDir, oldExe);
    viewer::GeneralOptions() = viewer::TGeneralOptions{};

    // The program-wide settings, the plotting settings and the designer's
    // go through the platform's save.
    const QByteArray bytes(3000, 's');
    // The 3000 bytes (about 3 KB) fit within the 8 KB this sweep starts from.
    sweepFullDisk(
        [&](const QString& target) {
            try {
                platform::saveFile(target, bytes);
                return true;
            } catch (const base::Error&) {
                return false;
            }
        },
        [&](const QByteArray& now) { return now == bytes; }, 8);
}

TEST_F(FullDisk, ConvertedDrawingsAreWholeOrNotThere)
{
    const QString in = path("in.tsy");
    writeDrawing(in, 1500);
    const QString whole = path("whole.tsy");
    const QStringList rescale = {QStringLiteral("--x-origin"), QStringLiteral("0"), QStringLiteral("--x-scale"),
                                 QStringLiteral("2"), QStringLiteral("--y-origin"), QStringLiteral("0"),
                                 QStringLiteral("--y-scale"), QStringLiteral("2")};
    // The reference rescale on the ordinary disk. Its bytes are the exact output each run on the
    // small disk must leave, and its size sets the sweep.
    ASSERT_EQ(runTool(QStringLiteral("tsytool"), QStringList{QStringLiteral("rescale"), in, whole} + rescale).exitCode,
              0);
    const QByteArray wanted = bytesOf(whole);
    const int kb = kbOf(whole);
    sweepFullDisk(
        [&](const QString& target) {
            return runTool(QStringLiteral("tsytool"), QStringList{QStringLiteral("rescale"), in, target} + rescale)
                       .exitCode
                   == 0;
        },
        [&](const QByteArray& bytes) { return bytes == wanted; }, kb, stepFor(kb));
}

}  // namespace
