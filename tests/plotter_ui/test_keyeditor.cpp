/*
 * Tests the keyword editor dialog, its find dialog and the keyword selector by calling their
 * handlers directly instead of through user input. A fixture points the program folder at a
 * temporary directory, copies in a pattern library and writes a three-entry keyword file before
 * each test, then restores the global settings and folder afterwards. Prompts go to a scripted
 * prompter, so tests queue file names in advance and inspect messages and beeps afterwards. Saved
 * files are checked by parsing their bytes with rawKeys rather than with the program's reader.
 */
#include "plotter/ui/tfindkeydlg.h"
#include "plotter/ui/tkeyeditdlg.h"
#include "plotter/ui/tkeyselectfrm.h"
#include "plotter/ui/tpatpercfrm.h"
#include "base/real6.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "graphics/ui/tpatterndlg.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A keyword record read straight from its bytes, apart from the program's
// own reader.
struct RawKey {
    int pattern;
    double density;
    quint32 color;
    int width;
    bool border;
    QString keyword;
};

// Walks the file in fixed 76-byte records; a short tail fails the size check and is skipped by the
// loop. Fields are little-endian: a signed 16-bit pattern at 0, a six-byte real density at 2, a
// 32-bit colour at 8, a signed 16-bit width at 12, a border byte at 14, and a length byte at 15
// followed by that many Latin-1 keyword bytes from 16.
std::vector<RawKey> rawKeys(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.size() % 76, 0);
    std::vector<RawKey> out;
    // Going through quint8 first stops high bytes from sign-extending before the shifts; byte 0xFF
    // yields 255, not 0xFFFFFFFF.
    auto u8 = [&](int at) { return quint32(quint8(b[at])); };
    for (int at = 0; at + 76 <= b.size(); at += 76) {
        RawKey k;
        // The qint16 cast restores the sign, so bytes FF FF read back as -1.
        k.pattern = qint16(u8(at) | u8(at + 1) << 8);
        k.density = double(base::real6ToDouble(reinterpret_cast<const std::uint8_t*>(b.constData() + at + 2)));
        k.color = u8(at + 8) | u8(at + 9) << 8 | u8(at + 10) << 16 | u8(at + 11) << 24;
        k.width = qint16(u8(at + 12) | u8(at + 13) << 8);
        k.border = b[at + 14] != 0;
        k.keyword = QString::fromLatin1(b.mid(at + 16, int(u8(at + 15))));
        out.push_back(k);
    }
    return out;
}

// Only keyword and pattern are set; the other fields keep TKeyRec defaults, which the tests expect
// to show as density 3.00, width 100, border True and colour 0.
plot::TKeyRec key(const QString& word, std::int16_t pattern = 1)
{
    plot::TKeyRec r;
    r.keyword = word;
    r.pattern = pattern;
    return r;
}

class KeywordEditing : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScriptedPrompter prompter;
    // Installs the scripted prompter for the fixture's lifetime; it is declared after prompter, so
    // it is destroyed first.
    platform::ScopedPrompter scope{prompter};
    // These copies are taken at construction, before SetUp changes the globals, so TearDown can
    // put them back for later tests.
    plot::TLogEdSettings saved = plot::LogEdSettings;
    QString savedDir = kit::ProgramDir();
    QString savedBase = kit::ExeBaseName();

    void SetUp() override
    {
        kit::SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), path("Kelvane.Pat"));
        plot::LogEdSettings.patternLibrary = path("Kelvane.Pat");
        plot::LogEdSettings.keywordFile = path("Kernavo.Key");
        // Written unsorted on purpose; the dialog lists keywords sorted, which is why LIMESTONE
        // (pattern 5) comes first.
        plot::writeKeyFile(path("Kernavo.Key"), {key("SHALE", 3), key("LIMESTONE", 5), key("SANDSTONE", 2)});
    }
    void TearDown() override
    {
        plot::LogEdSettings = saved;
        kit::SetProgramFolder(savedDir, savedBase);
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QByteArray bytes(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList listed(const plot::TKeyEditDlg& dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.ListBox1->count(); ++i)
            out << dlg.ListBox1->item(i)->text();
        return out;
    }
};

}  // namespace

