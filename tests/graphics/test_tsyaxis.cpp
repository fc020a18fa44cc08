#include "graphics/tsyaxis.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Drawn {
    int lines = 0;
    QStringList labels;
};

Drawn draw(const gfx::AxisFrame& frame)
{
    Drawn d;
    gfx::AxisPainter p;
    p.line = [&](double, double, double, double) { ++d.lines; };
    p.label = [&](double, const QString& text, bool draw, double x, double y, double, double) {
        if (draw)
            d.labels << text;
        gfx::LabelBox b;
        b.widen(x, y);
        b.widen(x + 1, y + 1);
        return b;
    };
    gfx::drawAxisFrame(frame, p);
    return d;
}

}  // namespace

// Ranges whose ticks a page cannot show: values so large that adding the
// interval leaves them where they were, or intervals so small that a side
// would carry thousands of ticks. Each draws its four borders and nothing
// else, at once.
TEST(AxisFrame, HostileRangesDrawTheFrameOnly)
{
    struct Case {
        const char* name;
        double xmin, ymin, xmax, ymax;
        bool automatic;
        double xMajor, yMajor;
    };
    const Case cases[] = {
        {"huge equal values, automatic", 1.7e38, 1.7e38, 1.7e38, 1.7e38, true, 0, 0},
        {"huge values, given intervals", -1.7e38, -1.7e38, 1.7e38, 1.7e38, false, 1, 1},
        {"huge values, huge intervals far below them", 1e30, 1e30, 1.0000001e30, 1.0000001e30, false, 1e6, 1e6},
        {"tiny given intervals", 0, 0, 100, 100, false, 1e-3, 1e-3},
    };
    for (const Case& c : cases) {
        const gfx::AxisFrame f{0, 0, 10, 10, c.xmin, c.ymin, c.xmax, c.ymax, false, c.automatic, c.xMajor, c.yMajor};
        const Drawn d = draw(f);
        EXPECT_EQ(d.lines, 4) << c.name;
        EXPECT_TRUE(d.labels.isEmpty()) << c.name << ": " << d.labels.size() << " labels";
    }
}

// Ticks stand at minimum + k x interval: a fractional interval that does
// not add up exactly still reaches the last label, and no label repeats.
TEST(AxisFrame, TicksStandAtMinimumPlusWholeIntervals)
{
    const gfx::AxisFrame f{0, 0, 10, 10, 0, 0, 1, 1, false, false, 0.1, 0.1};
    const Drawn d = draw(f);
    // Widened by an interval each way (-0.1 .. 1.1); labels inside the
    // frame only: 0 .. 1 by 0.1 is 11 a side.
    EXPECT_EQ(d.labels.size(), 4 * 11) << d.labels.join(' ').toStdString();
    EXPECT_EQ(d.labels.count(QStringLiteral("0.3")), 4);
    EXPECT_EQ(d.labels.count(QStringLiteral("0.9")), 4);
}
