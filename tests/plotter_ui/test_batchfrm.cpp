// The batch roads of the plotting program: the batch list dialog, the item
// editor, the batch command file of the command line and the Log menu's
// batch run.

#include "fixtures/readonlyfolder.h"
#include "kit/ui/ttextviewdialog.h"
#include "../designfile/designfixture.h"
#include "../plotter/compilefixture.h"

#include "kit/programdirs.h"
#include "kit/ui/trealedit.h"
#include "platform/scriptedprompter.h"
#include "plotter/batch/tbatchrec.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/interactivefiles.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/plotwindowlink.h"
#include "plotter/ui/tbateditfrm.h"
#include "plotter/ui/tbatchfrm.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <map>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");
const QString SampleFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

QString writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

plot::TBatchObj itemFor(const QString& data, float top, float bottom, const QString& out = QString())
{
    plot::TBatchObj b;
    b.dataFile = data;
    b.formatFile = SampleFormat;
    b.topDepth = top;
    b.bottomDepth = bottom;
    b.outputFile = out;
    return b;
}

}  // namespace

// Drives the list dialog through an injected editor hook and a scripted prompter, so every Add,
// Edit, Save, Load and Delete runs without a real window or file dialog.
TEST(BatchList, AddEditDeleteSaveAndLoad)
{
    QTemporaryDir dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    std::vector<plot::TBatchObj> items;
    // The dialog works on the caller's vector by reference: the checks below read `items` directly
    // after each click.
    plot::TBatchFrm dlg(items);
    std::vector<plot::TBatchObj> starts;  // what the editor was opened on
    std::vector<plot::TBatchObj> answers = {itemFor("/w/a.dat", 0, -100, "/w/a.knv"), itemFor("/w/b.dat", 50, -20),
                                            itemFor("/w/c.dat", 1250, 980)};
    answers[1].headerOnEveryPage = true;
    answers[1].print = false;
    answers[1].scale = 12.5f;
    size_t next = 0;
    // Stands in for the item editor: it records the item the dialog opened it on, hands back the
    // next scripted answer, and returns false like a cancelled editor once the answers run out.
    dlg.editItem = [&](plot::TBatchObj& item) {
        starts.push_back(item);
        if (next >= answers.size())
            return false;
        item = answers[next++];
        return true;
    };

    // Edit with no items acts as Add; the first new item starts from the defaults.
    dlg.EditBtnClick();
    // With the first Edit acting as Add, these two Adds bring the list to three items and use up
    // answers 0 to 2, leaving `next` at 3.
    dlg.AddBtnClick();
    dlg.AddBtnClick();
    ASSERT_EQ(items.size(), 3u);
    // The first Edit found no item, so the editor was opened on a default-constructed item.
    EXPECT_EQ(starts[0], plot::TBatchObj{});
    EXPECT_EQ(starts[1], answers[0]) << "a new item starts from the last values shown";
    EXPECT_EQ(dlg.BatchGrd->rowCount(), 3);
    // Columns in order: data file, format file, top, bottom, scale, header (Single when
    // headerOnEveryPage is false, Multi when true), print as Yes/No, and output path or "None"
    // when it is empty. The 20.000000 here is the scale left at its default by itemFor.
    EXPECT_EQ(dlg.rowTexts(0), (QStringList{"/w/a.dat", SampleFormat, "0", "-100", "20.000000", "Single", "Yes",
                                            "/w/a.knv"}));
    EXPECT_EQ(dlg.rowTexts(1), (QStringList{"/w/b.dat", SampleFormat, "50", "-20", "12.500000", "Multi", "No",
                                            "None"}));
    // The scale column shows its six decimals whole.
    const QFontMetrics fm = dlg.BatchGrd->fontMetrics();
    // The 8 pixels over the text's advance leave room for the cell's margins, so the six decimals
    // are not elided.
    EXPECT_GE(dlg.BatchGrd->columnWidth(4), fm.horizontalAdvance(QStringLiteral("20.000000")) + 8);
    EXPECT_TRUE(dlg.listChanged());

    // Editing the second item, then adding: the new one starts from it.
    answers.push_back(answers[1]);
    // This fourth answer is item 1 with its bottom moved to -40, and the Edit below consumes it
    // because `next` is 3.
    answers.back().bottomDepth = -40;
    // Selecting row 1 makes Edit open the second item rather than the first.
    dlg.BatchGrd->setCurrentCell(1, 0);
    dlg.EditBtnClick();
    EXPECT_EQ(items[1].bottomDepth, -40.0f);
    EXPECT_EQ(dlg.rowTexts(1)[3], QStringLiteral("-40"));
    // `next` is now 4 and equals answers.size(), so the hook returns false, yet it has already
    // recorded the item Add offered it.
    dlg.AddBtnClick();  // the editor is cancelled: nothing added
    // Add offered the item just edited, so a new item takes the values most recently shown in the
    // editor, not those of the last row.
    EXPECT_EQ(starts.back(), items[1]);
    EXPECT_EQ(items.size(), 3u);

    const QString file = dir.filePath(QStringLiteral("wells.btc"));
    // The scripted prompter answers the save dialog with this path instead of asking.
    ui.queueFileName(file);
    // No list file is known until the first save or load.
    EXPECT_TRUE(dlg.listFile().isEmpty());
    // SaveBtnClick returns true only when the file was written, and a successful save clears the
    // changed flag.
    EXPECT_TRUE(dlg.SaveBtnClick());
    EXPECT_FALSE(dlg.listChanged());
    // The run keeps its items off the list file they came from.
    EXPECT_EQ(dlg.listFile(), file);
    // The filter is given as description|pattern pairs separated by '|', and the default extension
    // is passed without its dot.
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Kernavo Batch File (*.btc)|*.btc|All Files (*.*)|*.*"));
    EXPECT_EQ(ui.fileRequests().back().defaultExtension, QStringLiteral("btc"));
    // A copy to compare against after the load, since `items` stays bound to the first dialog.
    const std::vector<plot::TBatchObj> saved = items;

    std::vector<plot::TBatchObj> other;
    // A second dialog on an empty vector; Load fills that vector from the file and takes the file
    // as its list file.
    plot::TBatchFrm second(other);
    ui.queueFileName(file);
    second.LoadBtnClick();
    EXPECT_EQ(other, saved);
    EXPECT_EQ(second.rowTexts(2), dlg.rowTexts(2));
    EXPECT_EQ(second.listFile(), file);

    // A damaged file is refused and the list shown stays.
    QByteArray damaged = readAll(file);
    // Dropping the final byte is enough to make the file unreadable, and the error reported names
    // a number that is not whole.
    damaged.chop(1);
    ui.queueFileName(writeText(dir.filePath(QStringLiteral("damaged.btc")), damaged));
    second.LoadBtnClick();
    // The refused load leaves the vector exactly as the earlier good load filled it.
    EXPECT_EQ(other, saved);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Error);
    EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("not a whole number"))) << qPrintable(ui.messages().back().text);

    // Delete asks; No keeps the row; the last delete leaves one empty row.
    ui.clear();
    // Row 0 is the row Delete acts on; each confirmed delete removes one item.
    second.BatchGrd->setCurrentCell(0, 0);
    // Each Delete asks once, and the scripted answers are used in the order they are queued.
    ui.queueAnswer(platform::Answer::No);
    second.DeleteBtnClick();
    EXPECT_EQ(other.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ui.queueAnswer(platform::Answer::Yes);
        second.DeleteBtnClick();
    }
    EXPECT_TRUE(other.empty());
    // The grid keeps one row after the list is emptied, with all eight cells blank.
    EXPECT_EQ(second.BatchGrd->rowCount(), 1);
    EXPECT_EQ(second.rowTexts(0), QStringList(8, QString()));
    // With no items left, Delete warns instead of asking, so no answer is queued for it.
    second.DeleteBtnClick();
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Nothing to delete."));
    EXPECT_EQ(ui.messages().back().kind, platform::MessageKind::Warning);
    // unexpected() collects prompts the script did not provide for; after the whole sequence it
    // must be empty.
    EXPECT_TRUE(ui.unexpected().isEmpty()) << qPrintable(ui.unexpected().join('\n'));
}

