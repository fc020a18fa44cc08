// Curve and histogram blocks: the block is read into columns first, then
// each column is drawn against its entity's scale.

#include "plotter/compiler/blockreaders.h"
#include "plotter/compiler/chunkedvalues.h"
#include "plotter/compiler/compilestate.h"
#include "plotter/compiler/curvedraw.h"
#include "plotter/compiledlog/gd_object.h"
#include "plotter/compiledlog/gd_services.h"

#include "designfile/designentity.h"
#include "designfile/entityviews.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plot {

using designfile::TDesignEntity;

// Maps values onto x1..x2 so that the minimum lands on X1 and the maximum on X2, whichever is
// larger. Linear example: x1 1, x2 3, minimum 0, maximum 100 give k 0.02, so 50 lands at 2.
ValueScale ValueScale::of(double x1, double x2, double minimum, double maximum, bool linear)
{
    ValueScale v;
    v.X1 = x1;
    v.X2 = x2;
    v.minimum = minimum;
    v.maximum = maximum;
    v.lo = float(std::min(minimum, maximum));
    v.hi = float(std::max(minimum, maximum));
    v.linear = linear;
    v.reversed = maximum < minimum;
    if (linear) {
        const double range = std::fabs(maximum - minimum);
        // A zero range makes the scale unusable, and both drawers then draw nothing.
        v.usable = range > 0;
        v.k = v.usable ? (x2 - x1) / range : 0;
    } else {
        // A logarithmic scale needs two different positive ends; the logarithms are still taken
        // when it does not, but k is then 0.
        v.usable = minimum > 0 && maximum > 0 && minimum != maximum;
        v.logMinimum = double(std::log10(float(minimum)));
        v.logMaximum = double(std::log10(float(maximum)));
        v.k = v.usable ? (x2 - x1) / std::fabs(v.logMaximum - v.logMinimum) : 0;
    }
    return v;
}

double ValueScale::ValueToX(double value) const
{
    if (linear)
        return reversed ? X2 - k * (value - maximum) : X1 + k * (value - minimum);
    // A non-positive value has no logarithm and goes to the edge of the smaller end: X1, or X2
    // when reversed.
    if (value <= 0)
        return reversed ? X2 : X1;
    const double lv = std::log10(float(value));
    if (reversed)
        return X2 - std::fabs(k * (logMaximum - lv));
    return X1 + std::fabs(k * (logMinimum - lv));
}

// Mode 1 clamps to lo..hi; modes 2 and 3 wrap a value above hi back toward the range and count the
// wraps; any other mode returns the value with count 0. Wrapping never moves a value below lo.
Wrapped WrapValue(double value, int mode, bool linear, double lo, double hi)
{
    Wrapped w{value, 0};
    if (mode == 1) {
        w.value = std::clamp(value, lo, hi);
        return w;
    }
    if (mode != 2 && mode != 3)
        return w;
    // On a logarithmic scale modes 2 and 3 wrap alike, by the decades between lo and hi: with lo
    // 1, hi 100 and value 1000 the range is 2, the count 1 and the result 10.
    if (!linear) {
        // Nothing to wrap where the logarithm does not exist.
        if (value <= 0 || lo <= 0 || hi <= lo)
            return w;
        double v = std::log10(value);
        const double lhi = std::log10(hi), range = lhi - std::log10(lo);
        if (v > lhi) {
            w.count = int(std::min<double>(MaxWraps, std::ceil((v - lhi) / range)));
            v -= w.count * range;
        }
        // 2.3025851 is ln 10, so this is 10 to the power v.
        w.value = std::exp(v * 2.3025851);
        return w;
    }
    if (!(value > hi))
        return w;
    if (mode == 2) {
        const double range = hi - lo;
        if (!(range > 0))
            return w;
        // Linear wrap by the range: lo 0, hi 100 and value 250 give count 2 and value 50; the
        // count is capped at MaxWraps, so a value far past hi may stay above it.
        const double c = std::ceil((value - hi) / range);
        w.count = int(std::min<double>(MaxWraps, c));
        w.value = value - w.count * range;
        // Rounding may leave the value just past the edge.
        if (w.value > hi && w.count < MaxWraps) {
            ++w.count;
            w.value -= range;
        }
        return w;
    }
    // Tenfold steps: only a positive high end is ever reached.
    if (!(hi > 0)) {
        w.count = MaxWraps;
        w.value = hi;
        return w;
    }
    // Mode 3 divides by ten per wrap, at least once: 2500 with hi 100 gives count 2 and 25, and
    // 150 gives count 1 and 15; lo plays no part here.
    int c = int(std::min<double>(MaxWraps, std::max(1.0, std::ceil(std::log10(value / hi)))));
    double v = value * std::pow(0.1, c);
    // The logarithm's rounding can leave one division too few or too many; one more or one fewer
    // step of ten puts the value at or below hi.
    if (v > hi && c < MaxWraps) {
        ++c;
        v *= 0.1;
    } else if (c > 1 && v * 10 <= hi) {
        --c;
        v *= 10;
    }
    w.count = c;
    w.value = v;
    return w;
}

