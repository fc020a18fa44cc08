#pragma once
// TGLL2UTM: degrees into UTM metres on a chosen central meridian; sizes
// grow by the metres of a degree, z values stay.

#include "viewer/convert/tgutm2ll.h"

namespace viewer {

class TGLL2UTM : public TGConvert {
public:
    int CentralMeridian = 0;

    void MapPoint(double& x, double& y) override;
    void MapZ(double&) override {}
    void MapYSize(double& v) override { v *= MetresPerDegree; }
    void MapXSize(double& v) override { v *= MetresPerDegree; }
};

}  // namespace viewer
