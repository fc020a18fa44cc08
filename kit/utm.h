#pragma once
// Conversion between geographic coordinates (degrees, Clarke 1866
// ellipsoid) and UTM metres, by fixed series that are good within a zone.
// Results are rounded to what a Real6 holds.

namespace kit {

// Southern latitudes give a northing with the 10,000,000 m false northing.
void LatLongToUtm(int centralMeridian, double& easting, double& northing, double longitude, double latitude);

// northern = false takes the northing as measured from the southern false
// northing; the latitude then comes back negative.
void UtmToLatLong(int centralMeridian, bool northern, double& longitude, double easting, double northing,
                  double& latitude);

}  // namespace kit