TEST_F(KeywordEditing, AddEditSortDeleteAndSaveReadBackFromTheBytes)
{
    plot::TKeyEditDlg dlg;
    dlg.load();
    EXPECT_EQ(listed(dlg), (QStringList{"LIMESTONE", "SANDSTONE", "SHALE"}));
    EXPECT_EQ(dlg.PatLBL->text(), QStringLiteral("Index: 5, Density: 3.0"));

    dlg.NewBTNClick();
    EXPECT_EQ(dlg.KeywordEDIT->text(), QStringLiteral("NEW KEY"));
    dlg.KeywordEDIT->setText(QString());
    // The change handler uppercases but keeps the leading spaces. Only KeywordEDITExit trims and
    // re-sorts, which moves COAL to index 0.
    dlg.KeywordEDITChange(QStringLiteral("  coal"));
    EXPECT_EQ(dlg.KeywordEDIT->text(), QStringLiteral("  COAL"));
    EXPECT_EQ(dlg.ListBox1->item(dlg.current())->text(), QStringLiteral("  COAL"));
    dlg.KeywordEDITExit();
    EXPECT_EQ(listed(dlg), (QStringList{"COAL", "LIMESTONE", "SANDSTONE", "SHALE"}));
    EXPECT_EQ(dlg.current(), 0);

    // Both values fall outside the accepted range, so the width stays at 100 each time.
    for (const char* typed : {"0", "250"}) {
        dlg.FillEDIT->setText(QLatin1String(typed));
        dlg.FillEDITChange();
        EXPECT_EQ(dlg.keys()[0].rec().fillWidth, 100) << typed;
    }
    // The up button at 100 is at the limit, so it beeps once instead of changing the value; the
    // down button then gives 99.
    dlg.FillSPINUpClick();
    EXPECT_EQ(prompter.beeps(), 1);
    dlg.FillSPINDownClick();
    EXPECT_EQ(dlg.FillEDIT->text(), QStringLiteral("99"));
    dlg.BorderCB->setChecked(false);
    dlg.BorderCBClick();

    // After COAL was inserted, the order is COAL, LIMESTONE, SANDSTONE, SHALE, so index 3 is
    // SHALE.
    dlg.setCurrent(3);  // SHALE
    dlg.DeleteBTNClick();
    EXPECT_EQ(dlg.current(), 2);  // the new last one
    EXPECT_EQ(listed(dlg), (QStringList{"COAL", "LIMESTONE", "SANDSTONE"}));

    ASSERT_TRUE(dlg.Save1Click());
    // Records come back in list order, carrying COAL's edits: width 99 from the spinner, border
    // false, with the default pattern, density and colour.
    const std::vector<RawKey> raw = rawKeys(path("Kernavo.Key"));
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw[0].keyword, QStringLiteral("COAL"));
    EXPECT_EQ(raw[0].pattern, 1);
    EXPECT_DOUBLE_EQ(raw[0].density, 3.0);
    EXPECT_EQ(raw[0].color, 0u);
    EXPECT_EQ(raw[0].width, 99);
    EXPECT_FALSE(raw[0].border);
    EXPECT_EQ(raw[1].keyword, QStringLiteral("LIMESTONE"));
    EXPECT_EQ(raw[1].pattern, 5);
    EXPECT_TRUE(raw[1].border);
    EXPECT_EQ(raw[2].keyword, QStringLiteral("SANDSTONE"));
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(KeywordEditing, PatternButtonTakesPatternDensityAndColourFromThePicker)
{
    // The runner replaces the picker's modal run. It selects cell 9, sets a colour, bumps density
    // once and presses OK. One up step takes 3.0 to 3.5. The previous runner is restored straight
    // after use, so later tests are unaffected.
    auto previous = gfx::SetLibraryDialogRunner([](QDialog& d) {
        auto& dlg = dynamic_cast<gfx::TPatternDlg&>(d);
        emit dlg.Grid->cellSelected(9);
        dlg.setColor(0x123456);
        dlg.DensitySpinUpClick();
        dlg.OkButtonClick();
        return dlg.result();
    });
    plot::TKeyEditDlg dlg;
    dlg.load();
    dlg.PatternBTNClick();
    gfx::SetLibraryDialogRunner(previous);
    const plot::TKeyRec& r = dlg.keys()[size_t(dlg.current())].rec();
    EXPECT_EQ(r.pattern, 9);
    EXPECT_DOUBLE_EQ(r.density, 3.5);
    EXPECT_EQ(r.color, 0x123456u);
    EXPECT_EQ(dlg.PatLBL->text(), QStringLiteral("Index: 9, Density: 3.5"));
}

