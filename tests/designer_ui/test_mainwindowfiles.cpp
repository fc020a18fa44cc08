// The designer's Open, Save, Save As and Print commands on the main window,
// with every dialog answered by the scripted prompter.

#include "designer/design/headerextents.h"
#include "designer/design/tentitycnt.h"
#include "designer/ui/dialogsupport.h"
#include "designer/ui/editentity.h"
#include "dialogscript.h"
#include "designer/ui/entityboxview.h"
#include "designer/ui/pageeditor.h"
#include "designer/ui/tentlstdlg.h"
#include "designer/ui/tshifthedlg.h"
#include "designer/ui/twyvane98frm.h"
#include "designer_ui/designerparts.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "kit/programdirs.h"
#include "platform/printerpage.h"
#include "platform/scriptedprompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using designer::TShiftHedDlg;
using designer::TWyvane98Frm;
using testfix::DesignerParts;

// The shipped sample design; each test works on a copy of it, and one test compares saved bytes
// against it.
const QString SampleFormat = QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf");

// Each test gets a new main window on its own copy of the sample, with the program folder moved
// into a temporary directory and every prompt answered by the scripted prompter, which also
// records the file, print and message requests the window makes. TearDown fails the test if the
// prompter met a prompt that had no scripted answer.
class DesignerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The program folder and base name are kept so TearDown can put them back once the test
        // has pointed them at the temporary directory.
        m_savedDir = kit::ProgramDir();
        m_savedBase = kit::ExeBaseName();
        kit::SetProgramFolder(m_dir.path() + "/", QStringLiteral("Wyvn98"));
        m_format = m_dir.filePath("Log1.wdf");
        ASSERT_TRUE(QFile::copy(SampleFormat, m_format));
        // The copy is made readable and writable by its owner, so Save can overwrite it whatever
        // permissions the shipped file carries.
        QFile::setPermissions(m_format, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        w = std::make_unique<TWyvane98Frm>();
        w->measurePrinterPage = [] { return platform::defaultPrinterPage(); };
        // Stands in for the open dialog: it records the folder the dialog would start in and hands
        // back m_nextOpen, and an empty m_nextOpen behaves as Cancel, returning false and leaving
        // the name as it was.
        w->openFormatFile = [this](QString& name, const QString& folder) {
            m_openFolders << folder;
            if (m_nextOpen.isEmpty())
                return false;
            name = m_nextOpen;
            return true;
        };
        // The copy is the one name given at creation, so every test starts with Log1.wdf loaded
        // from the temporary folder.
        w->FormCreate({m_format});
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the temporary program folder and the scripted prompter are
        // still in place, so anything it does on closing happens under them and is counted in the
        // check below.
        w.reset();
        kit::SetProgramFolder(m_savedDir, m_savedBase);
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join("; ").toStdString();
    }
    // A file that cannot be opened reads as an empty array, so a missing file fails a comparison
    // instead of throwing.
    QByteArray bytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are built in declaration order, so the scope finds ui already built and ends before
    // ui is destroyed; w, declared last, is destroyed before m_dir deletes the folder.
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    QTemporaryDir m_dir;
    QString m_savedDir, m_savedBase;
    QString m_format;
    QString m_nextOpen;
    QStringList m_openFolders;  // where each format-file open dialog started
    std::unique_ptr<TWyvane98Frm> w;
};

TEST_F(DesignerFiles, SaveWritesTheFileAndItsPreviewAndOpenReadsItBack)
{
    const int count = w->state().EntityCount();
    // A real change plus a cleared saved flag gives Save something to write; UpdateEditState
    // refreshes the window to match.
    w->state().EntityList[0]->x1 += 3;
    w->state().DesignSaved = false;
    w->UpdateEditState();
    w->Save1Click();
    EXPECT_TRUE(w->state().DesignSaved);
    EXPECT_TRUE(ui.fileRequests().empty());  // a named design is saved at once
    // The preview is the design's name with ".jpg", written beside it; more than 1000 bytes shows
    // an actual picture was written.
    EXPECT_TRUE(QFileInfo(m_dir.filePath("Log1.jpg")).size() > 1000);
    const QByteArray first = bytes(m_format);

    // Opening the saved file and saving it again must give identical bytes, so a load followed by
    // a save is stable.
    m_nextOpen = m_format;
    w->Open1Click();
    EXPECT_EQ(w->state().EntityCount(), count);
    w->Save1Click();
    EXPECT_EQ(bytes(m_format), first);  // a second Open and Save changes nothing
}

