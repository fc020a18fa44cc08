#pragma once
// The entity drawings the box painter (an entity's own widget, in box
// pixels) and the page renderer (the printed page, at page scale) share.
// Each takes the part of the canvas it fills and the scale from the
// record's pixels to the canvas, so that one drawing serves both.

namespace platform {
class Canvas;
}

namespace designfile {
class TDesignEntity;
}

namespace designer {

// A scale bar: the bar from top to bottom at its position less originX,
// four major steps with their labels, and the minor ticks between them.
// Offsets and increments are the record's pixels times scale.
void PaintScaleBar(platform::Canvas& c, const designfile::TDesignEntity& record, int originX, int top, int bottom,
                   int dpi, double scale);

// A fill bar: the rectangle in the bar's brush, its outline in the bar's
// colour where the brush is a hatch, else in the canvas's pen.
void PaintFillBar(platform::Canvas& c, const designfile::TDesignEntity& record, int left, int top, int right, int bottom);

}  // namespace designer