// The save step checks every path an item stores against the list file's text encoding before it
// writes anything.
TEST(BatchList, APathTheListFileCannotHoldIsRefusedOnSaving)
{
    // The list keeps Windows-1252 text: "é" is stored as it is, while "Ω"
    // would come back as "?", another file, which the run would write.
    QTemporaryDir dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    const QString file = dir.filePath(QStringLiteral("wells.btc"));
    struct Case {
        plot::TBatchObj item;
        // For a refused case, this holds the start of the error message, which names the field and
        // the path in brackets.
        const char* refusal;  // nullptr: saved, and loaded back the same
    };
    // The first case's paths can be stored; each of the other two puts a character the file cannot
    // hold into one path, the output path in one case and the data path in the other.
    const Case cases[] = {
        {itemFor("/w/puits-\xc3\xa9t\xc3\xa9.dat", 0, -100, "/w/\xc3\xa9t\xc3\xa9.knv"), nullptr},
        {itemFor("/w/a.dat", 0, -100, "/w/\xce\xa9.knv"), "The output file path [/w/\xce\xa9.knv]"},
        {itemFor("/w/\xce\xa9.dat", 0, -100), "The data file path [/w/\xce\xa9.dat]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "held");
        // Removing the file before each case is what makes the closing exists() check prove that a
        // refused save wrote nothing.
        QFile::remove(file);
        ui.clear();
        // A fresh dialog per case, so the changed state and the list file of one case do not carry
        // into the next.
        std::vector<plot::TBatchObj> items{c.item};
        plot::TBatchFrm dlg(items);
        ui.queueFileName(file);
        EXPECT_EQ(dlg.SaveBtnClick(), c.refusal == nullptr);
        if (!c.refusal) {
            EXPECT_TRUE(ui.messages().empty());
            // A held path must come back unchanged when the file is read again, not merely be
            // written.
            EXPECT_EQ(plot::readBatchFile(file), items);
            continue;
        }
        // A refusal gives exactly one error message and no further prompt.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromUtf8(c.refusal) +
                                                   QStringLiteral(" holds a character that a batch file cannot hold.")))
            << qPrintable(ui.messages()[0].text);
        // The refusal comes before the file is created, so no partly written list is left behind.
        EXPECT_FALSE(QFile::exists(file));
    }
}