TEST_F(DesignerFiles, UntitledAsksForANameAndSaveAsCancelSavesNothing)
{
    w->New1Click();
    // The queued name has no extension: Save appends ".wdf", giving fresh.wdf as checked below.
    ui.queueFileName(m_dir.filePath("fresh"));
    w->Save1Click();
    const QString fresh = m_dir.filePath("fresh.wdf");
    EXPECT_EQ(w->CurrentDesignFile(), fresh);
    EXPECT_EQ(w->windowTitle(), "Wyvaner 98: " + fresh);
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].filter, "Design Format Files (*.wdf)|*.wdf");
    // 14 bytes is the file's fixed header with no records; the damaged-file test below counts 161
    // bytes for each record after it.
    EXPECT_EQ(bytes(fresh).size(), 14);  // an empty design
    EXPECT_EQ(w->History().Entries().value(0), fresh);

    // std::nullopt answers the file dialog with Cancel: the current name stays, and the dialog was
    // preset with it.
    ui.queueFileName(std::nullopt);
    w->Saveas1Click();
    EXPECT_EQ(w->CurrentDesignFile(), fresh);
    EXPECT_EQ(ui.fileRequests().back().initialName, fresh);
}

// The window's file dialogs start in the folder of the design being
// edited, not in the folder the designer was started in.
TEST_F(DesignerFiles, FileDialogsStartInTheFolderOfTheDesign)
{
    testfix::DialogRunnerReset runnerReset;
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("designs"));
    const QString designs = m_dir.filePath("designs");
    const QString moved = designs + "/Moved.wdf";
    ASSERT_TRUE(QFile::copy(m_format, moved));
    // The working folder must differ from the design's folder, or the checks below could not tell
    // which one a dialog started in.
    ASSERT_NE(QDir::currentPath(), designs);
    // With no printer, Print asks for a PDF file name, which gives the print case a file dialog to
    // count.
    w->printerAvailable = [] { return false; };
    // Accepting every text file without starting a viewer keeps the entity-list export from
    // opening anything.
    w->Editor()->openTextFile = [](const QString&) { return true; };

    m_nextOpen = moved;
    w->Open1Click();
    ASSERT_EQ(w->CurrentDesignFile(), moved);
    m_nextOpen.clear();
    // The second Open is cancelled by the empty m_nextOpen, but it still records where its dialog
    // started; entry 0 belongs to the first Open.
    w->Open1Click();
    ASSERT_EQ(m_openFolders.size(), 2);
    EXPECT_EQ(m_openFolders[1], designs);

    struct Case {
        const char* dialog;
        std::function<void()> run;
    };
    // Each case must open exactly one file dialog, which the loop answers with Cancel.
    const Case cases[] = {
        {"Save As", [&] { w->Saveas1Click(); }},
        {"header picture", [&] { w->SelectTool(dtHeaderPicture); }},
        {"entity list as text",
         [&] {
             testfix::workNextDialog<designer::TEntLstDlg>([](designer::TEntLstDlg& d) { d.ExportBtnClick(); });
             w->Editor()->ViewEntityList();
         }},
        {"print to a PDF file",
         [&] {
             // A queued print choice lets the print dialog go through, so the PDF file dialog that
             // follows is the one counted.
             ui.queuePrintChoice(platform::PrintChoice{});
             w->Print1Click();
         }},
        // After New the design has no folder of its own: the last one stays.
        {"Save of an untitled design",
         [&] {
             w->New1Click();
             w->Save1Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::size_t before = ui.fileRequests().size();
        ui.queueFileName(std::nullopt);
        c.run();
        ASSERT_EQ(ui.fileRequests().size(), before + 1);
        // Compared as QDir rather than as strings, so two spellings of the same folder still
        // match.
        EXPECT_EQ(QDir(ui.fileRequests().back().initialDir), QDir(designs));
    }
}

// Loading moves the current folder to the design's: a name taken relative
// would lead Save As (and Save) to another file. Every name is kept absolute
// from the moment it comes in.
TEST_F(DesignerFiles, ARelativeNameIsKeptAbsoluteSoSaveAsOffersTheFileItself)
{
    // The working folder is changed below; it is put back at the end.
    const QString savedCwd = QDir::currentPath();
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("LogFiles"));
    const QString inFolder = m_dir.filePath("LogFiles/Log1.wdf");
    ASSERT_TRUE(QFile::copy(m_format, inFolder));
    const QByteArray original = bytes(inFolder);
    // Relative to this folder, "./LogFiles/Log1.wdf" names inFolder.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));

    // A window of its own replaces the fixture's, so the relative name is what it is created with;
    // here an empty m_nextOpen again means Cancel.
    w = std::make_unique<TWyvane98Frm>();
    w->measurePrinterPage = [] { return platform::defaultPrinterPage(); };
    w->openFormatFile = [this](QString& name, const QString&) {
        name = m_nextOpen;
        return !name.isEmpty();
    };
    w->FormCreate({"./LogFiles/Log1.wdf"});
    EXPECT_EQ(w->CurrentDesignFile(), inFolder);
    EXPECT_EQ(w->windowTitle(), "Wyvaner 98: " + inFolder);

    // Save As is preset with the file itself; Return there saves it in place.
    ui.queueFileName(inFolder);
    w->Saveas1Click();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].initialName, inFolder);
    EXPECT_EQ(bytes(inFolder), original);
    // Had "./LogFiles/Log1.wdf" been resolved after loading moved the current folder into
    // LogFiles, Save As would have offered LogFiles/LogFiles/Log1.wdf.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("LogFiles/LogFiles/Log1.wdf")));
    EXPECT_EQ(w->History().Entries().value(0), inFolder);

    // A name the open dialog gives relative, and the recent list after it.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // Resolved against the temporary folder set just above, this is the fixture's m_format.
    m_nextOpen = "Log1.wdf";
    w->Open1Click();
    EXPECT_EQ(w->CurrentDesignFile(), m_format);
    EXPECT_EQ(w->History().Entries().value(0), m_format);
    QDir::setCurrent(savedCwd);
}

