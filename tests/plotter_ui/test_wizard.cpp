// The log wizard run against the real data editor: a walk from the first
// page to a compiled log in the plot window, and Cancel at every step.

#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tkernavofrm.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/twizardfrm.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both files come from the build's program folder: SamplePath is the data file opened through the
// wizard, and SampleFormat is the format every format prompt answers with.
const QString SamplePath = QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat");
const QString SampleFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

// Each test gets a fresh editor linked to a plot window, with the editor's dialogs replaced by
// lambdas that record what was asked and answer from optionsAnswer and formatAnswer.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        kit::SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
        plot::LogEdSettings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
        plot::LogEdSettings.showTutorial = false;
        plot::LogEdSettings.formatFile = SampleFormat;
        plot.printerAvailable = [] { return false; };
        w = std::make_unique<plot::TLogEditorFrm>();
        w->setPlotWindowLink(&plot);
        // The plot window is handed over with a placement callback that puts it below the editor's
        // geometry g.
        w->setPlotWindow(&plot, [this](const QRect& g) { plot.placeBelowEditor(g); });
        w->dialogs().depth = [](int) { return true; };
        // Each options request appends its page to optionPages, so a test can check which settings
        // page was asked for, and answers with optionsAnswer.
        w->dialogs().options = [this](int page) {
            optionPages << page;
            return optionsAnswer;
        };
        // When formatAnswer is false the prompt fails and leaves name untouched; otherwise it
        // fills in SampleFormat.
        w->dialogs().formatFile = [this](QString& name, int) {
            if (!formatAnswer)
                return false;
            name = SampleFormat;
            return true;
        };
    }
    void TearDown() override
    {
        plot.setPlotSaved(true);
        // The editor is destroyed before the settings and the program folder are restored, so it
        // never runs against restored state while it is alive.
        w.reset();
        plot::LogEdSettings = m_savedSettings;
        kit::SetProgramFolder(m_savedDir, m_savedBase);
    }

    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    static QPushButton* button(plot::TWizardFrm& wizard, const char* name)
    {
        auto* b = wizard.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    // Member initializers run before SetUp, so these three capture the global settings and program
    // folder before SetUp overwrites them.
    plot::TLogEdSettings m_savedSettings = plot::LogEdSettings;
    QString m_savedDir = kit::ProgramDir();
    QString m_savedBase = kit::ExeBaseName();
    QTemporaryDir m_dir;
    platform::ScriptedPrompter ui;
    // Declared after ui, so it is destroyed first and never outlives the prompter it installs.
    platform::ScopedPrompter scope{ui};
    // Declared before w, and TearDown resets w early, so the editor never outlives the plot window
    // it is linked to.
    plot::TKernavoFrm plot{nullptr, false};
    std::unique_ptr<plot::TLogEditorFrm> w;
    QList<int> optionPages;
    // Both default to true: the options and format prompts are confirmed unless a test sets these
    // to false.
    bool optionsAnswer = true;
    bool formatAnswer = true;
};

TEST_F(Wizard, WalksFromSettingsToACompiledLogInThePlotWindow)
{
    w->show();
    QStringList seen;
    // The hook runs inside WizardBtnClick on the wizard the editor builds, and every step happens
    // inside it. seen only gets "finish" if the hook reaches its last step.
    w->dialogs().wizard = [&](plot::TWizardFrm& wizard) {
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), "Brisko Wizard");
        EXPECT_EQ(wizard.currentPage(), 0);
        EXPECT_FALSE(wizard.BackBtn->isEnabled());
        EXPECT_EQ(wizard.helpContext(), 211);
        // Settings on the first page must ask for options page 0 and nothing else.
        button(wizard, "SettingsBtn")->click();
        EXPECT_EQ(optionPages, QList<int>{0});
        wizard.NextBtn->click();
        EXPECT_EQ(wizard.helpContext(), 212);
        EXPECT_TRUE(wizard.BackBtn->isEnabled());
        wizard.NextBtn->click();
        EXPECT_EQ(wizard.currentPage(), 2);
        // The queued name answers the file prompt that Open raises next.
        ui.queueFileName(SamplePath);
        button(wizard, "OpenBtn")->click();
        EXPECT_TRUE(wizard.dataChosen());
        wizard.NextBtn->click();
        EXPECT_EQ(wizard.currentPage(), 3);
        EXPECT_EQ(wizard.NextBtn->text(), "&Finish");
        EXPECT_TRUE(wizard.CompileRb->isChecked()) << "a chosen data file preselects the compile";
        seen << "finish";
        wizard.NextBtn->click();
        EXPECT_FALSE(wizard.isVisible());
    };
    w->WizardBtnClick();
    EXPECT_EQ(seen, QStringList{"finish"});
    EXPECT_EQ(w->windowTitle(), "Kernavo98 - " + SamplePath);
    ASSERT_TRUE(plot.isVisible());
    EXPECT_TRUE(plot.view().hasLog());
    // Every message the prompter collected is reported as a failure, so the walk has to pass
    // without any message box.
    for (const auto& m : ui.messages())
        ADD_FAILURE() << qPrintable(m.text);
}

