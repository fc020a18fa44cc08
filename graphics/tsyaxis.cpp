#include "graphics/tsyaxis.h"

#include "kit/numbertext.h"
#include "kit/ranges.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// More ticks than this on one side cannot be told apart on any page; such
// an axis draws its frame only.
constexpr double MaxTicksPerSide = 500;

// How many steps lie between lo and hi, or -1 when a side could not show
// them: no step, too many ticks, or a step too small to move a value of
// this size (adding it would leave the value where it was).
double stepCount(double lo, double hi, double step)
{
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi))
        return -1;
    const double n = std::floor((hi - lo) / step + 1e-9);
    if (!(n >= 0) || n > MaxTicksPerSide)
        return -1;
    if (lo + step == lo || hi + step == hi)
        return -1;
    return n;
}

struct Scale {
    double lo = 0, hi = 0;         // widened label range
    double minor = 0, major = 0;
    int decimals = 0;
    double origin = 0, from = 0, factor = 0;  // position = origin + (v - from) * factor
    double map(double v) const { return origin + (v - from) * factor; }
};

Scale makeScale(double vmin, double vmax, double start, double extent, bool automatic, double major)
{
    Scale s;
    if (automatic) {
        if (!kit::ChooseTickIntervals(20, vmin, vmax, s.minor, s.major))
            s.minor = s.major = 0;  // no ticks for a range that has none
    } else {
        s.major = major;
        s.minor = major / 10.0;
    }
    s.lo = vmin;
    s.hi = vmax;
    if (s.major > 0 && kit::RoundRangeOut(s.lo, s.hi, s.major)) {
        s.lo -= s.major;
        s.hi += s.major;
    }
    if (stepCount(s.lo, s.hi, s.minor) < 0 || stepCount(s.lo, s.hi, s.major) < 0)
        s.minor = s.major = 0;  // frame only
    s.decimals = kit::DecimalsForRange(s.hi, s.lo);
    s.origin = start;
    s.from = vmin;
    const double span = std::abs(vmax - vmin);
    s.factor = span > 0 ? extent / span : 0.0;
    return s;
}

// Calls f for every value lo, lo + step, ... up to hi. Each value is
// computed from lo, so rounding cannot pile up or stall the walk.
template <typename F>
void forEachValue(double lo, double hi, double step, F f)
{
    const double n = stepCount(lo, hi, step);
    for (int k = 0; k <= n; ++k)
        f(lo + k * step);
}

bool within(double p, double a, double b)
{
    const double tol = 1e-9 * std::max(1.0, std::abs(b - a));
    return p >= std::min(a, b) - tol && p <= std::max(a, b) + tol;
}

}  // namespace

void drawAxisFrame(const AxisFrame& f, const AxisPainter& painter)
{
    const double fw = std::abs(f.x2 - f.x1);
    const double fh = std::abs(f.y2 - f.y1);
    const Scale xs = makeScale(f.xmin, f.xmax, f.x1, fw, f.automatic, f.xMajor);
    const Scale ys = makeScale(f.ymin, f.ymax, f.y1, fh, f.automatic, f.yMajor);
    const double cw = 0.02 * fw;
    const double ch = 0.04 * fh;
    // Ticks point into the frame.
    const double intoX = f.x2 >= f.x1 ? 1.0 : -1.0;
    const double intoY = f.y2 >= f.y1 ? 1.0 : -1.0;

    auto line = [&](double a, double b, double c, double d) {
        if (painter.line)
            painter.line(a, b, c, d);
    };
    auto measure = [&](double bearing, const QString& text) {
        return painter.label ? painter.label(bearing, text, false, 0, 0, cw, ch) : LabelBox();
    };
    auto draw = [&](double bearing, const QString& text, double x, double y) {
        if (painter.label)
            painter.label(bearing, text, true, x, y, cw, ch);
    };

    // Left and right sides: values along y.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const double x = left ? f.x1 : f.x2;
        const double dir = left ? intoX : -intoX;
        const double minorLen = (left ? 0.005 * fw : 0.005 * fh) * dir;
        const double majorLen = (left ? 0.02 * fw : 0.02 * fh) * dir;
        line(x, f.y1, x, f.y2);
        forEachValue(ys.lo, ys.hi, ys.minor, [&](double v) {
            const double p = ys.map(v);
            if (within(p, f.y1, f.y2))
                line(x, p, x + minorLen, p);
        });
        forEachValue(ys.lo, ys.hi, ys.major, [&](double v) {
            const double p = ys.map(v);
            if (within(p, f.y1, f.y2))
                line(x, p, x + majorLen, p);
        });
        forEachValue(ys.lo, ys.hi, ys.major, [&](double v) {
            const double p = ys.map(v);
            if (!within(p, f.y1, f.y2))
                return;
            const QString text = kit::FloatToStrSep(v, ys.decimals);
            if (f.verticalLabels) {
                // Reading upwards along the side; the glyphs stand outside it.
                const LabelBox b = measure(0.0, text);
                const double length = b.isEmpty() ? 0.0 : b.ymax - b.ymin;
                const double lx = left ? x - 0.3 * ch * intoX : x + 1.3 * ch * intoX;
                draw(0.0, text, lx, p - length / 2 - (b.isEmpty() ? 0.0 : b.ymin));
            } else {
                const LabelBox b = measure(90.0, text);
                if (b.isEmpty())
                    return;
                const double ly = p - (b.ymin + b.ymax) / 2;
                const double lx = left ? x - 0.5 * cw * intoX - b.xmax : x + 0.5 * cw * intoX - b.xmin;
                draw(90.0, text, lx, ly);
            }
        });
    }

    // Bottom and top sides: values along x.
    for (int side = 0; side < 2; ++side) {
        const bool bottom = side == 0;
        const double y = bottom ? f.y1 : f.y2;
        const double dir = bottom ? intoY : -intoY;
        const double minorLen = 0.005 * fh * dir;
        const double majorLen = 0.02 * fh * dir;
        line(f.x1, y, f.x2, y);
        forEachValue(xs.lo, xs.hi, xs.minor, [&](double v) {
            const double p = xs.map(v);
            if (within(p, f.x1, f.x2))
                line(p, y, p, y + minorLen);
        });
        forEachValue(xs.lo, xs.hi, xs.major, [&](double v) {
            const double p = xs.map(v);
            if (within(p, f.x1, f.x2))
                line(p, y, p, y + majorLen);
        });
        forEachValue(xs.lo, xs.hi, xs.major, [&](double v) {
            const double p = xs.map(v);
            if (!within(p, f.x1, f.x2))
                return;
            const QString text = kit::FloatToStrSep(v, xs.decimals);
            const LabelBox b = measure(90.0, text);
            if (b.isEmpty())
                return;
            const double lx = p - (b.xmin + b.xmax) / 2;
            const double ly = bottom ? y - (0.5 * ch + b.ymax) * intoY : y + (0.5 * ch - b.ymin) * intoY;
            draw(90.0, text, lx, ly);
        });
    }
}

}  // namespace gfx