TEST_F(DesignerFiles, SaveAfterADamagedLoadAsksBeforeReplacingTheFile)
{
    // Seven records, the last cut short: the load stops there.
    const QByteArray damagedBytes = bytes(m_format).left(14 + 6 * 161 + 50);
    const QString damaged = m_dir.filePath("damaged.wdf");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damagedBytes);
    }
    m_nextOpen = damaged;
    w->Open1Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Error on rec 7");
    // The load keeps seven entities, the cut seventh one included, which is why a plain Save must
    // not quietly write over the damaged file.
    EXPECT_EQ(w->state().EntityCount(), 7);

    // Save asks for the name; cancelling it leaves the file as it was.
    ui.queueFileName(std::nullopt);
    w->Save1Click();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].initialName, damaged);
    // The dialog is preset with the damaged file's name and asks before overwriting it.
    EXPECT_TRUE(ui.fileRequests()[0].overwritePrompt);
    EXPECT_EQ(bytes(damaged), damagedBytes);

    // Saved under another name, the design is whole there and Save goes on at once.
    const QString kept = m_dir.filePath("kept.wdf");
    ui.queueFileName(kept);
    w->Saveas1Click();
    EXPECT_EQ(w->CurrentDesignFile(), kept);
    w->Save1Click();
    // Still two file requests: after Save As to a new name, Save writes at once without asking.
    EXPECT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(bytes(damaged), damagedBytes);
    // Seven whole records now: 14 + 7 × 161 = 1141 bytes.
    EXPECT_EQ(bytes(kept).size(), 14 + 7 * 161);

    // A whole file opened afterwards is saved at once again.
    m_nextOpen = m_format;
    w->Open1Click();
    w->Save1Click();
    // Opening an undamaged file clears the need to ask, so Save again adds no file request.
    EXPECT_EQ(ui.fileRequests().size(), 2u);
}

