// The about box, the system information window and the text file viewer.

#include "kit/programdirs.h"
#include "kit/systeminfo.h"
#include "kit/ui/textprint.h"
#include "kit/ui/tproginfoform.h"
#include "kit/ui/tsysinfoform.h"
#include "kit/ui/ttextviewdialog.h"
#include "kit/ui/website.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened. The meminfo check below relies on this to
// skip itself on systems without that file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT only leaves this helper; the failure is still recorded against the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Points the program folder at a fresh temporary directory, with a fixed base name, so each form
// looks for its files there. TearDown puts the real folder back and removes the URL opener and
// printer check hooks that tests install.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kit::SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
    }
    void TearDown() override
    {
        kit::SetProgramFolder(savedDir, savedBase);
        kit::SetUrlOpener({});
        kit::SetPrinterCheck({});
    }
    // Member initializers run before SetUp, so these capture the real folder and base name before
    // SetUp replaces them.
    QString savedDir = kit::ProgramDir();
    QString savedBase = kit::ExeBaseName();
    QTemporaryDir dir;
    // Every message, file dialog and print dialog goes to this scripted prompter. The scope is
    // declared after it, so the scope is destroyed first.
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
};

TEST_F(AboutBox, ShowsTitleVersionAndPathAndOpensTheRevisionNotes)
{
    // The notes are written with CRLF line ends; the viewer is expected to show plain LF.
    writeFile(dir.filePath("Kernav98.INF"), "Revision notes\r\nVersion 1.0 (Linux)\r\n");
    kit::TProgInfoForm about(kit::ExecutableBase(), QStringLiteral("Kernavo 98"));
    EXPECT_EQ(about.titleLabel()->text(), "Kernavo 98");
    EXPECT_TRUE(about.versionLabel()->text().startsWith("Version "));
    // canonicalPath makes the comparison ignore symlinks and trailing-slash differences in the
    // temporary path.
    EXPECT_EQ(QDir(about.pathLabel()->text()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(about.revisionFile(), dir.filePath("Kernav98.INF"));

    about.RevisionBtnClick();
    // The revision viewer is created as a child of the about form, so findChild reaches it.
    auto* view = about.findChild<kit::TTextViewDialog*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Program Revisions");
    EXPECT_EQ(view->memo()->toPlainText(), "Revision notes\nVersion 1.0 (Linux)\n");
    EXPECT_TRUE(ui.messages().empty());
    view->close();
}

// Without the notes file the failure is said and the viewer stays, empty.
TEST_F(AboutBox, MissingRevisionNotesAreSaidAndTheViewerStaysEmpty)
{
    // The viewer is built straight on a path that does not exist. By the time it is shown, exactly
    // one message has named the file.
    kit::TTextViewDialog view(QStringLiteral("Program Revisions"), dir.filePath("Kernav98.INF"));
    view.show();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains("Kernav98.INF")) << qPrintable(ui.messages()[0].text);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.memo()->toPlainText().isEmpty());
}

TEST_F(AboutBox, SystemInformationListsThisMachine)
{
    kit::TSysInfoForm form;
    form.resize(600, 800);
    form.show();
    EXPECT_EQ(form.windowTitle(), "System Information");
    QString all;
    // Each of the four boxes must have a title and text. All the texts are gathered so the figures
    // below can be searched in one string.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(form.box(i)->title().isEmpty());
        EXPECT_FALSE(form.text(i)->toPlainText().isEmpty());
        all += form.text(i)->toPlainText() + '\n';
        // A quarter of the height above the button each.
        EXPECT_NEAR(form.box(i)->height(), form.box(0)->height(), 1);
    }
    // At a form height of 800, each box must be taller than 150.
    EXPECT_GT(form.box(0)->height(), 150);
    // Real figures: the memory and processor count of this machine.
    const QByteArray meminfo = readAll("/proc/meminfo");
    if (!meminfo.isEmpty()) {
        // Takes the first line of /proc/meminfo, the text after its colon, and then the first word
        // as kilobytes. The integer division gives whole megabytes; for example, 16384000 kB gives
        // 16000 MB.
        const qlonglong kb = QString::fromLatin1(meminfo).section('\n', 0, 0).section(':', 1).trimmed()
                                 .section(' ', 0, 0).toLongLong();
        EXPECT_TRUE(all.contains(QStringLiteral("Total memory: %1 MB").arg(kb / 1024))) << qPrintable(all);
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Processors: %1").arg(QThread::idealThreadCount())));
    EXPECT_TRUE(all.contains("Kernel: "));
}

