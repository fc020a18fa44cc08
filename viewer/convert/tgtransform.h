#pragma once
// TGTransForm: the linear converter of rescale and fit. A scale says how
// many old units make one new unit; the point at the source's minimum lands
// on the new origin. A source whose header holds no z range keeps its z
// values as they are.

#include "viewer/convert/tgconvert.h"

namespace viewer {

class TGTransForm : public TGConvert {
public:
    double XOrigin = 0.0, YOrigin = 0.0, ZOrigin = 0.0;
    double XScaleFactor = 1.0, YScaleFactor = 1.0, ZScaleFactor = 1.0;

    void MapPoint(double& x, double& y) override;
    void MapZ(double& z) override;
    void MapYSize(double& v) override;
    void MapXSize(double& v) override;

    // Fits the source's extents to new edges; z shifted by its minimum only.
    void SetTarget(double newXMin, double newYMin, double newXMax, double newYMax);

    // Loads the source's header extents, which the mapping starts from.
    void LoadSourceExtents();

private:
    double m_xmin = 0.0, m_ymin = 0.0, m_zmin = 0.0;
    bool m_hasZRange = true;
};

}  // namespace viewer
