/*
 * Tests TAppSettings, a fixed 9552-byte settings record, together with the functions that load and
 * save it. Record tests read default values at raw byte offsets, check that length-prefixed
 * strings are clipped to their field, and check that access or input outside the record throws
 * FormatError. The AppSettingsFile fixture points the program folder at a fresh temporary
 * directory, so LoadAppSettings and SaveAppSettings work on Kernav98.CN1 there. A missing or
 * wrong-sized file is replaced by the defaults both in memory and on disk; a valid file is kept
 * byte for byte.
 */
#include "kit/appsettings.h"
#include "base/error.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "platform/scriptedprompter.h"
#include "base/real6.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;

namespace {

class AppSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
    }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("Kernav98.CN1")); }
    void writeFile(const QByteArray& bytes)
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readFile() const
    {
        QFile f(settingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST(AppSettingsRecord, DefaultsSitAtTheirPlaces)
{
    const TAppSettings d = TAppSettings::Defaults();
    const QByteArray& b = d.bytes();
    ASSERT_EQ(b.size(), 9552);

    // Raw bytes, so that a wrong offset in an accessor cannot hide itself.
    auto byte = [&](int o) { return int(std::uint8_t(b.at(o))); };
    // Reads a short string: the length byte at o, then that many characters after it.
    auto str = [&](int o) { return b.mid(o + 1, byte(o)); };
    EXPECT_EQ(byte(100), 0);
    EXPECT_EQ(b.mid(184, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(byte(188), 1);
    EXPECT_EQ(b.mid(192, 4), QByteArray("\x00\xFF\xFF\x00", 4));  // 16776960, aqua
    EXPECT_EQ(str(196), "1");
    EXPECT_EQ(byte(277), 1);
    EXPECT_EQ(byte(278), 0);
    EXPECT_EQ(str(279), "100.0");
    EXPECT_EQ(str(360), "100.0");
    EXPECT_EQ(str(441), "0.0");
    EXPECT_EQ(str(522), "0.0");
    EXPECT_EQ(b.mid(604, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(byte(608), 1);
    EXPECT_EQ(str(814), "Arial");
    EXPECT_EQ(byte(5240), 1);

    // Border annotation block.
    EXPECT_EQ(b.mid(4552, 4), QByteArray("\x80\x80\x80\x00", 4));
    EXPECT_EQ(b.mid(4556, 4), QByteArray("\x00\x00\x80\x00", 4));
    EXPECT_EQ(b.mid(4560, 6), QByteArray(6, '\x01'));
    for (int title : {4566, 4647, 4728, 4809})
        EXPECT_EQ(byte(title), 0) << title;
    // These values are 6-byte reals decoded with base::real6ToDouble; the int32 at 4896 sits
    // between the first two.
    const struct { int offset; double value; } reals[] = {
        {4890, 1.0}, {4902, 0.0}, {4908, 10000.0}, {4914, 10.0}, {4920, 100.0},
        {4926, 0.0}, {4932, 10000.0}, {4938, 10.0}, {4944, 100.0},
    };
    for (const auto& r : reals)
        EXPECT_EQ(base::real6ToDouble(reinterpret_cast<const std::uint8_t*>(b.constData()) + r.offset), r.value) << r.offset;
    EXPECT_EQ(d.int32At(4896), 1);
    EXPECT_EQ(byte(4900), 0);
    EXPECT_EQ(d.uint32At(4952), 0u);
    EXPECT_EQ(byte(4956), 1);
    EXPECT_EQ(d.int32At(4960), 1);

    // Every byte that no field claims is zero.
    const QByteArray blank = TAppSettings().bytes();
    int nonZeroOutside = 0;
    for (int i = 0; i < b.size(); ++i) {
        const bool claimed = i == 100 || (i >= 184 && i < 200) || (i >= 196 && i < 612) || (i >= 814 && i < 895)
            || (i >= 4552 && i < 4964) || i == 5240;
        if (!claimed && b.at(i) != blank.at(i))
            ++nonZeroOutside;
    }
    EXPECT_EQ(nonZeroOutside, 0);
}

TEST(AppSettingsRecord, ShortStringsAreCutAndReadWithinTheirField)
{
    TAppSettings s;
    s.setGraphicFontName(QString(100, QLatin1Char('x')));
    EXPECT_EQ(s.graphicFontName(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(std::uint8_t(s.bytes().at(814)), 80);
    // A damaged length byte never reads into the next field.
    s.setByteAt(196, 255);
    EXPECT_EQ(s.dxfLayerName().size(), 80);
    // Each character takes one byte: "Bohrung " is 8 characters, so Ü is the 9th and sits at 196 +
    // 9 as 0xDC.
    s.setDxfLayerName(QStringLiteral("Bohrung \u00DC"));
    EXPECT_EQ(s.dxfLayerName(), QStringLiteral("Bohrung \u00DC"));
    EXPECT_EQ(s.bytes().at(196 + 9), '\xDC');
    // An int32 at 9550 would run past the 9552-byte record.
    EXPECT_THROW(s.int32At(9550), base::FormatError);
    EXPECT_THROW(TAppSettings::FromBytes(QByteArray(9551, 0)), base::FormatError);
}

TEST_F(AppSettingsFile, MissingOrWrongSizedFilesAreReplacedByDefaults)
{
    const QByteArray defaults = TAppSettings::Defaults().bytes();
    struct Case { const char* name; int size; };
    // A size of -1 means no file is written.
    const Case cases[] = {{"missing", -1}, {"empty", 0}, {"one short", 9551}, {"one long", 9553}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsPath());
        if (c.size >= 0)
            writeFile(QByteArray(c.size, '\x7F'));
        // The record in memory is changed before the load, so a match with the defaults afterwards
        // proves the load replaced it.
        AppSettings().setHints(12345);
        LoadAppSettings();
        EXPECT_EQ(AppSettings().bytes(), defaults);
        EXPECT_EQ(readFile(), defaults);
    }
}

TEST_F(AppSettingsFile, AValidFileIsReadUnchangedAndNotWritten)
{
    QByteArray bytes(9552, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + 3);  // reserved bytes too
    writeFile(bytes);
    const QDateTime written = QFileInfo(settingsPath()).lastModified();
    LoadAppSettings();
    EXPECT_EQ(AppSettings().bytes(), bytes);
    EXPECT_EQ(readFile(), bytes);
    // An unchanged modification time shows the valid file was not rewritten.
    EXPECT_EQ(QFileInfo(settingsPath()).lastModified(), written);

    AppSettings().setHints(0);
    SaveAppSettings();
    QByteArray expected = bytes;
    // The hints are the 4 bytes at offset 184, so saving hints of 0 changes only those bytes.
    expected.replace(184, 4, QByteArray(4, '\0'));
    EXPECT_EQ(readFile(), expected);
}

TEST_F(AppSettingsFile, AnExistingFileOfAnotherSpellingIsUsed)
{
    QByteArray bytes = TAppSettings::Defaults().bytes();
    // Byte 100 is read back as largeStatusWindow.
    bytes[100] = 1;
    QFile f(m_dir.filePath(QStringLiteral("KERNAV98.cn1")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    LoadAppSettings();
    EXPECT_TRUE(AppSettings().largeStatusWindow());
    // The file is found under its other letter case, and no file of the expected spelling is
    // created.
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(AppSettingsFile, DefaultsThatCannotBeSavedServeFromMemoryAndAreSaidOnce)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    ForgetSettingsNotSaved();
    // The folder does not exist, so saving the defaults fails.
    SetProgramFolder(m_dir.filePath(QStringLiteral("no/such/folder")), QStringLiteral("Kernav98"));
    AppSettings().setLargeStatusWindow(true);
    EXPECT_NO_THROW(LoadAppSettings());
    EXPECT_EQ(AppSettings().bytes(), TAppSettings::Defaults().bytes());
    // A second load in the same run stays silent; a new run says it again.
    EXPECT_NO_THROW(LoadAppSettings());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("The settings cannot be saved: Cannot create ")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("no/such/folder/Kernav98.CN1")));
    // Clears the once-only state so that the next load reports the failure again; it is cleared
    // again at the end so later tests start without it.
    ForgetSettingsNotSaved();
    LoadAppSettings();
    EXPECT_EQ(ui.messages().size(), 2u);
    // The save itself still fails loudly for whoever calls it.
    EXPECT_THROW(SaveAppSettings(), base::IoError);
    ForgetSettingsNotSaved();
}
