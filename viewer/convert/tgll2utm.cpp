/*
 * Converts each point from degrees into UTM metres on CentralMeridian.
 */
#include "viewer/convert/tgll2utm.h"

#include "kit/utm.h"

namespace viewer {

void TGLL2UTM::MapPoint(double& x, double& y)
{
    double e = 0.0, n = 0.0;
    kit::LatLongToUtm(CentralMeridian, e, n, x, y);
    x = e;
    y = n;
}

}  // namespace viewer
