#include "viewer/convert/graphicoperations.h"

#include "viewer/convert/tcliptsy.h"
#include "viewer/convert/tgll2utm.h"
#include "viewer/convert/tgtransform.h"
#include "viewer/convert/tgutm2ll.h"

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/numbertext.h"
#include "kit/status.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>

namespace viewer {

namespace {

// The destination is built in a save file of the target's name: it has no
// name of its own while it is written, so a process that dies leaves
// nothing behind, and it replaces the target only once finished, so the
// source may be the target itself. Whatever throws drops it with the
// converter.
gfx::PlayResult convertInto(TGConvert& c, const QString& source, const QString& target)
{
    c.FileName = source;
    c.OpenDestination(target);
    const gfx::PlayResult r = c.Convert();
    if (r == gfx::PlayResult::NotGraphicsFile) {
        c.Destination().Abandon();
        return r;
    }
    c.FinishDestination();
    return r;
}

}  // namespace

std::optional<QString> rescaleProblem(const RescaleChoice& c)
{
    if ((c.xActive && c.xScale == 0.0) || (c.yActive && c.yScale == 0.0))
        return QStringLiteral("A scale of 0 gives no drawing. Enter a scale other than 0.");
    return std::nullopt;
}

std::optional<QString> fitProblem(double west, double north, double east, double south)
{
    if (west == east || north == south)
        return QStringLiteral("The new edges must differ: west from east and north from south.");
    return std::nullopt;
}

std::optional<GraphicExtents> graphicExtents(const QString& file)
{
    // Read as the clip command reads it, before any window or destination.
    TClipTsy clip;
    clip.FileName = file;
    GraphicExtents e{};
    if (!clip.GetExtents(e.xmin, e.ymin, e.xmax, e.ymax))
        return std::nullopt;
    return e;
}

gfx::PlayResult RescaleGraphic(const QString& source, const QString& target, const RescaleChoice& c)
{
    if (const std::optional<QString> problem = rescaleProblem(c))
        throw base::Error(*problem);
    TGTransForm t;
    t.FileName = source;
    t.XOrigin = c.xActive ? c.xOrigin : 0.0;
    t.XScaleFactor = c.xActive ? c.xScale : 1.0;
    t.YOrigin = c.yActive ? c.yOrigin : 0.0;
    t.YScaleFactor = c.yActive ? c.yScale : 1.0;
    t.ZOrigin = 0.0;
    t.ZScaleFactor = 100.0;
    t.LoadSourceExtents();
    return convertInto(t, source, target);
}

gfx::PlayResult FitGraphic(const QString& source, const QString& target, double west, double north, double east,
                           double south)
{
    if (const std::optional<QString> problem = fitProblem(west, north, east, south))
        throw base::Error(*problem);
    if (east < west)
        std::swap(east, west);
    if (north < south)
        std::swap(north, south);
    TGTransForm t;
    t.FileName = source;
    t.SetTarget(west, south, east, north);
    // A drawing without width or height has nothing to stretch on that axis.
    if (!std::isfinite(t.XScaleFactor) || t.XScaleFactor == 0.0 || !std::isfinite(t.YScaleFactor)
        || t.YScaleFactor == 0.0)
        throw base::Error(QStringLiteral("The drawing has no width or no height to fit to new edges."));
    return convertInto(t, source, target);
}

gfx::PlayResult UtmToDegreesGraphic(const QString& source, const QString& target, int centralMeridian,
                                    bool northern)
{
    TGUTM2LL c;
    c.CentralMeridian = centralMeridian;
    c.Northern = northern;
    return convertInto(c, source, target);
}

gfx::PlayResult DegreesToUtmGraphic(const QString& source, const QString& target, int centralMeridian)
{
    TGLL2UTM c;
    c.CentralMeridian = centralMeridian;
    return convertInto(c, source, target);
}

int middleMeridian(const QString& source)
{
    const std::optional<GraphicExtents> e = graphicExtents(source);
    if (!e || !(e->xmin <= e->xmax && e->ymin <= e->ymax))
        return 0;
    // Anything else has no zone, and its middle need not even fit a meridian.
    if (!(e->xmin >= -180 && e->xmax <= 180 && e->ymin >= -90 && e->ymax <= 90))
        throw base::Error(QStringLiteral("The drawing's extents (x from %1 to %2, y from %3 to %4) are not degrees of "
                                        "longitude and latitude: its UTM zone cannot be found from them.")
                             .arg(e->xmin, 0, 'g', 15)
                             .arg(e->xmax, 0, 'g', 15)
                             .arg(e->ymin, 0, 'g', 15)
                             .arg(e->ymax, 0, 'g', 15));
    return int(std::nearbyint((e->xmin + e->xmax) * 0.5));
}

ClipResult ClipGraphic(const QString& source, const QString& target, double xmin, double ymin, double xmax,
                       double ymax, double zmin, double zmax)
{
    TClipTsy clip;
    clip.FileName = source;
    GraphicExtents e{};
    if (!clip.GetExtents(e.xmin, e.ymin, e.xmax, e.ymax))
        return ClipResult::NotGraphicsFile;
    if (!clip.SetWindow(xmin, xmax, ymin, ymax, zmin, zmax))
        return ClipResult::InvalidWindow;
    clip.SetDestination(target);
    const gfx::PlayResult r = clip.Play();
    if (r == gfx::PlayResult::NotGraphicsFile) {
        clip.Destination()->Abandon();
        return ClipResult::NotGraphicsFile;
    }
    clip.FinishDestination();
    return r == gfx::PlayResult::Cancelled ? ClipResult::Cancelled : ClipResult::Clipped;
}

int utmZoneIndex(int centralMeridian)
{
    return std::clamp((centralMeridian + 177) / 6, 0, 59);
}

int zoneIndexMeridian(int index)
{
    return index * 6 - 177;
}

AppendOutcome AppendToCopy(const QString& current, const QString& source, const QString& copy)
{
    AppendOutcome o;
    kit::WriteStatusLine(QStringLiteral("Copying ") + current + QStringLiteral(" to ") + copy + QStringLiteral(" ..."));
    if (kit::SameFile(current, copy)) {
        o.copyError = kit::CopySameFile;
        return o;
    }
    QFile in(current);
    if (!in.open(QIODevice::ReadOnly)) {
        o.copyError = kit::CopySourceMissing;
        return o;
    }
    // The copy and the appended records go into one save file: the copy
    // takes its name whole or not at all, and an older file of that name
    // stays as it was when anything fails.
    platform::OutputFile out(copy);
    if (!out.open(QIODevice::WriteOnly)) {
        o.copyError = kit::CopyAccessDenied;
        return o;
    }
    o.copyError = kit::CopyStream(in, out);
    if (o.copyError != kit::CopyOk)
        return o;
    kit::WriteStatusLine(QStringLiteral("Done copying,"));
    o.result = AppendGraphicRecords(out, copy, current, source);
    if (o.result == AppendResult::Appended)
        out.commitOrThrow();
    return o;
}

}  // namespace viewer