TEST_F(DesignerFiles, ANameWhosePreviewWouldWriteOverTheDesignIsRefused)
{
    // The preview is the design's name with ".jpg": saved as "well.jpg" the
    // design would be written and then its picture over it. Save As from
    // the menu, and Save of an untitled design from the tool bar, refuse
    // such a name before anything is written and keep the current name.
    const QString well = m_dir.filePath("well.jpg");
    {
        QFile f(well);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Known content in the picture file shows afterwards that the refused save did not touch
        // it.
        f.write("an older picture");
    }
    const QByteArray format = bytes(m_format);
    // The design is left modified so the check on DesignSaved shows the refusal did not mark it
    // saved.
    w->state().EntityList[0]->x1 += 3;
    w->state().DesignSaved = false;
    w->UpdateEditState();
    // Clicks the real tool bar button found through widgetForAction, so the click takes the
    // button's path rather than a direct call. A failed ASSERT here leaves only this lambda.
    auto toolBarSave = [&] {
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("MainToolBar"));
        auto* action = w->findChild<QAction*>(QStringLiteral("SaveFileBtn"));
        ASSERT_TRUE(bar && action);
        auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    struct Way {
        const char* what;
        std::function<void()> prepare, save;
    };
    const Way ways[] = {
        {"Save As from the menu", [] {}, [&] { DesignerParts(*w).Saveas1->trigger(); }},
        {"Save of an untitled design from the tool bar",
         [&] {
             // New asks whether to keep the changes; No drops them, so no save dialog comes before
             // the one under test.
             ui.queueAnswer(platform::Answer::No);  // the changes are dropped
             w->New1Click();
             ASSERT_EQ(w->CurrentDesignFile(), QStringLiteral("Untitled"));
         },
         toolBarSave},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.prepare();
        // The name, the saved flag and the message count are taken before each way, so the checks
        // show that one message was added and nothing else changed.
        const QString before = w->CurrentDesignFile();
        const bool saved = w->state().DesignSaved;
        const std::size_t shown = ui.messages().size();
        ui.queueFileName(well);
        way.save();
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_TRUE(ui.messages().back().text.contains("preview")) << ui.messages().back().text.toStdString();
        EXPECT_EQ(w->CurrentDesignFile(), before);
        EXPECT_EQ(w->state().DesignSaved, saved);
        EXPECT_EQ(bytes(well), "an older picture");
        EXPECT_EQ(bytes(m_format), format);
    }
}

