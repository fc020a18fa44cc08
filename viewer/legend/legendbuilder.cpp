/*
 * Builds a map legend (north arrow, logo bitmap, titles, notes and horizontal and vertical scale
 * bars) as drawing records in a framed column to the right of the drawing's extents. Every size is
 * a multiple of u, one hundredth of the x-span. A cursor walks down from the top as each item is
 * placed. LegendWidth picks the width as fixed, as a percentage of the x-span, or as measured by
 * AutoLegendWidth. legendProblem rejects widths and tick intervals that cannot be drawn.
 * writeLegend draws into an open writer, used by BuildLegend for a file of its own and by
 * LegendToFile to append the legend to a copy of a drawing.
 */
#include "viewer/legend/legendbuilder.h"

#include "viewer/options/tgeneraloptions.h"
#include "viewer/view/drawingview.h"

#include "base/error.h"
#include "graphics/g_object.h"
#include "graphics/tsycodes.h"
#include "kit/programdirs.h"
#include "kit/status.h"
#include "kit/stepping.h"
#include "platform/codecs/bmpio.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

QString text(const QByteArray& b)
{
    // The options store their texts as Windows-1252 bytes.
    return platform::fromWindows1252(b);
}

QString realText(double v)
{
    // Fifteen significant digits hide float noise in labels: 0.1 * 3, held as 0.30000000000000004,
    // prints as "0.3".
    return QString::number(v, 'g', 15);
}

}  // namespace

double MeasureLegendText(const TGeneralOptions& o, const QString& t, double h)
{
    // The text is measured at 8 pixels and scaled linearly to the wanted height: a text 40 pixels
    // wide at 8 gives 5 * h.
    QFont font(text(o.legendFontName));
    font.setPixelSize(8);
    const double p = QFontMetricsF(font).horizontalAdvance(t);
    return h * p / 8.0;
}

double AutoLegendWidth(const TGeneralOptions& o, const LegendExtents& e)
{
    // The same unit as layoutOf uses, so the measured width matches the drawn items.
    const double u = (e.xmax - e.xmin) * 0.01;
    double w = 0;
    if (o.legendNorthArrow)
        w = std::max(w, o.legendArrowSize * u);
    if (o.legendLogo)
        w = std::max(w, o.legendLogoSize * u);
    if (o.legendMainTitle)
        w = std::max(w, MeasureLegendText(o, text(o.legendMainTitleText), o.legendMainTitleHeight * u));
    if (o.legendSecondTitle)
        w = std::max(w, MeasureLegendText(o, text(o.legendSecondTitleText), o.legendSecondTitleHeight * u));
    if (o.legendNotes) {
        // The longest line is chosen by byte count, not by measured width, and empty lines are
        // ignored.
        const QByteArray* longest = nullptr;
        for (const QByteArray& line : o.legendNoteLines)
            if (!line.isEmpty() && (!longest || line.size() > longest->size()))
                longest = &line;
        if (longest)
            w = std::max(w, MeasureLegendText(o, text(*longest), o.legendNotesHeight * u));
    }
    if (o.legendHScaleBar)
        w = std::max(w, std::abs(o.legendHMaximum - o.legendHMinimum));
    if (o.legendVScaleBar) {
        const double h = o.legendVLabelHeight * u;
        const QString top = realText(o.legendVTop), bottom = realText(o.legendVBottom);
        // Only the label with more characters is measured.
        const double m = MeasureLegendText(o, top.size() >= bottom.size() ? top : bottom, h);
        // A centred bar has labels on both sides: 6u + 2m. Other positions take (4.5u + m) * 2.
        // With u = 1 and m = 10, that is 26 against 29.
        w = std::max(w, o.legendVPosition == 2 ? 6 * u + 2 * m : (4.5 * u + m) * 2);
    }
    // Six percent is added as margin around the widest item.
    return w * 1.06;
}

double LegendWidth(const TGeneralOptions& o, const LegendExtents& e, double unitsWidth)
{
    // Mode 1 measures, mode 2 takes a percentage of the x-span, and any other mode uses the width
    // passed in.
    if (o.legendWidthMode == 1)
        return AutoLegendWidth(o, e);
    if (o.legendWidthMode == 2)
        return o.legendWidthPercent * (e.xmax - e.xmin) * 0.01;
    return unitsWidth;
}

