// The USGS DLG importer: pens from the attribute table and the default pen,
// the map information report, the record formats, and damaged files giving
// a message and no output.

#include "viewerfixture.h"

#include "viewer/import/askii_object.h"
#include "viewer/import/dlgattributetable.h"
#include "viewer/import/tdlg_to_quarvex_object.h"

#include "graphics/tsyrecords.h"
#include "kit/programdirs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DlgTest : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_dlg = readAll(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg"));
        ASSERT_FALSE(m_dlg.isEmpty());
        settings.table = path(QStringLiteral("small.atd"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.atd"), settings.table));
        settings.color = 0x123456;
        settings.width = 3;
        settings.style = 4;
        settings.plotUndefined = false;
    }
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("in.dlg"))
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    }
    // One text per polyline: its pen and number of points.
    QStringList polylines(const QString& file)
    {
        QStringList out;
        QString color, style, width;
        int points = -1;
        for (const QString& line : gfx::dumpTsy(readAll(file))) {
            const QString value = line.section(u'=', -1);
            if (line.contains(QLatin1String("TsyPenColor")))
                color = value;
            else if (line.contains(QLatin1String("TsyPenStyle")))
                style = value;
            else if (line.contains(QLatin1String("TsyPenWidth")))
                width = value;
            else if (line.contains(QLatin1String("TsyPolyline")))
                points = 0;
            else if (line.contains(QLatin1String("TsyPoint")))
                ++points;
            else if (line.contains(QLatin1String("TsyEndList"))) {
                out << QStringLiteral("%1 w%2 s%3 n%4").arg(color, width, style).arg(points);
                points = -1;
            }
        }
        return out;
    }
    // Lines of file with every line padded to 80 bytes and no line breaks.
    static QByteArray fixed(const QByteArray& text)
    {
        QByteArray out;
        for (QByteArray line : text.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                out += line.leftJustified(80, ' ');
        }
        return out;
    }

    QByteArray m_dlg;
    viewer::DlgImportSettings settings;
};

TEST_F(DlgTest, LinesTakeTheTablesPenOrTheDefaultPen)
{
    const QString out = path(QStringLiteral("out.tsy"));
    // CR LF, LF only, and 80-byte records without line breaks read alike.
    QByteArray lf = m_dlg;
    lf.replace("\r\n", "\n");
    for (const QByteArray& text : {m_dlg, lf, fixed(m_dlg)}) {
        const QString in = write(text);
        for (bool plotUndefined : {false, true}) {
            SCOPED_TRACE(plotUndefined);
            settings.plotUndefined = plotUndefined;
            ASSERT_TRUE(viewer::RunDlgConversion(in, out, viewer::DlgOutput::Drawing, settings));
            QStringList expected{
                "0x00ff0000 w2 s0 n6",  // 50/412: the first of two matching rows
                "0x00123456 w3 s4 n4",  // no attribute: the default pen
            };
            if (plotUndefined)
                expected << "0x00123456 w3 s4 n4";  // 90/5 is not in the table
            expected << "0x000000ff w3 s1 n3"       // 170/201
                     << "0x00008000 w1 s2 n4";      // 50/600, a row without a description
            EXPECT_EQ(polylines(out), expected);
        }
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The tool writes OUT and nothing else: not the viewer options into its
// program folder, on success or on failure, so a read-only installation
// works; what it needs of the options are their defaults.
TEST_F(DlgTest, TheToolLeavesItsProgramFolderAsItWas)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString tool = program.filePath(QStringLiteral("tsytool"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/tsytool"), tool));
    for (const char* name : {"QUARVEX.ERR", "Kelvane.Sym", "Kelvane.Pat"})
        QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(name), program.filePath(QLatin1String(name)));
    const QStringList before = QDir(program.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const QString in = write(m_dlg);
    struct Case {
        QStringList extra;
        int exitCode;
    };
    // The default attribute table, in the program folder, is not there.
    const Case cases[] = {{{QStringLiteral("--table"), settings.table}, 0}, {{}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        const QString out = path(QStringLiteral("tool%1.tsy").arg(c.exitCode));
        QProcess p;
        p.start(tool, QStringList{QStringLiteral("dlg-in"), in, out} + c.extra);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QFile::exists(out), c.exitCode == 0);
        EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    }
}

TEST_F(DlgTest, TheReportListsTheHeader)
{
    // The report goes to the current folder.
    const QString savedCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QString())));
    const QString work = path(QStringLiteral("DLG.REP"));
    for (bool cdrom : {false, true}) {
        SCOPED_TRACE(cdrom);
        QFile::remove(work);
        const QString in = write(cdrom ? fixed(m_dlg) : m_dlg);
        ASSERT_TRUE(viewer::ConvertDlgFile(in, QStringLiteral("DLG.REP"), 0, 1, 0, true, cdrom, settings.table));
        const QStringList lines = QString::fromLatin1(readAll(work)).split(QStringLiteral("\r\n"));
        QStringList expected{QStringLiteral("USGS-NMD DLG DATA - CHARACTER FORMAT - 09-29-87 VERSION"), QString()};
        if (cdrom)
            expected << QStringLiteral("CD-ROM Format.") << QString();
        expected << "Map Name ............................ MINNEHAHA CREEK, MN"
                 << "Map Date (original/photorevision) ... 1967 1980"
                 << "Map Scale ........................... 1:24000"
                 << "Sectional Indicator ................. 3"
                 << "DLG Level ........................... DLG/3"
                 << "Ground Reference System ............. UTM"
                 << "Ground Reference Zone ............... 15"
                 << "Central Meridian (based on zone) .... -93"
                 << "Ground Reference Units .............. METERS"
                 << "Resolution (0.001\") ................. 2.540000"
                 << "Transformation Parameters ........... 4"
                 << "Accuracy/Miscellaneous Records ...... 0"
                 << "Control Points ...................... 4"
                 << "Number Of Categories ................ 1" << QString()
                 << "Control Coordinates  Longitude  Latitude   Easting   Northing"
                 << "------------------- ----------- --------- --------- ----------"
                 << " Southwest Corner    -93.250000 44.875000 480267.12 4968978.55"
                 << " Northwest Corner    -93.250000 45.000000 480333.08 4982860.30"
                 << " Northeast Corner    -93.125000 45.000000 490166.49 4982847.75"
                 << " Southeast Corner    -93.125000 44.875000 490130.86 4968965.99" << QString();
        EXPECT_EQ(lines, expected);
    }
    QDir::setCurrent(savedCwd);
    for (auto [zone, meridian] : {std::pair{10, -123}, {14, -99}, {19, -69}, {9, -100}, {20, -100}})
        EXPECT_EQ(viewer::DlgCentralMeridian(zone), meridian) << zone;
}

