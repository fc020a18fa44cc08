#include "platform/codecs/wmfwriter.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

// wmfdump lists a small metafile as the reviewed golden text; set
// UPDATE_GOLDEN=1 to write the file anew after a deliberate change.
TEST(WmfDump, ListsRecordsAsTheGoldenText)
{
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
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(out);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out).toStdString(), QString::fromUtf8(g.readAll()).toStdString());
}

// wmfrender sizes its image from the picture's frame, which the file
// states: a frame of 20000 x 20000 pixels would take 1.6 GB. It draws such
// a picture smaller, in the same proportions, and says so.
TEST(WmfRender, CapsTheImageSizeAndSaysSo)
{
    const QString tool = QStringLiteral(PROGRAM_DIR "/wmfrender");
    if (!QFile::exists(tool))
        GTEST_SKIP() << "wmfrender not built";
    QTemporaryDir dir;
    struct Case {
        Size extent;
        QString width;  // empty: the picture's own size
        QSize image;
        bool scaled;
    };
    const Case cases[] = {{{300, 150}, {}, {300, 150}, false},
                          {{20000, 20000}, {}, {4000, 4000}, true},
                          {{20000, 10000}, QStringLiteral("20000"), {5656, 2828}, true}};
    for (const Case& c : cases) {
        MetafileCanvas m(c.extent, 96);
        m.rectangle(0, 0, c.extent.cx / 2, c.extent.cy / 2);
        const QString in = dir.filePath(QStringLiteral("big.wmf"));
        const QString out = dir.filePath(QStringLiteral("big.png"));
        m.writeFile(in, true);
        QProcess p;
        p.start(tool, c.width.isEmpty() ? QStringList{in, out} : QStringList{in, out, c.width});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(QImage(out).size(), c.image) << c.extent.cx << " x " << c.extent.cy;
        EXPECT_EQ(err.contains(QStringLiteral("too many; drawn at")), c.scaled) << err.toStdString();
    }
}
