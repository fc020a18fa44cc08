/*
 * Draws a border annotation into a drawing being written by a g_object: a frame, optional divider
 * lines, tick marks, numeric labels, titles and an outer frame. The range and intervals come from
 * the settings. When manual intervals are off, they are derived from the drawing's extents and
 * stored back into the settings. Each interval is first turned by gridOf into a bounded count of
 * positions, and an interval that cannot divide its range throws base::Error before any line is
 * written. AnnotateToFile opens the writer on a copy of the source, adds the annotation and
 * header, and abandons the writer if anything throws.
 */
#include "viewer/convert/borderannotation.h"

#include "base/error.h"
#include "graphics/g_object.h"
#include "kit/appsettings.h"
#include "kit/numbertext.h"
#include "kit/ranges.h"
#include "kit/status.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace viewer {

namespace {

using O = kit::TAppSettings::Offset;

// The grid of an interval d over [from, to]: the first whole multiple of d
// not below from, and how many positions d apart follow it up to to. The
// count is known before anything is drawn, so no loop can run on where
// adding d no longer moves a position (d below the precision of values far
// from zero) or where there are more ticks than anyone could read.
struct Grid {
    // Each position is computed as (k + i) × d instead of by repeated addition, so rounding errors
    // do not build up along the axis.
    double k = 0, d = 0;  // the first position is k x d
    long long count = 0;
    double at(long long i) const { return (k + double(i)) * d; }
};

constexpr long long MaxGridSteps = 1000000;

// Rejects d that is not positive, is NaN or is infinite, ranges of more than a million steps, and
// ends more than 1e15 steps from zero. Example: from 0.3, to 2.1, d 0.5 gives k = 1 and positions
// 0.5, 1.0, 1.5 and 2.0, so count is 4. When to is below from, count is 0.
std::optional<Grid> gridOf(double from, double to, double d)
{
    if (!(d > 0) || !std::isfinite(d) || !std::isfinite(from) || !std::isfinite(to))
        return std::nullopt;
    // Written as !(… <= …) so that a NaN quotient fails the check too.
    if (!((to - from) / d <= double(MaxGridSteps)) || std::abs(from) / d > 1e15 || std::abs(to) / d > 1e15)
        return std::nullopt;
    Grid g{std::ceil(from / d), d, 0};
    // Corrects rounding in from / d so that k × d is the first position not below from.
    if (g.at(0) < from)
        g.k += 1;
    else if (g.at(-1) >= from)
        g.k -= 1;
    // Neighbouring positions must differ, or ticks and labels pile up.
    if (g.at(1) == g.at(0) || to + d == to)
        return std::nullopt;
    // The bound stops the count even if rounding lets positions creep past the step limit.
    while (g.count <= MaxGridSteps && g.at(g.count) <= to)
        ++g.count;
    return g;
}

void forEachPosition(const Grid& g, const std::function<void(double)>& f)
{
    for (long long i = 0; i < g.count; ++i)
        f(g.at(i));
}

struct Box {
    double x1, x2, y1, y2;
};

}  // namespace

// Only manual intervals are checked, because automatic ones are chosen below. The form !(x > 0)
// also refuses NaN.
std::optional<QString> borderOptionsProblem(const kit::TAppSettings& s)
{
    if (s.byteAt(O::BorderManualIntervals) == 0)
        return std::nullopt;
    for (int at : {O::BorderXMinor, O::BorderXMajor, O::BorderYMinor, O::BorderYMajor})
        if (!(s.real6At(at) > 0))
            return QStringLiteral("The tick and label intervals must be greater than 0.");
    if (!(s.real6At(O::BorderXMax) > s.real6At(O::BorderXMin)) || !(s.real6At(O::BorderYMax) > s.real6At(O::BorderYMin)))
        return QStringLiteral("The maximum of each range must be greater than its minimum.");
    return std::nullopt;
}