double ClampValue(double value, double a, double b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

namespace {

struct Column {
    QString name;
    ChunkedValues values;
};

// A block read into memory: the depths (or top/bottom pairs) and one column
// per curve or histogram.
struct BlockBuffer {
    ChunkedValues depths;         // curve blocks
    ChunkedValues tops, bottoms;  // histogram blocks
    std::vector<Column> columns;
};

// The single test for an absent value in the drawers; the readers store MissingValue for a field
// that is not a number.
bool missing(double v)
{
    return IsTinyNonZero(v);
}

// Draws one curve column against its entity's scale and style; d and v are the block's depths and
// values, index for index.
class CurveDrawer {
public:
    CurveDrawer(CompileState& s, const TDesignEntity& e, const ChunkedValues& d, const ChunkedValues& v)
        : s(s), e(e), curve(e), d(d), v(v)
    {
        scale = ValueScale::of(e.x1(), e.x2(), curve.minimum(), curve.maximum(),
                               curve.linear());
        mode = curve.outOfRange();
        // hiEdge is the x of the larger value and loEdge that of the smaller; wraps leave through
        // one and come back through the other.
        hiEdge = scale.reversed ? scale.X1 : scale.X2;
        loEdge = scale.reversed ? scale.X2 : scale.X1;
    }

    void draw()
    {
        if (!scale.usable)
            return;
        // Leading rows above the top or without a value are passed over; when none remain the pen
        // is not even set.
        std::size_t start = 0;
        while (start < d.size() && (s.aboveTop(d[start]) || missing(v[start])))
            ++start;
        if (start >= d.size())
            return;
        s.SetPen(curve.color(), curve.thickness(), curve.penStyle());
        switch (curve.style()) {
        case 0: line(start); break;
        case 1: line(start); symbols(); break;
        case 2: symbols(); break;
        case 3: block(start); break;
        case 4: filled(start); break;
        default: break;
        }
    }

private:
    Wrapped wrap(double value) const { return WrapValue(value, mode, scale.linear, scale.lo, scale.hi); }
    bool outside(double depth) const { return s.outsideRange(depth); }

    void line(std::size_t start)
    {
        Wrapped w = wrap(v[start]);
        int count = w.count;
        double x = scale.ValueToX(w.value);
        double depth = d[start];
        // A missing value sets gap, so the next valid point is not joined to the one before the
        // gap but starts a new run.
        bool gap = false;
        for (std::size_t j = start + 1; j < d.size(); ++j) {
            const double px = x, pd = depth;
            depth = d[j];
            if (missing(v[j])) {
                gap = true;
                continue;
            }
            w = wrap(v[j]);
            // k is the change in wrap count between the two points; its sign says which edge the
            // segment crosses.
            const int k = w.count - count;
            count = w.count;
            x = scale.ValueToX(w.value);
            // A point past the range is not drawn; the next segment starts at PB with the last x.
            if (outside(depth)) {
                depth = s.PB;
                x = px;
                continue;
            }
            if (gap) {
                gap = false;
                continue;
            }
            if (k == 0) {
                s.log.WriteLine(px, pd, 0, x, depth, 0);
                continue;
            }
            const int n = std::abs(k);
            // A wrapping segment is split into n + 1 equal depth steps: from 100 to 90 with k 2,
            // dy is 10/3, giving px to hiEdge at about 96.67, loEdge to hiEdge down to 93.33, then
            // loEdge to x at 90.
            const double dy = float((pd - depth) / (n + 1));
            const double leave = k > 0 ? hiEdge : loEdge, enter = k > 0 ? loEdge : hiEdge;
            s.log.WriteLine(px, pd, 0, leave, pd - dy, 0);
            for (int m = 1; m < n; ++m)
                s.log.WriteLine(enter, pd - m * dy, 0, leave, pd - (m + 1) * dy, 0);
            s.log.WriteLine(enter, pd - n * dy, 0, x, depth, 0);
        }
    }

    void symbols()
    {
        // The full width is symbolSize percent of the column width, so a 2-inch column with size
        // 10 gives hw 0.1; the half height scales it by the settings' scale.
        const double hw = std::fabs(e.x2() - e.x1()) * curve.symbolSize() * 0.005;
        const double hh = hw * double(s.settings.scale);
        const int shape = curve.symbol();
        s.log.WritePenColor(curve.symbolColor());
        for (std::size_t j = 0; j < d.size(); ++j) {
            if (missing(v[j]) || outside(d[j]))
                continue;
            const double x = scale.ValueToX(wrap(v[j]).value), y = d[j];
            // Each symbol is an opened polygon, its points and a fill: shape 0 a rectangle, 1 a
            // diamond, 2 twelve points at 30-degree steps on an ellipse, 3 a triangle with its
            // apex at y + hh; any other shape gives a polygon with no points.
            s.log.WritePolygon(0, 0, 0, 0);
            switch (shape) {
            case 0:
                s.log.WritePoint(x - hw, y - hh);
                s.log.WritePoint(x + hw, y - hh);
                s.log.WritePoint(x + hw, y + hh);
                s.log.WritePoint(x - hw, y + hh);
                break;
            case 1:
                s.log.WritePoint(x, y - hh);
                s.log.WritePoint(x + hw, y);
                s.log.WritePoint(x, y + hh);
                s.log.WritePoint(x - hw, y);
                break;
            case 2:
                for (int a = 0; a < 360; a += 30) {
                    const double r = a * std::numbers::pi / 180.0;
                    s.log.WritePoint(x + hw * std::cos(r), y + hh * std::sin(r));
                }
                break;
            case 3:
                s.log.WritePoint(x, y + hh);
                s.log.WritePoint(x + hw, y - hh);
                s.log.WritePoint(x - hw, y - hh);
                break;
            default: break;
            }
            s.log.WritePolyFill();
        }
    }

    // Each step draws a horizontal run at the previous depth from the old x to the new one, then a
    // vertical run down to the new depth.
    void block(std::size_t start)
    {
        Wrapped w = wrap(v[start]);
        int count = w.count;
        double x = scale.ValueToX(w.value);
        double depth = d[start];
        for (std::size_t j = start + 1; j < d.size(); ++j) {
            const double px = x, pd = depth;
            depth = d[j];
            // A row past the range moves the next step's start to PB without changing x.
            if (outside(depth)) {
                depth = s.PB;
                continue;
            }
            // A missing value still advances the depth, so the next step starts at the missing
            // row's depth.
            if (missing(v[j]))
                continue;
            w = wrap(v[j]);
            const int k = w.count - count;
            count = w.count;
            x = scale.ValueToX(w.value);
            if (k == 0) {
                s.log.WriteLine(px, pd, 0, x, pd, 0);
                s.log.WriteLine(x, pd, 0, x, depth, 0);
                continue;
            }
            const int n = std::abs(k);
            // Wrapping runs are stacked a quarter of the equal step apart: from 100 to 90 with k
            // 1, q is 1.25, so the runs lie at 100 and 98.75 before the vertical run down to 90.
            const double q = (pd - depth) / (n + 1) * 0.25;
            const double leave = k > 0 ? hiEdge : loEdge, enter = k > 0 ? loEdge : hiEdge;
            double y = pd;
            s.log.WriteLine(px, y, 0, leave, y, 0);
            for (int m = 1; m < n; ++m) {
                y -= q;
                s.log.WriteLine(enter, y, 0, leave, y, 0);
            }
            y -= q;
            s.log.WriteLine(enter, y, 0, x, y, 0);
            s.log.WriteLine(x, y, 0, x, depth, 0);
        }
    }

    // One polygon from loEdge at the first depth, through every valid point, back to loEdge at the
    // last drawn depth (PB once a row is past the range) and closed at the start, so the fill runs
    // toward the smaller value's edge.
    void filled(std::size_t start)
    {
        const double d0 = d[start];
        double last = d0;
        s.log.WritePolygon(0, 1.0, 1.0, 1);
        s.log.WritePoint(loEdge, d0);
        for (std::size_t j = start; j < d.size(); ++j) {
            if (missing(v[j]))
                continue;
            if (outside(d[j])) {
                last = s.PB;
                continue;
            }
            s.log.WritePoint(scale.ValueToX(wrap(v[j]).value), d[j]);
            last = d[j];
        }
        s.log.WritePoint(loEdge, last);
        s.log.WritePoint(loEdge, d0);
        s.log.WritePolyFill();
    }

    CompileState& s;
    const TDesignEntity& e;
    const designfile::CurveView curve;
    const ChunkedValues& d;
    const ChunkedValues& v;
    ValueScale scale;
    int mode = 0;
    double hiEdge = 0, loEdge = 0;
};

// A curve name with no matching entity is skipped silently.
void DrawCurve(CompileState& s, const BlockBuffer& b, std::size_t i)
{
    const TDesignEntity* e = s.findEntity(designfile::ekCurve, b.columns[i].name);
    if (!e)
        return;
    CurveDrawer(s, *e, b.depths, b.columns[i].values).draw();
}

void DrawHistogram(CompileState& s, const BlockBuffer& b, std::size_t i)
{
    const TDesignEntity* e = s.findEntity(designfile::ekHistogram, b.columns[i].name);
    if (!e)
        return;
    const designfile::HistogramView histogram(*e);
    const double minimum = histogram.minimum(), maximum = histogram.maximum();
    const ValueScale scale = ValueScale::of(e->x1(), e->x2(), minimum, maximum, histogram.linear());
    if (!scale.usable)
        return;
    const auto brush = histogram.brushStyle();
    const auto color = histogram.fillColor();
    const auto& values = b.columns[i].values;
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (missing(values[j]))
            continue;
        // tops, bottoms and every column hold one entry per row, so j indexes all three.
        double top = b.tops[j], bottom = b.bottoms[j];
        if (s.clip(top, bottom) == ClipResult::Outside)
            continue;
        top = std::min(top, s.PT);
        bottom = std::max(bottom, s.PB);
        // Values are clamped into the scale before mapping, so each bar stays inside the column
        // and grows from the smaller value's edge to x.
        const double x = scale.ValueToX(ClampValue(values[j], minimum, maximum));
        if (!scale.reversed)
            s.log.WriteFilledRect(scale.X1, bottom, x, top, brush, color, 1);
        else
            s.log.WriteFilledRect(x, bottom, scale.X2, top, brush, color, 1);
    }
}

enum class Names { Read, Missing, MissingAtEnd };

// The name line of a multi-column block: Missing when it holds no double
// quote, MissingAtEnd when that line already ends the block ("END-DATA:"),
// so that there is no first row left to read.
Names readNames(CompileState& s, BlockBuffer& b)
{
    s.scanner.ReadLine();
    if (!s.scanner.line().contains(QLatin1Char('"')))
        return asciiUpper(s.scanner.line()).contains(QLatin1String("END-DATA:")) ? Names::MissingAtEnd
                                                                                  : Names::Missing;
    // The name line is the grid's header, not a row: rows of errors count
    // from the first line of values.
    ++s.blockStartLine;
    // At most 40 names, each cut to 80 characters; the first empty token ends the list.
    for (int n = 0; n < 40; ++n) {
        const QString t = s.scanner.NextToken().left(80);
        if (t.isEmpty())
            break;
        b.columns.push_back(Column{t, {}});
    }
    return Names::Read;
}

// A field that is not a number becomes a missing point, not an error; only the depth columns can
// fail a row.
double valueOrMissing(CompileState& s)
{
    const double v = s.scanner.NextReal();
    return s.scanner.numberValid() ? v : MissingValue;
}

void readCurveRows(CompileState& s, BlockBuffer& b)
{
    while (s.nextRow()) {
        const double depth = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceDepthColumn, 0);
        b.depths.push_back(depth);
        // Every column gets one value per row, so each stays aligned with the depths.
        for (Column& c : b.columns)
            c.values.push_back(valueOrMissing(s));
    }
}

