// Closing a program's main window closes its viewer windows first (a
// library's printable index, which is untitled). The question about the
// unsaved index is asked once; Cancel keeps that window and the program,
// No lets both go.

#include "designer/ui/twyvane98frm.h"
#include "graphics/libraryindex.h"
#include "graphics/viewerwindowhook.h"
#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "platform/printerpage.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/ui/openviewerwindow.h"
#include "viewer/ui/tvistrelform.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Matched exactly, CR LF pairs included; questionsAsked() counts the recorded messages equal to
// this text.
const QString Question = QStringLiteral("Vistrel - (Untitled) has not been saved.\r\n\r\nDo you want to save?");

class MainWindowClose : public ::testing::Test {
protected:
    // Four files from PROGRAM_DIR are copied into the temporary folder, which then becomes the
    // program folder under the name Kernav98. Every global changed here is restored in TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"QUARVEX.ERR", "Kelvane.Sym", "Kelvane.Pat", "Kernavo.Key"})
            QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(name), m_dir.filePath(QLatin1String(name)));
        m_savedDir = kit::ProgramDir();
        m_savedBase = kit::ExeBaseName();
        m_savedApp = kit::AppSettings();
        m_savedLogEd = plot::LogEdSettings;
        kit::SetProgramFolder(m_dir.path() + "/", QStringLiteral("Kernav98"));
        kit::AppSettings() = kit::TAppSettings::Defaults();
        kit::AppSettings().setPromptToSave(true);
        viewer::GeneralOptions() = viewer::TGeneralOptions{};
        plot::LogEdSettings = plot::DefaultLogEdSettings(m_dir.path());
        plot::LogEdSettings.showTutorial = false;
        // TearDown clears the viewer window opener and closer again with empty functions, so they
        // do not outlive the fixture.
        viewer::InstallViewerWindows();
    }
    void TearDown() override
    {
        gfx::SetViewerWindowOpener({});
        gfx::SetViewerWindowsCloser({});
        kit::AppSettings() = m_savedApp;
        plot::LogEdSettings = m_savedLogEd;
        viewer::GeneralOptions() = viewer::TGeneralOptions{};
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        // Checked after every test, so any prompt the script did not expect fails the test that
        // raised it.
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(" | ").toStdString();
    }

    // The count covers every message recorded since the test began. It is 1 after the Cancel close
    // and 2 after the No close, so each close asks exactly once.
    int questionsAsked() const
    {
        int n = 0;
        for (const platform::RecordedMessage& m : ui.messages())
            n += m.text == Question;
        return n;
    }

    // The main window shown with a symbol index open beside it; then the
    // main window is closed twice: answered Cancel, then No.
    void closeWithAnIndexOpen(QWidget& main)
    {
        main.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(gfx::ShowSymbolIndex());
        QPointer<viewer::TVistrelForm> index;
        // The index is found by scanning the top-level widgets for a visible viewer form; if
        // several are visible, the last one found is kept.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f->isVisible())
                index = f;
        ASSERT_TRUE(index);
        QCoreApplication::processEvents();
        // The untitled index has a file on disk. Its name is taken now so its existence can be
        // checked after the window is gone: Cancel keeps it, No removes it.
        const QString file = index->FileName();

        // Escape on the question answers Cancel.
        ui.queueAnswer(platform::Answer::Cancel);
        // close() returns false when the close is refused, here by the Cancel answer.
        EXPECT_FALSE(main.close());
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_EQ(questionsAsked(), 1);
        EXPECT_TRUE(main.isVisible());
        ASSERT_TRUE(index);
        EXPECT_TRUE(index->isVisible());
        EXPECT_TRUE(QFile::exists(file));

        ui.queueAnswer(platform::Answer::No);
        EXPECT_TRUE(main.close());
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_EQ(questionsAsked(), 2);
        EXPECT_FALSE(main.isVisible());
        // The QPointer turns null only once the form is really deleted, so the posted deferred
        // deletions are run before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(index);
        EXPECT_FALSE(QFile::exists(file));
    }

    // ui is declared before scope, so scope is built after it and destroyed before it.
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QTemporaryDir m_dir;

private:
    QString m_savedDir, m_savedBase;
    kit::TAppSettings m_savedApp;
    plot::TLogEdSettings m_savedLogEd;
};

TEST_F(MainWindowClose, Kernav98AsksOnceAboutAnUnsavedIndexAndCancelKeepsBoth)
{
    plot::TLogEditorFrm editor;
    closeWithAnIndexOpen(editor);
}

TEST_F(MainWindowClose, Wyvn98AsksOnceAboutAnUnsavedIndexAndCancelKeepsBoth)
{
    // The program name is switched before the form is built, so the designer sees itself as Wyvn98
    // in the same folder.
    kit::SetProgramFolder(m_dir.path() + "/", QStringLiteral("Wyvn98"));
    designer::TWyvane98Frm designerWindow;
    designerWindow.measurePrinterPage = [] { return platform::defaultPrinterPage(); };
    // FormCreate is called by hand, after the page measure is set, and before closeWithAnIndexOpen
    // shows the window.
    designerWindow.FormCreate({});
    closeWithAnIndexOpen(designerWindow);
}

}  // namespace