namespace {

// A bar of more ticks than this cannot be read, and would hold the program.
constexpr long long MaxTicks = 1000000;

// u is the size unit. left and right are the box's edges, top is its upper edge, cx is its centre,
// and tx is the inset where left-aligned items start.
struct Layout {
    double u, left, right, top, cx, tx;
};

Layout layoutOf(const LegendExtents& e, double width)
{
    const double u = (e.xmax - e.xmin) * 0.01;
    // The box starts one u right of the drawing's xmax, and its top is one u below ymax.
    const double left = e.xmax + u, right = left + width, top = e.ymax - u;
    return {u, left, right, top, (left + right) / 2, left + u};
}

// How many ticks every step apart a bar from value lo to hi has, drawn from
// at to at + (hi - lo): nothing when they cannot be walked both through the
// values and through the drawing; none when the step is not above 0.
std::optional<long long> tickCount(double lo, double hi, double step, double at)
{
    // The negated test also catches NaN. Zero ticks rather than nullopt means a zero or negative
    // interval draws no ticks instead of failing, so legendProblem lets it pass.
    if (!(step > 0))
        return 0;
    const auto values = kit::StepCount(lo, hi, step, MaxTicks);
    // The step count is also checked over the drawing positions where the bar sits, since a step
    // fine enough for the values can be too fine for coordinates far from zero.
    if (!values || !kit::StepCount(at, at + (hi - lo), step, MaxTicks))
        return std::nullopt;
    return values;
}

bool steppable(double lo, double hi, double step, double at)
{
    return tickCount(lo, hi, step, at).has_value();
}

}  // namespace

std::optional<LegendProblem> legendProblem(const TGeneralOptions& o, const LegendExtents& e, double width)
{
    // In the measured mode the width is recomputed by writeLegend, so the value passed is not
    // checked.
    if (o.legendWidthMode != 1 && !(width > 0))
        return LegendProblem{LegendProblem::Width, QStringLiteral("The Legend width must be greater than 0")};
    if (o.legendVScaleBar && !(o.legendVMajor > 0))
        return LegendProblem{LegendProblem::VScaleBar, QStringLiteral("The major interval of the vertical scale bar must be greater than 0")};
    const Layout l = layoutOf(e, width);
    if (o.legendHScaleBar) {
        // The bar is centred on cx: with cx = 500 and values 0 to 100, it starts at 450.
        const double lo = o.legendHMinimum, hi = o.legendHMaximum, x1 = l.cx - (hi - lo) / 2;
        if (!steppable(lo, hi, o.legendHMinor, x1) || !steppable(lo, hi, o.legendHMajor, x1))
            return LegendProblem{LegendProblem::HScaleBar,
                                 QStringLiteral("The ticks of the horizontal scale bar cannot be stepped: its intervals "
                                                "are too small for its values or for a drawing this far from zero.")};
    }
    if (o.legendVScaleBar) {
        // The bar hangs from somewhere below the top; its ticks go downwards.
        const double t = o.legendVTop, b = o.legendVBottom, y = l.top - 2 * l.u - (b - t);
        if (!steppable(t, b, o.legendVMinor, y) || !steppable(t, b, o.legendVMajor, y))
            return LegendProblem{LegendProblem::VScaleBar,
                                 QStringLiteral("The ticks of the vertical scale bar cannot be stepped: its intervals "
                                                "are too small for its values or for a drawing this far from zero.")};
    }
    return std::nullopt;
}

