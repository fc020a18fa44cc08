// The import commands of the viewer window with their dialogs: the AGL
// compiler (append on and off), the AGL editor, the line-type picker, the
// DLG import dialog with an attribute table and the attribute editor.

#include "../viewer/viewerfixture.h"

#include "viewer/import/tdlg_to_quarvex_object.h"
#include "viewer/ui/tdlgattrfrm.h"
#include "viewer/ui/tdlgform.h"
#include "viewer/ui/tlinetypedialog.h"
#include "viewer/ui/tqgleditfrm.h"
#include "viewer/ui/tqlgcompfrm.h"
#include "viewer/ui/tvistrelform.h"

#include "graphics/tsyrecords.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tsymboldialog.h"
#include "kit/fileutil.h"
#include "kit/ui/ttextviewdialog.h"
#include "platform/codepage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// compares as empty instead of failing the test.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the lines of the gfx::dumpTsy listing that contain record, each line at most once: a
// listing with two "TsyPolyline" lines gives 2.
int count(const QString& file, const char* record)
{
    int n = 0;
    for (const QString& line : gfx::dumpTsy(readAll(file)))
        n += line.contains(QLatin1String(record));
    return n;
}

// Each test gets a shown, empty viewer window. openResult records every file the window would open
// in another window, and TearDown deletes those files.
class ImportTest : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kit::AppSettings().setPromptToSave(false);
        w = std::make_unique<viewer::TVistrelForm>();
        w->resize(500, 400);
        w->show();
        w->openResult = [this](const QString& file, bool, double, double) { opened << file; };
        // The fixture AGL file. The tests expect its drawing to hold three polylines and three
        // aligned texts.
        agl = QStringLiteral(TEST_SOURCE_DIR "/fixtures/every_statement.agl");
    }
    void TearDown() override
    {
        // Closed as a user closes it: a drawing it shows from a work file
        // takes that file with it.
        if (w)
            w->close();
        w.reset();
        // Files handed to openResult have no window to take them, so they are removed here.
        for (const QString& f : opened)
            QFile::remove(f);
        ProgramFolderTest::TearDown();
    }
    // Writes base.tsy with one two-point polyline and shows it, so that an import has a drawing to
    // add to.
    void openGraphic()
    {
        const QString file = writeGraphic(QStringLiteral("base.tsy"), [](gfx::g_object& g) {
            g.WritePolyline(0);
            g.WritePoint(-10, -10);
            g.WritePoint(-5, -8);
            g.WriteEndList();
        });
        ui.queueFileName(file);
        w->OpenOptionClick();
        ASSERT_TRUE(w->Drawn());
    }
    // The compile dialog as the user drives it: the file and the choice.
    void compileWith(const QString& file, std::optional<bool> append)
    {
        // chooseAgl runs a real TQLGCompFrm. load sets the append choice, which presetAppend
        // records; then the file is typed, and a given append overrides the preset radio while
        // nullopt keeps it. Only an accepted OK stores the choice and the output name.
        w->chooseAgl = [=, this](bool& a, QString& output) {
            viewer::TQLGCompFrm f;
            f.load(a);
            presetAppend = f.AppendRb->isChecked();
            f.FileNameEd->setText(file);
            if (append)
                (*append ? f.AppendRb : f.CreateNewRb)->setChecked(true);
            f.OKBtn->click();
            if (f.result() != QDialog::Accepted)
                return false;
            f.store(a, output);
            return true;
        };
        w->QGLCompileClick();
    }
    // In the program folder or the run's work folder.
    QStringList workFiles(const QString& pattern) const
    {
        // A compiled file may land in either folder, so both listings are joined.
        return QDir(path(QString())).entryList({pattern}, QDir::Files) +
               QDir(kit::TempDir()).entryList({pattern}, QDir::Files);
    }

    std::unique_ptr<viewer::TVistrelForm> w;
    QStringList opened;
    QString agl;
    bool presetAppend = false;
};

