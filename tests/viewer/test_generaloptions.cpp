// The viewer options file: defaults on a first run, read back on the next,
// a wrongly sized or damaged file replaced, reserved bytes kept, and a
// save that cannot write leaving the old file whole.

#include "viewerfixture.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"
#include "base/real6.h"
#include "kit/settingssave.h"

#include <QDir>
#include <QFileInfo>

namespace {

using viewer::GeneralOptions;
using viewer::TGeneralOptions;

class GeneralOptionsTest : public viewertest::ProgramFolderTest {
protected:
    QByteArray fileBytes() const
    {
        QFile f(path(QStringLiteral("Vistrl.CN1")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("Vistrl.CN1")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(GeneralOptionsTest, TheLayoutFillsExactlyTheBlock)
{
    EXPECT_EQ(viewer::toBytes(TGeneralOptions{}).size(), TGeneralOptions::Size);
    // Every field has its own name in the listing.
    const QString listed = base::listFields(TGeneralOptions{});
    EXPECT_TRUE(listed.contains(QStringLiteral(" utmCentralMeridian=0")));
    EXPECT_TRUE(listed.contains(QStringLiteral(" legendNote7=\"\"")));
}

TEST_F(GeneralOptionsTest, AFirstRunWritesTheDefaultsAndTheNextReadsWhatWasSaved)
{
    viewer::LoadGeneralOptions();
    EXPECT_EQ(GeneralOptions().loaded, 1);
    const QByteArray b = fileBytes();
    ASSERT_EQ(b.size(), TGeneralOptions::Size);
    base::ByteReader r(b);
    // Defaults at their places in the file.
    struct Case {
        int offset;
        QByteArray bytes;
    };
    const auto real6 = [](double v) {
        const auto a = base::doubleToReal6(v);
        return QByteArray(reinterpret_cast<const char*>(a.data()), 6);
    };
    const Case cases[] = {
        {1, QByteArray("\x00\x00\x00", 3)},       // black and white off, inches
        {4, QByteArray("\x01", 1)},               // DLG: plot undefined
        {8, QByteArray("\x00\x00\xFF\x00", 4)},   // DLG line colour 0xFF0000
        {16, QByteArray("\x01\x00\x00\x00", 4)},  // DLG line width 1
        {276, QByteArray("\x01\x00\x19\x00\x01", 5)},
        {284, real6(15.0)},
        {616, real6(4.0)},
        {1118, real6(1.5)},
        {1140, real6(100.0)},
        {1192, QByteArray("\x0B" "Courier New")},
        {1512, QByteArray("\x01\x01", 2)},
        {1526, real6(10.0)},
        {1538, QByteArray("\x0E\x00\x01", 3)},  // meridian 14, northern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(b.mid(c.offset, c.bytes.size()).toHex(), c.bytes.toHex());
    }
    const QString table = QString::fromLatin1(b.mid(21, quint8(b[20])));
    EXPECT_EQ(table, QDir(path(QString())).filePath(QStringLiteral("Dlg_atrb.atd")));

    // The next run reads back the meridian the first one used last.
    GeneralOptions().utmCentralMeridian = 9;
    GeneralOptions().lastAglFile = QByteArrayLiteral("C:\\maps\\roads.agl");
    viewer::SaveGeneralOptions();
    GeneralOptions() = TGeneralOptions{};
    viewer::LoadGeneralOptions();
    EXPECT_EQ(GeneralOptions().utmCentralMeridian, 9);
    EXPECT_EQ(GeneralOptions().lastAglFile, QByteArrayLiteral("C:\\maps\\roads.agl"));
    EXPECT_EQ(GeneralOptions().loaded, 1);
}

TEST_F(GeneralOptionsTest, AWronglySizedOrDamagedFileIsReplacedByTheDefaults)
{
    QByteArray overlong = viewer::toBytes(TGeneralOptions{});
    overlong[555] = char(61);  // the main title's length beyond its 60
    for (const QByteArray& bytes : {QByteArray(1543, '\x07'), QByteArray(1545, '\x07'), overlong}) {
        SCOPED_TRACE(bytes.size());
        writeFile(bytes);
        GeneralOptions() = TGeneralOptions{};
        viewer::LoadGeneralOptions();
        EXPECT_EQ(GeneralOptions().utmCentralMeridian, 14);
        EXPECT_EQ(GeneralOptions().legendFontName, QByteArrayLiteral("Courier New"));
        EXPECT_EQ(fileBytes().size(), TGeneralOptions::Size);
        EXPECT_EQ(fileBytes().mid(1538, 2), QByteArray("\x0E\x00", 2));
    }
}

TEST_F(GeneralOptionsTest, ReservedBytesAndTheUnsetFieldsGoBackAsTheyCame)
{
    QByteArray bytes = viewer::toBytes(TGeneralOptions{});
    bytes[5] = '\x11';
    bytes[547] = '\x22';
    bytes[1543] = '\x33';
    writeFile(bytes);
    viewer::LoadGeneralOptions();
    viewer::SaveGeneralOptions();
    const QByteArray back = fileBytes();
    EXPECT_EQ(back[5], '\x11');
    EXPECT_EQ(back[547], '\x22');
    EXPECT_EQ(back[1543], '\x33');
    EXPECT_EQ(back[0], '\x01');  // the loaded flag is written too
}

TEST_F(GeneralOptionsTest, DefaultsThatCannotBeSavedAreKeptInMemoryAndSaidOnce)
{
    // Where the file should be stands a folder: nothing can replace it.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("Vistrl.CN1")));
    kit::ForgetSettingsNotSaved();
    EXPECT_NO_THROW(viewer::LoadGeneralOptions());
    EXPECT_EQ(GeneralOptions().loaded, 1);
    EXPECT_EQ(GeneralOptions().utmCentralMeridian, 14);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("The settings cannot be saved: ")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Vistrl.CN1")));
    EXPECT_THROW(viewer::SaveGeneralOptions(), base::IoError);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Vistrl.CN1"))).isDir());
    kit::ForgetSettingsNotSaved();
}

}  // namespace