namespace {

// The legend's records, from its pens to its frame, into a writer that is
// open; the header and the closing are the caller's.
void writeLegend(gfx::g_object& g, const TGeneralOptions& o, const LegendExtents& e, double width)
{
    // The pen is reset first, and the font is set to 8, the size MeasureLegendText measures at.
    g.WritePenColor(0);
    g.WritePenWidth(0);
    g.WritePenStyle(0);
    g.WriteFillStyle(1);
    g.WriteFont(text(o.legendFontName), 8, 0);
    // In the measured mode the width passed in is replaced, as in LegendWidth.
    if (o.legendWidthMode == 1)
        width = AutoLegendWidth(o, e);
    const Layout l = layoutOf(e, width);
    const double u = l.u, right = l.right, top = l.top, cx = l.cx, tx = l.tx;
    // Each item moves the cursor down by its own height plus one u.
    double cursor = top - 2 * u;
    auto step = [](const char* status, double progress) {
        kit::WriteStatusLine(QString::fromLatin1(status));
        kit::ShowProgress(progress);
    };

    if (o.legendNorthArrow) {
        step("Adding north arrow ...", 0.1);
        // The arrow shape spans -2 to 2 across, so k = s / 4 makes it s wide. The angle is
        // converted to radians.
        const double s = o.legendArrowSize * u, a = o.legendNorthAngle * M_PI / 180, k = s / 4;
        // The arrow's centre sits half its size below the cursor.
        const double fx = cx, fy = cursor - s / 2;
        auto point = [&](double x, double y) {
            // Rotates clockwise by the north angle: at 90 degrees the tip (0, 2) goes to (2, 0),
            // pointing right.
            g.WritePoint(fx + k * (x * std::cos(a) + y * std::sin(a)), fy + k * (y * std::cos(a) - x * std::sin(a)));
        };
        g.WritePenWidth(2);
        g.WritePolyline(0);
        // A closed outline: the first and last points are both the tip.
        for (auto [x, y] : {std::pair{0.0, 2.0}, {2.0, 0.0}, {1.0, 0.0}, {1.0, -1.7320508}, {-1.0, -1.7320508},
                            {-1.0, 0.0}, {-2.0, 0.0}, {0.0, 2.0}})
            point(x, y);
        g.WriteEndList();
        g.WritePenColor(0);
        g.WritePenWidth(3);
        g.WritePolyline(0);
        // Four strokes draw an N inside the arrow's shaft.
        for (auto [x, y] : {std::pair{-0.5, -1.5}, {-0.5, 0.0}, {0.5, -1.5}, {0.5, 0.0}})
            point(x, y);
        g.WriteEndList();
        g.WritePenColor(0);
        g.WritePenWidth(1);
        // The cursor drops by the full s + u, although the drawn shape is about 0.93 s tall.
        cursor -= s + u;
    }

    if (o.legendLogo) {
        step("Adding logo ...", 0.4);
        const QString name = text(o.legendLogoFile);
        // A missing name or file only warns, and no space is kept for the logo.
        if (name.isEmpty() || !QFileInfo::exists(name)) {
            platform::prompter().warning(QStringLiteral("No Logo file was selected.\r\nThe Logo will be skipped."));
        } else {
            // The bitmap is read whole and its header checked before its
            // size decides the logo's height; one that does not read is named.
            QByteArray bytes;
            QImage image;
            QFile f(name);
            if (f.open(QIODevice::ReadOnly)) {
                bytes = f.readAll();
                try {
                    // A decode failure becomes a null image and is handled below as a missing
                    // bitmap.
                    image = platform::decodeBmp(bytes, name);
                } catch (const base::Error&) {
                    image = QImage();
                }
            }
            const double s = o.legendLogoSize * u;
            const double x1 = cx - s / 2, x2 = cx + s / 2, y1 = cursor;
            if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
                platform::prompter().warning(QStringLiteral("Missing bitmap [") + name + QStringLiteral("]"));
                // A square frame holds the logo's place, so the box keeps the
                // width made for it and what follows stays where it would be
                // beneath a square logo.
                const double y2 = cursor - s;
                g.WriteRectangle(x1, y2, x2, y1);
                cursor = y2 - u;
            } else {
                // The bitmap keeps its aspect: a 200 by 100 image at s = 20 is 10 tall.
                const double y2 = cursor - s * image.height() / image.width();
                cursor = y2 - u;
                // The file's own bytes are written, not the decoded image.
                g.WriteBitmap(bytes, x1, y1, x2, y2);
            }
        }
    }

    auto title = [&](std::uint8_t on, const QByteArray& t, double height, const char* status, double progress,
                     const char* missing) {
        // A title switched off draws nothing and gives no warning.
        if (!on)
            return;
        step(status, progress);
        if (t.isEmpty()) {
            platform::prompter().warning(QString::fromLatin1(missing));
            return;
        }
        const double h = height * u;
        g.WriteAlignedText(90, 112, cx, cursor, 0, h, 0.5, false, text(t));
        cursor -= h + u;
    };
    title(o.legendMainTitle, o.legendMainTitleText, o.legendMainTitleHeight, "Adding main title ...", 0.5,
          "No main title was entered.\r\nThe main title will be skipped.");
    title(o.legendSecondTitle, o.legendSecondTitleText, o.legendSecondTitleHeight, "Adding secondary title ...", 0.6,
          "No second title was entered.\r\nThe second title will be skipped.");

