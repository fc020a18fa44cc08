#pragma once
// TGUTM2LL: UTM metres into degrees. In both UTM converters x is an
// easting or a longitude, y a northing or a latitude; sizes convert at
// 111,086 metres a degree on both axes and z values stay.

#include "viewer/convert/tgconvert.h"

namespace viewer {

inline constexpr double MetresPerDegree = 111086.0;

class TGUTM2LL : public TGConvert {
public:
    int CentralMeridian = 0;  // whole degrees, east positive
    bool Northern = true;

    void MapPoint(double& x, double& y) override;
    void MapZ(double&) override {}
    void MapYSize(double& v) override { v *= 9.002034459787913e-06; }
    void MapXSize(double& v) override { v *= 9.002034459787913e-06; }
};

}  // namespace viewer
