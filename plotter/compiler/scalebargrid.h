#pragma once
// The drawings of the log body that depend only on the format and the plot
// range: the depth (or elevation) scale bar, and the depth and value grids
// of curve and histogram columns. Body coordinates: x in inches, y in depth
// units, PT the top (the larger depth), PB the bottom.

namespace designfile {
class TDesignEntity;
struct TDepthGrid;
struct TValueGrid;
}  // namespace designfile

namespace plot {

struct CompileState;

// The largest whole multiple of step that is not above v. A quotient within
// rounding noise of a whole number counts as that number, so that a tick
// that lies exactly on v is not lost to the last bit.
double FirstTick(double v, double step);

void DrawScaleBar(CompileState& s, const designfile::TDesignEntity& bar);
void DrawDepthGrid(CompileState& s, const designfile::TDepthGrid& grid, double x1, double x2);
// minimum and maximum: the values at the column's left and right edge, in
// either order.
void DrawValueGrid(CompileState& s, const designfile::TValueGrid& grid, double x1, double x2, double minimum,
                   double maximum);

// Most ticks or grid lines of one kind that a drawing writes; a format
// whose interval would need more (a damaged or foreign file) gets none.
constexpr long long MaxTicks = 100000;

}  // namespace plot
