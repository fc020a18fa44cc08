// The settings files of the three programs are read only when they are
// regular files: anything else of their name (a named pipe, which would
// hold the start until some other program wrote to it) counts as a
// damaged file, and the program goes on with the defaults.

#include "designer/settings/twyvanerdef.h"
#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "viewer/options/tgeneraloptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// While a loader runs, opens and closes the pipe's other end every few
// seconds, so that a loader blocked on the pipe goes on (and the test ends
// instead of hanging); says whether it ever had to.
class PipeRelease {
public:
    // m_thread is declared last, so it is constructed after the mutex, the condition variable and
    // both flags, and run() never sees them unbuilt.
    explicit PipeRelease(const QString& pipe) : m_pipe(QFile::encodeName(pipe)), m_thread([this] { run(); }) {}
    // Leaving the scope by any path stops and joins the thread; destroying a still-joinable
    // std::thread would end the program.
    ~PipeRelease() { finish(); }
    // Sets m_done under the lock so the wait's predicate sees it, then joins. m_released is read
    // only after the join, so the read does not race the thread. A second call, as from the
    // destructor, finds the thread no longer joinable and returns the same flag.
    bool finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    // The lock is held except while waiting. wait_for returns false only when three seconds pass
    // with m_done still false, and each such timeout opens and closes the pipe once.
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; })) {
            // Opening the other end lets a loader blocked in its own open of the pipe go on, and
            // closing at once leaves it nothing more to read. O_NONBLOCK keeps this open from
            // blocking the helper thread.
            const int fd = ::open(m_pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            // Set even when the open failed: it records that the loader outlasted at least one
            // three-second wait.
            m_released = true;
        }
    }

    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // m_done and m_released are both read and written only under m_mutex.
    bool m_done = false;
    bool m_released = false;
    std::thread m_thread;
};

TEST(SettingsFiles, ANamedPipeInPlaceOfASettingsFileGivesTheDefaultsAtOnce)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // The program folder, the base name and the app settings are changed by the cases, so they are
    // saved here and put back after the loop.
    const QString savedDir = kit::ProgramDir();
    const QString savedBase = kit::ExeBaseName();
    const kit::TAppSettings savedApp = kit::AppSettings();

    struct Case {
        const char* exe;
        const char* file;
        std::function<bool()> loadGivesDefaults;
    };
    const plot::ScreenMetrics screen;
    const QSize designerScreen(1024, 768);
    const Case cases[] = {
        {"Kernav98", "Kernav98.CN1",
         [] {
             // promptToSave is flipped from its default first, so settings the load left untouched
             // would not equal the defaults. Only a load that falls back to the defaults passes.
             kit::AppSettings().setPromptToSave(!kit::TAppSettings::Defaults().promptToSave());
             kit::LoadAppSettings();
             return kit::AppSettings().bytes() == kit::TAppSettings::Defaults().bytes();
         }},
        {"Wyvn98", "Wyvn98.CN1",
         [] {
             kit::AppSettings().setPromptToSave(!kit::TAppSettings::Defaults().promptToSave());
             kit::LoadAppSettings();
             return kit::AppSettings().bytes() == kit::TAppSettings::Defaults().bytes();
         }},
        {"Kernav98", "Kernav98.cn2",
         [&] {
             plot::TLogEdSettings defaults = plot::DefaultLogEdSettings(folder, screen);
             // The expected value is DefaultLogEdSettings with showTutorial false, which is what
             // the load is checked to give.
             defaults.showTutorial = false;
             return plot::encodeLogEdSettings(plot::LoadLogEdSettings(folder, screen))
                    == plot::encodeLogEdSettings(defaults);
         }},
        {"Wyvn98", "Wyvn98.CNF",
         [&] {
             designer::TWyvanerDef def;
             def.Load(designerScreen);
             designer::TWyvanerDef defaults;
             defaults.SetDefaults(designerScreen);
             return designer::encodeDesignerSettings(def.Settings) == designer::encodeDesignerSettings(defaults.Settings);
         }},
        {"Vistrl", "Vistrl.CN1",
         [] {
             viewer::TGeneralOptions defaults = viewer::GeneralOptions();
             viewer::FillDefaultGeneralOptions(defaults);
             // The expected options have loaded set to 1, which the read is compared against byte
             // for byte.
             defaults.loaded = 1;
             return viewer::toBytes(viewer::ReadGeneralOptions()) == viewer::toBytes(defaults);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        kit::SetProgramFolder(folder, QLatin1String(c.exe));
        const QString pipe = folder + QLatin1String(c.file);
        // mkfifo fails on a name that exists, so any earlier file of this name goes first. The
        // cases share one folder, and Kernav98 is used by two of them with different files.
        QFile::remove(pipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        // Built after the pipe exists and before the loader runs, so its thread is watching for
        // the whole load.
        PipeRelease release(pipe);
        bool defaults = false;
        // A loader that throws is a failure of this case only: defaults stays false and the loop
        // goes on to the next file.
        try {
            defaults = c.loadGivesDefaults();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the loader threw: " << e.what();
        }
        // finish() returns true when at least one three-second wait timed out, that is, the loader
        // ran that long.
        EXPECT_FALSE(release.finish()) << "the loader waited on the pipe";
        EXPECT_TRUE(defaults);
        // The pipe is removed so that the next case starts in a folder without it.
        QFile::remove(pipe);
    }
    kit::SetProgramFolder(savedDir, savedBase);
    kit::AppSettings() = savedApp;
}

}  // namespace