TEST_F(KeywordEditing, ExportsKeywordTxtLineForLine)
{
    // The expected export lists CLAY before SAND, gives density to two decimals, writes colour as
    // uppercase hex with zero as "0" and border as True/False, and ends every line with CRLF after
    // a four-line header.
    std::vector<plot::TKeyRec> recs{key("SAND", 12), key("CLAY", 4)};
    recs[0].density = 2.5;
    recs[0].color = 0xFF8000;
    recs[1].border = false;
    recs[1].fillWidth = 40;
    plot::writeKeyFile(path("Kernavo.Key"), recs);
    plot::TKeyEditDlg dlg;
    QString opened;
    // The hook stands in for opening the exported file in a viewer. Returning false on the second
    // pass yields the "Unable to open" message.
    dlg.openDocument = [&](const QString& p) {
        opened = p;
        return true;
    };
    dlg.load();
    prompter.queueFileName(path("Keyword.txt"));
    dlg.ViewAsText1Click();
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    EXPECT_EQ(prompter.fileRequests()[0].title, QStringLiteral("Export Keyword File"));
    EXPECT_EQ(prompter.fileRequests()[0].initialName, QStringLiteral("Keyword.txt"));
    EXPECT_EQ(opened, path("Keyword.txt"));
    EXPECT_EQ(bytes("Keyword.txt"), QByteArray("Kernavo KeyWord List\r\n"
                                               "--------------------\r\n"
                                               "KeyWord\tPattern\tDensity\tWidth(%)\tBorder\tColor\r\n"
                                               "\r\n"
                                               "CLAY\t4\t3.00\t40\tFalse\t0\r\n"
                                               "SAND\t12\t2.50\t100\tTrue\tFF8000\r\n"));

    dlg.openDocument = [](const QString&) { return false; };
    prompter.queueFileName(path("Keyword.txt"));
    dlg.ViewAsText1Click();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("Unable to open the file."));
}

TEST_F(KeywordEditing, FindWalksTheMatchesThenSaysNotFound)
{
    plot::TKeyEditDlg dlg;
    dlg.load();
    // Each NextBtnClick moves the editor's selection to the next keyword containing the search
    // text. Once no match remains, it returns false and reports an information message.
    plot::TFindKeyDlg find(&dlg);
    find.SrchEDIT->setText(QStringLiteral("STONE"));
    EXPECT_TRUE(find.NextBtnClick());
    EXPECT_EQ(dlg.KeywordEDIT->text(), QStringLiteral("LIMESTONE"));
    EXPECT_TRUE(find.NextBtnClick());
    EXPECT_EQ(dlg.KeywordEDIT->text(), QStringLiteral("SANDSTONE"));
    EXPECT_FALSE(find.NextBtnClick());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("The search string [STONE] was not found!"));
    EXPECT_EQ(prompter.messages()[0].kind, platform::MessageKind::Information);
}