// Each step's own Cancel, then the wizard's: the editor is as it was,
// though the finish page offers the compile once Open or Create ran.
TEST_F(Wizard, CancelAtEveryStepChangesNothing)
{
    w->openCommandLine({SamplePath});
    const QString title = w->windowTitle();
    const int pages = w->TabPC->count();
    const bool modified = w->document().modified();
    const plot::TLogEdSettings settings = plot::LogEdSettings;
    // From here on, the options and format prompts both refuse, as a user's Cancel would.
    optionsAnswer = false;
    formatAnswer = false;

    // stopAt is the page on which the wizard's Cancel is pressed. Take stopAt 3: Next is pressed
    // on pages 0 and 1, and on page 2 Open and Create run before the last Next, which lands on
    // page 3. Only this round queues a file name.
    for (int stopAt = 0; stopAt < 4; ++stopAt) {
        SCOPED_TRACE(stopAt);
        w->dialogs().wizard = [&](plot::TWizardFrm& wizard) {
            wizard.show();
            button(wizard, "SettingsBtn")->click();
            for (int page = 0; page < stopAt; ++page) {
                if (wizard.currentPage() == 2) {
                    // Open and Create each mark the data step done,
                    // cancelled or not.
                    ui.queueFileName(std::nullopt);
                    button(wizard, "OpenBtn")->click();
                    EXPECT_TRUE(wizard.dataChosen()) << "Open, cancelled";
                    button(wizard, "CreateBtn")->click();
                    EXPECT_TRUE(wizard.dataChosen()) << "Create, cancelled";
                }
                wizard.NextBtn->click();
            }
            if (stopAt == 3) {
                EXPECT_TRUE(wizard.CompileRb->isChecked());
            }
            wizard.CancelBtn->click();
        };
        w->WizardBtnClick();
        EXPECT_EQ(w->windowTitle(), title);
        EXPECT_EQ(w->TabPC->count(), pages);
        EXPECT_EQ(w->document().modified(), modified);
        EXPECT_EQ(plot::LogEdSettings.formatFile, settings.formatFile);
        EXPECT_FALSE(plot.isVisible());
    }
    // The one file answer, queued in the last round, must have been taken by Open.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << qPrintable(ui.unexpected().join('\n'));
}

// Open and Create, each alone and cancelled, both preselect the compile.
TEST_F(Wizard, CancelledOpenOrCreateStillPreselectsTheCompile)
{
    formatAnswer = false;
    for (const char* name : {"OpenBtn", "CreateBtn"}) {
        SCOPED_TRACE(name);
        w->dialogs().wizard = [&](plot::TWizardFrm& wizard) {
            wizard.show();
            wizard.NextBtn->click();
            wizard.NextBtn->click();
            EXPECT_FALSE(wizard.dataChosen());
            // Only Open is given a queued answer, and it cancels.
            if (QLatin1String(name) == QLatin1String("OpenBtn"))
                ui.queueFileName(std::nullopt);
            button(wizard, name)->click();
            EXPECT_TRUE(wizard.dataChosen());
            wizard.NextBtn->click();
            EXPECT_TRUE(wizard.CompileRb->isChecked());
            wizard.CancelBtn->click();
        };
        w->WizardBtnClick();
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_FALSE(plot.isVisible());
}

// Finishing with the edit choice closes the wizard without compiling, and
// Back walks the pages down again.
TEST_F(Wizard, FinishWithEditChoiceDoesNotCompile)
{
    // The wizard is built directly with its own commands, without the editor; the compile command
    // fails the test if it ever runs.
    plot::WizardCommands commands;
    commands.compile = [] { ADD_FAILURE() << "compiled"; };
    plot::TWizardFrm wizard(commands);
    // Three Next clicks reach the finish page with no data chosen, so Edit is the preselected
    // choice.
    for (int i = 0; i < 3; ++i)
        wizard.NextBtn->click();
    EXPECT_TRUE(wizard.EditRb->isChecked());
    wizard.BackBtn->click();
    EXPECT_EQ(wizard.currentPage(), 2);
    EXPECT_EQ(wizard.helpContext(), 213);
    EXPECT_EQ(wizard.NextBtn->text(), "&Next >>");
    wizard.NextBtn->click();
    wizard.NextBtn->click();
    // Finish with Edit chosen still accepts the dialog.
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

}  // namespace
