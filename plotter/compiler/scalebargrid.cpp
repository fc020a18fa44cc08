#include "plotter/compiler/scalebargrid.h"

#include "plotter/compiler/compilestate.h"
#include "plotter/compiledlog/gd_object.h"

#include "designfile/designentity.h"
#include "designfile/entityviews.h"

#include <cmath>

namespace plot {

using namespace designfile;

namespace {

// Trunc of a quotient that snaps to the whole number it lies within noise of.
double wholePart(double q)
{
    const double r = std::nearbyint(q);
    if (std::fabs(q - r) <= 1e-9 * std::max(1.0, std::fabs(q)))
        return r;
    return std::trunc(q);
}

// Number of steps from e down to PB, or -1 when there would be too many.
long long stepCount(double e, double pb, double step)
{
    const double n = wholePart(std::fabs(e - pb) / step);
    if (!std::isfinite(n) || n > double(MaxTicks))
        return -1;
    return static_cast<long long>(n);
}

bool atOrBelow(double y, double pt, double step)
{
    return y <= pt + 1e-9 * std::max(std::fabs(step), std::fabs(pt));
}

// Start of the ticks in elevation mode: the depth e of the highest tick at
// or below PT whose elevation m = E + e is a multiple of the increment.
void elevationStart(double E, double PT, double step, double& e, double& m)
{
    m = FirstTick(E, step);
    e = m - E;
    // Move by whole steps first so that a far-away elevation costs no loop.
    const double k = std::floor((PT - e) / step);
    if (std::isfinite(k)) {
        e += k * step;
        m += k * step;
    }
    // After the jump a step or two remain, unless the step is too small to
    // move e on at all (a plot top far from zero): then more steps would
    // change nothing and never end.
    const double slack = 1e-9 * std::fabs(step);
    for (int i = 0; i < 4 && e + step <= PT + slack; ++i) {
        e += step;
        m += step;
    }
    for (int i = 0; i < 4 && e > PT + slack; ++i) {
        e -= step;
        m -= step;
    }
}

QByteArray labelText(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 20)
        decimals = 20;
    QString text = QString::number(value, 'f', decimals);
    // No "-0" for a value that rounds to zero.
    bool allZero = true;
    for (QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char('0') && c != QLatin1Char('.'))
            allZero = false;
    if (allZero && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text.left(60).toLatin1();
}

}  // namespace

double FirstTick(double v, double step)
{
    double t = wholePart(v / step) * step;
    if (v < t && std::fabs(v - t) > 1e-9 * std::fabs(step))
        t -= step;
    return t;
}

void DrawScaleBar(CompileState& s, const TDesignEntity& record)
{
    const ScaleBarView bar(record);
    gd_object& log = s.log;
    const double X = bar.barX();
    const double Mj = bar.majorIncrement();
    const double Mn = bar.minorIncrement();
    const bool elevation = bar.elevation();
    const bool absolute = bar.absolute();

    s.SetPen(0, 1, 0);
    log.WriteLine(X, s.PT, 0, X, s.PB, 0);
    if (!(Mj > 0))
        return;

    // The first tick at or below the plot top, and on elevation bars the
    // elevation it stands for.
    auto firstTick = [&](double step, double& depth, double& value) {
        if (elevation)
            elevationStart(s.elevation, s.PT, step, depth, value);
        else
            depth = FirstTick(s.PT, step);
    };
    double e = 0, m = 0;
    firstTick(Mj, e, m);
    const long long n = stepCount(e, s.PB, Mj);
    log.WriteFont(bar.fontNameBytes(), bar.fontSize(),
                  bar.fontStyle());
    const double majorLeft = bar.majorLeft();
    const double majorRight = bar.majorRight();
    const double labelOffset = bar.labelOffset();
    const int decimals = bar.decimals();
    for (long long i = 0; i <= n; ++i) {
        const double y = e - double(i) * Mj;
        if (!atOrBelow(y, s.PT, Mj))
            continue;
        log.WriteLine(X + majorLeft, y, 0, X + majorRight, y, 0);
        const double value = elevation ? m - double(i) * Mj : (absolute ? std::fabs(y) : y);
        log.WriteRotatedText(bar.fontSize(), bar.angle(), X + labelOffset, y, 0, 5,
                             labelText(value, decimals));
    }

    if (!(Mn > 0))
        return;
    double em = 0, mm = 0;
    firstTick(Mn, em, mm);
    const long long nm = stepCount(em, s.PB, Mn);
    const double minorLeft = bar.minorLeft();
    const double minorRight = bar.minorRight();
    for (long long i = 0; i <= nm; ++i) {
        const double y = em - double(i) * Mn;
        if (atOrBelow(y, s.PT, Mn))
            log.WriteLine(X + minorLeft, y, 0, X + minorRight, y, 0);
    }
}

void DrawDepthGrid(CompileState& s, const TDepthGrid& grid, double x1, double x2)
{
    if (!grid.plot)
        return;
    auto lines = [&](double step, std::int32_t color, std::uint8_t style) {
        if (!(step > 0))
            return;
        const double start = FirstTick(s.PT, step);
        const long long n = stepCount(start, s.PB, step);
        s.SetPen(std::uint32_t(color), 1, style);
        for (long long i = 0; i <= n; ++i) {
            const double y = start - double(i) * step;
            s.log.WriteLine(x1, y, 0, x2, y, 0);
        }
    };
    lines(grid.minorInterval, grid.minorColor, grid.minorPenStyle);
    lines(grid.majorInterval, grid.majorColor, grid.majorPenStyle);
}

void DrawValueGrid(CompileState& s, const TValueGrid& grid, double x1, double x2, double minimum, double maximum)
{
    if (!grid.plot)
        return;
    gd_object& log = s.log;
    auto vertical = [&](double x) { log.WriteLine(x, s.PT, 0, x, s.PB, 0); };
    if (grid.linear) {
        const int k = grid.minorDivisions;
        if (k > 0) {
            s.SetPen(std::uint32_t(grid.minorColor), 1, grid.minorPenStyle);
            for (int i = 1; i <= k - 1; ++i)
                vertical(x1 + i * (x2 - x1) / k);
        }
        const int K = grid.majorDivisions;
        if (K >= 1) {
            s.SetPen(std::uint32_t(grid.majorColor), 1, grid.majorPenStyle);
            for (int i = 1; i <= K - 1; ++i)
                vertical(x1 + i * (x2 - x1) / K);
        }
        return;
    }
    if (!(minimum > 0) || !(maximum > 0))
        return;
    const double decades = std::nearbyint(std::fabs(std::log10(maximum) - std::log10(minimum)));
    if (!(decades >= 1) || decades > 1000)
        return;
    const int n = int(decades);
    const double w = std::fabs(x1 - x2) / n;
    const bool rightwards = minimum < maximum;
    auto position = [&](int i, int f) {
        const double d = w * (i + std::log10(double(f)));
        return rightwards ? x1 + d : x2 - d;
    };
    for (int i = 0; i <= n; ++i) {
        s.SetPen(std::uint32_t(grid.majorColor), 1, grid.majorPenStyle);
        vertical(position(i, 1));
        if (i < n) {
            s.SetPen(std::uint32_t(grid.minorColor), 0, grid.minorPenStyle);
            for (int f = 2; f <= 9; ++f)
                vertical(position(i, f));
        }
    }
}

}  // namespace plot
