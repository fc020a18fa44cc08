// The data editor's "Current Log Format" command starts the real designer
// of the program folder on the current format file.

#include "designer/settings/twyvanerdef.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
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
        plot::TLogEditorFrm editor;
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

TEST(DesignerStart, TheScreenshotAidStartsWhateverStandsInPlaceOfTheSettingsFiles)
{
    // A folder or a link to nothing where a settings file belongs: the
    // designer starts on the defaults, and what it cannot read or write is
    // said without waiting for anybody to answer.
    struct Case {
        const char* file;
        bool folder;  // a folder, else a link to a file in no folder
    };
    const Case cases[] = {
        {"Wyvn98.CNF", true},
        {"Wyvn98.CNF", false},
        {"Wyvn98.CN1", true},
        {"Wyvn98.CN1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.folder ? " folder" : " dangling link"));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/Wyvn98"), dir.filePath("Wyvn98")));
        const QString name = dir.filePath(QLatin1String(c.file));
        if (c.folder)
            ASSERT_TRUE(QDir().mkdir(name));
        else
            ASSERT_TRUE(QFile::link(dir.filePath("gone/settings"), name));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WYVN98_SCREENSHOTS"), dir.filePath("shots"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(dir.filePath("Wyvn98"), {});
        const bool finished = p.waitForFinished(60000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
        }
        EXPECT_TRUE(finished) << "the designer waited for an answer";
        EXPECT_FALSE(QImage(dir.filePath("shots/designer.png")).isNull());
    }
}

}  // namespace