TEST_F(DesignerFiles, TheShippedFormatSavesAsShippedAlsoAfterFontAndOkInEveryFontDialog)
{
    const QByteArray shipped = bytes(SampleFormat);
    w->Save1Click();
    // The untouched copy saves back to exactly the shipped bytes.
    EXPECT_EQ(bytes(m_format), shipped);  // on the pixel grid: open and save change nothing

    // Each font dialog opens on the record's font and offers no effects;
    // Font, OK, OK leaves every record as it was.
    testfix::DialogRunnerReset reset;
    QStringList fontsShown;
    // For a font dialog the runner records "family size" plus " bold" when bold (such as
    // "Liberation Sans 18 bold"), checks that no effect check boxes are visible, and accepts. For
    // any other dialog it clicks the "&Font" button and then the default button, OK; nested
    // dialogs come back through the same runner.
    designer::SetDialogRunner([&](QDialog& d) {
        if (auto* fd = qobject_cast<QFontDialog*>(&d)) {
            const QFont f = fd->currentFont();
            fontsShown << QStringLiteral("%1 %2%3").arg(f.family()).arg(f.pointSize()).arg(f.bold() ? " bold" : "");
            for (QCheckBox* c : fd->findChildren<QCheckBox*>())
                EXPECT_FALSE(c->isVisibleTo(fd)) << c->text().toStdString();
            fd->accept();
            return fd->result();
        }
        QPushButton *font = nullptr, *ok = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->text() == "&Font")
                font = b;
            if (b->isDefault())
                ok = b;
        }
        EXPECT_TRUE(font && ok) << d.objectName().toStdString();
        // Without both buttons the dialog is rejected, so the loop goes on to the next record.
        if (!font || !ok)
            return int(QDialog::Rejected);
        font->click();
        ok->click();
        return d.result();
    });
    int edited = 0;
    for (const auto& box : w->state().EntityList) {
        const int kind = box->kind();
        // Only these five kinds are edited here; records of any other kind are skipped.
        if (kind != designfile::ekStaticText && kind != designfile::ekEditText && kind != designfile::ekDescription
            && kind != designfile::ekTextColumn && kind != designfile::ekScaleBar)
            continue;
        SCOPED_TRACE(box->name.toStdString() + " " + designfile::TextView(box->record).text().toStdString());
        const QRect place = box->rect();
        // With every dialog accepted, EditEntity is expected to return false and the box to stay
        // where it was.
        EXPECT_FALSE(designer::EditEntity(*box, w->state(), w.get()));
        EXPECT_EQ(box->rect(), place);
        ++edited;
    }
    EXPECT_GT(edited, 10);
    // One font dialog for each record edited, and more than ten records edited.
    EXPECT_EQ(fontsShown.size(), edited);
    EXPECT_TRUE(fontsShown.contains("Liberation Sans 18 bold")) << fontsShown.join(", ").toStdString();
    w->Save1Click();
    EXPECT_EQ(bytes(m_format), shipped);
}

TEST_F(DesignerFiles, AFailedSaveIsShownAndTheDesignStaysModified)
{
    w->state().DesignSaved = false;
    // The folder does not exist, so the write fails.
    ui.queueFileName(m_dir.filePath("no/such/folder/x.wdf"));
    w->Saveas1Click();
    EXPECT_FALSE(w->state().DesignSaved);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(DesignerParts(*w).ModifiedPnl->text(), "Modified");
}

