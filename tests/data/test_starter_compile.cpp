// The first start: the sample log compiles with the shipped format, keyword
// file and libraries, without a question or a message, into a log longer
// than one page at the default scale.

#include "base/byteio.h"
#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/knvcodes.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/makeplot.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

TEST(StarterData, SampleLogCompilesIntoMoreThanOnePage)
{
    const plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    ASSERT_TRUE(QFileInfo::exists(settings.formatFile)) << qPrintable(settings.formatFile);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("Sample1.knv");

    QImage page(850, 1100, QImage::Format_RGB32);
    platform::PainterCanvas measure(&page);
    std::unique_ptr<plot::gd_object> log;
    plot::NewPlotObject(log, {}, out, true, settings);
    plot::CompileResult result;
    plot::CompileLog(*log, settings, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), &measure, true, result);
    EXPECT_EQ(result.errorCode, 0) << qPrintable(result.text()) << " at line " << result.lineNumber << " in "
                                   << qPrintable(result.section);
    ASSERT_TRUE(result.ok());
    log->Finish();
    log->Close();
    for (const auto& m : prompter.messages())
        ADD_FAILURE() << "message: " << qPrintable(m.text);

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    base::ByteReader r(bytes);
    ASSERT_EQ(r.u16(), plot::KnvHeader);
    r.u16();
    const plot::knv::Header h = base::readFields<plot::knv::Header>(r);
    EXPECT_GT(r.remaining(), 10000) << "the log holds hardly any drawing";
    // The body runs from the top of the log to its bottom in depth units;
    // on an 11-inch page the first page also holds the header and its margin.
    const double bodyInches = (h.Ymax - h.Ymin) / settings.scale;
    EXPECT_GT(bodyInches, 11.0 - h.Zmin - settings.headerMargin);
}