TEST_F(DlgTest, DamagedFilesGiveAMessageAndNoOutput)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* message;
    };
    auto cut = [&](const char* before) { return m_dlg.left(m_dlg.indexOf(before)); };
    QByteArray bigPairs = m_dlg;
    bigPairs.replace("           6     1     0", "    99999999     1     0");
    QByteArray negativePairs = m_dlg;
    negativePairs.replace("           6     1     0", "          -6     1     0");
    QByteArray bigLinks = m_dlg;
    bigLinks.replace("0     2     1", "0 2000000000 1");
    const Case cases[] = {
        {"cut inside a line record", cut("   486000.00  4976500.00"), "Missing real number."},
        {"cut inside the header", cut("NW       45"), "Missing real number."},
        {"header without numbers", cut("     3     1    15"), "Missing integer."},
        {"pair count beyond the file", bigPairs, "The coordinate pair count 99999999 does not fit the rest of the file."},
        {"negative pair count", negativePairs, "The coordinate pair count -6 does not fit the rest of the file."},
        {"link count beyond the file", bigLinks, "The linked line count 2000000000 does not fit the rest of the file."},
        {"short fixed record", fixed(m_dlg).left(80 * 22 + 30), "Missing real number."},
    };
    const QString out = path(QStringLiteral("out.tsy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const QString in = write(c.text);
        EXPECT_FALSE(viewer::RunDlgConversion(in, out, viewer::DlgOutput::Drawing, settings));
        EXPECT_FALSE(QFile::exists(out));
        const QStringList errors = errorsShown();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QLatin1String(c.message))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral(" File = ") + in));
        EXPECT_TRUE(errors[0].contains(QStringLiteral(" Line Number = ")));
    }
}