    if (o.legendNotes) {
        step("Adding notes ...", 0.7);
        const double h = o.legendNotesHeight * u;
        // Only when every line is empty is the notes section warned about and left out.
        if (std::all_of(o.legendNoteLines.begin(), o.legendNoteLines.end(), [](const QByteArray& l) { return l.isEmpty(); })) {
            platform::prompter().warning(QStringLiteral("No memo text was entered.\r\nThe memo section will be skipped."));
        } else {
            const double x = tx + u;
            int skipped = 0;
            for (const QByteArray& line : o.legendNoteLines) {
                if (line.isEmpty()) {
                    ++skipped;
                    continue;
                }
                // Empty lines between written ones each add 1.2 h of space. Leading empty lines do
                // too, but trailing ones add nothing.
                cursor -= h * skipped * 1.2;
                g.WriteAlignedText(90, 111, x, cursor, 0, h, 0.5, false, text(line));
                cursor -= h * 1.1;
                skipped = 0;
            }
            // An extra line's gap separates the notes from what follows.
            cursor -= h * 1.1;
        }
    }

    if (o.legendHScaleBar) {
        step("Adding horizontal scale bar ...", 0.8);
        const double range = o.legendHMaximum - o.legendHMinimum;
        double base, d1, d2 = 0, labelY, after;
        // Style 2 hangs ticks from a bar at the cursor, with labels below. Style 3 lowers the bar
        // 3u and crosses it with ticks. Any other style lowers the bar 6u, with ticks rising and
        // labels above.
        if (o.legendHTickStyle == 2) {
            base = cursor;
            d1 = -u;
            labelY = base - 3 * u;
            after = labelY - 3 * u;
        } else if (o.legendHTickStyle == 3) {
            base = cursor - 3 * u;
            d1 = -u;
            d2 = u;
            labelY = base - 3 * u;
            after = labelY - 3 * u;
        } else {
            base = cursor - 6 * u;
            d1 = u;
            labelY = base + 4.5 * u;
            after = base - 3 * u;
        }
        const double x1 = cx - range / 2, x2 = cx + range / 2;
        // d2 stays 0 except in style 3, so ticks run from the bar to d1 on one side only.
        g.WriteLine3D(x1, base, 0, x2, base, 0);
        const double minor = o.legendHMinor, major = o.legendHMajor;
        // Each tick is placed from the bar's start, so rounding cannot pile
        // up, and their number is known first: ticks that cannot be stepped
        // are left out rather than walked without end.
        const double lo = o.legendHMinimum, hi = o.legendHMaximum;
        for (long long k = 0, n = tickCount(lo, hi, minor, x1).value_or(0); k < n; ++k) {
            const double x = x1 + double(k) * minor;
            g.WriteLine3D(x, base + d1, 0, x, base + d2, 0);
        }
        const double h = o.legendHLabelHeight * u;
        for (long long k = 0, n = tickCount(lo, hi, major, x1).value_or(0); k < n; ++k) {
            const double x = x1 + double(k) * major;
            // Major ticks are twice as long as minor ones.
            g.WriteLine3D(x, base + 2 * d1, 0, x, base + 2 * d2, 0);
            // Label values are computed from lo for each tick, so they do not pile up rounding
            // either.
            g.WriteAlignedText(90, 112, x, labelY, 0, h, 0.5, false, realText(lo + double(k) * major));
        }
        cursor = after;
    }

