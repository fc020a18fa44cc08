/*
 * Draws a small metafile with a dotted line, a hatched rectangle, centred baseline text with a
 * character beyond ASCII and an ellipse under a clip rectangle, runs the built wmfdump tool on it
 * and compares its output with the stored golden text. The test is skipped where the tool was not
 * built.
 */
#include "platform/wmfwriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

// wmfdump lists a small metafile as the reviewed golden text; set
// UPDATE_GOLDEN=1 to write the file anew after a deliberate change.
TEST(WmfDump, ListsRecordsAsTheGoldenText)
{
    // PROGRAM_DIR comes from the build, so the tool is looked for beside the test programs.
    const QString tool = QStringLiteral(PROGRAM_DIR "/wmfdump");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "wmfdump not built";
    MetafileCanvas c(Size{200, 100}, 96);
    c.setPen(Pen{PenStyle::Dot, 1, rgb(255, 0, 0)});
    c.moveTo(10, 10);
    c.lineTo(190, 10);
    c.setBrush(Brush{BrushStyle::Hatched, rgb(0, 0, 255), HatchStyle::Cross, {}});
    c.rectangle(10, 20, 90, 90);
    Font f;
    f.height = -16;
    f.escapement = 450;
    c.setFont(f);
    c.setTextAlign(TextAlign::Center | TextAlign::Baseline);
    c.textOut(150, 60, QStringLiteral("Sand \u00e9"));
    c.setClipRect(Rect{100, 20, 190, 90});
    c.ellipse(100, 20, 190, 90);
    c.removeClip();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.wmf"));
    c.writeFile(path, true);

    QProcess p;
    p.start(tool, {path});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    const QString golden = QStringLiteral(TEST_SOURCE_DIR "/golden/wmfdump_small.txt");
    // With UPDATE_GOLDEN set, the golden file is overwritten before it is read back, so that run
    // compares the output with itself and passes.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(out);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // Comparing std::string values lets a mismatch print both texts.
    EXPECT_EQ(QString::fromUtf8(out).toStdString(), QString::fromUtf8(g.readAll()).toStdString());
}
