// A program installed for all users lives in a folder its users cannot
// write, and finds no settings files there on its first start. Each program
// then runs on its default settings, held in memory, with its status window
// and hints, and says once that its settings cannot be saved and why.

#include "../fixtures/readonlyfolder.h"

#include "graphics/g_object.h"
#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "kit/ui/statusform.h"
#include "kit/ui/tricksui.h"
#include "platform/scriptedprompter.h"
#include "plotter/batch/batchoutput.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/plotwindowlink.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/tvistrelform.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const NotSaved = "The settings cannot be saved: ";

// The files an installation puts beside the programs, without the programs.
void copyShippedFiles(const QString& folder)
{
    const QDir from(QStringLiteral(PROGRAM_DIR));
    for (const char* name : {"Kelvane.Pat", "Kelvane.Sym", "Kernavo.Key", "QUARVEX.ERR", "Dlg_atrb.atd"})
        ASSERT_TRUE(QFile::copy(from.filePath(QLatin1String(name)), folder + QLatin1Char('/') + QLatin1String(name)))
            << name;
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("LogFiles")));
    QDirIterator it(from.filePath(QStringLiteral("LogFiles")), QDir::Files);
    while (it.hasNext()) {
        it.next();
        ASSERT_TRUE(QFile::copy(it.filePath(), folder + QStringLiteral("/LogFiles/") + it.fileName()));
    }
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stands in for the plot window: keeps what the compile showed.
struct ShownPlot : plot::PlotWindowLink {
    QByteArray shown;
    bool checkPrinterAndPage() override { return true; }
    bool askSavePlot() override { return true; }
    void showCompiledLog(const QString& outputFile) override { shown = readAll(outputFile); }
    void compileFailed() override {}
};

// Compiled pages go nowhere; the run's log says what became of each item.
struct NoPrinter : plot::BatchOutput {
    int finish(const plot::TBatchObj&, const QString&, const plot::TLogEdSettings&) override { return 1; }
};

class ReadOnlyStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_out.isValid());
        copyShippedFiles(m_folder.path());
    }
    void TearDown() override
    {
        m_readOnly.reset();
        QDir::setCurrent(m_savedCwd);
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        kit::AppSettings() = m_savedApp;
        plot::LogEdSettings = m_savedLogEd;
        viewer::GeneralOptions() = m_savedViewer;
        kit::DestroyStatusWindow();
        kit::ForgetSettingsNotSaved();
    }
    // Makes the program folder refuse files; false when it cannot be done here.
    bool lockFolder()
    {
        m_readOnly = std::make_unique<testfix::ReadOnlyFolder>(m_folder.path());
        return m_readOnly->active();
    }
    QString folder() const { return m_folder.path() + QLatin1Char('/'); }

    QStringList messages() const
    {
        QStringList out;
        for (const platform::RecordedMessage& m : ui.messages())
            out << m.text;
        return out;
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_out;
    std::unique_ptr<testfix::ReadOnlyFolder> m_readOnly;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QString m_savedCwd = QDir::currentPath();
    QString m_savedDir = kit::ProgramDir();
    QString m_savedBase = kit::ExeBaseName();
    kit::TAppSettings m_savedApp = kit::AppSettings();
    plot::TLogEdSettings m_savedLogEd = plot::LogEdSettings;
    viewer::TGeneralOptions m_savedViewer = viewer::GeneralOptions();
};

// The plotting program's start, as its main runs it, then a compile with
// its progress, a batch list and the closing of the editor.
TEST_F(ReadOnlyStart, ThePlotterRunsOnItsDefaultsAndSaysSoOnce)
{
    if (!lockFolder())
        GTEST_SKIP() << "this folder cannot be made read-only here";
    kit::SetProgramFolder(m_folder.path(), QStringLiteral("Kernav98"));
    kit::AppSettings().setHints(0);
    kit::InstallTricksUi();
    kit::StartTricks();
    EXPECT_EQ(kit::AppSettings().bytes(), kit::TAppSettings::Defaults().bytes());
    ASSERT_NE(kit::StatusForm(), nullptr) << "no status window: long work could show no progress";
    EXPECT_EQ(kit::StatusSinkInstalled(), kit::StatusForm());
    EXPECT_TRUE(kit::HintsEnabled());

    plot::LogEdSettings = plot::TLogEdSettings{};
    try {
        plot::LogEdSettings = plot::LoadLogEdSettings(folder());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the settings were not loaded: " << e.what();
    }
    plot::TLogEdSettings defaults = plot::DefaultLogEdSettings(folder());
    defaults.showTutorial = false;  // no tutorial player here, as in a folder that takes files
    EXPECT_EQ(plot::encodeLogEdSettings(plot::LogEdSettings), plot::encodeLogEdSettings(defaults));

    int progressLines = 0;
    QObject::connect(kit::StatusForm()->statusMemo()->model(), &QAbstractItemModel::rowsInserted,
                     [&progressLines](const QModelIndex&, int first, int last) { progressLines += last - first + 1; });
    ShownPlot plotWindow;
    NoPrinter noPrinter;
    {
        plot::TLogEditorFrm editor;
        editor.setPlotWindowLink(&plotWindow);
        editor.setBatchOutput(&noPrinter);
        editor.openCommandLine({folder() + QStringLiteral("LogFiles/Sample1.dat")});
        editor.dialogs().depth = [](int) { return true; };
        editor.Compile1Click();
        EXPECT_FALSE(plotWindow.shown.isEmpty()) << "the sample log was not compiled";
        EXPECT_GT(progressLines, 0) << "the compile showed no progress";

        // A batch list with the settings' format file.
        plot::TBatchObj item;
        item.dataFile = folder() + QStringLiteral("LogFiles/Sample1.dat");
        item.formatFile = plot::LogEdSettings.formatFile;
        item.topDepth = 0;
        item.bottomDepth = -100;
        item.print = false;
        item.outputFile = m_out.filePath(QStringLiteral("one.knv"));
        editor.dialogs().batchList = [&item](std::vector<plot::TBatchObj>& list, QString&) {
            list = {item};
            return true;
        };
        QString log;
        editor.dialogs().openBatchLog = [&log](const QString& f) {
            log = f;
            return true;
        };
        editor.BatchCompile1Click();
        EXPECT_TRUE(QFile::exists(item.outputFile));
        EXPECT_TRUE(readAll(log).contains("successfully compiled.")) << readAll(log).toStdString();
        editor.close();
    }

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(QStringLiteral("\n---\n")));
    EXPECT_TRUE(shown[0].startsWith(QLatin1String(NotSaved))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(folder() + QStringLiteral("Kernav98.CN1"))) << qPrintable(shown[0]);
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.CN*")}, QDir::Files).isEmpty());
}

