// One drawing on show: extents with their margin, stretch and best fit,
// drawing with the file's header or the view window, the readout of pixels
// in drawing units under the drawing's own mapping, zooming, and drawings
// without extent in x or y.

#include "viewerfixture.h"

#include "viewer/view/drawingview.h"

#include "base/error.h"

#include <cmath>
#include <vector>

namespace {

using viewer::DrawingView;
using viewer::DrawOrigin;

class DrawingViewTest : public viewertest::ProgramFolderTest {
protected:
    // Dots (lines of no length) at the corners of a 200 x 100 drawing and
    // at one inner point.
    QString dots()
    {
        return writeGraphic(QStringLiteral("dots.tsy"), [](gfx::g_object& g) {
            for (const QPointF& p : kDots)
                g.WriteLine3D(p.x(), p.y(), 0, p.x(), p.y(), 0);
        });
    }

    static std::vector<QPoint> inkPixels(const QImage& image)
    {
        std::vector<QPoint> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    out.emplace_back(x, y);
        return out;
    }

    // Every ink pixel reads back as one of the dots, within a pixel's worth.
    void expectReadoutOnDots(const DrawingView& v)
    {
        const std::vector<QPoint> ink = inkPixels(v.image());
        ASSERT_EQ(ink.size(), std::size(kDots));
        const double pixelX = v.ViewXScale / v.pixelsPerInch();
        const double pixelY = v.ViewYScale / v.pixelsPerInch();
        for (const QPoint& p : ink) {
            const QPointF d = v.drawingAt(p.x(), p.y());
            bool near = false;
            for (const QPointF& dot : kDots)
                near = near || (std::fabs(d.x() - dot.x()) <= pixelX && std::fabs(d.y() - dot.y()) <= pixelY);
            EXPECT_TRUE(near) << p.x() << "," << p.y() << " reads " << d.x() << "," << d.y();
        }
    }

