// The designer's settings file: its record, defaults and the rules of
// loading and saving it.

#include "designer/settings/twyvanerdef.h"
#include "kit/programdirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using designer::TDesignerSettings;
using designer::TWyvanerDef;

// Each test gets a fresh temporary folder, registered as the program folder under the name Wyvn98.
// The settings that TWyvanerDef loads and saves then live in Wyvn98.CNF inside it, and path()
// names that file.
class DesignerSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        kit::SetProgramFolder(m_dir.path() + "/", "Wyvn98");
    }
    QString path() const { return m_dir.filePath("Wyvn98.CNF"); }
    // The ASSERT ends only this helper, not the calling test, so a caller goes on even when the
    // file could not be created.
    void writeFile(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns an empty array when the file cannot be opened, so a missing file reads as zero
    // bytes.
    QByteArray readFile()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(DesignerSettings, RecordLayoutHasTheFieldsAtTheirPlaces)
{
    TDesignerSettings s;
    // Every byte of this value differs, so the check below proves a little-endian layout: 04 03 02
    // 01 at bytes 0 to 3.
    s.left = 0x01020304;
    s.gridSpacing = 7;
    s.snapToGrid = false;
    s.showGrid = true;
    s.showTutorial = false;
    s.currentFile = "cur.wdf";
    s.history = {"h1", "h2", "h3", "h4"};
    s.patternLibrary = "p.pat";
    s.symbolLibrary = "s.sym";
    const QByteArray b = designer::encodeDesignerSettings(s);
    ASSERT_EQ(b.size(), TDesignerSettings::Size);
    EXPECT_EQ(b.mid(0, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(b.at(16), 7);
    // Bytes 20, 21 and 22 hold snapToGrid, showGrid and showTutorial in that order, so false,
    // true, false gives 0, 1, 0.
    EXPECT_EQ(b.mid(20, 3), QByteArray("\0\1\0", 3));
    // Each text field starts 1024 bytes after the one before (23, 1047, … 6167), and each text
    // must be followed by a zero byte.
    const std::pair<int, QByteArray> texts[] = {{23, "cur.wdf"}, {1047, "h1"}, {2071, "h2"}, {3095, "h3"},
                                                {4119, "h4"},    {5143, "p.pat"}, {6167, "s.sym"}};
    for (const auto& [offset, text] : texts) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(b.mid(offset, text.size() + 1), text + QByteArray(1, '\0'));
    }
    // Byte 7191 is the first byte past the last text field's 1024 bytes (6167 + 1024).
    EXPECT_EQ(b.at(7191), 0);
    const TDesignerSettings back = designer::decodeDesignerSettings(b);
    EXPECT_EQ(designer::encodeDesignerSettings(back), b);
}

TEST_F(DesignerSettings, MissingOrShortFileGivesTheDefaultsWithoutWritingThem)
{
    // A size of -1 means no file at all. Size - 1 is a file one byte short, filled with 0x55 so
    // that any value read from it would show.
    for (const int size : {-1, TDesignerSettings::Size - 1}) {
        SCOPED_TRACE(size);
        QFile::remove(path());
        if (size >= 0)
            writeFile(QByteArray(size, '\x55'));
        TWyvanerDef def;
        // With a 1280 x 1024 screen the defaults leave 20 pixels on every side: 1280 - 40 = 1240
        // wide and 1024 - 40 = 984 high.
        def.Load(QSize(1280, 1024));
        const TDesignerSettings& s = def.Settings;
        EXPECT_EQ(s.left, 20);
        EXPECT_EQ(s.top, 20);
        EXPECT_EQ(s.width, 1240);
        EXPECT_EQ(s.height, 984);
        EXPECT_EQ(s.gridSpacing, 10);
        EXPECT_TRUE(s.snapToGrid && s.showGrid && s.showTutorial);
        EXPECT_TRUE(s.currentFile.isEmpty());
        EXPECT_EQ(TWyvanerDef::Text(s.patternLibrary), kit::ProgramDir() + "Kelvane.pat");
        EXPECT_EQ(TWyvanerDef::Text(s.symbolLibrary), kit::ProgramDir() + "Kelvane.sym");
        // A missing file has size 0. An unchanged size proves that Load did not write the defaults
        // back.
        EXPECT_EQ(QFile(path()).size(), size < 0 ? 0 : size);  // not written back
    }
}

TEST_F(DesignerSettings, SaveKeepsWhatTheRecordHoldsAndCutsLongPaths)
{
    TWyvanerDef def;
    def.Load();
    def.Settings.history = {"one", "two", "three", "four"};
    // 1500 characters come back as 1023, because the field is 1024 bytes including its terminating
    // zero.
    def.Settings.currentFile = TWyvanerDef::FieldText(QString(1500, 'x'));
    def.Settings.gridSpacing = 0;  // a file may hold any value
    def.Save();
    EXPECT_EQ(readFile().size(), TDesignerSettings::Size);

    TWyvanerDef again;
    again.Load();
    EXPECT_EQ(again.Settings.currentFile.size(), 1023);
    EXPECT_EQ(again.Settings.gridSpacing, 0);
    // Two new entries: slots 3 and 4 keep what they held.
    again.Settings.history[0] = "new1";
    again.Settings.history[1] = "new2";
    again.Save();
    TWyvanerDef third;
    third.Load();
    EXPECT_EQ(third.Settings.history, (std::array<QByteArray, 4>{"new1", "new2", "three", "four"}));
}

TEST_F(DesignerSettings, TextsAreWindows1252)
{
    TWyvanerDef def;
    def.Load();
    // ö is byte 0xF6 in Windows-1252. The expected text below is split after \xf6 so the compiler
    // does not read "c" as part of the hex escape.
    def.Settings.currentFile = TWyvanerDef::FieldText(QStringLiteral("/data/Bohrlöcher/Log.wdf"));
    def.Save();
    EXPECT_TRUE(readFile().mid(23, 40).contains("Bohrl\xf6" "cher"));
    TWyvanerDef back;
    back.Load();
    EXPECT_EQ(TWyvanerDef::Text(back.Settings.currentFile), QStringLiteral("/data/Bohrlöcher/Log.wdf"));
}

TEST_F(DesignerSettings, AFileThatCannotBeWrittenSaysSo)
{
    TWyvanerDef def;
    def.Load();
    // A folder with the file's name makes opening it for writing fail, and Save reports this by
    // throwing base::IoError.
    QDir(m_dir.path()).mkdir("Wyvn98.CNF");  // a folder where the file should be
    EXPECT_THROW(def.Save(), base::IoError);
}

}  // namespace