TEST_F(ImportTest, AglIntoAnEmptyWindowIsShownThere)
{
    // With nothing drawn the preset is Create New. The compiled drawing is then shown in this
    // window from its temporary file named "AGL…", and no other window is asked for.
    compileWith(agl, std::nullopt);
    EXPECT_FALSE(presetAppend);
    EXPECT_TRUE(w->Drawn());
    EXPECT_TRUE(QFileInfo(w->FileName()).fileName().startsWith(QStringLiteral("AGL")));
    EXPECT_EQ(w->temporaryFile(), w->FileName());
    EXPECT_TRUE(opened.isEmpty());
    // The options keep the last AGL file as Windows-1252 bytes.
    EXPECT_EQ(platform::fromWindows1252(viewer::GeneralOptions().lastAglFile), agl);
}

TEST_F(ImportTest, AglAppendedToTheShownDrawingOpensTheCopy)
{
    openGraphic();
    // With a drawing shown the preset is Append. The combined copy, named "apnd…", goes to
    // openResult, and this window keeps base.tsy.
    compileWith(agl, true);
    EXPECT_TRUE(presetAppend);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith(QStringLiteral("apnd")));
    // Both drawings: the base polyline and the AGL file's three.
    EXPECT_EQ(count(opened[0], "TsyPolyline"), 4);
    EXPECT_EQ(count(opened[0], "TsyAlignedText"), 3);
    EXPECT_TRUE(workFiles(QStringLiteral("AGL*")).isEmpty());  // the compiled file went into the copy
    EXPECT_EQ(w->FileName(), path(QStringLiteral("base.tsy")));
}

TEST_F(ImportTest, AglAsANewDiagramOpensItsOwnWindow)
{
    openGraphic();
    // Create New with a drawing shown sends the compiled drawing alone to its own window: three
    // polylines, without the base one.
    compileWith(agl, false);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith(QStringLiteral("AGL")));
    EXPECT_EQ(count(opened[0], "TsyPolyline"), 3);
}

TEST_F(ImportTest, AFailedCompileKeepsTheDialogOpen)
{
    // "COLOR: 1 x 3" has a non-number where a colour value goes.
    QFile bad(path(QStringLiteral("bad.agl")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("COLOR: 1 x 3\n");
    bad.close();
    viewer::TQLGCompFrm f;
    f.load(false);
    f.FileNameEd->clear();
    // OK stays disabled while the name box is empty.
    EXPECT_FALSE(f.OKBtn->isEnabled());
    f.FileNameEd->setText(bad.fileName());
    EXPECT_TRUE(f.OKBtn->isEnabled());
    f.OKBtn->click();
    // The failed compile leaves the dialog not accepted, gives no output name and leaves no AGL
    // work file behind.
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.output().isEmpty());
    EXPECT_TRUE(workFiles(QStringLiteral("AGL*")).isEmpty());
    const QStringList errors = errorsShown();
    ASSERT_EQ(errors.size(), 2);  // the tokenizer's and the compiler's
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Invalid entry on line 1:")));
    // The editor's file name comes back into the dialog.
    f.editAgl = [](QString& p) {
        // The name the edit hook returns stands for a file the editor saved; EditBtn writes it
        // into the name box.
        p = QStringLiteral("/made/by/the/editor.agl");
        return true;
    };
    f.EditBtn->click();
    EXPECT_EQ(f.FileNameEd->text(), QStringLiteral("/made/by/the/editor.agl"));
}

TEST_F(ImportTest, TheEditorInsertsCommandsOnLinesOfTheirOwn)
{
    // Each Add command goes on a line of its own. The expected text shows POLYLINE: placed above
    // "0 0" with a blank line after it, not splitting that line.
    viewer::TQGLEditFrm e;
    e.start(QString());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("AGL Editor: Untitled"));
    e.Editor->setPlainText(QStringLiteral("0 0\n1 1"));
    QTextCursor c = e.Editor->textCursor();
    c.setPosition(1);  // inside "0 0"
    e.Editor->setTextCursor(c);
    e.AddPolylineClick();
    c.movePosition(QTextCursor::End);  // at the end of "1 1"
    e.Editor->setTextCursor(c);
    // pickLineType receives the current style 0 and width 1; the style 2 it returns is written as
    // "LINESTYLE: -2".
    e.pickLineType = [](std::uint8_t& style, int& width) {
        EXPECT_EQ(style, 0);
        EXPECT_EQ(width, 1);
        style = 2;
        return true;
    };
    e.AddLineTypeClick();
    e.pickColor = [](std::uint32_t& color) {
        // 0x804020 is written low byte first: 0x20, 0x40, 0x80 give "32 64 128".
        color = 0x804020;
        return true;
    };
    // The text now ends in an empty line. COLOR goes onto that line, since the result shows no
    // blank line before it, and SYMBOL follows on a new line.
    e.Editor->appendPlainText(QString());  // an empty line at the end
    c.movePosition(QTextCursor::End);
    e.Editor->setTextCursor(c);
    e.AddColorClick();
    e.pickSymbol = [](int& symbol) {
        // The symbol offered starts at 2; the 17 returned goes into the SYMBOL line.
        EXPECT_EQ(symbol, 2);
        symbol = 17;
        return true;
    };
    e.AddSymbolClick();
    EXPECT_EQ(e.Editor->toPlainText(),
              QStringLiteral("POLYLINE:\n\n0 0\n1 1\nLINESTYLE: -2\nCOLOR: 32 64 128\nSYMBOL: X Y Size 17"));

    // Save As proposes the filter's extension; the question comes first on New.
    ui.queueAnswer(platform::Answer::Yes);
    // Yes answers the save question that New asks. The queued name answers the Save As dialog that
    // follows, since the text has no file yet.
    ui.queueFileName(path(QStringLiteral("drawn.agl")));
    e.NewClick();
    ASSERT_FALSE(ui.fileRequests().empty());
    // The dialog offers "Untitled.qgl" although the text is saved as drawn.agl, and the saved file
    // has CRLF line ends.
    EXPECT_EQ(ui.fileRequests().back().initialName, QStringLiteral("Untitled.qgl"));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Do you want to save the modified QGL file?"));
    EXPECT_TRUE(readAll(path(QStringLiteral("drawn.agl"))).startsWith("POLYLINE:\r\n\r\n0 0\r\n"));
    EXPECT_TRUE(e.Editor->toPlainText().isEmpty());
}