TEST_F(KeywordEditing, WithoutThePatternLibraryNothingCanOverwriteTheKeywordFile)
{
    // Without the pattern library, loading warns, leaves the list empty and disables OK, Save and
    // Save As. Save1Click and OKBtnClick are also refused directly, so the key file bytes stay
    // unchanged.
    plot::LogEdSettings.patternLibrary = path("Gone.pat");
    const QByteArray before = bytes("Kernavo.Key");
    plot::TKeyEditDlg dlg;
    dlg.load();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("File [") + path("Gone.pat") + QStringLiteral("] is missing."));
    EXPECT_FALSE(dlg.OKBtn->isEnabled());
    EXPECT_FALSE(dlg.Save1->isEnabled());
    EXPECT_FALSE(dlg.SaveAs1->isEnabled());
    EXPECT_EQ(dlg.ListBox1->count(), 0);
    EXPECT_FALSE(dlg.Save1Click());
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(bytes("Kernavo.Key"), before);
}

TEST_F(KeywordEditing, MoreKeywordsThanTheCompilerTakesAreNotSaved)
{
    // The file is filled to the limit, so one new key pushes it over. Saving is refused with a
    // message naming the limit and the file is untouched. Deleting that key makes saving succeed
    // again.
    std::vector<plot::TKeyRec> many(plot::MaxKeyRecords, key("ROCK"));
    plot::writeKeyFile(path("Kernavo.Key"), many);
    const QByteArray before = bytes("Kernavo.Key");
    plot::TKeyEditDlg dlg;
    dlg.load();
    dlg.NewBTNClick();
    EXPECT_FALSE(dlg.Save1Click());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].text.contains(QStringLiteral("at most 2000"))) << prompter.messages()[0].text.toStdString();
    EXPECT_EQ(bytes("Kernavo.Key"), before);
    dlg.DeleteBTNClick();
    EXPECT_TRUE(dlg.Save1Click());
}

TEST_F(KeywordEditing, SelectorWritesIntoTheCellItWasOpenedFrom)
{
    QTableWidget grid(4, 6);
    grid.setCurrentCell(1, 0);
    int modified = 0;
    plot::TKeySelectFrm selector;
    // The lowercase text still selects SANDSTONE. With target argument 1, the choice lands in
    // column 2 of the current row and the current cell moves to column 3. The callback runs once.
    selector.ShowKeySelector(QStringLiteral("sandstone"), &grid, 1, [&] { ++modified; });
    ASSERT_TRUE(selector.loaded());
    EXPECT_EQ(selector.KeyViewLb->currentItem()->text(), QStringLiteral("SANDSTONE"));
    selector.SelectBtnClick();
    ASSERT_TRUE(grid.item(1, 2));
    EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("SANDSTONE"));
    EXPECT_EQ(grid.currentColumn(), 3);
    EXPECT_EQ(modified, 1);

    grid.setCurrentCell(2, 0);
    // With argument 2 the choice goes to column 4; an empty callback is accepted.
    selector.ShowKeySelector(QStringLiteral("SHALE"), &grid, 2, {});
    selector.SelectBtnClick();
    ASSERT_TRUE(grid.item(2, 4));
    EXPECT_EQ(grid.item(2, 4)->text(), QStringLiteral("SHALE"));
    selector.close();
    // Closing unloads the selector's keyword list.
    EXPECT_FALSE(selector.loaded());
}

TEST_F(KeywordEditing, SelectorOutlivesItsTarget)
{
    plot::TKeySelectFrm selector;
    {
        // The grid is deleted while the selector still targets it; the following select must write
        // nothing.
        auto* grid = new QTableWidget(3, 6);
        grid->setCurrentCell(0, 0);
        selector.ShowKeySelector(QStringLiteral("SHALE"), grid, 1, {});
        delete grid;
    }
    selector.SelectBtnClick();  // nothing to write into, and no crash

    plot::TPatPercFrm list;
    // The list is filled to MaxKeywords, so adding SHALE reports the maximum and leaves the list
    // size unchanged.
    for (int i = 0; i < plot::TPatPercFrm::MaxKeywords; ++i)
        list.addKeyword(QStringLiteral("K%1").arg(i));
    selector.ShowKeySelector(QStringLiteral("SHALE"), &list);
    selector.SelectBtnClick();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("Can't add [SHALE], the maximum (20) has been reached."));
    EXPECT_EQ(list.keywords().size(), plot::TPatPercFrm::MaxKeywords);
}