// Closing and Go both ask to save a changed list; the dialog finishes only once that question is
// settled.
TEST(BatchList, ClosingAChangedListAsksToSave)
{
    QTemporaryDir dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    std::vector<plot::TBatchObj> items;
    plot::TBatchFrm dlg(items);
    // The hook fills one field and accepts, so Add appends an item and marks the list changed.
    dlg.editItem = [](plot::TBatchObj& item) {
        item.dataFile = QStringLiteral("/w/x.dat");
        return true;
    };
    int finished = 0;
    // Counts finished() emissions, which fire on both accept and reject, to tell a closed dialog
    // from an open one.
    QObject::connect(&dlg, &QDialog::finished, [&] { ++finished; });
    dlg.AddBtnClick();

    // Cancel on the save question aborts the close.
    ui.queueAnswer(platform::Answer::Cancel);
    dlg.CancelBtn->click();
    EXPECT_EQ(finished, 0) << "Cancel keeps the dialog open";
    ui.queueAnswer(platform::Answer::Yes);
    // Yes to saving followed by a cancelled file dialog aborts Go as well.
    ui.queueFileName(std::nullopt);
    dlg.GoBtnClick();
    EXPECT_EQ(finished, 0) << "a cancelled save keeps it open";
    ui.queueAnswer(platform::Answer::Yes);
    // Yes and a chosen file let Go save, then accept.
    ui.queueFileName(dir.filePath(QStringLiteral("l.btc")));
    dlg.GoBtnClick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The list written on Go is the dialog's current items.
    EXPECT_EQ(plot::readBatchFile(dir.filePath(QStringLiteral("l.btc"))), items);
    // The first message recorded is the save question itself.
    EXPECT_EQ(ui.messages().front().text, QStringLiteral("Do you want to save changes to the current batch settings?"));
    // All five scripted answers, three replies and two file names, were used, so neither close
    // path asked more or less than the script expected.
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Choosing a data file fills the depth fields from that file, and OK validates scale, depth order
// and output choice before it accepts.
TEST(BatchEditor, ReadsTheDepthsOfTheChosenDataFileAndChecksOnOk)
{
    QTemporaryDir dir;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    plot::TBatEditFrm ed;
    // The line opened by ':' is not taken for the setup line: the depths come from the second
    // line's first two numbers, 1250 and 980.
    const QString data = writeText(dir.filePath(QStringLiteral("w.dat")), ":SETUP: 1 2\r\nSETUP: 1250 980 0\r\n");
    ui.queueFileName(data);
    ed.DataBtnClick();
    EXPECT_EQ(ed.DataEd->text(), data);
    EXPECT_EQ(ed.TopRE->numericValue(), 1250.0);
    EXPECT_EQ(ed.BottomRE->numericValue(), 980.0);
    EXPECT_EQ(ui.fileRequests().back().filter, QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*"));
    EXPECT_TRUE(ui.messages().empty());
    // A depth typed with a blank in it is named with its line, as the data
    // editor's load names it, before the item takes its first part.
    const QString split = writeText(dir.filePath(QStringLiteral("split.dat")), ":Well 7\r\nSETUP:\t0\t-1 00\t0\t0\t0\r\n");
    ui.queueFileName(split);
    ed.DataBtnClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Line 2 of [%1]").arg(split))) << qPrintable(ui.messages()[0].text);
    // Reloading the good file puts the depths back to 1250 and 980 for the OK checks below.
    ui.queueFileName(data);
    ed.DataBtnClick();
    ui.queueFileName(SampleFormat);
    ed.FormatBtnClick();
    // The output button stays disabled while Save is unticked.
    EXPECT_FALSE(ed.OutputBtn->isEnabled());

    int accepted = 0;
    QObject::connect(&ed, &QDialog::accepted, [&] { ++accepted; });
    // A scale of 0 is refused with a beep only, and the dialog stays open.
    ed.ScaleRE->SetValue(QStringLiteral("0"));
    ed.OKBtnClick();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(accepted, 0);
    ed.ScaleRE->SetValue(QStringLiteral("25"));
    // A top of 900 lies below the bottom of 980 read from the file, so OK refuses with the depth
    // message.
    ed.TopRE->SetValue(QStringLiteral("900"));
    ed.OKBtnClick();
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("The Top depth must be greater than the bottom depth."));
    EXPECT_EQ(accepted, 0);
    // 1300 is above 980, so the depths pass; with Print and Save both unticked, OK warns that
    // nothing would be produced.
    ed.TopRE->SetValue(QStringLiteral("1300"));
    ed.PrintCB->setChecked(false);
    ed.OKBtnClick();
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("No output has been selected. Nothing will be printed or saved."));
    ed.SaveCB->setChecked(true);
    // Ticking Save enables the output button.
    EXPECT_TRUE(ed.OutputBtn->isEnabled());
    ui.queueFileName(dir.filePath(QStringLiteral("w.knv")));
    ed.OutputBtnClick();
    // Scale 25, top 1300 over bottom 980 and Save with a chosen path all pass, so the dialog
    // accepts.
    ed.OKBtnClick();
    EXPECT_EQ(accepted, 1);
    // item() reads the fields as they stand now, so it reflects every value entered above.
    plot::TBatchObj item = ed.item();
    EXPECT_EQ(item.outputFile, dir.filePath(QStringLiteral("w.knv")));
    EXPECT_EQ(item.scale, 25.0f);
    EXPECT_EQ(item.topDepth, 1300.0f);
    ed.SaveCB->setChecked(false);
    // The output path is dropped by item() while Save is unticked, even though a path was chosen.
    EXPECT_TRUE(ed.item().outputFile.isEmpty()) << "an unticked save stores no output path";
}

namespace {

// Records in order each call the log editor makes on the plot window, so runs can be checked for
// what reached it and in what sequence.
struct FakePlotWindow : plot::PlotWindowLink {
    QStringList calls;
    QByteArray shown;
    // What checkPrinterAndPage reports; set it false to simulate a failed page check.
    bool pageOk = true;
    bool checkPrinterAndPage() override
    {
        calls << "check";
        return pageOk;
    }
    bool askSavePlot() override
    {
        calls << "ask";
        return true;
    }
    void showCompiledLog(const QString& outputFile) override
    {
        calls << "show";
        // Keeps the compiled bytes as they were when shown, so they can be compared with the
        // command-line tool's output.
        shown = readAll(outputFile);
    }
    void compileFailed() override { calls << "failed"; }
};

// Points the program folder at a temporary directory and resets the global log-editor settings to
// their defaults for each run, putting back the folder, settings and working directory afterwards.
class BatchRoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The base name given here is the one the program-folder files take, such as the revision
        // notes and settings named in the report cases below.
        kit::SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
        plot::LogEdSettings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        // The tutorial stays off so that opening an editor raises no extra prompt.
        plot::LogEdSettings.showTutorial = false;
    }
    void TearDown() override
    {
        // Restores the current directory as well, in case a run changed it.
        QDir::setCurrent(m_savedCwd);
        plot::LogEdSettings = m_savedSettings;
        kit::SetProgramFolder(m_savedDir, m_savedBase);
    }
    std::unique_ptr<plot::TLogEditorFrm> editor()
    {
        auto w = std::make_unique<plot::TLogEditorFrm>();
        // Every editor made here reports to the same fake window, so `plotWindow.calls` gathers
        // the calls of all editors within one run.
        w->setPlotWindowLink(&plotWindow);
        return w;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // These initializers run when the fixture is built, before SetUp changes the globals, so they
    // capture the values TearDown puts back.
    plot::TLogEdSettings m_savedSettings = plot::LogEdSettings;
    QString m_savedDir = kit::ProgramDir();
    QString m_savedBase = kit::ExeBaseName();
    QString m_savedCwd = QDir::currentPath();
    QTemporaryDir m_dir;
    platform::ScriptedPrompter ui;
    // Declared after `ui`, so the prompter scope is destroyed before the prompter it installs.
    platform::ScopedPrompter scope{ui};
    FakePlotWindow plotWindow;
};

}  // namespace

