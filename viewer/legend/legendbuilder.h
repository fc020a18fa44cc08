#pragma once
// The legend box written beside a drawing: north arrow, logo, two titles,
// notes, a horizontal and a vertical scale bar and a frame, one under the
// other, just right of the drawing's extents. Sizes in the choices are
// percent of the drawing's width.

#include <QString>
#include <optional>

namespace viewer {

struct TGeneralOptions;

struct LegendExtents {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The box's width by the width mode: automatic, a percentage of the
// drawing's width, or unitsWidth (drawing units) for the third mode.
double LegendWidth(const TGeneralOptions& o, const LegendExtents& e, double unitsWidth);
// The widest element switched on, plus 6 percent.
double AutoLegendWidth(const TGeneralOptions& o, const LegendExtents& e);
// Width in drawing units of a text of height h in the legend font.
double MeasureLegendText(const TGeneralOptions& o, const QString& text, double h);

// Why the choices cannot make a legend beside a drawing of extents e;
// nothing when they can. A vertical bar with no major interval would reach
// below the frame; a scale bar whose ticks cannot be stepped (intervals
// below the precision of its values or of a drawing far from zero, or more
// than a million ticks) would put them all in one place.
struct LegendProblem {
    enum Page { Width, HScaleBar, VScaleBar } page;  // where the choice is made
    QString message;
};
std::optional<LegendProblem> legendProblem(const TGeneralOptions& o, const LegendExtents& e, double width);

// Writes the legend file. Elements without their text or file are skipped
// with a warning. Throws base::Error when the file cannot be written.
void BuildLegend(const QString& file, const TGeneralOptions& o, const LegendExtents& e, double width);


// The drawing source with the legend built from o after its records, as
// the viewer's Legend command makes it (the legend sized for the whole
// drawing with its margin), written to target through a temporary file in
// the target's folder that
// vanishes with the process unless it completes. False when source is no
// drawing (the numbered error has been shown). Throws base::Error naming the
// problem when the choices cannot make a legend for this drawing.
bool LegendToFile(const QString& source, const QString& target, const TGeneralOptions& o);

}  // namespace viewer