void WriteBorderAnnotation(gfx::g_object& g, kit::TAppSettings& s)
{
    kit::WriteStatusLine(QStringLiteral("Adding border annotation to ..."));
    Box b{s.real6At(O::BorderXMin), s.real6At(O::BorderXMax), s.real6At(O::BorderYMin), s.real6At(O::BorderYMax)};
    g.WriteFillColor(0xFFFFFF);
    g.WritePenColor(0);
    g.WritePenStyle(0);
    g.WritePenWidth(1);
    g.WriteFont(s.graphicFontName(), 12, 0);

    // In automatic mode the box is the drawing's extents. The chosen intervals are stored in the
    // settings, and the reads below pick them up. All four sides grow by 1% of the x width, then
    // are rounded outward to the minor interval.
    if (s.byteAt(O::BorderManualIntervals) == 0) {
        b = Box{g.Xmin, g.Xmax, g.Ymin, g.Ymax};
        double xMinor = s.real6At(O::BorderXMinor), xMajor = s.real6At(O::BorderXMajor);
        double yMinor = s.real6At(O::BorderYMinor), yMajor = s.real6At(O::BorderYMajor);
        kit::ChooseTickIntervals(50, b.x1, b.x2, xMinor, xMajor);
        kit::ChooseTickIntervals(50, b.y1, b.y2, yMinor, yMajor);
        s.setReal6At(O::BorderXMinor, xMinor);
        s.setReal6At(O::BorderXMajor, xMajor);
        s.setReal6At(O::BorderYMinor, yMinor);
        s.setReal6At(O::BorderYMajor, yMajor);
        const double grow = std::abs(g.Xmax - g.Xmin) * 0.01;
        b.x1 -= grow;
        b.x2 += grow;
        b.y1 -= grow;
        b.y2 += grow;
        kit::RoundRangeOut(b.x1, b.x2, xMinor);
        kit::RoundRangeOut(b.y1, b.y2, yMinor);
    }
    // These are the user's intervals in manual mode, or the ones just stored in automatic mode.
    const double xMinor = s.real6At(O::BorderXMinor), xMajor = s.real6At(O::BorderXMajor);
    const double yMinor = s.real6At(O::BorderYMinor), yMajor = s.real6At(O::BorderYMajor);
    const double xr = std::abs(b.x2 - b.x1), yr = std::abs(b.y2 - b.y1);
    const int dx = kit::DecimalsForRange(b.x1, b.x2), dy = kit::DecimalsForRange(b.y1, b.y2);
    // Major ticks are 1% of the x range long, and minor ticks 0.5% of the y range. An x range of
    // 1000 and a y range of 400 give 10 and 2.
    const double tM = xr * 0.01, tm = yr * 0.005;
    const bool west = s.byteAt(O::BorderWestAxis) != 0, north = s.byteAt(O::BorderNorthAxis) != 0;
    const bool east = s.byteAt(O::BorderEastAxis) != 0, south = s.byteAt(O::BorderSouthAxis) != 0;
    const int style = s.int32At(O::BorderTickStyle);
    const std::uint32_t axisColor = s.uint32At(O::BorderAxisColor);
    // The values in the message keep 17 significant digits. All four grids are built before any
    // divider, tick or frame is written.
    auto grid = [](double from, double to, double d) {
        const std::optional<Grid> g = gridOf(from, to, d);
        if (!g)
            throw base::Error(QStringLiteral("Unable to annotate: %1 to %2 cannot be divided in steps of %3.")
                                 .arg(from, 0, 'g', 17)
                                 .arg(to, 0, 'g', 17)
                                 .arg(d, 0, 'g', 17));
        return *g;
    };
    const Grid xMinorGrid = grid(b.x1, b.x2, xMinor), xMajorGrid = grid(b.x1, b.x2, xMajor);
    const Grid yMinorGrid = grid(b.y1, b.y2, yMinor), yMajorGrid = grid(b.y1, b.y2, yMajor);

    // Dividers.
    g.WriteFillColor(0xFFFFFF);
    g.WritePenColor(s.uint32At(O::BorderDividerColor));
    g.WritePenStyle(s.byteAt(O::BorderDividerPenStyle));
    const bool hDiv = s.byteAt(O::BorderHorizontalDividers) != 0, vDiv = s.byteAt(O::BorderVerticalDividers) != 0;
    if (hDiv || vDiv) {
        g.WritePenStyle(s.byteAt(O::BorderDividerPenStyle));
        g.WritePenWidth(s.int32At(O::BorderDividerPenWidth));
    }
    // Vertical dividers run the full box height at each major x; horizontal dividers run the full
    // width at each major y.
    if (vDiv)
        forEachPosition(xMajorGrid, [&](double x) { g.WriteLine3D(x, b.y1, 0, x, b.y2, 0); });
    if (hDiv)
        forEachPosition(yMajorGrid, [&](double y) { g.WriteLine3D(b.x1, y, 0, b.x2, y, 0); });
    g.WritePenStyle(0);
    g.WritePenWidth(1);
    g.WritePenColor(axisColor);

    // The inner frame is drawn in the axis colour with a solid, 1-wide pen.
    g.WriteRectangle(b.x1, b.y1, b.x2, b.y2);

    // Tick spans: inner, outer, or both ways from the edge.
    auto span = [&](double edge, double t, bool lowSide, double& a, double& c) {
        if (style == 2) {
            a = lowSide ? edge - t : edge;
            c = lowSide ? edge : edge + t;
        } else if (style == 3) {
            a = edge - t;
            c = edge + t;
        } else {
            a = lowSide ? edge : edge - t;
            c = lowSide ? edge + t : edge;
        }
    };
    auto xTicks = [&](const Grid& d, double t) {
        forEachPosition(d, [&](double x) {
            double a, c;
            if (south) {
                span(b.y1, t, true, a, c);
                g.WriteLine3D(x, a, 0, x, c, 0);
            }
            if (north) {
                span(b.y2, t, false, a, c);
                g.WriteLine3D(x, a, 0, x, c, 0);
            }
        });
    };
    auto yTicks = [&](const Grid& d, double t) {
        forEachPosition(d, [&](double y) {
            double a, c;
            if (west) {
                span(b.x1, t, true, a, c);
                g.WriteLine3D(a, y, 0, c, y, 0);
            }
            if (east) {
                span(b.x2, t, false, a, c);
                g.WriteLine3D(a, y, 0, c, y, 0);
            }
        });
    };
    // Minor ticks are drawn before major ones, so where both fall on one position the longer major
    // tick is drawn last.
    xTicks(xMinorGrid, tm);
    xTicks(xMajorGrid, tM);
    yTicks(yMinorGrid, tm);
    yTicks(yMajorGrid, tM);

    // Labels.
    const double lh = xr * s.real6At(O::BorderTextSize) * 0.01;
    // With style 1, labels sit just past the edge. Other styles also clear the outward major tick
    // length tM.
    const double bottomY = style == 1 ? b.y1 - 1.1 * lh : b.y1 - tM - 1.1 * lh;
    const double topY = style == 1 ? b.y2 + 0.5 * lh : b.y2 + tM + 0.1 * lh;
    bool stopped = false;
    forEachPosition(xMajorGrid, [&](double x) {
        if (stopped)
            return;
        const QString text = kit::FloatToStrSep(x, dx);
        double w = 0, h = 0;
        g.TextExtent(text, lh, w, h);
        // When the east axis is on, the first x label whose right half, x + w/2, passes the box's
        // right edge ends the row. Every later position is skipped.
        if (east && x - w / 2 + w > b.x2) {
            stopped = true;
            return;
        }
        if (south)
            g.WriteAlignedText(90, 122, x, bottomY, 0, lh, 0.5, false, text);
        if (north)
            g.WriteAlignedText(90, 122, x, topY, 0, lh, 0.5, false, text);
    });
    stopped = false;
    forEachPosition(yMajorGrid, [&](double y) {
        if (stopped)
            return;
        const QString text = kit::FloatToStrSep(y, dy);
        double w = 0, h = 0;
        g.TextExtent(text, lh, w, h);
        // With the north axis on, y labels stop in the same way once y + w/2 passes the box's top.
        if (north && y - w / 2 + w > b.y2) {
            stopped = true;
            return;
        }
        // Side labels sit half a text height outside the edge, plus tM for styles other than 1.
        const double leftX = style == 1 ? b.x1 - 0.5 * h : b.x1 - tM - 0.5 * h;
        const double rightX = style == 1 ? b.x2 + 0.5 * h : b.x2 + tM + 0.5 * h;
        if (west)
            g.WriteAlignedText(0, 122, leftX, y, 0, lh, 0.5, false, text);
        if (east)
            g.WriteAlignedText(-180, 122, rightX, y, 0, lh, 0.5, false, text);
    });

    // Titles, placed against what has been drawn so far: the labels too.
    b = Box{g.Xmin, g.Xmax, g.Ymin, g.Ymax};
    g.WritePenColor(s.uint32At(O::BorderTitleColor));
    const double th = 1.5 * lh, my = (b.y1 + b.y2) * 0.5, mx = (b.x1 + b.x2) * 0.5;
    if (const QString t = s.shortStringAt(O::BorderWestTitle); !t.isEmpty())
        g.WriteAlignedText(0, 122, g.Xmin, my, 0, th, 0.7, false, t);
    if (const QString t = s.shortStringAt(O::BorderEastTitle); !t.isEmpty())
        g.WriteAlignedText(180, 122, g.Xmax, my, 0, th, 0.7, false, t);
    if (const QString t = s.shortStringAt(O::BorderSouthTitle); !t.isEmpty())
        g.WriteAlignedText(90, 122, mx, b.y1 - 1.6 * lh, 0, th, 0.7, false, t);
    if (const QString t = s.shortStringAt(O::BorderNorthTitle); !t.isEmpty())
        g.WriteAlignedText(90, 122, mx, b.y2 + 0.1 * lh, 0, th, 0.7, false, t);

    g.WritePenColor(axisColor);
    // The outer frame sits 0.5% of the x range outside the extents g reports after the titles.
    const double m = xr * 0.005;
    g.WriteRectangle(g.Xmin - m, g.Ymin - m, g.Xmax + m, g.Ymax + m);
    g.WritePenColor(0);
}

bool AnnotateGraphicFile(const QString& file, kit::TAppSettings& settings)
{
    // Annotating in place is the same operation with source and target the same file.
    return AnnotateToFile(file, file, settings);
}

bool AnnotateToFile(const QString& source, const QString& target, kit::TAppSettings& settings)
{
    kit::WriteStatusLine(QStringLiteral("Adding border annotation to ") + target + QStringLiteral(" ..."));
    // The drawing is copied into the writer's file and the annotation added
    // there; the target is replaced only by the completed file, and a failure
    // or a killed process leaves it as it was, with nothing beside it.
    gfx::g_object g;
    g.FileName = target;
    // If the writer cannot take the source's copy, nothing is drawn and the result is false.
    if (!g.OpenWriteAppending(source))
        return false;
    try {
        WriteBorderAnnotation(g, settings);
        // The header is written after every annotation record.
        g.WriteHeader();
    } catch (...) {
        // The writer would complete the file when destroyed.
        g.Abandon();
        throw;
    }
    // Closing completes the file; only this path returns true.
    g.Close();
    return true;
}

}  // namespace viewer
