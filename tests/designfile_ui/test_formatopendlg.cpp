/*
 * Exercises the format-file open dialog on a temporary folder holding two format files whose
 * extensions differ in case, a text file and a JPEG preview named after one of them. Each test
 * calls setFolder first, then selects or types a name and reads the dialog's public widgets
 * directly. The preview follows the selected file and the scale box, OK is enabled only for a name
 * that resolves to an existing file, and OKBtnClick resolves the typed name against the folder
 * shown. The folder list moves between subfolders and their parent through DirListActivated.
 */
#include "designfile/ui/tlogformatopendlg.h"
#include "platform/scriptedprompter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own folder, which QTemporaryDir deletes when the Folder goes out of scope.
struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        touch(QStringLiteral("Log1.wdf"));
        touch(QStringLiteral("OTHER.WDF"));
        touch(QStringLiteral("notes.txt"));
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The preview image is 200 by 100, so the sizes checked at each scale are plain fractions
        // of it.
        img.save(dir.filePath(QStringLiteral("Log1.jpg")), "JPG");
    }
    // Writes one byte so the file exists with content.
    void touch(const QString& name) const
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
};

TEST(FormatOpenDialog, ListsFormatFilesWhateverTheirCase)
{
    Folder f;
    designfile::TLogFormatOpenDlg dlg;
    dlg.setFolder(f.dir.path());
    QStringList names;
    for (int i = 0; i < dlg.FileList->count(); ++i)
        names << dlg.FileList->item(i)->text();
    // Only the two format files are listed, in this order; the text file and the JPEG are left
    // out.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Log1.wdf"), QStringLiteral("OTHER.WDF")}));
    // Nine scales running from 100% at index 0 to 20% at index 8.
    EXPECT_EQ(dlg.ScaleCmb->count(), 9);
    EXPECT_EQ(dlg.ScaleCmb->itemText(0), QStringLiteral("100%"));
    EXPECT_EQ(dlg.ScaleCmb->itemText(8), QStringLiteral("20%"));
    EXPECT_FALSE(dlg.OKBtn->isEnabled());
}

TEST(FormatOpenDialog, PreviewAtFullAndFifthSize)
{
    Folder f;
    designfile::TLogFormatOpenDlg dlg;
    // The dialog is shown because isVisible stays false for widgets whose window is hidden.
    dlg.show();
    dlg.setFolder(f.dir.path());
    dlg.selectFile(QStringLiteral("Log1.wdf"));
    EXPECT_TRUE(dlg.OKBtn->isEnabled());
    EXPECT_TRUE(dlg.PreviewImg->isVisible());
    EXPECT_EQ(dlg.PreviewImg->size(), QSize(200, 100));
    dlg.ScaleCmb->setCurrentIndex(8);
    // At 20%, the 200 by 100 preview becomes 40 by 20.
    EXPECT_EQ(dlg.PreviewImg->size(), QSize(40, 20));
    EXPECT_FALSE(dlg.Label1->isVisible());

    // No preview beside the other file: the label says so, OK still works.
    dlg.selectFile(QStringLiteral("OTHER.WDF"));
    EXPECT_TRUE(dlg.Label1->isVisible());
    EXPECT_FALSE(dlg.PreviewImg->isVisible());
    EXPECT_TRUE(dlg.OKBtn->isEnabled());
}

TEST(FormatOpenDialog, OkReturnsWhatTheUserTypedAgainstTheFolderShown)
{
    Folder f;
    QTemporaryDir elsewhere;
    {
        // The inner scope closes the empty file before the dialog looks for it.
        QFile x(elsewhere.filePath(QStringLiteral("Far.wdf")));
        x.open(QIODevice::WriteOnly);
    }
    designfile::TLogFormatOpenDlg dlg;
    dlg.setFolder(f.dir.path());
    dlg.selectFile(QStringLiteral("Log1.wdf"));

    // A typed name wins over the list's selection.
    dlg.FileNameEd->setText(QStringLiteral("other.wdf"));
    ASSERT_TRUE(dlg.OKBtn->isEnabled());
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The lower-case name typed resolves to the file stored as OTHER.WDF.
    EXPECT_EQ(QFileInfo(dlg.resultName()), QFileInfo(f.dir.filePath(QStringLiteral("OTHER.WDF"))));

    // A full path typed with backslashes goes through as that file.
    QString typed = elsewhere.filePath(QStringLiteral("Far.wdf"));
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    dlg.FileNameEd->setText(typed);
    ASSERT_TRUE(dlg.OKBtn->isEnabled());
    dlg.OKBtnClick();
    EXPECT_EQ(QFileInfo(dlg.resultName()), QFileInfo(elsewhere.filePath(QStringLiteral("Far.wdf"))));
    // After a full path from another folder, the dialog's folder moves to that path's directory.
    EXPECT_EQ(QDir(dlg.folder()), QDir(elsewhere.path()));
}

TEST(FormatOpenDialog, ShowsTheFolderItIsInAndFollowsIt)
{
    Folder f;
    // Sub holds no files, so the file list is empty once inside it.
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("Sub")));
    designfile::TLogFormatOpenDlg dlg;
    dlg.setFolder(f.dir.path());
    ASSERT_NE(dlg.FolderEd, nullptr);
    EXPECT_TRUE(dlg.FolderEd->isReadOnly());
    EXPECT_EQ(QDir(dlg.FolderEd->text()), QDir(f.dir.path()));
    // Into a subfolder from the folder list, and back up with "..".
    const auto sub = dlg.DirList->findItems(QStringLiteral("Sub"), Qt::MatchExactly);
    ASSERT_EQ(sub.size(), 1);
    dlg.DirList->setCurrentItem(sub.first());
    dlg.DirListActivated();
    EXPECT_EQ(QDir(dlg.FolderEd->text()), QDir(f.dir.filePath(QStringLiteral("Sub"))));
    EXPECT_EQ(dlg.FileList->count(), 0);
    // Row 0 of the folder list is the ".." entry that leads back up.
    dlg.DirList->setCurrentRow(0);
    ASSERT_EQ(dlg.DirList->currentItem()->text(), QStringLiteral(".."));
    dlg.DirListActivated();
    EXPECT_EQ(QDir(dlg.FolderEd->text()), QDir(f.dir.path()));
    EXPECT_EQ(dlg.FileList->count(), 2);
}

TEST(FormatOpenDialog, EmptyOrMissingNameKeepsOkDisabled)
{
    Folder f;
    designfile::TLogFormatOpenDlg dlg;
    dlg.setFolder(f.dir.path());
    // A blank name, spaces only, a file that does not exist, and the folder itself all leave OK
    // disabled.
    for (const char* name : {"", "   ", "missing.wdf", "."}) {
        SCOPED_TRACE(name);
        dlg.FileNameEd->setText(QString::fromLatin1(name));
        EXPECT_FALSE(dlg.OKBtn->isEnabled());
    }
}

}  // namespace