// Keys are matched without regard to case ("datafile", "FORMATFILE"), a quoted value is unquoted,
// a line starting with ':' is a remark, and a blank line is skipped.
TEST_F(BatchRoads, CommandFileWritesTheReportAndCompilesAsTheTool)
{
    const QString report = path(QStringLiteral("Report.TXT"));
    const QString cmd = writeText(path(QStringLiteral("cmd.txt")),
                                  ": a remark\r\n"
                                  "datafile=\"" + SamplePath.toUtf8() + "\"\r\n"
                                  "FORMATFILE=" + SampleFormat.toUtf8() + "\r\n"
                                  "DEBUG=" + report.toUtf8() + "\r\n"
                                  "SCALE=40\r\nPATTERN=1\r\nINCHES=Y\r\nHEADER=T\r\nMARGIN=0.5\r\n"
                                  "TOP=-20\r\nBOTTOM=-320\r\n\r\nDISPLAY\r\n");
    auto w = editor();
    // openCommandLine only records the batch; runPendingBatch carries it out.
    w->openCommandLine({QStringLiteral("Batch=") + cmd});
    ASSERT_TRUE(w->batchPending());
    w->runPendingBatch();
    // A clean run shows no message at all, so every message counts as a failure.
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
    EXPECT_EQ(w->fileName(), SamplePath);
    EXPECT_EQ(plot::LogEdSettings.scale, 40.0f);
    EXPECT_TRUE(plot::LogEdSettings.headerOnEveryPage);
    EXPECT_EQ(plot::LogEdSettings.headerMargin, 0.5f);
    EXPECT_EQ(plot::LogEdSettings.topDepth, -20.0f);
    EXPECT_EQ(plot::LogEdSettings.formatFile, SampleFormat);
    // DISPLAY checks the page, asks about the plot, then shows the compiled log, in that order.
    EXPECT_EQ(plotWindow.calls, (QStringList{"check", "ask", "show"}));

    // The report begins by echoing the program path and its arguments; the dashes below it are 13
    // longer than the command line because "Batch File = " is 13 characters.
    const QString commandLine = QCoreApplication::applicationFilePath() + QStringLiteral(" Batch=") + cmd;
    // The report is Latin-1 text with CRLF line ends, so splitting it leaves an empty last element
    // after the final CRLF.
    const QStringList lines = QString::fromLatin1(readAll(report)).split(QStringLiteral("\r\n"));
    // Each value is echoed as the run took it: HEADER=T shows as Y, and values such as TOP show in
    // their numeric form (-20).
    EXPECT_EQ(lines, (QStringList{"Batch File = " + commandLine, QString(13 + commandLine.size(), QLatin1Char('-')),
                                  "Data Filename   =  " + SamplePath, "Format Filename =  " + SampleFormat,
                                  "Top Depth       =  -20", "Bottom Depth    =  -320", "Scale           =  40",
                                  "Inches          =  Y", "Header          =  Y", "Header Margin   =  0.5",
                                  "Pattern Density =  1", "DISPLAY", "", "Kernavo Default Settings Used",
                                  "-----------------------------", ""}));

    // The same compile through the command-line tool gives the same records.
    // The editor compiles the pages it shows, so the tool gets them too.
    const QString pages = path(QStringLiteral("pages.dat"));
    // Writes the document as the editor holds it, so the tool compiles the same pages the batch
    // run compiled.
    plot::WriteDataFile(w->document(), pages, false);
    const QString knv = path(QStringLiteral("tool.knv"));
    // The tool gets the same format, scale and depths that the command file set.
    QProcess tool;
    tool.start(QStringLiteral(PROGRAM_DIR "/kernav-compile"),
               {QStringLiteral("--data"), pages, QStringLiteral("--format"), SampleFormat, QStringLiteral("--scale"),
                QStringLiteral("40"), QStringLiteral("--top"), QStringLiteral("-20"), QStringLiteral("--bottom"),
                QStringLiteral("-320"), QStringLiteral("--out"), knv});
    // The compile may take up to 60 seconds before the run is counted a failure.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QStringList fromTool = testfix::listKnv(readAll(knv));
    const QStringList fromBatch = testfix::listKnv(plotWindow.shown);
    // More than 100 records ensures the comparison covers a real log rather than an empty or
    // near-empty one.
    ASSERT_GT(fromBatch.size(), 100);
    EXPECT_EQ(fromBatch.size(), fromTool.size());
    // Looping up to the shorter list still reports the first differing record when the sizes also
    // differ.
    for (qsizetype i = 0; i < std::min(fromBatch.size(), fromTool.size()); ++i)
        ASSERT_EQ(fromBatch[i].toStdString(), fromTool[i].toStdString()) << "record " << i;
}

