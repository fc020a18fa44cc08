// File > Export > DXF and WMF and File > Import > DXF of the viewer window,
// and the two options dialogs behind them.

#include "../viewer/tsycollector.h"
#include "../viewer/viewerfixture.h"

#include "viewer/ui/tdxfoptsdlg.h"
#include "viewer/ui/tvistrelform.h"
#include "viewer/ui/twmfoptsdlg.h"

#include "kit/ui/trealedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace {

// Each test starts with a drawing on disk, holding one line and one text, and a shown viewer
// window that is still empty; in it DXF export is off and DXF import is on.
class ExchangeMenus : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Save prompts are off, so closing a window raises no question the scripted prompter was
        // not told to expect.
        kit::AppSettings().setPromptToSave(false);
        m_file = writeGraphic(QStringLiteral("shown.tsy"), [](gfx::g_object& g) {
            g.WriteLine3D(0, 0, 0, 100, 50, 0);
            g.WriteAlignedText(90, 121, 10, 10, 0, 5, 0.5, false, QStringLiteral("Text"));
        });
        w = std::make_unique<viewer::TVistrelForm>();
        w->resize(500, 400);
        w->show();
        EXPECT_FALSE(w->DXF1->isEnabled());
        EXPECT_TRUE(w->OpenDXF1->isEnabled());
    }
    void TearDown() override
    {
        // An import can open further viewer windows. These are closed, and their deferred deletes
        // are run, before the fixture's own window goes.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f != w.get())
                f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closed as a user closes it: a drawing it shows from a work file
        // takes that file with it.
        if (w)
            w->close();
        w.reset();
        ProgramFolderTest::TearDown();
    }
    void open()
    {
        // The queued name answers the Open dialog, and the drawing must be shown before a test
        // goes on.
        ui.queueFileName(m_file);
        w->OpenOptionClick();
        ASSERT_TRUE(w->Drawn());
    }

    std::unique_ptr<viewer::TVistrelForm> w;
    QString m_file;
};