TEST_F(DesignerFiles, PrintWithoutAPrinterWritesTheTwoPagesAsPdf)
{
    // Skipped where a printer is set up, since Print would not write a PDF then.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up";
    // From page 1 to page 2, one copy.
    ui.queuePrintChoice(platform::PrintChoice{1, 2, 1});
    const QString pdf = m_dir.filePath("out.pdf");
    ui.queueFileName(pdf);
    w->Print1Click();
    ASSERT_EQ(ui.printRequests().size(), 1u);
    EXPECT_EQ(ui.printRequests()[0].maxPage, 2);
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    QProcess p;
    p.start(pdfinfo, {pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    // pdfinfo prints a line such as "Pages: 2"; the number is read from it.
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromLatin1(p.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), 2);

    // Cancel in the print dialog prints nothing.
    ui.queuePrintChoice(std::nullopt);
    w->Print1Click();
    // Nothing queued is left over after the cancelled print dialog.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(DesignerFiles, PrintKeepsThePaperOfPrintSetupAndPrintsThePagesAndCopiesAsked)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up";
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // A window with its own measuring, not the fixture's Letter page.
    w = std::make_unique<TWyvane98Frm>();
    w->openFormatFile = [](QString&, const QString&) { return false; };
    w->FormCreate({m_format});
    ui.queuePageChoice(platform::PageChoice{QPageSize::A4, QPageLayout::Landscape});
    w->PrintSetup1Click();
    struct Info {
        int pages = 0;
        double width = 0, height = 0;
    };
    // Runs pdfinfo on one file and reads the page count and the page size in points; a field that
    // does not match stays 0.
    auto info = [&](const QString& pdf) {
        QProcess p;
        p.start(pdfinfo, {pdf});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString out = QString::fromLatin1(p.readAllStandardOutput());
        Info i;
        const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(out);
        const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(out);
        if (pages.hasMatch())
            i.pages = pages.captured(1).toInt();
        if (size.hasMatch()) {
            i.width = size.captured(1).toDouble();
            i.height = size.captured(2).toDouble();
        }
        return i;
    };
    // From, to, copies; the sample design has two pages.
    const struct {
        platform::PrintChoice choice;
        int sheets;
    } cases[] = {{{2, 2, 3}, 3}, {{1, 1, 2}, 2}, {{1, 2, 2}, 4}, {{1, 2, 1}, 2}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        const QString pdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(n++));
        ui.queuePrintChoice(c.choice);
        ui.queueFileName(pdf);
        w->Print1Click();
        EXPECT_EQ(ui.printRequests().back().maxPage, 2);
        const Info i = info(pdf);
        EXPECT_EQ(i.pages, c.sheets);
        // A4 across: 297 by 210 mm.
        EXPECT_NEAR(i.width, 297 / 25.4 * 72, 1.0);
        // 297 / 25.4 × 72 ≈ 841.9 points wide and 210 / 25.4 × 72 ≈ 595.3 high; one point of
        // tolerance.
        EXPECT_NEAR(i.height, 210 / 25.4 * 72, 1.0);
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(DesignerFiles, TheShippedScaleBarShowsItsNumbersAsWritten)
{
    // A six-byte real holds a tenth of a pixel only nearly, and a dialog
    // that shows fifteen digits would show "-43.2000000000116".
    designer::TWDComp* bar = nullptr;
    // When the design has several scale bars, the last one in the list is used.
    for (const auto& box : w->state().EntityList)
        if (box->kind() == designfile::ekScaleBar)
            bar = box.get();
    ASSERT_NE(bar, nullptr);
    QStringList shown;
    // Every real and whole-number box is read and the dialog rejected, so the bar is left
    // unchanged; the earlier runner is put back afterwards.
    designer::DialogRunner previous = designer::SetDialogRunner([&](QDialog& d) {
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->inherits("kit::TRealEdit") || e->inherits("kit::TIntegerEdit"))
                shown << e->text();
        return int(QDialog::Rejected);
    });
    w->Editor()->EditEntity(bar);
    designer::SetDialogRunner(previous);
    ASSERT_GE(shown.size(), 5);
    // An optional minus, digits with commas, and at most four decimals: "-43.2" matches,
    // "-43.2000000000116" does not.
    const QRegularExpression plain(QStringLiteral("^-?[0-9,]+(\\.[0-9]{1,4})?$"));
    for (const QString& text : shown)
        EXPECT_TRUE(plain.match(text).hasMatch()) << text.toStdString();
}

TEST_F(DesignerFiles, ShiftHeaderItemsMovesTheShownHeaderToTheTop)
{
    const designer::HeaderExtents before = designer::GetHeaderExtents(w->state());
    // Header 1 must begin below the top, or there would be no shift to see.
    ASSERT_GT(before.header1Top, 0);
    designer::DialogRunner previous = designer::SetDialogRunner([](QDialog& d) {
        // A reference dynamic_cast throws std::bad_cast if any other dialog comes here.
        auto& dlg = dynamic_cast<TShiftHedDlg&>(d);
        dlg.CheckBox1->setChecked(true);
        return int(QDialog::Accepted);
    });
    w->ShiftHeaderItems1Click();
    designer::SetDialogRunner(previous);
    const designer::HeaderExtents after = designer::GetHeaderExtents(w->state());
    EXPECT_EQ(after.header1Top, 0);
    // The header keeps its height: its bottom moves up by the old top, and header 2 stays where it
    // was.
    EXPECT_EQ(after.header1Bottom, before.header1Bottom - before.header1Top);
    EXPECT_EQ(after.header2Top, before.header2Top);
    EXPECT_FALSE(w->state().DesignSaved);
    for (const auto& box : w->state().EntityList) {
        if (box->area == designfile::daHeader1) {
            // Each header-1 widget has followed its record's new place.
            EXPECT_EQ(w->viewOf(box.get())->geometry(), box->rect());
        }
    }
}

}  // namespace