// The command file's run checks the page, and compiles and shows the log
// whatever the check found; the editor's own compile stops there.
TEST_F(BatchRoads, DisplayRunCompilesOnAfterAFailedPageCheck)
{
    const QString cmd = writeText(path(QStringLiteral("cmd.txt")), "DATAFILE=" + SamplePath.toUtf8()
                                                                       + "\r\nTOP=0\r\nBOTTOM=-100\r\nDISPLAY\r\n");
    plot::LogEdSettings.formatFile = SampleFormat;
    // The page check now reports failure.
    plotWindow.pageOk = false;
    auto w = editor();
    w->openCommandLine({QStringLiteral("BATCH=") + cmd});
    w->runPendingBatch();
    // The command file's run still asks and shows after the failed check.
    EXPECT_EQ(plotWindow.calls, (QStringList{"check", "ask", "show"}));
    EXPECT_FALSE(plotWindow.shown.isEmpty());

    plotWindow.calls.clear();
    // The depth dialog hook accepts, so only the page check can stop the editor's own compile.
    w->dialogs().depth = [](int) { return true; };
    w->Compile1Click();
    // Here the failed check ends the compile at once.
    EXPECT_EQ(plotWindow.calls, QStringList{"check"});
}

// The command file's DISPLAY run has no depth dialog; the bound on the
// log's length holds there too, and nothing reaches the plot window.
TEST_F(BatchRoads, DisplayRunRefusesALogTooLongForAnyPage)
{
    // A scale this small makes the 0 to -100 interval far longer than any page can hold.
    const QString cmd = writeText(path(QStringLiteral("cmd.txt")),
                                  "DATAFILE=" + SamplePath.toUtf8() + "\r\nSCALE=0.00000001\r\nTOP=0\r\nBOTTOM=-100\r\nDISPLAY\r\n");
    plot::LogEdSettings.formatFile = SampleFormat;
    auto w = editor();
    w->openCommandLine({QStringLiteral("BATCH=") + cmd});
    w->runPendingBatch();
    ASSERT_EQ(ui.messages().size(), 1u);
    // By now the settings carry the command's scale, and the message is built from the length
    // computed for those depths at that scale.
    EXPECT_EQ(ui.messages()[0].text, plot::plotTooLongMessage(plot::plotLengthInches(0, -100, plot::LogEdSettings.scale)));
    EXPECT_TRUE(plotWindow.calls.isEmpty());
}

TEST_F(BatchRoads, RejectedLinesAreShownAndWithoutDisplayNothingCompiles)
{
    // A missing format file, an unknown command and two badly formed values, followed by a valid
    // TOP line.
    const QString cmd = writeText(path(QStringLiteral("cmd.txt")),
                                  "DATAFILE=" + SamplePath.toUtf8() + "\r\nFORMATFILE=/no/such.wdf\r\nPLOT\r\n"
                                  "SCALE=ten\r\nHEADER=maybe\r\nTOP=30\r\n");
    plot::LogEdSettings.scale = 77;
    auto w = editor();
    w->openCommandLine({QStringLiteral("BATCH=") + cmd});
    w->runPendingBatch();
    QStringList shown;
    for (const auto& m : ui.messages())
        shown << m.text;
    // Each rejected line gets its own message, in file order, and the run reads on past it.
    EXPECT_EQ(shown, (QStringList{"Format file doesn't exist: /no/such.wdf", "Invalid command: PLOT",
                                  "Invalid floating point value: ten", "Invalid boolean value: maybe"}));
    EXPECT_EQ(w->fileName(), SamplePath);
    // An invalid value leaves the setting unchanged rather than zeroing it.
    EXPECT_EQ(plot::LogEdSettings.scale, 77.0f);
    EXPECT_EQ(plot::LogEdSettings.topDepth, 30.0f);
    // No BOTTOM line was given, so the bottom comes from the loaded data file.
    EXPECT_EQ(plot::LogEdSettings.bottomDepth, -500.0f) << "the setup line's ending depth";
    // Without DISPLAY nothing is compiled or shown.
    EXPECT_TRUE(plotWindow.calls.isEmpty());

    // Without a data file the run says so and stops.
    ui.clear();
    // A command file with no DATAFILE line.
    const QString noData = writeText(path(QStringLiteral("nodata.txt")), "SCALE=5\r\n");
    auto v = editor();
    v->openCommandLine({QStringLiteral("BATCH=") + noData});
    v->runPendingBatch();
    ASSERT_EQ(ui.messages().size(), 1u);
    // The message opens with this sentence, followed by two carriage returns and then further
    // text.
    EXPECT_TRUE(ui.messages()[0].text.startsWith(
        QStringLiteral("The command line parameters must include the Data file name.\r\r")));
    // No data file was loaded, so the editor keeps its default name.
    EXPECT_EQ(v->fileName(), QStringLiteral("untitled"));
}

