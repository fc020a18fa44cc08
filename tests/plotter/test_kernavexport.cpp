// kernav-compile's page exports and its print to PDF: the same code the
// plot window runs, driven from the command line.

#include "outsidetool.h"

#include "base/byteio.h"
#include "platform/codecs/jpegio.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs kernav-compile on the sample data and format for depths 0 to -500, with the compiled log
// written into a scratch directory that is removed on return and the extra arguments appended; it
// returns -1 if the run takes over 60 seconds, otherwise the exit code.
int runCompile(const QStringList& extra, QString* err = nullptr)
{
    const QString bin = QStringLiteral(PROGRAM_DIR);
    QTemporaryDir scratch;
    QProcess p;
    p.start(bin + QStringLiteral("/kernav-compile"),
            QStringList{QStringLiteral("--data"), bin + QStringLiteral("/LogFiles/Sample1.dat"),
                        QStringLiteral("--format"), bin + QStringLiteral("/LogFiles/Log1.wdf"),
                        QStringLiteral("--top"), QStringLiteral("0"), QStringLiteral("--bottom"),
                        QStringLiteral("-500"), QStringLiteral("--out"), scratch.filePath(QStringLiteral("s.knv"))}
                + extra);
    // On timeout the function returns before reading stderr, so err is left unchanged.
    if (!p.waitForFinished(60000))
        return -1;
    // Standard error is captured only when the caller asks for it, for use in assertion messages.
    if (err)
        *err = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitCode();
}

TEST(KernavCompileExports, WritesBitmapJpegAndPdfOfTheSample)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("p2.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("p2.jpg"));
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    QString err;
    ASSERT_EQ(runCompile({QStringLiteral("--page"), QStringLiteral("2"), QStringLiteral("--bmp"), bmp,
                          QStringLiteral("--bits"), QStringLiteral("8"), QStringLiteral("--jpeg"), jpg,
                          QStringLiteral("--gray"), QStringLiteral("--quality"), QStringLiteral("60"),
                          QStringLiteral("--pdf"), pdf},
                         &err),
              0)
        << err.toStdString();

    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    base::ByteReader r(bytes);
    EXPECT_EQ(r.u16(), 0x4D42);  // "BM"
    // Skipping 16 bytes after the two-byte signature lands on the info header's width at offset
    // 18. The height follows, then the planes field, which is read and ignored, then bits per
    // pixel.
    r.skip(16);
    EXPECT_EQ(r.i32(), 768);
    EXPECT_EQ(r.i32(), 1008);
    r.u16();
    EXPECT_EQ(r.u16(), 8);

    const QImage page2 = platform::readJpeg(jpg);
    EXPECT_EQ(page2.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(page2.size(), QSize(768, 1008));

    // The image checks above have already run, so a skip here drops only the PDF page count.
    if (!testfix::haveTool(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(testfix::pdfPages(pdf), 2);
}

TEST(KernavCompileExports, RejectsBadExportValues)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("x.bmp"));
    const QStringList bad[] = {
        {QStringLiteral("--bmp"), bmp, QStringLiteral("--bits"), QStringLiteral("12")},
        {QStringLiteral("--jpeg"), bmp, QStringLiteral("--quality"), QStringLiteral("0")},
        {QStringLiteral("--jpeg"), bmp, QStringLiteral("--quality"), QStringLiteral("101")},
    };
    // The trace labels each failure with its argument list, since all cases share one assertion.
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // Exit code 2 marks a rejected option value, while the page test below expects 1.
        EXPECT_EQ(runCompile(args), 2);
    }
    // A page beyond the log is an error, not an empty picture.
    EXPECT_EQ(runCompile({QStringLiteral("--page"), QStringLiteral("9"), QStringLiteral("--bmp"), bmp}), 1);
    // The failed run must not leave a partial bitmap behind.
    EXPECT_FALSE(QFile::exists(bmp));
}

}  // namespace
