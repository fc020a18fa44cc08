#pragma once
// The axis frame: a rectangle with ticks and numeric labels on its four
// sides, drawn from a value range. The vector graphics replay and the
// compiled-log renderers share it; each hands in its own line drawing and
// stroke-text drawing.

#include "graphics/stroketext.h"

#include <QString>
#include <functional>

namespace gfx {

struct AxisFrame {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;        // the frame, drawing units
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // values at x1/y1 and x2/y2
    bool verticalLabels = false;  // labels of the left and right sides turned along the side
    bool automatic = true;        // choose the intervals from the ranges
    double xMajor = 0, yMajor = 0;  // major intervals when not automatic (minor = a tenth)
};

struct AxisPainter {
    LineFn line;
    // Stroke text at (x, y), turned to the bearing (90 = horizontal); with
    // draw false it only measures. Returns the box the text covers.
    std::function<LabelBox(double bearing, const QString& text, bool draw, double x, double y, double cw, double ch)>
        label;
};

// Draws the sides in the order left, right, bottom, top: each its border
// line, its minor ticks, its major ticks and its labels. Ticks point into
// the frame; labels stand outside it. Intervals of zero or less, or so
// small that a side would get more than 500 ticks or that they would not
// move values of the range's size, draw the frame only.
void drawAxisFrame(const AxisFrame& frame, const AxisPainter& painter);

}  // namespace gfx
