// A program started on a file name that is not UTF-8 does not open the
// file Qt would make of it (U+FFFD in place of the bytes), which a later
// save would write over: Kernav98 says the parameter is invalid, Wyvn98
// that the name is not valid here, and each starts as without it.

#include "designer/settings/twyvanerdef.h"
#include "fixtures/rawrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UnheldStart, AFirstArgumentThatIsNotUtf8IsRefusedAndTheOtherFileStaysUnopened)
{
    struct Case {
        const char* program;
        const char* shotsVariable;
        const char* argument;  // a name in the folder the program starts in
        const char* other;     // the name Qt would make of it, a file that is there
        const char* sample;    // what that file holds
        const char* said;
    };
    const Case cases[] = {
        {"Kernav98", "KERNAV98_SCREENSHOTS", "l\xe9.dat", "l\xef\xbf\xbd.dat", "LogFiles/Sample1.dat",
         "Invalid command or filename parameter: l\\xe9.dat"},
        {"Kernav98", "KERNAV98_SCREENSHOTS", "BATCH=r\xe9.txt", "r\xef\xbf\xbd.txt", "LogFiles/Sample1.dat",
         "Invalid command or filename parameter: BATCH=r\\xe9.txt"},
        {"Wyvn98", "WYVN98_SCREENSHOTS", "l\xe9.wdf", "l\xef\xbf\xbd.wdf", "LogFiles/Log1.wdf",
         "The file name \"l\\xe9.wdf\" is not valid in this system's character set (UTF-8)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // A program folder of its own for the settings files, and a
        // temporary folder of its own: no other running copy is found there.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("prog")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("run")));
        const QString program = dir.filePath(QStringLiteral("prog/") + QLatin1String(c.program));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(c.program), program));
        const QString run = dir.filePath(QStringLiteral("run"));
        const QString other = run + QLatin1Char('/') + QString::fromUtf8(c.other);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(c.sample), other));
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        const testfix::RawRun r = testfix::runRaw(
            program, {c.argument}, run, false,
            {std::string(c.shotsVariable) + "=" + QFile::encodeName(dir.filePath(QStringLiteral("shots"))).toStdString(),
             "TMPDIR=" + QFile::encodeName(dir.filePath(QStringLiteral("tmp"))).toStdString()});
        EXPECT_TRUE(r.finished) << "the program waited for an answer";
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();

        // The designer keeps the file it showed as its current file: not the other one.
        if (QLatin1String(c.program) == QLatin1String("Wyvn98")) {
            QFile settings(dir.filePath(QStringLiteral("prog/Wyvn98.CNF")));
            ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
            const designer::TDesignerSettings s = designer::decodeDesignerSettings(settings.readAll());
            EXPECT_NE(designer::TWyvanerDef::Text(s.currentFile), other);
        }
    }
}

}  // namespace