TEST_F(ExchangeMenus, ExportsWriteTheirFilesWithTheChosenOptions)
{
    open();
    EXPECT_TRUE(w->DXF1->isEnabled());
    EXPECT_TRUE(w->WMF1->isEnabled());

    // DXF: the options come from the program-wide settings and go back there.
    kit::AppSettings().setDxfLayerName(QStringLiteral("LOGS"));
    // chooseDxfOptions stands in for the DXF options dialog. It sees the layer held in the
    // settings and edits the options in place; returning true means OK.
    w->chooseDxfOptions = [](viewer::DxfOptions& o) {
        EXPECT_EQ(o.layer, QStringLiteral("LOGS"));
        o.layer = QStringLiteral("BORE");
        o.includeElevations = false;
        return true;
    };
    const QString dxf = path(QStringLiteral("out.dxf"));
    ui.queueFileName(dxf);
    w->DXF1->trigger();
    ASSERT_TRUE(QFile::exists(dxf));
    QFile f(dxf);
    f.open(QIODevice::ReadOnly);
    // DXF group code 8 gives the layer, so "8" then "BORE", with CRLF line ends, shows that the
    // layer chosen in the hook reached the file.
    EXPECT_TRUE(f.readAll().contains("\r\n8\r\nBORE\r\n"));
    // The settings now hold the hook's choices, so the next export offers them.
    EXPECT_EQ(kit::AppSettings().dxfLayerName(), QStringLiteral("BORE"));
    EXPECT_EQ(kit::AppSettings().dxfIncludeElevations(), 0);

    // Cancel in the options writes nothing.
    w->chooseDxfOptions = [](viewer::DxfOptions&) { return false; };
    const QString none = path(QStringLiteral("none.dxf"));
    ui.queueFileName(none);
    // The hook now returns false, as Cancel would, and no file appears under the queued name.
    w->DXF1->trigger();
    EXPECT_FALSE(QFile::exists(none));

    // WMF: the density is offered and kept.
    w->chooseWmfDensity = [](double& d) {
        // The density offered starts at 1.0, and the 2.0 the hook returns is kept in WmfScale.
        EXPECT_EQ(d, 1.0);
        d = 2.0;
        return true;
    };
    const QString wmf = path(QStringLiteral("out.wmf"));
    ui.queueFileName(wmf);
    w->WMF1->trigger();
    EXPECT_TRUE(QFile::exists(wmf));
    EXPECT_EQ(w->WmfScale, 2.0);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ExchangeMenus, ImportShowsTheDrawingInTheEmptyWindowThenInNewOnes)
{
    const QString source = path(QStringLiteral("in.dxf"));
    {
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        // A minimal DXF with a single LINE entity from (0,0) to (10,5): codes 10 and 20 give the
        // start, 11 and 21 the end.
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    }
    ui.queueFileName(source);
    w->OpenDXF1->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->Drawn());
    // Into the empty window the import is shown right there, from the window's own temporary file,
    // holding the one line.
    EXPECT_EQ(w->FileName(), w->temporaryFile());
    EXPECT_EQ(viewertest::TsyCollector(w->FileName()).lines.size(), 1u);

    QStringList opened;
    // With a drawing shown, a second import is handed to openResult to open elsewhere instead of
    // replacing this one.
    w->openResult = [&](const QString& file, bool, double, double) { opened << file; };
    ui.queueFileName(source);
    w->OpenDXF1->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(opened[0], w->FileName());
    // No window owns that converted file, so the test removes it.
    QFile::remove(opened[0]);

    // A damaged file leaves no temporary file behind.
    {
        QFile f(source);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The file now stops after the first coordinate. The import gives exactly one message and
        // opens nothing.
        f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n");
    }
    ui.queueFileName(source);
    w->OpenDXF1->trigger();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST(ExchangeDialogs, DensityItemsAndDxfScalesAreChecked)
{
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    viewer::TWMFOptsDlg d;
    // load checks the item for 0.5, 1 or 2; any other density, here 0.75, checks the fourth item,
    // index 3, and puts the value in the Other box.
    const std::pair<double, int> loads[] = {{0.5, 0}, {1.0, 1}, {2.0, 2}, {0.75, 3}};
    for (const auto& [density, item] : loads) {
        d.load(density);
        EXPECT_TRUE(d.Items[item]->isChecked()) << density;
        EXPECT_EQ(d.density(), density);
    }
    EXPECT_EQ(d.OtherDensityEDIT->text(), QStringLiteral("0.75"));
    // Text that is no number reads as a density of 0.
    d.OtherDensityEDIT->setText(QStringLiteral("abc"));
    EXPECT_EQ(d.density(), 0.0);
    d.Items[0]->click();
    EXPECT_EQ(d.OtherDensityEDIT->text(), QStringLiteral("0.5"));
    EXPECT_EQ(d.density(), 0.5);
    // A density of 0 or less would shrink every pattern tile to one unit.
    for (const char* typed : {"0", "-1.5"}) {
        d.load(0.75);
        // Each refused value keeps the dialog from being accepted and gives exactly this one
        // message.
        d.OtherDensityEDIT->SetValue(QString::fromLatin1(typed));
        prompter.clear();
        d.OKBtnClick();
        EXPECT_NE(d.result(), QDialog::Accepted) << typed;
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("The pattern density must be a number greater than 0."));
    }
    // The thousands separator is accepted: "1,234.5" reads as 1234.5.
    d.OtherDensityEDIT->SetValue(QStringLiteral("1,234.5"));
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.density(), 1234.5);
    prompter.clear();

    viewer::TDXFOptsDlg x;
    viewer::DxfOptions o;
    // With rescaling on the horizontal scale box is enabled. A "0" in it fails OK with one
    // message, and "50" passes and comes back through values().
    o.rescale = true;
    o.horizontalScale = QStringLiteral("0");
    x.load(o);
    EXPECT_TRUE(x.HorScaleEDIT->isEnabled());
    x.OKBtnClick();
    EXPECT_NE(x.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages().size(), 1u);
    x.HorScaleEDIT->setText(QStringLiteral("50"));
    x.OKBtnClick();
    EXPECT_EQ(x.result(), QDialog::Accepted);
    EXPECT_EQ(x.values().horizontalScale, QStringLiteral("50"));
    // Unticking Rescale disables the scale box.
    x.RescaleCB->setChecked(false);
    EXPECT_FALSE(x.HorScaleEDIT->isEnabled());
}

}  // namespace
