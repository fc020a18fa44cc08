#include "base/byteio.h"
#include "base/error.h"
#include "kit/settingssave.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const plot::ScreenMetrics kScreen{96, 1920, 1080};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray fixedText(const QByteArray& text, int size)
{
    return text + QByteArray(size - text.size(), '\0');
}

// The default record, assembled field by field from the documented layout.
QByteArray expectedDefaults(const QByteArray& dir)
{
    base::ByteWriter w;
    w.zeros(4 * 261);
    w.bytes(fixedText(dir + "LogFiles/Log1.wdf", 261));
    w.bytes(fixedText(dir + "Kernavo.Key", 261));
    w.bytes(fixedText(dir + "Kelvane.Pat", 261));
    w.bytes(fixedText(dir + "Kelvane.Sym", 261));
    w.bytes(fixedText("Courier New", 64));
    w.i32(10);
    for (int v : {96, 96, 1920 - 192, 1080 - 192, 192, 192, 1920 - 192, 1080 - 192})
        w.i32(v);
    w.u8(0);
    w.zeros(3);
    w.f32(50.0f);
    w.u8(1);
    w.u8('^');
    w.zeros(2);
    w.f32(1.0f);
    w.f32(0.25f);
    for (int v : {1, 1, 1, 0})
        w.u8(std::uint8_t(v));
    w.f32(0.0f);
    w.f32(-100.0f);
    w.u8(0);
    w.zeros(3);
    for (int v : {0, 0, -1, -1, 96, 96, 1920 - 192, 1080 - 192})
        w.i32(v);
    return w.data();
}

TEST(LogEdSettings, DefaultsMatchTheRecordByteForByte)
{
    const QByteArray bytes = plot::encodeLogEdSettings(plot::DefaultLogEdSettings(QStringLiteral("/prog/"), kScreen));
    ASSERT_EQ(bytes.size(), plot::LogEdSettingsSize);
    EXPECT_EQ(bytes, expectedDefaults("/prog/"));
    // A folder given without its trailing separator gives the same paths.
    EXPECT_EQ(plot::DefaultLogEdSettings(QStringLiteral("/prog"), kScreen), plot::DefaultLogEdSettings(QStringLiteral("/prog/"), kScreen));
}

TEST(LogEdSettings, MissingOrShortFileGivesSavedDefaultsLongFileIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kernav98.cn2"));
    plot::TLogEdSettings defaults = plot::DefaultLogEdSettings(dir.path(), kScreen);
    // No tutorial player in the folder: a new settings file starts with
    // the tutorial off.
    defaults.showTutorial = false;

    // Missing: defaults, and the file is created with them.
    EXPECT_EQ(plot::LoadLogEdSettings(dir.path(), kScreen), defaults);
    EXPECT_EQ(readAll(path), plot::encodeLogEdSettings(defaults));

    // A record with every field changed, to tell it from the defaults.
    plot::TLogEdSettings custom = defaults;
    custom.recentFiles[0] = QStringLiteral("/data/a.dat");
    custom.scale = 20.0f;
    custom.terminator = QLatin1Char('~');
    custom.bottomDepth = -500.0f;
    custom.headerOnEveryPage = true;
    custom.plotRect = {1, 2, 3, 4};
    custom.percentDialogLeft = 40;
    const QByteArray customBytes = plot::encodeLogEdSettings(custom);

    // 3000 bytes: the first 2256 count.
    writeBytes(path, customBytes + QByteArray(3000 - customBytes.size(), 'x'));
    EXPECT_EQ(plot::LoadLogEdSettings(dir.path(), kScreen), custom);
    EXPECT_EQ(readAll(path).size(), 3000);  // read, not rewritten

    // 2000 bytes: replaced by the defaults.
    writeBytes(path, customBytes.left(2000));
    EXPECT_EQ(plot::LoadLogEdSettings(dir.path(), kScreen), defaults);
    EXPECT_EQ(readAll(path), plot::encodeLogEdSettings(defaults));

    // Saved and loaded again: the same record.
    plot::SaveLogEdSettings(custom, dir.path());
    EXPECT_EQ(readAll(path), customBytes);
    EXPECT_EQ(plot::LoadLogEdSettings(dir.path(), kScreen), custom);
}

TEST(LogEdSettings, ANewSettingsFileShowsTheTutorialOnlyWhereItsPlayerShips)
{
    QTemporaryDir dir;
    EXPECT_FALSE(plot::LoadLogEdSettings(dir.path(), kScreen).showTutorial);
    // An existing file keeps the user's choice, player or not.
    plot::TLogEdSettings on = plot::DefaultLogEdSettings(dir.path(), kScreen);
    on.showTutorial = true;
    plot::SaveLogEdSettings(on, dir.path());
    EXPECT_TRUE(plot::LoadLogEdSettings(dir.path(), kScreen).showTutorial);

    QTemporaryDir withPlayer;
    writeBytes(withPlayer.filePath(QStringLiteral("demo.exe")), "MZ");
    EXPECT_TRUE(plot::LoadLogEdSettings(withPlayer.path(), kScreen).showTutorial);
}

TEST(LogEdSettings, AFileOfAnotherLetterCaseIsUsed)
{
    QTemporaryDir dir;
    plot::TLogEdSettings custom = plot::DefaultLogEdSettings(dir.path(), kScreen);
    custom.scale = 12.5f;
    writeBytes(dir.filePath(QStringLiteral("KERNAV98.CN2")), plot::encodeLogEdSettings(custom));
    EXPECT_EQ(plot::LoadLogEdSettings(dir.path(), kScreen).scale, 12.5f);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Kernav98.cn2"))));
}

