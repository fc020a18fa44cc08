// Speed of the DXF export and import of a large drawing: a DISABLED_ test,
// run by hand with --gtest_also_run_disabled_tests; it prints its figures.

#include "tsycollector.h"
#include "viewerfixture.h"

#include "viewer/exchange/graphicexchange.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <cmath>
#include <iostream>

namespace {

constexpr int Vertices = 1000000;

class DxfBenchmark : public viewertest::ProgramFolderTest {};

TEST_F(DxfBenchmark, DISABLED_OutAndInWithAMillionVertices)
{
    // A thousand polylines of a thousand vertices each.
    const QString tsy = writeGraphic(QStringLiteral("million.tsy"), [](gfx::g_object& g) {
        for (int l = 0; l < Vertices / 1000; ++l) {
            g.WritePenColor(std::uint32_t(l * 2654435761u) & 0xFFFFFF);
            g.WritePolyline(l);
            for (int i = 0; i < 1000; ++i)
                g.WritePoint(i * 0.5, l + std::sin(i * 0.05));
            g.WriteEndList();
        }
    });
    const QString dxf = path(QStringLiteral("million.dxf"));
    QElapsedTimer t;
    t.start();
    viewer::DxfOptions o;
    ASSERT_EQ(viewer::ExportDxf(tsy, dxf, o), viewer::DxfExportResult::Written);
    const qint64 outMs = t.elapsed();

    t.restart();
    const QString back = path(QStringLiteral("back.tsy"));
    ASSERT_TRUE(viewer::ImportDxf(dxf, back));
    const qint64 inMs = t.elapsed();

    viewertest::TsyCollector c(back);
    size_t points = 0;
    for (const auto& p : c.polylines)
        points += p.points.size();
    EXPECT_EQ(points, size_t(Vertices));
    std::cout << "vertices " << Vertices << ", DXF " << QFileInfo(dxf).size() << " bytes, out " << outMs
              << " ms, in " << inMs << " ms" << std::endl;
}

}  // namespace
