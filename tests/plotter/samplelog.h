#pragma once
// The shipped sample data compiled with the shipped format into a
// throw-away folder: a real two-page log (8 x 10.5 inch page, scale 50)
// for the plot window's tests.

#include "platform/paintercanvas.h"
#include "platform/scriptedprompter.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/compiler/makeplot.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testfix {

struct SampleLog {
    QTemporaryDir dir;
    plot::TLogEdSettings settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    QString knv;
    bool ok = false;

    SampleLog()
    {
        platform::ScriptedPrompter quiet(false);
        platform::ScopedPrompter scoped(quiet);
        knv = dir.filePath(QStringLiteral("Sample1.knv"));
        QImage measureImage(16, 16, QImage::Format_RGB32);
        platform::PainterCanvas measure(&measureImage);
        std::unique_ptr<plot::gd_object> log;
        plot::NewPlotObject(log, {}, knv, true, settings);
        plot::CompileResult result;
        plot::CompileLog(*log, settings, QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), &measure, true, result);
        if (!result.ok())
            return;
        log->Finish();
        log->Close();
        ok = true;
    }
};

// Tests sharing one sample log, compiled once for their suite.
class SampleLogSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_log = new SampleLog; }
    static void TearDownTestSuite()
    {
        delete s_log;
        s_log = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_log->ok) << "the sample log did not compile"; }

    static inline SampleLog* s_log = nullptr;
};

// Counts pixels that are not white, every step-th pixel in both directions.
inline int inkCount(const QImage& image, int step = 2)
{
    int ink = 0;
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

}  // namespace testfix