// Edit/Create names a file that is not there yet: the editor starts empty
// under that name, without an error, and Save writes it there. A relative
// name is held absolute, so Save still finds its folder after the current
// folder has moved.
TEST_F(ImportTest, TheEditorCreatesAFileNamedThatDoesNotExistYet)
{
    // Three spellings of drawings/fresh.agl are tried: absolute, bare relative and "./" relative,
    // each read while drawings is the current folder.
    const QString savedCwd = QDir::currentPath();
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("drawings")));
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("drawings"))));
    const QString fresh = path(QStringLiteral("drawings/fresh.agl"));
    for (const QString& named : {fresh, QStringLiteral("fresh.agl"), QStringLiteral("./fresh.agl")}) {
        SCOPED_TRACE(named.toStdString());
        // The file is removed on each pass, so every start meets a name with no file behind it.
        QFile::remove(fresh);
        ui.clear();
        ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("drawings"))));
        viewer::TQGLEditFrm e;
        e.start(named);
        EXPECT_TRUE(ui.messages().empty()) << qPrintable(ui.messages().empty() ? QString() : ui.messages()[0].text);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("AGL Editor: ") + fresh);
        EXPECT_EQ(e.fileName(), fresh);
        EXPECT_TRUE(e.Editor->toPlainText().isEmpty());
        EXPECT_FALSE(e.Editor->document()->isModified());
        e.AddPolygonClick();
        // The current folder moves away before Save, so Save finds the drawings folder only if the
        // name was made absolute at start.
        ASSERT_TRUE(QDir::setCurrent(savedCwd));
        EXPECT_TRUE(e.SaveClick());
        EXPECT_TRUE(ui.fileRequests().empty());  // saved under its name at once
        EXPECT_EQ(readAll(fresh), QByteArray("POLYGON:\r\n"));
        // Save As offers the file itself, in its folder.
        ui.queueFileName(std::nullopt);
        // The nullopt queued above cancels the Save As dialog; only its proposed name and folder
        // are checked.
        e.SaveAsClick();
        ASSERT_EQ(ui.fileRequests().size(), 1u);
        EXPECT_EQ(ui.fileRequests()[0].initialName, QStringLiteral("fresh.agl"));
        EXPECT_EQ(ui.fileRequests()[0].initialDir, path(QStringLiteral("drawings")));
    }
    // An existing file that cannot be read is still an error.
    QFile::setPermissions(fresh, QFileDevice::Permissions());
    // Removing every permission does not stop reading on every system, so this check runs only
    // when the file really cannot be opened.
    if (!QFile(fresh).open(QIODevice::ReadOnly)) {
        ui.clear();
        viewer::TQGLEditFrm e;
        e.start(fresh);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Cannot open the file ") + fresh);
    }
    QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir::setCurrent(savedCwd);
}