    if (o.legendVScaleBar) {
        step("Adding vertical scale bar ...", 0.9);
        double t = o.legendVTop;
        const double b = o.legendVBottom, range = b - t, minor = o.legendVMinor, major = o.legendVMajor;
        double barX, majA, majB, minA, minB;
        // Position 2 centres the bar, 3 puts it at the right edge, and any other puts it at tx.
        if (o.legendVPosition == 2) {
            barX = cx;
            majA = cx - 1.5 * u;
            majB = cx + 1.5 * u;
            minA = cx - u;
            minB = cx + u;
        } else if (o.legendVPosition == 3) {
            barX = right - u;
            majA = right - 4 * u;
            majB = right - u;
            minA = right - 3 * u;
            minB = right - u;
        } else {
            barX = tx;
            majA = tx;
            majB = tx + 3 * u;
            minA = tx;
            minB = tx + 2 * u;
        }
        // The bar runs down from the cursor by the values' range, bottom minus top.
        g.WriteLine3D(barX, cursor, 0, barX, cursor - range, 0);
        const double y0 = cursor - range;
        for (long long k = 0, n = tickCount(t, b, minor, y0).value_or(0); k < n; ++k) {
            // Minor ticks go down from the cursor, placed from the bar's start like the horizontal
            // ones.
            const double y = cursor - double(k) * minor;
            g.WriteLine3D(minA, y, 0, minB, y, 0);
        }
        if (major > 0) {
            const double h = o.legendVLabelHeight * u, from = t, start = cursor;
            const long long n = tickCount(from, b, major, y0).value_or(0);
            for (long long k = 0; k < n; ++k) {
                // t is reused to hold each label's value.
                t = from + double(k) * major;
                cursor = start - double(k) * major;
                g.WriteLine3D(majA, cursor, 0, majB, cursor, 0);
                const double ly = cursor - h / 3;
                if (o.legendVPosition == 2) {
                    g.WriteAlignedText(90, 121, cx + 3 * u, ly, 0, h, 0.5, false, realText(t));
                    g.WriteAlignedText(90, 123, cx - 3 * u, ly, 0, h, 0.5, false, realText(t));
                } else if (o.legendVPosition == 3) {
                    g.WriteAlignedText(90, 123, right - 5.5 * u, ly, 0, h, 0.5, false, realText(t));
                } else {
                    g.WriteAlignedText(90, 121, tx + 4.5 * u, ly, 0, h, 0.5, false, realText(t));
                }
            }
            // The cursor ends n major steps below the start rather than at the bar's end.
            cursor = start - double(n) * major;
        }
        cursor -= u;
    }

    step("Finishing legend ...", 1.0);
    // The frame's bottom is wherever the cursor ended, so it encloses every item drawn.
    g.WriteRectangle(l.left, cursor, right, top);
}

}  // namespace

void BuildLegend(const QString& file, const TGeneralOptions& o, const LegendExtents& e, double width)
{
    kit::WriteStatusLine(QStringLiteral("Creating ") + file + QStringLiteral("..."));
    kit::ShowProgress(0);
    gfx::g_object g;
    g.FileName = file;
    // The records are written, then the header, then the file is closed; LegendToFile keeps the
    // same order.
    g.OpenWrite();
    writeLegend(g, o, e, width);
    g.WriteHeader();
    g.Close();
}

bool LegendToFile(const QString& source, const QString& target, const TGeneralOptions& o)
{
    gfx::g_object probe;
    probe.FileName = source;
    // The source is opened only for its extents and closed again before writing.
    probe.OpenRead();
    if (!probe.IsOpen())
        return false;
    probe.Close();
    // As the viewer's Legend command: the legend is made for the whole
    // drawing with its margin.
    const ViewWindow w = wholeDrawingWindow(probe.Xmin, probe.Xmax, probe.Ymin, probe.Ymax);
    const LegendExtents e{w.xmin, w.xmax, w.ymin, w.ymax};
    // Every mode but the measured one gets the percentage width here, since it is also the width
    // passed in.
    const double width = LegendWidth(o, e, o.legendWidthPercent * (e.xmax - e.xmin) * 0.01);
    if (const auto problem = legendProblem(o, e, width))
        throw base::Error(problem->message);

    kit::WriteStatusLine(QStringLiteral("Creating ") + target + QStringLiteral("..."));
    kit::ShowProgress(0);
    // The drawing and the legend go through one writer into the target's
    // save file: no file of its own is left for the legend, in the temporary
    // folder or anywhere, when the process is stopped part way. The records
    // are those of the viewer's command, a copy of the drawing with the
    // legend file appended: the drawing's own records as they are, then what
    // the legend file holds after its header, which begins with the default
    // font every new drawing starts with.
    gfx::g_object g;
    g.FileName = target;
    // The call fails, and false is returned, when the source cannot be copied into the target's
    // writer.
    if (!g.OpenWriteAppending(source))
        return false;
    g.WriteFont(QStringLiteral("Arial"), 12, 0);
    writeLegend(g, o, e, width);
    // Appending widens x and y only.
    g.Zmin = probe.Zmin;
    g.Zmax = probe.Zmax;
    g.WriteHeader();
    g.Close();
    return true;
}

}  // namespace viewer