// A number that does not convert is named with its file and line, and the
// import goes on with the value the tokenizer gave (0); a "-" is the missing
// value and is taken without a message. The tool writes the drawing and
// says what was named on stderr.
TEST_F(DlgTest, NumbersThatDoNotConvertAreNamedAndTheImportGoesOn)
{
    struct Case {
        const char* name;
        const char* file;  // "dlg" or "atd"
        const char* from;
        const char* to;
        const char* message;  // empty: none
        QString firstPolyline;
        double secondX;  // of the first line's second point
    };
    const QString streams = QStringLiteral("0x00ff0000 w2 s0 n6");
    const Case cases[] = {
        {"bad number in a coordinate", "dlg", "482500.00", "482x00.00", "Attempting to read real number.", streams, 0},
        {"missing coordinate", "dlg", "482500.00", "-", "", streams, viewer::askii_object::MissingValue},
        // The missing value keeps no colour bits: black, with the row's width and style.
        {"missing colour in the table", "atd", "\t16711680\t", "\t-\t", "", QStringLiteral("0x00000000 w2 s0 n6"),
         482500},
        {"bad width in the table", "atd", "\t2\t1\tstreams", "\t2x\t1\tstreams", "Attempting to read integer.",
         QStringLiteral("0x00ff0000 w0 s0 n6"), 482500},
    };
    const QByteArray table = readAll(settings.table);
    // The tool draws lines the table does not know with the viewer's
    // default pen.
    auto run = [&](const QString& in, const QString& t, const QString& out, QString& err) {
        QFile::remove(out);
        QProcess p;
        p.start(QStringLiteral(PROGRAM_DIR "/tsytool"), QStringList{QStringLiteral("dlg-in"), in, out,
                                                                   QStringLiteral("--table"), t});
        EXPECT_TRUE(p.waitForFinished(60000));
        err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    };
    QString err;
    ASSERT_EQ(run(write(m_dlg), settings.table, path(QStringLiteral("whole.tsy")), err), 0);
    const QStringList whole = polylines(path(QStringLiteral("whole.tsy")));
    ASSERT_EQ(whole.size(), 5);
    ASSERT_EQ(whole[0], streams);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray dlg = m_dlg, atd = table;
        QByteArray& changed = QByteArray(c.file) == "dlg" ? dlg : atd;
        ASSERT_TRUE(changed.contains(c.from));
        changed.replace(c.from, c.to);
        const QString in = write(dlg);
        const QString t = write(atd, QStringLiteral("changed.atd"));
        const QString out = path(QStringLiteral("out.tsy"));
        EXPECT_EQ(run(in, t, out, err), 0) << err.toStdString();
        if (*c.message) {
            EXPECT_EQ(err.count(QLatin1String(c.message)), 1) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral(" File = ") + (QByteArray(c.file) == "dlg" ? in : t)))
                << err.toStdString();
        } else {
            EXPECT_FALSE(err.contains(QLatin1String("tsytool:"))) << err.toStdString();
        }
        // Every line is there, and each value where the tokenizer left it.
        const QStringList lines = polylines(out);
        ASSERT_EQ(lines.size(), whole.size()) << lines.join(u',').toStdString();
        EXPECT_EQ(lines[0], c.firstPolyline);
        EXPECT_EQ(lines.mid(1), whole.mid(1));
        double x = 1;
        int seen = 0;
        for (const QString& line : gfx::dumpTsy(readAll(out)))
            if (line.contains(QLatin1String("TsyPoint")) && ++seen == 2)
                x = line.section(QStringLiteral("x="), 1).section(u' ', 0, 0).toDouble();
        EXPECT_NEAR(x, c.secondX, std::abs(c.secondX) * 1e-9);
    }
}

TEST_F(DlgTest, RefusedInputs)
{
    const QString in = write(m_dlg);
    const QString out = path(QStringLiteral("out.tsy"));
    QByteArray notUsgs = m_dlg;
    notUsgs.replace("USGS", "ABCD");
    const QString bad = write(notUsgs, QStringLiteral("bad.dlg"));
    viewer::DlgImportSettings noTable = settings;
    noTable.table = path(QStringLiteral("absent.atd"));
    struct Case {
        QString file;
        viewer::DlgImportSettings s;
        QString message;
    };
    const Case cases[] = {
        {QString(), settings,
         "The Ondrel program was not able to perform the requested operation because the DLG file name has not "
         "been specified.  Please use the \"Open\" option to designate the appropriate DLG file that is to be "
         "processed before attempting to create maps or reports."},
        {path("absent.dlg"), settings, "DLG file (" + path("absent.dlg") + ") does not exist."},
        {in, noTable, "The DLG attribute table (" + noTable.table + ") is missing and is required by this program."},
        {bad, settings, bad + " is not a valid DLG file."},
    };
    for (const Case& c : cases) {
        ui.clear();
        EXPECT_FALSE(viewer::RunDlgConversion(c.file, out, viewer::DlgOutput::Drawing, c.s));
        EXPECT_EQ(errorsShown(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(DlgTest, TheTableHoldsThreeHundredRows)
{
    QByteArray table = "heading\n";
    for (int i = 0; i < 300; ++i)
        table += QByteArray::number(i) + "\t0\t9\t255\t1\t1\trow\n";
    write(table, QStringLiteral("t.atd"));
    const auto rows = viewer::LoadDlgAttributeTable(path(QStringLiteral("t.atd")));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 300u);
    write(table + "300\t0\t9\t255\t1\t1\tone too many\n", QStringLiteral("t.atd"));
    EXPECT_FALSE(viewer::LoadDlgAttributeTable(path(QStringLiteral("t.atd"))));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Error:"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Maximum attributes exceeded."));
}

TEST_F(DlgTest, EditorRowsKeepEveryRowWithText)
{
    write(": comment\nheading\t\n\n50\t400\t499\t255\t2\t1\t\n1\t2\t3\t4\t5\t6\tlast, no break", QStringLiteral("e.atd"));
    const auto rows = viewer::readDlgAttributeLines(path(QStringLiteral("e.atd")));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ((*rows)[2].last(), QStringLiteral("last, no break"));
    QList<QStringList> edited = *rows;
    edited.insert(1, QStringList{});                      // an empty row is dropped
    edited.append(QStringList{"", "", "", "", "", "", "only a description"});
    EXPECT_EQ(viewer::dlgAttributeText(edited),
              QByteArray("heading\t\t\t\t\t\t\t\r\n50\t400\t499\t255\t2\t1\t\t\r\n1\t2\t3\t4\t5\t6\tlast, no break\t\r\n"
                         "\t\t\t\t\t\tonly a description\t\r\n"));
    EXPECT_FALSE(viewer::readDlgAttributeLines(path(QStringLiteral("absent.atd"))));
}

}  // namespace