// An installed program may not write to its own folder: the items still
// compile, and the log is written and shown from the run's work folder.
TEST_F(BatchRoads, AReadOnlyProgramFolderStillRunsTheListAndShowsItsLog)
{
    // Outputs go to a separate folder, so only the batch log depends on the program folder being
    // writable.
    QTemporaryDir outputs;
    ASSERT_TRUE(outputs.isValid());
    const std::vector<plot::TBatchObj> items = {itemFor(SamplePath, 0, -500, outputs.filePath(QStringLiteral("one.knv")))};
    testfix::ReadOnlyFolder readOnly(m_dir.path());
    // Where the folder cannot be made read-only, the case is skipped rather than run against a
    // writable folder.
    if (!readOnly.active())
        GTEST_SKIP() << "this folder cannot be made read-only here";
    auto w = editor();
    // The hook stands in for the list dialog: it supplies the items and returns true as Go would.
    w->dialogs().batchList = [&](std::vector<plot::TBatchObj>& list, QString&) {
        list = items;
        // Printing is off so the item's only output is the compiled file.
        list[0].print = false;
        return true;
    };
    QString opened;
    w->dialogs().openBatchLog = [&](const QString& f) {
        opened = f;
        return true;
    };
    w->BatchCompile1Click();
    // Write access is given back before the checks and before the temporary folder is removed.
    readOnly.release();
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
    EXPECT_TRUE(QFile::exists(outputs.filePath(QStringLiteral("one.knv"))));
    // With the program folder read-only, the log is written under kit::TempDir(), whose value
    // already ends in a separator since the name is appended directly.
    EXPECT_EQ(opened, kit::TempDir() + QStringLiteral("Batchlog.txt"));
    EXPECT_TRUE(readAll(opened).contains("1 - File [" + SamplePath.toLatin1() + "] successfully compiled."));
    // Nothing at all, hidden entries included, was written into the program folder.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(BatchRoads, BatchListRunLogsEachItemAndPutsTheSettingsBack)
{
    // The setup, curve and data parts are well formed, but the line after END-DATA: makes this
    // file fail to compile.
    const QString bad = writeText(path(QStringLiteral("bad.dat")),
                                  "SETUP: 0 -100 0 0 0\r\nCURVE: G\r\n1 2\r\nEND-DATA:\r\nLTIH: x\r\n");
    std::vector<plot::TBatchObj> items = {itemFor(SamplePath, 0, -500, path(QStringLiteral("one.knv"))),
                                          itemFor(bad, 0, -100, path(QStringLiteral("two.knv"))),
                                          itemFor(SamplePath, -100, -300, path(QStringLiteral("three.knv")))};
    // Printing is off for every item, so the run only writes the .knv files.
    for (auto& item : items)
        item.print = false;
    // An option changed but not saved survives the run.
    plot::LogEdSettings.scale = 66;
    plot::LogEdSettings.patternDensityFactor = 2;
    const plot::TLogEdSettings before = plot::LogEdSettings;
    // The plot window's own output file must survive a batch run untouched.
    writeText(plot::InteractiveOutputFile(), "the plot window's log");

    auto w = editor();
    QString opened;
    // The hook returns the three items and leaves the list-file out-parameter empty, as a list
    // never saved would.
    w->dialogs().batchList = [&](std::vector<plot::TBatchObj>& list, QString&) {
        list = items;
        return true;
    };
    w->dialogs().openBatchLog = [&](const QString& f) {
        opened = f;
        return true;
    };
    w->BatchCompile1Click();
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
    EXPECT_EQ(plot::LogEdSettings, before);
    // With the program folder writable, the log goes there.
    EXPECT_EQ(opened, QDir(m_dir.path()).filePath(QStringLiteral("Batchlog.txt")));
    const QStringList log = QString::fromLatin1(readAll(opened)).split(QStringLiteral("\r\n"));
    // Six pieces: the title, an unchecked second line, one line per item and the empty piece after
    // the final CRLF.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], QStringLiteral("Batch Log"));
    EXPECT_EQ(log[2], "1 - File [" + SamplePath + "] successfully compiled.");
    // Item 2's error line begins with the error number and the data file; item 3 still runs after
    // it.
    EXPECT_TRUE(log[3].startsWith("2 - Error: 16; File: " + bad)) << qPrintable(log[3]);
    EXPECT_EQ(log[4], "3 - File [" + SamplePath + "] successfully compiled.");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("one.knv"))));
    // The failed item leaves no output file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("two.knv"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("three.knv"))));
    EXPECT_EQ(readAll(plot::InteractiveOutputFile()), QByteArray("the plot window's log"));
    // The list run never calls the plot window.
    EXPECT_TRUE(plotWindow.calls.isEmpty());

    // Where the desktop cannot open the log, the program's own viewer
    // shows it.
    w->dialogs().openBatchLog = [](const QString&) { return false; };
    w->dialogs().batchList = [&](std::vector<plot::TBatchObj>& list, QString&) {
        list = {items[1]};
        return true;
    };
    w->BatchCompile1Click();
    auto* viewer = w->findChild<kit::TTextViewDialog*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->fileName(), QDir(m_dir.path()).filePath(QStringLiteral("Batchlog.txt")));
    EXPECT_TRUE(viewer->memo()->toPlainText().contains(QStringLiteral("1 - Error: 16"))) << qPrintable(viewer->memo()->toPlainText());
    // The viewer is a child of the editor; deleting it now keeps the next run's findChild from
    // finding a stale one.
    delete viewer;

    // Without "&Go" nothing runs and no log is written.
    opened.clear();
    QFile::remove(path(QStringLiteral("Batchlog.txt")));
    // The hook returning false stands for leaving the list dialog without Go.
    w->dialogs().batchList = [](std::vector<plot::TBatchObj>&, QString&) { return false; };
    w->BatchCompile1Click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Batchlog.txt"))));
}