void readHistogramRows(CompileState& s, BlockBuffer& b)
{
    while (s.nextRow()) {
        double top = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceDepthColumn, 0);
        double bottom = s.scanner.NextReal();
        if (!s.scanner.numberValid())
            return s.fail(ceDepthColumn, 1);
        if (!s.acceptInterval(top, bottom))
            return;
        b.tops.push_back(top);
        b.bottoms.push_back(bottom);
        for (Column& c : b.columns)
            c.values.push_back(valueOrMissing(s));
    }
}

}  // namespace

// Drawing waits for the whole block: a failure anywhere in its rows draws nothing.
void ReadCurveBlock(CompileState& s)
{
    BlockBuffer b;
    b.columns.push_back(Column{s.blockName(false), {}});
    readCurveRows(s, b);
    if (!s.failed())
        DrawCurve(s, b, 0);
}

void ReadMultiCurveBlock(CompileState& s)
{
    BlockBuffer b;
    const Names names = readNames(s, b);
    if (names != Names::Read) {
        // The block's first row is still read before the compile stops.
        if (names == Names::Missing)
            s.nextRow();
        return s.fail(ceCurveNames);
    }
    readCurveRows(s, b);
    if (s.failed())
        return;
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
        services::writeStatusLine(QStringLiteral("Processing curve: ") + b.columns[i].name);
        DrawCurve(s, b, i);
    }
}

void ReadHistogramBlock(CompileState& s)
{
    const QString name = s.blockName();
    services::writeStatusLine(QStringLiteral("Reading Histogram: ") + name);
    BlockBuffer b;
    b.columns.push_back(Column{name, {}});
    readHistogramRows(s, b);
    if (s.failed())
        return;
    services::writeStatusLine(QStringLiteral("Processing Histogram: ") + name);
    DrawHistogram(s, b, 0);
}

void ReadMultiHistogramBlock(CompileState& s)
{
    BlockBuffer b;
    // Any missing name line, at the block's end or not, fails without reading a row, unlike the
    // multi-curve block.
    if (readNames(s, b) != Names::Read)
        return s.fail(ceHistogramName);
    readHistogramRows(s, b);
    if (s.failed())
        return;
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
        services::writeStatusLine(QStringLiteral("Processing curve: ") + b.columns[i].name);
        DrawHistogram(s, b, i);
    }
}

}  // namespace plot
