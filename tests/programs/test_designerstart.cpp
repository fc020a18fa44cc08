// The data editor's "Current Log Format" command starts the real designer
// of the program folder on the current format file.

#include "designer/settings/twyvanerdef.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(DesignerStart, TheEditorsCommandOpensTheFormatInWyvn98)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A program folder of its own, so that the designer's settings file
    // lands there and not beside the build's programs.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/Wyvn98"), dir.filePath("Wyvn98")));
    const QString format = dir.filePath("My Format; odd.wdf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf"), format));
    const QString savedDir = kit::ProgramDir();
    const QString savedBase = kit::ExeBaseName();
    const plot::TLogEdSettings savedSettings = plot::LogEdSettings;
    kit::SetProgramFolder(dir.path() + "/", QStringLiteral("Kernav98"));
    plot::LogEdSettings = plot::DefaultLogEdSettings(dir.path());
    plot::LogEdSettings.showTutorial = false;
    plot::LogEdSettings.formatFile = format;

    // The designer's screenshot aid closes it by itself once it is up.
    const QString shots = dir.filePath("shots");
    qputenv("WYVN98_SCREENSHOTS", shots.toLocal8Bit());
    {
        TLogEditorFrm editor;
        editor.ViewtheCurrentFormat1Click();
    }
    qunsetenv("WYVN98_SCREENSHOTS");
    EXPECT_TRUE(ui.messages().empty());

    // The designer saves its settings when its window closes.
    const QString settings = dir.filePath("Wyvn98.CNF");
    QDeadlineTimer deadline(30000);
    while (QFile(settings).size() < designer::TDesignerSettings::Size && !deadline.hasExpired())
        QThread::msleep(50);
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const designer::TDesignerSettings s = designer::decodeDesignerSettings(f.readAll());
    EXPECT_EQ(designer::TWyvanerDef::Text(s.currentFile), format);
    const QImage shot(dir.filePath("shots/designer.png"));
    EXPECT_FALSE(shot.isNull());

    kit::SetProgramFolder(savedDir, savedBase);
    plot::LogEdSettings = savedSettings;
}

}  // namespace