// The viewer's options: the first window runs on the defaults, and neither
// its opening nor its closing says more than once that they stay unsaved.
TEST_F(ReadOnlyStart, AViewerWindowRunsOnDefaultOptionsAndSaysSoOnce)
{
    kit::SetProgramFolder(m_folder.path(), QStringLiteral("Kernav98"));
    // A drawing to look at, outside the program folder.
    gfx::g_object g;
    g.FileName = m_out.filePath(QStringLiteral("box.tsy"));
    g.OpenWrite();
    g.WritePenColor(0xFF0000);
    g.WriteRectangle(0, 0, 200, 100);
    g.WriteHeader();
    g.Close();
    if (!lockFolder())
        GTEST_SKIP() << "this folder cannot be made read-only here";
    kit::ForgetSettingsNotSaved();
    viewer::GeneralOptions() = viewer::TGeneralOptions{};
    {
        viewer::TVistrelForm w;
        w.resize(500, 400);
        w.show();
        ui.queueFileName(g.FileName);
        w.OpenOptionClick();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("box.tsy"), Qt::CaseInsensitive))
            << qPrintable(w.windowTitle());
        w.close();
    }
    viewer::TGeneralOptions defaults = viewer::GeneralOptions();
    viewer::FillDefaultGeneralOptions(defaults);
    EXPECT_EQ(viewer::toBytes(viewer::GeneralOptions()), viewer::toBytes(defaults));
    EXPECT_EQ(viewer::GeneralOptions().loaded, 1);

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(QStringLiteral("\n---\n")));
    EXPECT_TRUE(shown[0].startsWith(QLatin1String(NotSaved))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Vistrl.CN1"))) << qPrintable(shown[0]);
}

// The programs themselves, started as a user starts them: the plotter on a
// batch command file that compiles and shows the sample log, the designer
// on the sample design. Each says once, on standard error where nobody is
// at the keyboard, that its settings cannot be saved, and nothing else goes
// wrong.
TEST_F(ReadOnlyStart, TheProgramsStartInAFolderTheyCannotWrite)
{
    struct Case {
        const char* program;
        const char* shotsVariable;
        const char* shot;
    };
    const Case cases[] = {
        {"Kernav98", "KERNAV98_SCREENSHOTS", "plotwindow.png"},
        {"Wyvn98", "WYVN98_SCREENSHOTS", "designer.png"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(c.program),
                                folder() + QLatin1String(c.program)));
    const QString commands = m_out.filePath(QStringLiteral("display.txt"));
    {
        QFile f(commands);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DATAFILE=" + QFile::encodeName(folder()) + "LogFiles/Sample1.dat\r\nTOP=0\r\nBOTTOM=-100\r\nDISPLAY\r\n");
    }
    if (!lockFolder())
        GTEST_SKIP() << "this folder cannot be made read-only here";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const QString shots = m_out.filePath(QLatin1String(c.program));
        // A temporary folder of its own: no other running copy is found there.
        const QString temp = m_out.filePath(QStringLiteral("tmp-") + QLatin1String(c.program));
        ASSERT_TRUE(QDir().mkpath(temp));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(c.shotsVariable), shots);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), temp);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_out.path());
        const QStringList arguments = QLatin1String(c.program) == QLatin1String("Kernav98")
                                          ? QStringList{QStringLiteral("BATCH=") + commands}
                                          : QStringList{folder() + QStringLiteral("LogFiles/Log1.wdf")};
        p.start(folder() + QLatin1String(c.program), arguments);
        const bool finished = p.waitForFinished(90000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(finished) << "the program waited for an answer";
        EXPECT_EQ(p.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(said.count(QLatin1String(NotSaved)), 1) << qPrintable(said);
        EXPECT_EQ(said.count(QStringLiteral("Cannot create")), 1) << qPrintable(said);
        EXPECT_TRUE(said.contains(folder() + QLatin1String(c.program) + QStringLiteral(".CN1"))) << qPrintable(said);
        for (const char* wrong : {"Tutorial file missing", "Could not find", "Missing pattern", "Missing symbol",
                                  "Error", "error"})
            EXPECT_FALSE(said.contains(QLatin1String(wrong))) << wrong << " in:\n" << qPrintable(said);

        // The window shows the log or the design: plenty of ink on white.
        const QImage shot(shots + QLatin1Char('/') + QLatin1String(c.shot));
        ASSERT_FALSE(shot.isNull());
        int ink = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                ink += qGray(shot.pixel(x, y)) < 96;
        EXPECT_GT(ink, 200) << "the window shows almost nothing";
    }
}

}  // namespace
