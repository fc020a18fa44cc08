// Speed of opening and drawing a large drawing: a DISABLED_ test, run by
// hand with --gtest_also_run_disabled_tests; it prints its figures.

#include "viewerfixture.h"

#include "viewer/view/drawingview.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <iostream>

namespace {

class ViewerBenchmark : public viewertest::ProgramFolderTest {};

TEST_F(ViewerBenchmark, DISABLED_OpenAndDrawAMillionSegments)
{
    constexpr int Segments = 1000000;
    QElapsedTimer t;
    t.start();
    const QString file = writeGraphic(QStringLiteral("million.tsy"), [](gfx::g_object& g) {
        // Contour-like rings: segments of every length and direction.
        double x0 = 1000.0, y0 = 0.0;
        for (int i = 1; i <= Segments; ++i) {
            const double a = i * 0.01;
            const double r = 1000.0 + (i / 5000) * 7.0 + 20.0 * std::sin(a * 7.0);
            const double x1 = r * std::cos(a), y1 = r * std::sin(a);
            if (i % 50 == 0)
                g.WritePenColor(std::uint32_t(i * 2654435761u) & 0xFFFFFF);
            g.WriteLine3D(x0, y0, 0, x1, y1, 0);
            x0 = x1;
            y0 = y1;
        }
    });
    const qint64 writeMs = t.elapsed();
    const qint64 bytes = QFileInfo(file).size();

    t.restart();
    viewer::DrawingView v(96);
    v.FileName = file;
    ASSERT_TRUE(v.readExtents());
    v.bestFit(1200, 900);
    ASSERT_EQ(v.draw(viewer::DrawOrigin::FileHeader), gfx::PlayResult::Completed);
    const qint64 openDrawMs = t.elapsed();
    EXPECT_FALSE(viewertest::inkBox(v.image()).isEmpty());

    t.restart();
    v.draw(viewer::DrawOrigin::ViewWindow);
    const qint64 redrawMs = t.elapsed();

    std::cout << "segments " << Segments << ", file " << bytes << " bytes, written in " << writeMs
              << " ms; opened and drawn at 1200 x 900 in " << openDrawMs << " ms; redrawn in " << redrawMs
              << " ms" << std::endl;
}

}  // namespace