// The Log menu's run refuses an item whose output, or the PDF its printing
// writes, names a file the run reads or the batch log: the item's line
// says why, every input stays as it was, and the next item compiles.
TEST_F(BatchRoads, BatchListRunRefusesAnItemWritingOverAFileOfTheRun)
{
    // Copies keep every file the run reads inside the test folder, where the log and outputs are
    // written too.
    const QString format = path(QStringLiteral("log.wdf"));
    ASSERT_TRUE(QFile::copy(SampleFormat, format));
    plot::LogEdSettings.keywordFile = path(QStringLiteral("my.key"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/Kernavo.Key"), plot::LogEdSettings.keywordFile));
    // Both items read equal, minimal data files, so only item 1's output choice decides whether
    // item 1 is refused.
    const QString first = writeText(path(QStringLiteral("first.dat")), "SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
    const QString second = writeText(path(QStringLiteral("second.dat")), "SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
    const QString list = path(QStringLiteral("list.btc"));
    const QString batchLog = path(QStringLiteral("Batchlog.txt"));
    const QString pdf = path(QStringLiteral("x.pdf"));
    const QString next = path(QStringLiteral("next.knv"));
    struct Case {
        const char* name;
        QString output;
        bool print;
        QString why;
    };
    // Each case points item 1's output, or with print on the PDF its printing writes, at one of
    // the run's files; `why` is the text its log line must contain.
    const Case cases[] = {
        {"its data file", first, false, "is an input file (the data file of item 1)"},
        {"its format file", format, false, "is an input file (the format file of item 1)"},
        {"the keyword file", plot::LogEdSettings.keywordFile, false, "is an input file (the keyword file)"},
        {"the list loaded", list, false, "is an input file (the batch list)"},
        {"the batch log", batchLog, false, "is also the output the batch log"},
        {"the next item's data file", second, false, "is an input file (the data file of item 2)"},
        {"the PDF its printing writes", pdf, true, "The PDF file " + pdf + " is also the output the compiled log"},
    };
    auto w = editor();
    QString opened;
    w->dialogs().openBatchLog = [&](const QString& f) {
        opened = f;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<plot::TBatchObj> items = {itemFor(first, 0, -100, c.output), itemFor(second, 0, -100, next)};
        items[0].formatFile = items[1].formatFile = format;
        items[0].print = c.print;
        items[1].print = false;
        // Writing the list file makes it a real input, named to the run through the hook's
        // listFile argument.
        plot::writeBatchFile(list, items);
        // Removing item 2's output first means its existence afterwards proves item 2 ran on this
        // pass.
        QFile::remove(next);
        std::map<QString, QByteArray> inputs;
        // A snapshot of every input, to prove that none of them was written to.
        for (const QString& f : {first, second, format, plot::LogEdSettings.keywordFile, list})
            inputs[f] = readAll(f);
        w->dialogs().batchList = [&](std::vector<plot::TBatchObj>& shown, QString& listFile) {
            shown = items;
            listFile = list;
            return true;
        };
        opened.clear();
        w->BatchCompile1Click();
        for (const auto& m : ui.messages())
            ADD_FAILURE() << qPrintable(m.text);
        ui.clear();
        EXPECT_EQ(opened, batchLog);
        const QStringList log = QString::fromLatin1(readAll(batchLog)).split(QStringLiteral("\r\n"));
        // Five pieces: the title, the unchecked line, two item lines and the empty piece after the
        // final CRLF.
        ASSERT_EQ(log.size(), 5) << qPrintable(log.join('\n'));
        EXPECT_TRUE(log[2].startsWith(QStringLiteral("1 - Error: ")) && log[2].contains(c.why)) << qPrintable(log[2]);
        // The refusal touches only item 1; item 2 compiles normally.
        EXPECT_EQ(log[3], "2 - File [" + second + "] successfully compiled.");
        EXPECT_TRUE(QFile::exists(next));
        for (const auto& [file, bytes] : inputs)
            EXPECT_EQ(readAll(file), bytes) << qPrintable(file);
        EXPECT_FALSE(QFile::exists(pdf)) << "nothing was printed over the compiled log";
    }
}

// The Log menu's run refuses an item writing over a bitmap an item's data
// file names, whichever item comes first, or over a file an earlier item
// wrote: the item's line says why, the files stay as they were, and the
// next item runs.
TEST_F(BatchRoads, BatchListRunRefusesAnItemWritingOverABitmapOrAnEarlierItemsOutput)
{
    // The format holds a bitmap column, so a data file can name bitmaps the run must read.
    testfix::CompileFixture fx;
    designfile::DesignFile d;
    d.entities.push_back(testfix::named(designfile::ekBitmapColumn, QStringLiteral("Core"), 2, 3));
    fx.writeFormat(d);
    plot::LogEdSettings.keywordFile = fx.settings.keywordFile;
    // A real 4 by 4 BMP gives the bitmap column a valid file to draw.
    const QString tile = path(QStringLiteral("tile.bmp"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(tile, "BMP"));
    // The bitmap is named relative to the data file, and the refusals below show it resolves to
    // the tile.bmp beside it.
    const QString drawsTile = writeText(path(QStringLiteral("core.dat")),
                                        "SETUP: 0 -100 0 0 0\r\nBITMAP: Core\r\n-10 -30 tile.bmp\r\nEND-DATA:\r\nEND-LOG:\r\n");
    const QString plain = writeText(path(QStringLiteral("plain.dat")), "SETUP: 0 -100 0 0 0\r\nEND-LOG:\r\n");
    const QString a = path(QStringLiteral("a.knv"));
    const QString aPdf = path(QStringLiteral("a.pdf"));
    const QString next = path(QStringLiteral("next.knv"));
    const QString batchLog = path(QStringLiteral("Batchlog.txt"));
    struct Case {
        const char* name;
        QString data1, out1;
        bool print1;
        QString data2, out2;
        int refused;  // 1 or 2
        QString why;
    };
    // The refused item is item 1 even when only item 2's data file names the bitmap, so bitmaps
    // are gathered for every item before the first compile. Item 1's outputs that later items may
    // not reuse include the .knv itself, its index (the output path plus ".idx") and, with print
    // on, its PDF (a.knv gives a.pdf).
    const Case cases[] = {
        {"item 1's output is its bitmap", drawsTile, tile, false, plain, next, 1,
         "1 - Error: The compiled log " + tile + " is an input file (a bitmap of item 1); File: " + drawsTile},
        {"item 2's output is item 1's bitmap", drawsTile, a, false, plain, tile, 2,
         "2 - Error: The compiled log " + tile + " is an input file (a bitmap of item 1); File: " + plain},
        {"item 1's output is item 2's bitmap", plain, tile, false, drawsTile, next, 1,
         "1 - Error: The compiled log " + tile + " is an input file (a bitmap of item 2); File: " + plain},
        {"item 2's output is item 1's", drawsTile, a, false, plain, a, 2,
         "2 - Error: The compiled log " + a + " is also the output the compiled log of item 1"},
        {"item 2's output is item 1's index", drawsTile, a, false, plain, a + ".idx", 2,
         "2 - Error: The compiled log " + a + ".idx is also the output the compiled log's index of item 1"},
        {"item 2's output is item 1's PDF", drawsTile, a, true, plain, aPdf, 2,
         "2 - Error: The compiled log " + aPdf + " is also the output the PDF file of item 1"},
    };
    auto w = editor();
    w->dialogs().openBatchLog = [](const QString&) { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the outputs at the start of each case keeps one case's files from making
        // another pass or fail.
        for (const QString& f : {a, aPdf, next, batchLog})
            QFile::remove(f);
        std::vector<plot::TBatchObj> items = {itemFor(c.data1, 0, -100, c.out1), itemFor(c.data2, 0, -100, c.out2)};
        items[0].formatFile = items[1].formatFile = fx.settings.formatFile;
        items[0].print = c.print1;
        items[1].print = false;
        std::map<QString, QByteArray> inputs;
        for (const QString& f : {tile, drawsTile, plain, fx.settings.formatFile, fx.settings.keywordFile})
            inputs[f] = readAll(f);
        w->dialogs().batchList = [&](std::vector<plot::TBatchObj>& shown, QString&) {
            shown = items;
            return true;
        };
        w->BatchCompile1Click();
        for (const auto& m : ui.messages())
            ADD_FAILURE() << qPrintable(m.text);
        ui.clear();
        const QStringList log = QString::fromLatin1(readAll(batchLog)).split(QStringLiteral("\r\n"));
        ASSERT_EQ(log.size(), 5) << qPrintable(log.join('\n'));
        EXPECT_TRUE(log[1 + c.refused].startsWith(c.why)) << qPrintable(log[1 + c.refused]);
        // The item not refused still compiles, whichever of the two was refused.
        EXPECT_TRUE(log[c.refused == 1 ? 3 : 2].contains(QStringLiteral("successfully compiled.")));
        for (const auto& [file, bytes] : inputs)
            EXPECT_EQ(readAll(file), bytes) << qPrintable(file);
    }
}

// A report asked for by DEBUG= is never written over a file the command
// file's run reads: the refusal is shown, and the run goes on to load the
// data file as it was.
TEST_F(BatchRoads, CommandFileReportNeverNamesAFileTheRunReads)
{
    // The sample log, drawing a bitmap of its folder.
    QByteArray sample = readAll(SamplePath);
    // Finds the end of the SETUP line; if no newline followed it, indexOf would give -1 and
    // setupEnd would be 0, which the next check rejects.
    const qsizetype setupEnd = sample.indexOf('\n', sample.indexOf("SETUP:")) + 1;
    ASSERT_GT(setupEnd, 0);
    // The inserted block makes the data file name tile.bmp, taken from the data file's folder.
    sample.insert(setupEnd, "BITMAP: Core\n-10 -30 tile.bmp\nEND-DATA:\n");
    const QString data = writeText(path(QStringLiteral("well.dat")), sample);
    const QString tile = path(QStringLiteral("tile.bmp"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(tile, "BMP"));
    const QString format = path(QStringLiteral("log.wdf"));
    ASSERT_TRUE(QFile::copy(SampleFormat, format));
    const QString cmd = path(QStringLiteral("cmd.txt"));
    const QString link = path(QStringLiteral("link.dat"));
    // A symbolic link to the data file, so the refusal has to look through the link to the file it
    // names.
    ASSERT_TRUE(QFile::link(data, link));
    const QString tileLink = path(QStringLiteral("tile-link.txt"));
    ASSERT_TRUE(QFile::link(tile, tileLink));
    // The program folder is the test's folder.
    const QString notes = writeText(path(QStringLiteral("Kernav98.INF")), "Revision notes\r\n");
    const QString notesName = path(QStringLiteral("notes.txt"));
    // A hard link gives the notes file a second name with no link file to follow; POSIX link()
    // returns 0 on success.
    ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(notesName).constData()), 0);
    struct Case {
        const char* name;
        QString report;
        const char* why;
    };
    // Each case aims the report at one file the run reads, either directly or through another
    // name; the last is the settings file of the program folder, checked whether or not it exists.
    const Case cases[] = {
        {"the data file", data, "is an input file (the data file)"},
        {"the data file through a link", link, "is an input file (the data file)"},
        {"the format file", format, "is an input file (the format file)"},
        {"the command file itself", cmd, "is an input file (the batch command file)"},
        {"a bitmap the data file names", tile, "is an input file (a bitmap the data file names)"},
        {"a link to that bitmap", tileLink, "is an input file (a bitmap the data file names)"},
        {"the program's revision notes", notes, "is an input file (the revision notes of the program folder)"},
        {"a second name of them", notesName, "is an input file (the revision notes of the program folder)"},
        {"the program's settings", path(QStringLiteral("Kernav98.cn2")),
         "is an input file (the plotting settings of the program folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DEBUG comes first, so the report is refused before the data and format files are read.
        writeText(cmd, "DEBUG=" + c.report.toUtf8() + "\r\nDATAFILE=" + data.toUtf8() + "\r\nFORMATFILE="
                           + format.toUtf8() + "\r\n");
        std::map<QString, QByteArray> inputs;
        // A missing settings file reads as empty, so its snapshot also shows whether the refused
        // report created it.
        for (const QString& f : {data, format, cmd, tile, notes, path(QStringLiteral("Kernav98.cn2"))})
            inputs[f] = readAll(f);
        ui.clear();
        auto w = editor();
        w->openCommandLine({QStringLiteral("BATCH=") + cmd});
        w->runPendingBatch();
        // The refusal is the only message; the run is not stopped by it.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("The report (DEBUG=) ") + c.report))
            << qPrintable(ui.messages()[0].text);
        EXPECT_TRUE(ui.messages()[0].text.contains(QLatin1String(c.why))) << qPrintable(ui.messages()[0].text);
        for (const auto& [file, bytes] : inputs)
            EXPECT_EQ(readAll(file), bytes) << qPrintable(file);
        // The data file still loads as it was, and the format file is taken too.
        EXPECT_EQ(w->fileName(), data) << "the run goes on with the data file";
        EXPECT_EQ(plot::LogEdSettings.formatFile, format);
    }
}
