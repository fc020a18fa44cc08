// Speed of opening and drawing a large drawing: a DISABLED_ test, run by
// hand with --gtest_also_run_disabled_tests; it prints its figures.

#include "viewerfixture.h"

#include "viewer/convert/graphicoperations.h"
#include "viewer/view/drawingview.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <iostream>

namespace {

// The number of line segments in the benchmark drawing; it is also the count the tests print.
constexpr int Segments = 1000000;

class ViewerBenchmark : public viewertest::ProgramFolderTest {
protected:
    QString millionSegments()
    {
        // The angle rises 0.01 per segment, about 628 segments per turn. The radius grows 7 units
        // for each 5000 segments, reaching 2400, and wobbles by 20 on top of that.
        return writeGraphic(QStringLiteral("million.tsy"), [](gfx::g_object& g) {
        // Contour-like rings: segments of every length and direction.
        double x0 = 1000.0, y0 = 0.0;
        for (int i = 1; i <= Segments; ++i) {
            const double a = i * 0.01;
            const double r = 1000.0 + (i / 5000) * 7.0 + 20.0 * std::sin(a * 7.0);
            const double x1 = r * std::cos(a), y1 = r * std::sin(a);
            // The pen colour changes every 50 segments, 20000 changes in all, and only the low 24
            // bits are kept.
            if (i % 50 == 0)
                g.WritePenColor(std::uint32_t(i * 2654435761u) & 0xFFFFFF);
            // Each segment starts where the previous one ended; the first starts at (1000, 0), on
            // the radius-1000 ring at angle 0.
            g.WriteLine3D(x0, y0, 0, x1, y1, 0);
            x0 = x1;
            y0 = y1;
        }
        });
    }
};

TEST_F(ViewerBenchmark, DISABLED_OpenAndDrawAMillionSegments)
{
    QElapsedTimer t;
    t.start();
    const QString file = millionSegments();
    // writeMs covers only generating and writing the file; the time to open and draw is taken from
    // here on.
    const qint64 writeMs = t.elapsed();
    const qint64 bytes = QFileInfo(file).size();

    t.restart();
    viewer::DrawingView v(96);
    v.FileName = file;
    // The extents are read before bestFit, which fits them to a 1200 x 900 image for the first
    // draw.
    ASSERT_TRUE(v.readExtents());
    v.bestFit(1200, 900);
    ASSERT_EQ(v.draw(viewer::DrawOrigin::FileHeader), gfx::PlayResult::Completed);
    const qint64 openDrawMs = t.elapsed();
    EXPECT_FALSE(viewertest::inkBox(v.image()).isEmpty());

    t.restart();
    // The second draw starts from the view window rather than the file header and is timed on its
    // own.
    v.draw(viewer::DrawOrigin::ViewWindow);
    const qint64 redrawMs = t.elapsed();

    std::cout << "segments " << Segments << ", file " << bytes << " bytes, written in " << writeMs
              << " ms; opened and drawn at 1200 x 900 in " << openDrawMs << " ms; redrawn in " << redrawMs
              << " ms" << std::endl;
}

TEST_F(ViewerBenchmark, DISABLED_ClipAndConvertAMillionSegments)
{
    const QString file = millionSegments();
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(viewer::ClipGraphic(file, path(QStringLiteral("clip.tsy")), 0, -3000, 3000, 3000),
              viewer::ClipResult::Clipped);
    // Each step gets its own elapsed time by restarting the timer before it.
    const qint64 clipMs = t.elapsed();
    t.restart();
    viewer::RescaleChoice c;
    ASSERT_EQ(viewer::RescaleGraphic(file, path(QStringLiteral("resc.tsy")), c), gfx::PlayResult::Completed);
    const qint64 rescaleMs = t.elapsed();
    t.restart();
    // Metres around a point of zone 32 into degrees.
    ASSERT_EQ(viewer::FitGraphic(file, path(QStringLiteral("utm.tsy")), 450000, 5350000, 550000, 5250000),
              gfx::PlayResult::Completed);
    ASSERT_EQ(viewer::UtmToDegreesGraphic(path(QStringLiteral("utm.tsy")), path(QStringLiteral("deg.tsy")), 9, true),
              gfx::PlayResult::Completed);
    const qint64 utmMs = t.elapsed();
    std::cout << "segments " << Segments << ": clipped in " << clipMs << " ms, rescaled in " << rescaleMs
              << " ms, fitted and converted to degrees in " << utmMs << " ms ("
              << QFileInfo(path(QStringLiteral("clip.tsy"))).size() << " bytes clipped)" << std::endl;
}

}  // namespace
