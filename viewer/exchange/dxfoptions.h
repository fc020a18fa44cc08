#pragma once
// The choices of the DXF export, as the program-wide settings keep them:
// the layer, the pen colour item, fast or dense patterns, elevations, and
// an optional rescaling given as number texts.

#include <QString>
#include <optional>

namespace kit {
class TAppSettings;
}

namespace viewer {

struct DxfOptions {
    QString layer = QStringLiteral("1");
    int penColorItem = 1;
    bool fastPatterns = true;
    bool includeElevations = true;
    bool rescale = false;
    QString horizontalScale = QStringLiteral("100.0");
    QString verticalScale = QStringLiteral("100.0");
    QString xOrigin = QStringLiteral("0.0");
    QString yOrigin = QStringLiteral("0.0");

    static DxfOptions fromSettings(const kit::TAppSettings& s);
    void toSettings(kit::TAppSettings& s) const;
};

// The number a text holds, 0 when it holds none.
double realOrZero(const QString& text);

// Why the options cannot be used (a rescale by a scale of 0), or nothing.
std::optional<QString> dxfOptionsProblem(const DxfOptions& o);

}  // namespace viewer
