// The viewer window's commands on a drawing cut short: each replays it,
// meets the end of the file part way, says so, and opens nothing; the
// drawing, an older file the command was told to write over and the
// folder are as they were. Append, which copies bytes, stops at an
// addition that is no drawing.

#include "../viewer/viewerfixture.h"

#include "viewer/ui/tvistrelform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <map>
#include <memory>

namespace {

class FailedCommands : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kit::AppSettings().setPromptToSave(false);
        const QString whole = writeGraphic(QStringLiteral("whole.tsy"), [](gfx::g_object& g) {
            for (int i = 0; i < 300; ++i)
                g.WriteLine3D(-100.0 + i * 0.001, 40.0, 0.0, -99.0, 40.5 + i * 0.001, 0.0);
        });
        QFile f(whole);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        QFile::remove(whole);
        // Cut inside the last line record.
        bytes.chop(20);
        m_cut = path(QStringLiteral("cut.tsy"));
        write(m_cut, bytes);
        write(path(QStringLiteral("old.dxf")), "an older DXF file");
        write(path(QStringLiteral("old.wmf")), "an older metafile");
        write(path(QStringLiteral("notes.tsy")), "notes, not a drawing");
        m_shown = writeGraphic(QStringLiteral("shown.tsy"), [](gfx::g_object& g) {
            g.WriteLine3D(-100.0, 40.0, 0.0, -99.0, 41.0, 0.0);
        });
        w = std::make_unique<TVistrelForm>();
        w->resize(500, 400);
        w->show();
        w->openResult = [this](const QString& file, bool, double, double) { m_opened << file; };
        w->chooseRescale = [](viewer::RescaleChoice&) { return true; };
        w->chooseFit = [](double& west, double& north, double& east, double& south) {
            west = 0;
            east = 10;
            south = 0;
            north = 10;
            return true;
        };
        w->chooseUtm = [](bool, int& meridian, bool& northern) {
            meridian = -99;
            northern = true;
            return true;
        };
        w->chooseClip = [](double&, double&, double&, double&) { return true; };
        w->chooseDxfOptions = [](viewer::DxfOptions&) { return true; };
        w->chooseWmfDensity = [](double&) { return true; };
    }
    void TearDown() override
    {
        w.reset();
        ProgramFolderTest::TearDown();
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> s;
        const QDir dir(path(QString()));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                s[name] = f.readAll();
        }
        return s;
    }

    std::unique_ptr<TVistrelForm> w;
    QString m_cut, m_shown;
    QStringList m_opened;
};

TEST_F(FailedCommands, EveryCommandOnADrawingCutShortSaysSoAndChangesNothing)
{
    struct Command {
        const char* what;
        bool onCut;  // the window shows the cut drawing; else it is added
        std::function<void()> run;
    };
    const Command commands[] = {
        {"Rescale", true, [&] { w->RescaleShift1->trigger(); }},
        {"New coordinates", true, [&] { w->NewCoordinates1->trigger(); }},
        {"UTM to degrees", true, [&] { w->UTMtoDegrees1->trigger(); }},
        {"Degrees to UTM", true, [&] { w->DegreestoUTM1->trigger(); }},
        {"Clip", true, [&] { w->Clip1->trigger(); }},
        {"Export DXF", true,
         [&] {
             ui.queueFileName(path(QStringLiteral("old.dxf")));
             w->DXF1->trigger();
         }},
        {"Export WMF", true,
         [&] {
             ui.queueFileName(path(QStringLiteral("old.wmf")));
             w->WMF1->trigger();
         }},
        // Append copies the addition's bytes as they are; one that is no
        // drawing stops it before anything is written.
        {"Append", false,
         [&] {
             ui.queueFileName(path(QStringLiteral("notes.tsy")));
             w->Append1->trigger();
         }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        ui.queueFileName(c.onCut ? m_cut : m_shown);
        w->OpenOptionClick();
        const std::map<QString, QByteArray> before = snapshot();
        const std::size_t shown = ui.messages().size();
        m_opened.clear();
        c.run();
        QCoreApplication::processEvents();
        EXPECT_GT(ui.messages().size(), shown) << "nothing was said";
        EXPECT_TRUE(m_opened.isEmpty()) << m_opened.join(' ').toStdString();
        EXPECT_EQ(snapshot(), before) << "a file was changed, or one was left behind";
    }
}

}  // namespace
