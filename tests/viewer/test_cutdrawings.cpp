// A drawing that ends inside a record is refused by the commands that take
// its bytes as they are (append, annotate, legend) as by every command that
// replays it: "Read beyond end of file", a non-zero exit, the input as it
// was and no output, whether the output is another file or the input
// itself, through the tool and through the calls the viewer window makes.

#include "viewerfixture.h"

#include "viewer/convert/borderannotation.h"
#include "viewer/convert/graphicoperations.h"
#include "viewer/legend/legendbuilder.h"
#include "viewer/options/tgeneraloptions.h"

#include "base/error.h"
#include "graphics/tsyrecords.h"

#include <QDir>
#include <QProcess>
#include <functional>
#include <map>

namespace {

using namespace viewertest;

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class CutDrawingTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_whole = bytesOf(writeGraphic(QStringLiteral("whole.tsy"), [](gfx::g_object& g) {
            g.WriteLine3D(0, 0, 0, 1000, 500, 0);
            g.WriteText(QStringLiteral("label"), 500, 250);
            g.WriteLine3D(0, 500, 0, 1000, 0, 0);  // the last record: 4 + 36 bytes
        }));
        ASSERT_GT(m_whole.size(), 100);
        m_folder = QFileInfo(path(QStringLiteral("whole.tsy"))).absolutePath();
        viewer::FillDefaultGeneralOptions(m_options);
        m_options.legendMainTitle = 1;
        m_options.legendMainTitleText = "Site";
    }

    struct Cut {
        const char* name;
        QByteArray bytes;
    };
    std::vector<Cut> cuts() const
    {
        return {{"inside the header", m_whole.left(20)},
                {"inside the last record", m_whole.left(m_whole.size() - 20)},
                {"one byte short", m_whole.left(m_whole.size() - 1)}};
    }

    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> s;
        for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            s[name] = bytesOf(QDir(m_folder).filePath(name));
        return s;
    }

    QByteArray m_whole;
    QString m_folder;
    viewer::TGeneralOptions m_options;
};

TEST_F(CutDrawingTest, TheToolRefusesACutDrawingAndLeavesEveryFileAsItWas)
{
    writeBytes(path(QStringLiteral("legend.opt")), viewer::toBytes(m_options));
    struct Case {
        const char* verb;
        QStringList files;  // "cut.tsy" is the cut drawing
        QStringList options;
    };
    const Case cases[] = {
        {"append", {"cut.tsy", "whole.tsy", "out.tsy"}, {}},
        {"append", {"whole.tsy", "cut.tsy", "out.tsy"}, {}},
        {"annotate", {"cut.tsy", "out.tsy"}, {}},
        {"annotate", {"cut.tsy", "cut.tsy"}, {}},
        {"legend", {"cut.tsy", "out.tsy"}, {"--options", "legend.opt"}},
        {"legend", {"cut.tsy", "cut.tsy"}, {"--options", "legend.opt"}},
    };
    for (const Cut& cut : cuts()) {
        writeBytes(path(QStringLiteral("cut.tsy")), cut.bytes);
        for (const Case& c : cases) {
            for (const bool olderOutput : {false, true}) {
                QFile::remove(path(QStringLiteral("out.tsy")));
                if (olderOutput)
                    writeBytes(path(QStringLiteral("out.tsy")), "an older file");
                QStringList args{QLatin1String(c.verb)};
                for (const QString& f : c.files)
                    args << path(f);
                for (const QString& o : c.options)
                    args << (o.endsWith(QLatin1String(".opt")) ? path(o) : o);
                SCOPED_TRACE(std::string(cut.name) + ": tsytool " + args.join(u' ').toStdString());
                const std::map<QString, QByteArray> before = snapshot();
                QProcess p;
                p.start(QStringLiteral(PROGRAM_DIR "/tsytool"), args);
                ASSERT_TRUE(p.waitForFinished(60000));
                const QString err = QString::fromLocal8Bit(p.readAllStandardError());
                EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
                EXPECT_TRUE(err.contains(QStringLiteral("Read beyond end of file ") + path(QStringLiteral("cut.tsy"))))
                    << err.toStdString();
                EXPECT_EQ(snapshot(), before) << "a file was changed, or one was left behind";
            }
        }
    }
}

// The viewer's Append and Legend copy the shown drawing and append the
// chosen file, or the legend built beside it, to the copy; its Annotate
// writes the annotated copy. Each refuses a cut drawing before the copy
// takes its name.
TEST_F(CutDrawingTest, TheWindowsCallsRefuseACutDrawingAndLeaveNoCopy)
{
    const QString cut = path(QStringLiteral("cut.tsy")), whole = path(QStringLiteral("whole.tsy"));
    const QString copy = path(QStringLiteral("copy.tsy")), legend = path(QStringLiteral("LGND.tsy"));
    viewer::BuildLegend(legend, m_options, viewer::LegendExtents{0, 1000, 0, 500}, 200);
    ui.clear();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    kit::TAppSettings settings = kit::TAppSettings::Defaults();
    const Case cases[] = {
        {"append to the cut drawing", [&] { viewer::AppendToCopy(cut, whole, copy); }},
        {"append the cut drawing", [&] { viewer::AppendToCopy(whole, cut, copy); }},
        {"legend beside the cut drawing", [&] { viewer::AppendToCopy(cut, legend, copy); }},
        {"append in place", [&] { viewer::AppendGraphicFile(cut, whole); }},
        {"annotate", [&] { viewer::AnnotateToFile(cut, copy, settings); }},
        {"annotate in place", [&] { viewer::AnnotateToFile(cut, cut, settings); }},
        {"legend", [&] { viewer::LegendToFile(cut, copy, m_options); }},
        {"legend in place", [&] { viewer::LegendToFile(cut, cut, m_options); }},
    };
    for (const Cut& c : cuts()) {
        writeBytes(cut, c.bytes);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + k.name);
            const std::map<QString, QByteArray> before = snapshot();
            try {
                k.call();
                ADD_FAILURE() << "not refused";
            } catch (const base::Error& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Read beyond end of file ") + cut);
            }
            EXPECT_EQ(snapshot(), before) << "a file was changed, or one was left behind";
        }
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A drawing whose last record is a bitmap is whole only with all of its
// image bytes; with them it is appended as before.
TEST_F(CutDrawingTest, ABitmapIsWholeOnlyWithItsImageBytes)
{
    const QString file = writeGraphic(QStringLiteral("bitmap.tsy"), [](gfx::g_object& g) {
        g.WriteLine3D(0, 0, 0, 10, 10, 0);
        g.WriteBitmap(QByteArray(300, 'x'), 0, 10, 10, 0);
    });
    EXPECT_NO_THROW(gfx::requireWholeRecords(file));
    const QByteArray bytes = bytesOf(file);
    writeBytes(file, bytes.left(bytes.size() - 1));
    try {
        gfx::requireWholeRecords(file);
        ADD_FAILURE() << "not refused";
    } catch (const base::IoError& e) {
        EXPECT_EQ(e.code(), base::IoError::ReadPastEnd);
    }
}

}  // namespace
