/*
 * Copies the DXF export choices to and from the program-wide settings and checks them before an
 * export. The elevation and rescale flags are stored as integers, written as 1 or 0, and any
 * nonzero value reads as true. The scales and origins stay texts until realOrZero reads them.
 */
#include "viewer/exchange/dxfoptions.h"

#include "kit/appsettings.h"

#include <cmath>

namespace viewer {

DxfOptions DxfOptions::fromSettings(const kit::TAppSettings& s)
{
    DxfOptions o;
    o.layer = s.dxfLayerName();
    o.penColorItem = s.dxfPenColorItem();
    o.fastPatterns = s.dxfFastPatterns();
    o.includeElevations = s.dxfIncludeElevations() != 0;
    o.rescale = s.dxfRescale() != 0;
    o.horizontalScale = s.dxfHorizontalScale();
    o.verticalScale = s.dxfVerticalScale();
    o.xOrigin = s.dxfXOrigin();
    o.yOrigin = s.dxfYOrigin();
    return o;
}

void DxfOptions::toSettings(kit::TAppSettings& s) const
{
    s.setDxfLayerName(layer);
    s.setDxfPenColorItem(penColorItem);
    s.setDxfFastPatterns(fastPatterns);
    s.setDxfIncludeElevations(includeElevations ? 1 : 0);
    s.setDxfRescale(rescale ? 1 : 0);
    s.setDxfHorizontalScale(horizontalScale);
    s.setDxfVerticalScale(verticalScale);
    s.setDxfXOrigin(xOrigin);
    s.setDxfYOrigin(yOrigin);
}

double realOrZero(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Example: " 2.5 " gives 2.5 after trimming, while "abc" or "inf" gives 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

std::optional<QString> dxfOptionsProblem(const DxfOptions& o)
{
    // Without rescale the scale texts are never read, so even empty or invalid ones pass.
    if (!o.rescale)
        return std::nullopt;
    // Coordinates are divided by the scales.
    if (realOrZero(o.horizontalScale) == 0.0)
        return QStringLiteral("The horizontal scale must be a number other than 0.");
    if (realOrZero(o.verticalScale) == 0.0)
        return QStringLiteral("The vertical scale must be a number other than 0.");
    return std::nullopt;
}

}  // namespace viewer
