// The rules behind the column dialogs: logarithmic ranges, the scale bar's
// ticks and box, and the brush swatches.

#include "../designfile/designfixture.h"

#include "designer/design/brushswatch.h"
#include "designer/design/logrange.h"
#include "designer/design/scalebarsetup.h"
#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"

#include <gtest/gtest.h>

namespace {

using namespace designer;

TEST(LogRange, BoundsAboveZeroAndWholeDecades)
{
    const struct {
        double min, max;
        double wantMin, wantMax;
        int decades;
        const char* text;
    } cases[] = {
        {0, 100, 1, 100, 2, "100.0"},       // a minimum of 0 becomes 1
        {-5, 100, 1, 100, 2, "100.0"},
        {5, 50, 5, 50, 1, "50.0"},
        {5, 5, 5, 50, 1, "50.0"},           // no decade is taken as one
        {2, -1, 2, 20, 1, "20.0"},          // a maximum not above 0 is taken as 1
        {0.01, 0.05, 0.01, 0.1, 1, "0.1"},
        {0.001, 0.01, 0.001, 0.01, 1, "0.01"},
        {1, 30000, 1, 10000, 4, "10000.0"},  // rounded to whole decades
        {100, 1, 100, 1, -2, "1.0"},         // a falling range keeps its direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        SCOPED_TRACE(c.max);
        const LogRange r = ToLogRange(c.min, c.max);
        EXPECT_DOUBLE_EQ(r.minimum, c.wantMin);
        EXPECT_NEAR(r.maximum, c.wantMax, 1e-12 * c.wantMax);
        EXPECT_EQ(r.decades, c.decades);
        EXPECT_EQ(LogMaximumText(r.maximum), c.text);
    }
}

TEST(LogRange, DecadeStepsAreShownAsTheUserExpects)
{
    // Min 5, one decade: up gives 500.0, two downs from there give 5.0.
    double max = DecadesAbove(5, 1);
    max *= 10;
    EXPECT_EQ(LogMaximumText(max), "500.0");
    max *= 0.1;
    max *= 0.1;
    EXPECT_EQ(LogMaximumText(max), "5.0");
    EXPECT_EQ(LogMaximumText(0.001), "0.001");
}

TEST(ScaleBarSetup, TicksShowTheirSideAndSize)
{
    const struct {
        double left, right;
        TickSide side;
        double size;
        int majorIndex;
    } cases[] = {
        {0, 10, TickSide::Right, 10, 1},   // a new scale bar's major ticks: "Medium"
        {-15, 15, TickSide::Both, 15, 2},
        {-4, 0, TickSide::Left, 4, 3},     // no list item: "Other"
        {-5, 0, TickSide::Left, 5, 0},
        {0, 0, TickSide::Right, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        const TickSetup t = TickSetupOf(c.left, c.right);
        EXPECT_EQ(t.side, c.side);
        EXPECT_DOUBLE_EQ(t.size, c.size);
        EXPECT_EQ(TickSizeIndex(t.size, true), c.majorIndex);
        double l = 99, r = 99;
        TickExtents(t, l, r);
        EXPECT_DOUBLE_EQ(l, c.left);
        EXPECT_DOUBLE_EQ(r, c.right);
    }
    EXPECT_EQ(TickSizeIndex(5, false), 1);  // minor "Medium"
    EXPECT_EQ(TickSizeOfIndex(2, false), 7.5);
}

TEST(ScaleBarSetup, BoxEnclosesBarTicksAndLabels)
{
    const struct {
        double offset;
        int angle;
        double majorLeft, majorRight;
        int x1, x2;
    } cases[] = {
        {15, 0, 0, 10, 98, 140},     // labels right: offset plus room for the text
        {-40, 0, -10, 0, 60, 102},   // labels left: the box starts at the labels
        {15, 0, -10, 10, 90, 140},   // ticks left of the bar widen the box
        {15, -90, 0, 10, 98, 126},   // turned labels take the font height (8 pt = 11 px)
        {15, 90, 0, 10, 98, 115},
        {-40, -90, -10, 10, 49, 112},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SCOPED_TRACE(c.angle);
        TWDComp box;
        box.record = testfix::scaleBar(false, 1, 10, 5);
        box.x1 = 7;
        box.x2 = 9;
        ScaleBarSetup s = ScaleBarSetupOf(box);
        s.bar = 100;
        s.labelOffset = c.offset;
        s.angle = c.angle;
        s.majorLeft = c.majorLeft;
        s.majorRight = c.majorRight;
        ApplyScaleBar(box, s, 96);
        EXPECT_EQ(box.x1, c.x1);
        EXPECT_EQ(box.x2, c.x2);
        EXPECT_EQ(designfile::ScaleBarView(box.record).barX(), 100);
        EXPECT_EQ(designfile::ScaleBarView(box.record).angle(), c.angle);
    }
}

TEST(BrushSwatch, SwatchesAndStylesMapBothWays)
{
    const int styleOfSwatch[] = {0, 5, 4, 6, 7, 2, 3, 1};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(BrushStyleOfSwatch(i), styleOfSwatch[i - 1]);
        EXPECT_EQ(SwatchOfBrushStyle(styleOfSwatch[i - 1]), i);
    }
    EXPECT_EQ(SwatchOfBrushStyle(9), 9);
    EXPECT_EQ(BrushStyleOfSwatch(9), -1);
}

}  // namespace
