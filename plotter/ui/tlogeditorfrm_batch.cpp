// The data editor's two batch roads: the batch command file named on the
// command line, and the batch list of the Log menu.

#include "plotter/ui/tlogeditorfrm.h"

#include "kit/ui/ttextviewdialog.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "platform/exceptionreport.h"
#include "platform/fonts.h"
#include "platform/prompter.h"
#include "plotter/batch/batchoutput.h"
#include "plotter/batch/compilebatchitem.h"
#include "plotter/batch/tcommands.h"
#include "plotter/datafile/dialogrules.h"
#include "plotter/datafile/logedsettings.h"

#include <QDir>
#include <QFileInfo>

namespace plot {

void TLogEditorFrm::RunCommandFile()
{
    showMinimized();
    plot::TCommands commands;
    commands.commandArgument = m_batchFile;
    // Rejected lines were shown one by one; what was accepted still applies.
    commands.ParseCommandFile();
    auto& settings = plot::LogEdSettings;
    if (commands.reportWanted) {
        try {
            commands.WriteReport(m_commandLine, settings);
        } catch (...) {
            platform::reportCurrentException();
        }
    }
    bool compiled = false;
    if (!commands.dataFileGiven) {
        platform::prompter().error(QStringLiteral("The command line parameters must include the Data file name.\r\r")
                                   + m_commandLine);
    } else {
        commands.ApplySettings(settings);
        if (loadFile(commands.dataFile)) {
            QDir::setCurrent(QFileInfo(commands.dataFile).absolutePath());
            commands.ApplyDepths(settings, m_doc.setupValue(0), m_doc.setupValue(1));
            UpdateCaptionAndStatus();
            if (commands.display) {
                showNormal();
                // The depth dialog is not shown on this road, so its bound
                // on the log's length is checked here: a tiny scale would
                // otherwise compile a log no page count can hold.
                if (const auto tooLong = plot::plotLengthProblem(settings.topDepth, settings.bottomDepth, settings.scale))
                    platform::prompter().error(*tooLong);
                else
                    // The page check has said what it found; an unattended
                    // run compiles on whatever it said.
                    compiled = compileShownPages(false);
            }
        }
    }
    if (isMinimized())
        showNormal();
    // The plot window came up over the editor after a compile and keeps the focus.
    if (compiled && m_plotWindow)
        m_plotWindow->activateWindow();
}

void TLogEditorFrm::BatchCompile1Click()
{
    QStringList log = plot::BatchLogStart();
    // The run puts each item's values into the settings; the user's own
    // (saved or not) come back afterwards.
    const plot::TLogEdSettings before = plot::LogEdSettings;
    std::vector<plot::TBatchObj> items;
    QString listFile;
    if (!m_dialogs.batchList(items, listFile))
        return;
    try {
        platform::prompter().setBusy(true);
        plot::PdfBatchOutput pdf;
        plot::BatchOutput& output = m_batchOutput ? *m_batchOutput : pdf;
        QString logFile = plot::BatchLogPath(kit::ProgramDir());
        // A report over a file the run reads would destroy it: it goes to
        // the run's work folder then.
        if (kit::OutputClash(plot::BatchRunInputs(items, plot::LogEdSettings, listFile), {{QString(), logFile}}))
            logFile = plot::BatchLogPath(kit::TempDir());
        plot::BatchRunClaims claims;
        plot::RunBatchItems(items, log, plot::LogEdSettings, output, platform::screenPixelsPerInch(),
                            {listFile, logFile}, &claims);
        // So too when an item's compiled log draws a bitmap of the report's
        // name (the item was refused).
        if (kit::OutputClash(claims.inputs, {{QString(), logFile}}))
            logFile = plot::BatchLogPath(kit::TempDir());
        kit::HideStatus();
        try {
            plot::SaveBatchLog(logFile, log);
        } catch (const base::IoError& e) {
            // An installed program may not write to its own folder: the
            // report still reaches the user, from the run's work folder.
            if (e.code() != base::IoError::AccessDenied)
                throw;
            logFile = plot::BatchLogPath(kit::TempDir());
            plot::SaveBatchLog(logFile, log);
        }
        // Without a desktop to open it the user would see nothing of the
        // run's report.
        if (!m_dialogs.openBatchLog || !m_dialogs.openBatchLog(logFile))
            kit::ShowTextFile(QStringLiteral("Batchlog.txt"), logFile, this);
    } catch (...) {
        kit::HideStatus();
        platform::reportCurrentException();
    }
    plot::LogEdSettings = before;
    platform::prompter().setBusy(false);
    UpdateCaptionAndStatus();
}

}  // namespace plot