TEST_F(ImportTest, TheEditorsSymbolIsPickedFromTheDefaultLibraryWithoutColour)
{
    // colourShown starts true, so a picker that is never reached fails the colour check.
    bool colourShown = true;
    QString library;
    int preset = 0;
    // The guard puts back the runner that SetLibraryDialogRunner returned when the test ends.
    struct RunnerGuard {
        gfx::LibraryDialogRunner previous;
        ~RunnerGuard() { gfx::SetLibraryDialogRunner(previous); }
    } guard{gfx::SetLibraryDialogRunner([&](QDialog& d) {
        // The runner gets the dialog in place of running it. A dialog of another type makes the
        // reference dynamic_cast throw std::bad_cast. The runner records what the picker shows,
        // picks 42 and reports Accepted.
        auto& picker = dynamic_cast<gfx::TSymbolDialog&>(d);
        colourShown = !picker.ColorButton->isHidden();
        library = picker.libraryFile();
        preset = picker.symbol();
        picker.setSymbol(42);
        return int(QDialog::Accepted);
    })};
    viewer::TQGLEditFrm e;
    e.start(QString());
    e.AddSymbolClick();
    EXPECT_EQ(e.Editor->toPlainText(), QStringLiteral("SYMBOL: X Y Size 42"));
    EXPECT_EQ(preset, 2);
    EXPECT_FALSE(colourShown);
    // The library is the Kelvane.Sym that the fixture copied into the program folder.
    EXPECT_EQ(QFileInfo(library).fileName(), QStringLiteral("Kelvane.Sym"));
}

TEST_F(ImportTest, TheLineTypePickerReturnsTheClickedSample)
{
    viewer::TLineTypeDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Line Type"));
    ASSERT_EQ(d.samples.size(), 11);
    // Sample 3 gives style 3 with width 1, and sample 10 gives style 0 with width 7.
    d.samples[3]->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.chosenStyle(), 3);
    EXPECT_EQ(d.chosenWidth(), 1);
    viewer::TLineTypeDialog thick;
    thick.samples[10]->click();
    EXPECT_EQ(thick.chosenStyle(), 0);
    EXPECT_EQ(thick.chosenWidth(), 7);
    QImage image(40, 10, QImage::Format_RGB32);
    // The colour 0x0000FF paints the line as qRgb(255,0,0): red is in the low byte, as in the
    // editor's colour line.
    viewer::DrawLineTypeSample(0, 1, 0x0000FF, image);
    // Pixel (0,0) is the black frame, (20,5) at mid-height is the line, and (20,2) is the white
    // background.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));      // the frame
    EXPECT_EQ(image.pixel(20, 5), qRgb(255, 0, 0));  // the line
    EXPECT_EQ(image.pixel(20, 2), qRgb(255, 255, 255));
}

