#pragma once
// The viewer's conversion commands without their dialogs: each writes a
// new TSY file from a source. The Utilities menu and the developer tool
// "tsytool" both come through here.

#include "graphics/g_object.h"
#include "viewer/convert/appendgraphicfile.h"

#include <QString>
#include <optional>

namespace viewer {

// Rescale by scale and new origin. An inactive axis keeps its spacing and
// moves its minimum to 0; z values become (z - z min) / 100.
struct RescaleChoice {
    bool xActive = true, yActive = true;
    double xOrigin = 0.0, xScale = 10.0;
    double yOrigin = 0.0, yScale = 10.0;
};

// The text refusing the values, or nothing when they give a mapping.
std::optional<QString> rescaleProblem(const RescaleChoice& c);
// New edges; east and west, north and south may come in either order.
std::optional<QString> fitProblem(double west, double north, double east, double south);

gfx::PlayResult RescaleGraphic(const QString& source, const QString& target, const RescaleChoice& c);
gfx::PlayResult FitGraphic(const QString& source, const QString& target, double west, double north, double east,
                           double south);
gfx::PlayResult UtmToDegreesGraphic(const QString& source, const QString& target, int centralMeridian,
                                    bool northern);
gfx::PlayResult DegreesToUtmGraphic(const QString& source, const QString& target, int centralMeridian);
// The meridian degrees-to-UTM proposes: the middle longitude, rounded; 0
// for a source that is no drawing or has nothing drawn. Throws base::Error
// when the drawing's extents are not degrees of longitude and latitude.
int middleMeridian(const QString& source);

enum class ClipResult { Clipped, Cancelled, NotGraphicsFile, InvalidWindow };
inline const char* const InvalidClippingPoints = "Invalid clipping points.";
ClipResult ClipGraphic(const QString& source, const QString& target, double xmin, double ymin, double xmax,
                       double ymax, double zmin = -1.7e38, double zmax = 1.7e38);

// UTM zones of the zone list: index 0 is zone 1 (meridian 177 W). A
// meridian between two zones' picks the zone at or below it.
int utmZoneIndex(int centralMeridian);
int zoneIndexMeridian(int index);

// Append: current is copied to copy and source appended to the copy (the
// current file stays as it is). A copy error (one of kit::CopyFileTo's
// codes) or an append that did not finish leaves no copy behind, and an
// older file named copy as it was.
struct AppendOutcome {
    int copyError = 0;
    AppendResult result = AppendResult::Appended;
};
AppendOutcome AppendToCopy(const QString& current, const QString& source, const QString& copy);

// The source's header extents; nothing when it is no drawing (the
// numbered error has been shown).
struct GraphicExtents {
    double xmin, ymin, xmax, ymax;
};
std::optional<GraphicExtents> graphicExtents(const QString& file);

}  // namespace viewer