TEST(LogEdSettings, TextFieldsEndAtTheirSizeWithOrWithoutZero)
{
    QByteArray bytes = plot::encodeLogEdSettings(plot::DefaultLogEdSettings(QStringLiteral("/p/"), kScreen));
    // Recent file 1 fills its 261 bytes without a zero; recent file 2 follows.
    bytes.replace(0, 261, QByteArray(261, 'a'));
    bytes.replace(261, 4, QByteArray("b.da", 4));
    bytes[265] = 't';
    bytes[266] = '\0';
    // The font name fills its 64 bytes; the font size follows.
    bytes.replace(2088, 64, QByteArray(64, 'F'));
    const plot::TLogEdSettings s = plot::decodeLogEdSettings(bytes);
    EXPECT_EQ(s.recentFiles[0], QString(261, QLatin1Char('a')));
    EXPECT_EQ(s.recentFiles[1], QStringLiteral("b.dat"));
    EXPECT_EQ(s.printFontName, QString(64, QLatin1Char('F')));
    EXPECT_EQ(s.printFontSize, 10);

    // Writing cuts a text to its field: the path keeps 261 characters, the
    // font name 63 and its zero; the neighbouring fields are untouched.
    plot::TLogEdSettings longer = s;
    longer.recentFiles[0] = QString(400, QLatin1Char('z'));
    longer.printFontName = QString(100, QLatin1Char('G'));
    const plot::TLogEdSettings back = plot::decodeLogEdSettings(plot::encodeLogEdSettings(longer));
    EXPECT_EQ(back.recentFiles[0], QString(261, QLatin1Char('z')));
    EXPECT_EQ(back.recentFiles[1], QStringLiteral("b.dat"));
    EXPECT_EQ(back.printFontName, QString(63, QLatin1Char('G')));
    EXPECT_EQ(back.printFontSize, 10);

    EXPECT_THROW(plot::decodeLogEdSettings(bytes.left(2255)), base::FormatError);
}

TEST(LogEdSettings, SaveIntoAMissingFolderThrows)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    EXPECT_THROW(plot::SaveLogEdSettings(plot::TLogEdSettings{}, missing), base::IoError);
}

// An installed program's folder takes no file: its first start runs on the
// defaults all the same (no tutorial player there), and says so once.
TEST(LogEdSettings, DefaultsThatCannotBeSavedAreLoadedAndSaidOnce)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    kit::ForgetSettingsNotSaved();
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/"));
    const plot::ScreenMetrics screen;
    plot::TLogEdSettings expected = plot::DefaultLogEdSettings(missing, screen);
    expected.showTutorial = false;
    for (int start = 0; start < 2; ++start) {
        plot::TLogEdSettings loaded;
        EXPECT_NO_THROW(loaded = plot::LoadLogEdSettings(missing, screen));
        EXPECT_EQ(plot::encodeLogEdSettings(loaded), plot::encodeLogEdSettings(expected));
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("The settings cannot be saved: Cannot create ")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Kernav98.cn2")));
    kit::ForgetSettingsNotSaved();
}

// A path the file cannot hold as it is (a character outside Windows-1252,
// more than a field keeps) is left out rather than stored as another, and
// said once in the run; the paths it can hold are kept.
TEST(LogEdSettings, APathTheFileCannotHoldIsLeftOutAndSaidOnce)
{
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope(ui);
    kit::ForgetSettingsNotSaved();
    QTemporaryDir dir;
    const QString cn2 = dir.filePath(QStringLiteral("Kernav98.cn2"));
    const QString omega = QStringLiteral("/data/\u03A9mega/Bohrung.dat");
    const QString han = QStringLiteral("/data/Bohrung\u4E2D2.pat");
    const QString longPath = QStringLiteral("/data/") + QString(plot::LogEdPathFieldSize, QLatin1Char('a'));
    const QString held = QStringLiteral("/data/\u00C4rger.dat");  // in the code page
    plot::TLogEdSettings s = plot::DefaultLogEdSettings(dir.path(), kScreen);
    s.recentFiles = {omega, held, longPath, QString()};
    s.patternLibrary = han;
    for (int save = 0; save < 2; ++save)
        plot::SaveLogEdSettings(s, dir.path());

    ASSERT_EQ(ui.messages().size(), 1u);
    const QString text = ui.messages()[0].text;
    for (const QString& named : {omega, han, longPath, cn2})
        EXPECT_TRUE(text.contains(named)) << named.toStdString();
    EXPECT_FALSE(text.contains(held));
    const QByteArray bytes = readAll(cn2);
    EXPECT_EQ(bytes.left(plot::LogEdPathFieldSize), QByteArray(plot::LogEdPathFieldSize, '\0'));  // not "?"s
    const plot::TLogEdSettings back = plot::LoadLogEdSettings(dir.path(), kScreen);
    EXPECT_EQ(back.recentFiles, (std::array<QString, 4>{QString(), held, QString(), QString()}));
    EXPECT_TRUE(back.patternLibrary.isEmpty());
    EXPECT_EQ(back.symbolLibrary, s.symbolLibrary);
    kit::ForgetSettingsNotSaved();
}

}  // namespace