// Copy, Save As (keeping the file's encoding and line ends, through a
// temporary file) and a failed save that leaves the old file whole.
TEST_F(AboutBox, TextViewerCopiesAndSaves)
{
    // The file's bytes are not UTF-8 and have CRLF line ends. The memo shows them as the expected
    // text with LF, while the saved copy must match these bytes exactly.
    const QByteArray cp1252 = "Gr\xE9s argileux\r\nTab\there\r\n";
    writeFile(dir.filePath("notes.txt"), cp1252);
    kit::TTextViewDialog view(QStringLiteral("Notes"), dir.filePath("notes.txt"));
    view.show();
    EXPECT_EQ(view.memo()->toPlainText(), QString::fromUtf8("Grés argileux\nTab\there\n"));

    view.CopyBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text(), view.memo()->toPlainText());

    // The queued name has no extension; the viewer adds ".TXT", as the read of copy.TXT shows.
    ui.queueFileName(dir.filePath("copy"));
    ASSERT_TRUE(view.SaveAsBtnClick());
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, "Save As ...");
    EXPECT_EQ(ui.fileRequests()[0].filter, "Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|");
    EXPECT_EQ(ui.fileRequests()[0].initialName, "*.TXT");
    EXPECT_EQ(readAll(dir.filePath("copy.TXT")), cp1252);

    // A folder that cannot take the file: said, and nothing is reported saved.
    QDir(dir.path()).mkdir("ro");
    writeFile(dir.filePath("ro/old.txt"), "old");
    // The folder loses its write bit. The isWritable check skips the failure case wherever
    // permissions do not stop writing.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(dir.filePath("ro")).isWritable()) {
        ui.queueFileName(dir.filePath("ro/old.txt"));
        EXPECT_FALSE(view.SaveAsBtnClick());
        EXPECT_EQ(readAll(dir.filePath("ro/old.txt")), "old");
        EXPECT_FALSE(ui.messages().empty());
    }
    // Write permission is given back so the temporary directory can be removed.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Without a printer the text goes to a PDF file, each line after ten blanks.
TEST_F(AboutBox, TextViewerPrintsToPdf)
{
    // 120 lines of text, enough to need a second page.
    QByteArray text;
    for (int i = 1; i <= 120; ++i)
        text += "Line " + QByteArray::number(i) + " of the notes\n";
    writeFile(dir.filePath("notes.txt"), text);
    // With the printer check answering false, printing takes the PDF path.
    kit::SetPrinterCheck([] { return false; });
    kit::TTextViewDialog view(QStringLiteral("Notes"), dir.filePath("notes.txt"));
    view.show();
    ui.queuePrintChoice(platform::PrintChoice{1, 1, 1});
    // This queued name is where the PDF file is written.
    ui.queueFileName(dir.filePath("notes.pdf"));
    view.PrintBtnClick();
    ASSERT_TRUE(QFile::exists(dir.filePath("notes.pdf")));
    ASSERT_EQ(ui.printRequests().size(), 1u);
    EXPECT_EQ(ui.printRequests()[0].printerName, "PDF file");

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    QProcess p;
    p.start("pdftotext", {"-layout", dir.filePath("notes.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Line 1 of the notes"));
    EXPECT_TRUE(out.contains("Line 120 of the notes"));
    // pdftotext ends each page with a form feed, so two or more form feeds mean at least two
    // pages.
    EXPECT_GE(out.count('\f'), 2) << "120 lines take more than one page";

    // Cancel in the print dialog writes nothing.
    ui.queuePrintChoice(std::nullopt);
    view.PrintBtnClick();
    // The queued cancel is the only answer left, and it must be consumed.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(AboutBox, WebSiteThatCannotBeOpenedIsSaid)
{
    QUrl asked;
    // Records the URL asked for, and answers false as an opener that failed.
    kit::SetUrlOpener([&](const QUrl& url) {
        asked = url;
        return false;
    });
    kit::TProgInfoForm about(kit::ExecutableBase(), QStringLiteral("Kernavo 98"));
    about.WebBtnClick();
    EXPECT_EQ(asked.scheme(), "https");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Unable to activate Quarvex web site.");
    EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Error);
}

}  // namespace
