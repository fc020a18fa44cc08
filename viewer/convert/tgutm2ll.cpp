/*
 * Converts each UTM point into longitude and latitude, using CentralMeridian and the Northern
 * hemisphere flag.
 */
#include "viewer/convert/tgutm2ll.h"

#include "kit/utm.h"

namespace viewer {

void TGUTM2LL::MapPoint(double& x, double& y)
{
    double lon = 0.0, lat = 0.0;
    kit::UtmToLatLong(CentralMeridian, Northern, lon, x, y, lat);
    x = lon;
    y = lat;
}

}  // namespace viewer