class DlgImportTest : public ImportTest {
protected:
    // Map Information writes into the current folder: the test's own, for
    // the test's run only.
    void SetUp() override
    {
        ImportTest::SetUp();
        savedCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(path(QString())));
        table = path(QStringLiteral("small.atd"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.atd"), table));
        dlg = QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg");
        viewer::TGeneralOptions& o = viewer::GeneralOptions();
        // The options point the import at the copied table, with a red default line of width 1 and
        // undefined entities plotted.
        o.dlgAttributeTable = platform::toWindows1252(table);
        o.dlgLineColor = 0xFF0000;
        o.dlgLineWidth = 1;
        o.dlgPlotUndefined = 1;
    }
    void TearDown() override
    {
        QDir::setCurrent(savedCwd);
        ImportTest::TearDown();
    }
    QString table, dlg, savedCwd;
};

TEST_F(DlgImportTest, TheImportDialogConvertsWithTheTable)
{
    // The test runs with undefined entities plotted and not. Each pass uses a fresh window, and
    // the previous one is closed first.
    for (bool plotUndefined : {true, false}) {
        SCOPED_TRACE(plotUndefined);
        if (w)
            w->close();  // with the drawing it shows, as a user closes it
        w = std::make_unique<viewer::TVistrelForm>();
        w->show();
        QStringList reports;
        // runDlgImport drives a real TDlgForm and reports whether OK accepted it.
        w->runDlgImport = [&](const QString& file, const QString& output) {
            viewer::TDlgForm f;
            f.DlgFileName = file;
            f.OutputName = output;
            EXPECT_EQ(f.AttributeTableName->text(), table);
            // click is used rather than setChecked so that the box's handler also turns the
            // defaults group on or off.
            if (f.PlotUndefinedEntities->isChecked() != plotUndefined)
                f.PlotUndefinedEntities->click();
            EXPECT_EQ(f.DefaultPropertiesGroup->isEnabled(), plotUndefined);
            f.DefaultLine->setCurrentIndex(2);
            // showTextFile collects the report's path and title instead of showing them.
            f.showTextFile = [&](const QString& p, const QString& title) {
                reports << p << title;
            };
            f.DlgSummaryBtn->click();
            f.OkBtn->click();
            return f.result() == QDialog::Accepted;
        };
        ui.queueFileName(dlg);
        w->OpenDLG1Click();
        ASSERT_TRUE(w->Drawn());
        EXPECT_TRUE(QFileInfo(w->FileName()).fileName().startsWith(QStringLiteral("DLGp")));
        // Five polylines with undefined entities plotted and four without, so one of the five is
        // an undefined entity.
        EXPECT_EQ(count(w->FileName(), "TsyPolyline"), plotUndefined ? 5 : 4);
        // Thick line: width 3 for the undefined lines.
        EXPECT_EQ(viewer::GeneralOptions().dlgLineWidth, 3);
        EXPECT_EQ(viewer::GeneralOptions().dlgPlotUndefined, plotUndefined ? 1 : 0);
        // The report lands in the current folder, the test folder that SetUp made current.
        const QString report = QDir::current().absoluteFilePath(QStringLiteral("DLG.REP"));
        EXPECT_EQ(reports, (QStringList{report, QStringLiteral("Map Information (DLG.REP)")}));
        EXPECT_TRUE(readAll(report).contains("Map Scale ........................... 1:24000"));
    }
}

// Map Information writes "DLG.REP" into the current folder and shows it in
// the programs' text viewer, which stays usable beside the import dialog:
// not modal, with Ok, Copy, Print and Save As.
TEST_F(DlgImportTest, MapInformationShowsTheReportOfTheCurrentFolderInTheTextViewer)
{
    // A modal window would hold the test; it is closed and counted instead.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the report is shown in a modal window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    viewer::TDlgForm f;
    f.DlgFileName = dlg;
    f.OutputName = path(QStringLiteral("out.tsy"));
    f.show();
    f.DlgSummaryBtn->click();
    // Events are processed so the zero-delay timer runs now; a modal report would have run it
    // inside the click.
    QCoreApplication::processEvents();

    const QString report = path(QStringLiteral("DLG.REP"));
    EXPECT_TRUE(readAll(report).contains("Map Scale ........................... 1:24000"));
    // The QPointer turns null once the viewer is deleted, which is checked after its Ok.
    QPointer<kit::TTextViewDialog> view = f.findChild<kit::TTextViewDialog*>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Map Information (DLG.REP)"));
    // SameFile allows the viewer's name to be spelt differently from the path built here.
    EXPECT_TRUE(kit::SameFile(view->fileName(), report));
    EXPECT_TRUE(view->memo()->toPlainText().contains(QStringLiteral("Map Scale ........................... 1:24000")));
    for (const char* button : {"OkBtn", "CopyBtn", "PrintBtn", "SaveAsBtn"})
        EXPECT_NE(view->findChild<QPushButton*>(QLatin1String(button)), nullptr) << button;

    const QString saved = path(QStringLiteral("map.txt"));
    ui.queueFileName(saved);
    view->findChild<QPushButton*>(QStringLiteral("SaveAsBtn"))->click();
    EXPECT_EQ(readAll(saved), readAll(report));
    view->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    // Ok deletes the viewer by a deferred delete, and sending those events now makes the pointer
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
    EXPECT_TRUE(f.OkBtn->isEnabled());
}

// The report is never written over the DLG file it reports on.
TEST_F(DlgImportTest, TheReportIsNotWrittenOverItsDlgFile)
{
    // The DLG input is itself named DLG.REP in the current folder, where the report would go.
    const QString input = path(QStringLiteral("DLG.REP"));
    ASSERT_TRUE(QFile::copy(dlg, input));
    const QByteArray before = readAll(input);
    viewer::TDlgForm f;
    f.DlgFileName = input;
    f.OutputName = path(QStringLiteral("out.tsy"));
    f.showTextFile = [](const QString&, const QString&) { ADD_FAILURE() << "a report was shown"; };
    f.DlgSummaryBtn->click();
    EXPECT_EQ(readAll(input), before);
    // Exactly one error, and the input keeps its bytes.
    ASSERT_EQ(errorsShown().size(), 1);
    EXPECT_TRUE(errorsShown()[0].startsWith(QStringLiteral("The map information report "))) << errorsShown()[0].toStdString();
}

// A report of the program's own at DLG.REP is replaced without a word; a
// file of the user's only when the user says Yes. No shows the report all
// the same, from the program's temporary folder, and Save As places it.
TEST_F(DlgImportTest, AUsersOwnReportFileIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* name;
        QByteArray before;
        std::optional<platform::Answer> answer;  // none: no question is asked
        bool replaced;
    };
    const QByteArray notes = "Field notes: the creek map, sheet 3.\n";
    // A missing file, or earlier reports that begin with the program's own first lines, are
    // replaced silently. Anything else asks a Yes/No question naming the file, even an empty file
    // or report labels without those first lines.
    const Case cases[] = {
        {"no file", {}, std::nullopt, true},
        {"an earlier report", "USGS OTHER MAP\r\n\r\nMap Name ............................ OLD\r\n", std::nullopt, true},
        {"an earlier CD-ROM report",
         "USGS OTHER MAP\r\n\r\nCD-ROM Format.\r\n\r\nMap Name ............................ OLD\r\n", std::nullopt,
         true},
        {"the user's notes, No", notes, platform::Answer::No, false},
        {"the user's notes, Yes", notes, platform::Answer::Yes, true},
        {"an empty file, No", "", platform::Answer::No, false},
        {"a report's labels without its first lines, No", "Map Name ............................ MINE\r\n",
         platform::Answer::No, false},
    };
    const QString report = path(QStringLiteral("DLG.REP"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QFile::remove(report);
        // A default {} is null and means no file, while "" is not null and writes an empty file.
        if (!c.before.isNull()) {
            QFile f(report);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        if (c.answer)
            ui.queueAnswer(*c.answer);
        // The temporary folder is listed first, to show that a report shown from there is gone
        // again afterwards.
        const QStringList tempBefore = QDir(kit::TempDir()).entryList(QDir::Files);
        viewer::TDlgForm f;
        f.DlgFileName = dlg;
        f.OutputName = path(QStringLiteral("out.tsy"));
        f.show();
        f.DlgSummaryBtn->click();

        // Exactly one message when a question is expected, none otherwise.
        ASSERT_EQ(ui.messages().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_TRUE(ui.messages()[0].text.contains(report)) << ui.messages()[0].text.toStdString();
            EXPECT_EQ(ui.messages()[0].buttons, platform::Buttons::YesNo);
        }
        if (c.replaced)
            EXPECT_TRUE(readAll(report).contains("Map Scale ........................... 1:24000"));
        else
            EXPECT_EQ(readAll(report), c.before);
        // Shown either way; a report kept out of the user's folder leaves
        // nothing behind in the program's.
        QPointer<kit::TTextViewDialog> view = f.findChild<kit::TTextViewDialog*>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->memo()->toPlainText().contains(QStringLiteral("Map Scale ........................... 1:24000")));
        // The viewer shows the DLG.REP file only when it was replaced; otherwise it shows the
        // report from elsewhere.
        EXPECT_EQ(kit::SameFile(view->fileName(), report), c.replaced);
        EXPECT_EQ(QDir(kit::TempDir()).entryList(QDir::Files), tempBefore);
        EXPECT_TRUE(f.OkBtn->isEnabled());
        if (!c.replaced) {
            // Save As in the viewer writes the report wherever the user names.
            const QString placed = path(QStringLiteral("placed.txt"));
            ui.queueFileName(placed);
            view->findChild<QPushButton*>(QStringLiteral("SaveAsBtn"))->click();
            EXPECT_TRUE(readAll(placed).contains("Map Scale ........................... 1:24000"));
            QFile::remove(placed);
        }
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DlgImportTest, AFailedImportLeavesTheWindowAlone)
{
    QFile bad(path(QStringLiteral("bad.dlg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a line graph\n");
    bad.close();
    // OK is clicked with the dialog's defaults.
    w->runDlgImport = [&](const QString& file, const QString& output) {
        viewer::TDlgForm f;
        f.DlgFileName = file;
        f.OutputName = output;
        f.OkBtn->click();
        return f.result() == QDialog::Accepted;
    };
    ui.queueFileName(bad.fileName());
    w->OpenDLG1Click();
    EXPECT_FALSE(w->Drawn());
    // One error names the file, and no "DLGp" work file remains.
    EXPECT_EQ(errorsShown(), QStringList{bad.fileName() + " is not a valid DLG file."});
    EXPECT_TRUE(workFiles(QStringLiteral("DLGp*")).isEmpty());
}

// In the window, a number that does not convert is shown in the tokenizer's
// message box and the drawing still opens; a "-" (the missing value) opens
// it without a message.
TEST_F(DlgImportTest, NumbersThatDoNotConvertAreShownAndTheDrawingOpens)
{
    struct Case {
        const char* name;
        bool inTable;
        const char* from;
        const char* to;
        const char* message;  // empty: none
    };
    const Case cases[] = {
        {"bad number in a coordinate", false, "482500.00", "482x00.00", "Attempting to read real number."},
        {"missing coordinate", false, "482500.00", "-", ""},
        {"missing colour in the table", true, "\t16711680\t", "\t-\t", ""},
        {"bad number in the table", true, "\t16711680\t", "\t16x11680\t", "Attempting to read real number."},
    };
    // The original bytes are kept so that each case edits unchanged text.
    const QByteArray original = readAll(dlg), originalTable = readAll(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = c.inTable ? originalTable : original;
        // The text to replace must be present, so a changed fixture fails here instead of passing
        // unedited.
        ASSERT_TRUE(text.contains(c.from));
        text.replace(c.from, c.to);
        const QString changed = path(c.inTable ? QStringLiteral("changed.atd") : QStringLiteral("changed.dlg"));
        QFile f(changed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        // The table option points at the changed table only in the table cases.
        viewer::GeneralOptions().dlgAttributeTable = platform::toWindows1252(c.inTable ? changed : table);
        if (w)
            w->close();
        w = std::make_unique<viewer::TVistrelForm>();
        w->show();
        w->runDlgImport = [&](const QString& file, const QString& output) {
            viewer::TDlgForm form;
            form.DlgFileName = file;
            form.OutputName = output;
            form.OkBtn->click();
            return form.result() == QDialog::Accepted;
        };
        ui.clear();
        ui.queueFileName(c.inTable ? dlg : changed);
        w->OpenDLG1Click();
        ASSERT_TRUE(w->Drawn());
        // All five polylines open despite the bad or missing value.
        EXPECT_EQ(count(w->FileName(), "TsyPolyline"), 5);
        const QStringList errors = errorsShown();
        // An empty message means none is expected; *c.message tests its first character.
        if (*c.message) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(QLatin1String(c.message))) << errors[0].toStdString();
            // The message names the changed file after " File = ".
            EXPECT_TRUE(errors[0].contains(QStringLiteral(" File = ") + changed)) << errors[0].toStdString();
            EXPECT_EQ(ui.messages().front().title, QStringLiteral("Error"));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

TEST_F(DlgImportTest, TheAttributeEditorKeepsRowsWithoutADescription)
{
    viewer::TDLGAttrFrm e;
    ASSERT_TRUE(e.LoadTable(table));
    EXPECT_EQ(e.windowTitle(), QStringLiteral(" DLG Attributes: ") + table);
    EXPECT_EQ(e.AttrGrid->item(0, 1)->text(), QStringLiteral("Major"));
    // Row 1's colour cell, column 4, holds 16711680, which is 0xFF0000.
    EXPECT_EQ(e.AttrGrid->item(1, 4)->text(), QStringLiteral("16711680"));
    EXPECT_EQ(e.AttrGrid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(e.modified());

    // A click in the Color column runs the colour dialog on the cell's value.
    e.pickColor = [](std::uint32_t& c) {
        EXPECT_EQ(c, 16711680u);
        c = 0x00FF00;
        return true;
    };
    // A click in column 4 hands the cell's value to pickColor, and the returned 0x00FF00 is
    // written back in decimal as 65280.
    e.CellClicked(1, 4);
    EXPECT_EQ(e.AttrGrid->item(1, 4)->text(), QStringLiteral("65280"));
    EXPECT_TRUE(e.modified());

    // Copy a block and paste it below the table.
    e.AttrGrid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);
    e.CopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("50\t400\t499\r\n50\t410\t420\r\n"));
    e.AttrGrid->clearSelection();
    // The paste starts at row 10, column 1, so the second pasted row is row 11 and its third value
    // lands in column 3.
    e.AttrGrid->setRangeSelected(QTableWidgetSelectionRange(10, 1, 10, 1), true);
    e.PasteClick();
    EXPECT_EQ(e.AttrGrid->item(11, 3)->text(), QStringLiteral("420"));

    ASSERT_TRUE(e.SaveClick());
    // Splitting at '\n' leaves the '\r' on each line and an empty piece after the last CRLF: seven
    // lines of text plus that piece make 8.
    const QList<QByteArray> lines = readAll(table).split('\n');
    // Heading, four rows (the last without description) and the two pasted.
    ASSERT_EQ(lines.size(), 8);
    // A row without a description keeps its empty fields as tabs; the pasted row fills three cells
    // and leaves the rest empty.
    EXPECT_EQ(lines[4], QByteArray("50\t600\t699\t32768\t1\t3\t\t\r"));
    EXPECT_EQ(lines[6], QByteArray("50\t410\t420\t\t\t\t\t\r"));

    // New asks first when there are changes.
    e.AttrGrid->item(1, 7)->setText(QStringLiteral("changed"));
    // No answers "Save changes to …?", so New throws the changes away, empties the grid and clears
    // the file name.
    ui.queueAnswer(platform::Answer::No);
    e.NewClick();
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Save changes to ") + table + "?");
    EXPECT_EQ(e.AttrGrid->item(1, 1), nullptr);
    EXPECT_TRUE(e.fileName().isEmpty());
}

// A table that cannot be written names the file; the grid keeps its edits
// and the editor still counts them as unsaved, by Save and by Save As alike.
TEST_F(DlgImportTest, TheAttributeEditorSaysWhichTableItCouldNotSave)
{
    viewer::TDLGAttrFrm e;
    e.show();
    ASSERT_TRUE(e.LoadTable(table));
    e.AttrGrid->setItem(3, 7, new QTableWidgetItem(QStringLiteral("edited")));
    e.CellClicked(3, 7);
    ASSERT_TRUE(e.modified());
    const QString nowhere = path(QStringLiteral("gone/table.atd"));
    // The table is moved away and a folder is made at its name, so Save to the loaded name fails;
    // Save As aims at "gone/", a folder that does not exist.
    ASSERT_TRUE(QFile::rename(table, path(QStringLiteral("moved.atd"))));
    ASSERT_TRUE(QDir().mkpath(table));  // a folder where the table was
    const struct {
        const char* how;
        QString target;
        std::function<void()> save;
    } ways[] = {
        {"Save", table, [&] { e.Save1->trigger(); }},
        {"Save As", nowhere, [&] {
             ui.queueFileName(nowhere);
             e.SaveAs1->trigger();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ui.clear();
        way.save();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Unable to save ") + way.target);
        EXPECT_TRUE(e.modified());
        // After a failed Save As the editor still names the loaded table.
        EXPECT_EQ(e.fileName(), table);
        EXPECT_EQ(e.AttrGrid->item(3, 7)->text(), QStringLiteral("edited"));
    }
    EXPECT_FALSE(QFile::exists(nowhere));
}

}  // namespace