    static constexpr QPointF kDots[3] = {QPointF(0, 0), QPointF(200, 100), QPointF(150, 30)};
};

TEST_F(DrawingViewTest, BestFitOfAWideDrawingInASquareFillsTheWidthAndHalfTheHeight)
{
    DrawingView v(96);
    v.FileName = writeGraphic(QStringLiteral("wide.tsy"), [](gfx::g_object& g) { g.WriteRectangle(0, 0, 200, 100); });
    ASSERT_TRUE(v.readExtents());
    // Half a percent of the x extent on every side.
    EXPECT_DOUBLE_EQ(v.ViewXMin, -1.0);
    EXPECT_DOUBLE_EQ(v.ViewXMax, 201.0);
    EXPECT_DOUBLE_EQ(v.ViewYMin, -1.0);
    EXPECT_DOUBLE_EQ(v.ViewYMax, 101.0);

    v.bestFit(400, 400);
    EXPECT_TRUE(v.BestFit);
    EXPECT_DOUBLE_EQ(v.ViewXScale, 202.0 / (400.0 / 96.0));
    EXPECT_DOUBLE_EQ(v.ViewYScale, v.ViewXScale);
    v.draw(DrawOrigin::ViewWindow);
    const QRect ink = viewertest::inkBox(v.image());
    // The margin shows on the left, right and bottom; the top is free.
    EXPECT_EQ(ink.left(), 3);
    EXPECT_EQ(ink.right(), 399);
    EXPECT_EQ(ink.bottom(), 397);
    EXPECT_NEAR(ink.height(), 200, 2);

    // Drawn with the file's header, the drawing starts at the left and
    // bottom edges.
    v.draw(DrawOrigin::FileHeader);
    const QRect header = viewertest::inkBox(v.image());
    EXPECT_EQ(header.left(), 1);
    EXPECT_EQ(header.bottom(), 399);

    // Stretched, both axes fill the image.
    v.BestFit = false;
    v.stretchScales(400, 300);
    v.draw(DrawOrigin::ViewWindow);
    const QRect stretched = viewertest::inkBox(v.image());
    EXPECT_EQ(stretched.left(), 3);
    EXPECT_NEAR(stretched.top(), 3, 1);
    EXPECT_NEAR(stretched.bottom(), 296, 1);
}

TEST_F(DrawingViewTest, TheReadoutGivesTheDrawingCoordinatesUnderThePixelForEitherOrigin)
{
    DrawingView v(96);
    v.FileName = dots();
    ASSERT_TRUE(v.readExtents());
    v.bestFit(413, 250);
    for (DrawOrigin origin : {DrawOrigin::FileHeader, DrawOrigin::ViewWindow}) {
        SCOPED_TRACE(origin == DrawOrigin::FileHeader ? "header" : "view window");
        v.draw(origin);
        expectReadoutOnDots(v);
    }
    EXPECT_EQ(DrawingView::readoutText(12.5, -3.25), QStringLiteral("X = 12.500000  Y = -3.250000"));
}

TEST_F(DrawingViewTest, ARubberBandZoomsOntoItsCornersAndAFlatOneChangesNothing)
{
    DrawingView v(96);
    v.FileName = dots();
    ASSERT_TRUE(v.readExtents());
    v.bestFit(400, 300);
    v.draw(DrawOrigin::FileHeader);

    const double before = v.ViewXScale;
    EXPECT_FALSE(v.zoomTo(QPoint(10, 10), QPoint(10, 80)));
    EXPECT_FALSE(v.zoomTo(QPoint(10, 40), QPoint(90, 40)));
    EXPECT_DOUBLE_EQ(v.ViewXScale, before);

    // A band around the inner dot, drawn from its lower right corner.
    const QPointF dot = v.pixelOf(150, 30);
    ASSERT_TRUE(v.zoomTo((dot + QPointF(20, 15)).toPoint(), (dot - QPointF(20, 15)).toPoint()));
    EXPECT_LT(v.ViewXMin, 150.0);
    EXPECT_GT(v.ViewXMax, 150.0);
    EXPECT_LT(v.ViewYMin, 30.0);
    EXPECT_GT(v.ViewYMax, 30.0);
    EXPECT_LT(v.ViewXScale, before / 5);
    const std::vector<QPoint> ink = inkPixels(v.image());
    ASSERT_EQ(ink.size(), 1u);
    const QPointF d = v.drawingAt(ink[0].x(), ink[0].y());
    EXPECT_NEAR(d.x(), 150.0, v.ViewXScale / 96);
    EXPECT_NEAR(d.y(), 30.0, v.ViewYScale / 96);
}

TEST_F(DrawingViewTest, DrawingsWithoutExtentInXOrYShowWithFiniteScales)
{
    struct Case {
        const char* name;
        std::function<void(gfx::g_object&)> body;
    };
    const Case cases[] = {
        {"vertical line", [](gfx::g_object& g) { g.WriteLine3D(5, 0, 0, 5, 10, 0); }},
        {"horizontal line", [](gfx::g_object& g) { g.WriteLine3D(0, 7, 0, 10, 7, 0); }},
        {"single point", [](gfx::g_object& g) { g.WriteLine3D(3, 3, 0, 3, 3, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingView v(96);
        v.FileName = writeGraphic(QStringLiteral("flat.tsy"), c.body);
        ASSERT_TRUE(v.readExtents());
        EXPECT_GT(v.XExtent, 0.0);
        EXPECT_GT(v.YExtent, 0.0);
        for (bool best : {true, false}) {
            if (best)
                v.bestFit(300, 200);
            else
                v.stretchScales(300, 200);
            EXPECT_TRUE(std::isfinite(v.ViewXScale) && v.ViewXScale > 0);
            EXPECT_TRUE(std::isfinite(v.ViewYScale) && v.ViewYScale > 0);
            EXPECT_NO_THROW(v.draw(DrawOrigin::ViewWindow));
            EXPECT_FALSE(viewertest::inkBox(v.image()).isEmpty());
        }
    }
    // No image area (a minimised window) keeps the scales finite as well.
    DrawingView v(96);
    v.FileName = dots();
    ASSERT_TRUE(v.readExtents());
    v.bestFit(0, 0);
    EXPECT_TRUE(std::isfinite(v.ViewXScale));
    EXPECT_NO_THROW(v.draw(DrawOrigin::ViewWindow));
}

TEST_F(DrawingViewTest, AFileThatIsNoGraphicIsReportedOnceAndADamagedOneThrows)
{
    DrawingView v(96);
    v.FileName = path(QStringLiteral("notes.tsy"));
    {
        QFile f(v.FileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("These are notes, not a drawing.");
    }
    EXPECT_FALSE(v.readExtents());
    EXPECT_EQ(errorsShown().size(), 1);
    EXPECT_FALSE(v.Drawn);

    v.FileName = dots();
    {
        QFile f(v.FileName);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 3);  // the last record cut short
    }
    ASSERT_TRUE(v.readExtents());
    v.bestFit(200, 200);
    EXPECT_THROW(v.draw(DrawOrigin::FileHeader), base::Error);
}

}  // namespace
