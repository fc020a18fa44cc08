/*
 * Converts between latitude and longitude in degrees and UTM easting and northing, using fixed
 * polynomial series in the squared latitude and the squared offset from the central meridian,
 * computed in long double. Inputs, several intermediate values and both results pass through r6,
 * which rounds to Real6 precision. Neither function keeps state; the central meridian is passed in
 * whole degrees.
 */
#include "kit/utm.h"

#include "base/real6.h"

namespace kit {

namespace {
using R = long double;
// The values the series were fitted with; kept as they are so that results
// agree with files made earlier.
constexpr R RadiansPerDegree = 0.01745329L;
// Used only for the longitude result of UtmToLatLong; the forward direction uses the shorter
// RadiansPerDegree.
constexpr R RadiansPerDegreeFine = 0.01745329252L;
constexpr R DegreesPerRadian = 57.295779512896175L;

R r6(R v)
{
    return base::roundToReal6(v);
}
}  // namespace

void LatLongToUtm(int centralMeridian, double& easting, double& northing, double longitude, double latitude)
{
    // A southern latitude gives a negative p, so the series for n below comes out negative.
    const R p = r6(latitude * RadiansPerDegree);
    const R L = r6((static_cast<R>(longitude) - centralMeridian) * RadiansPerDegree);
    const R p2 = r6(p * p);
    const R l2 = r6(L * L);

    const R A = (((359.981L - 13.267L * p2) * p2 - 4179.269L) * p2 + 21431.67L) * p2 + 6332500.47L;
    const R B = (((36344.6L - 1420.3L * p2) * p2 - 414363.5L) * p2 + 2114440.0L) * p2 - 3187827.0L;
    const R C = ((1371758.0L - 267852.0L * p2) * p2 - 2356027.0L) * p2 + 1334935.0L;
    R n = p * (A - l2 * (B - l2 * C));
    // A series result of −1,000,000 m, for example, becomes 9,000,000 m.
    if (n < 0)
        n += 10000000.0L;

    const R D = ((((50.89L * p2 - 617.35L) * p2 - 3569.65L) * p2 + 247800.26L) * p2 - 3166253.6L) * p2 + 6375655.2L;
    const R E = (((485045.0L - 52022.0L * p2) * p2 - 1785956.0L) * p2 + 2661562.0L) * p2 - 1069479.0L;
    // The scaled longitude offset plus 500,000 m, so a point on the central meridian (L = 0) gets
    // exactly 500000.
    const R e = L * (D - l2 * E) + 500000.0L;

    easting = r6(e);
    northing = r6(n);
}

void UtmToLatLong(int centralMeridian, bool northern, double& longitude, double easting, double northing,
                  double& latitude)
{
    R north = northing;
    // Turns a southern northing back into a distance south of the equator before the series; for
    // example, 9,000,000 becomes 1,000,000.
    if (!northern)
        north = 10000000.0L - north;
    const R east = static_cast<R>(easting) - 500000.0L;

    // The northing is scaled by 1e-7 before the series. f is a first latitude in radians from the
    // northing alone, which Dl corrects below.
    const R m = r6(north * 1e-7L);
    const R mm = m * m;
    const R f = r6(m * (1.579155027L + mm * (-0.0133273056L + mm * (0.006813653L + mm * (-0.0018179637L + mm * (0.000352375L - 4.94195e-5L * mm))))));
    const R s = r6(f * f);

    const R Rr = r6((east * 1e-7L) / (0.637565512L + s * (-0.318782754L + s * (0.0265652212L + s * (-0.0008854896L + s * (1.579516e-5L - 1.6787e-7L * s))))));
    const R R2 = r6(Rr * Rr);

    const R P = 0.99999998L + s * (-0.00338386L + s * (0.001120504L + s * (-0.000143997L + s * 8.1386e-6L)));
    const R Q = 0.167804L + s * (0.162647L + s * (-0.054578L + s * (0.0073115L - 0.00045341L * s)));
    const R T = 0.04297L + s * (0.1402L - 0.03291L * s);
    // The longitude difference from the central meridian in radians, which is added to the
    // meridian in radians to give the final longitude.
    const R offset = Rr * (P - R2 * (Q - R2 * T));

    const R U = 0.4999998L + s * (-0.08671332L + s * (0.00584112L + s * (-0.000440204L + s * 3.1613e-5L)));
    const R V = 0.20928L + s * (-0.0028705L - 0.0081252L * s);
    const R Dl = r6(-f * R2 * (U - R2 * V));

    const R W = 1.0068147L + s * (-0.51022062L + s * (0.047620417L + s * (-0.003100987L + s * (0.000282232L - 1.85462e-5L * s))));
    const R X = -0.51358L + s * (0.354256L + s * (-0.0770704L + s * 0.0073699L));
    const R lat = f + Dl * (W + Dl * f * X);

    longitude = r6((offset + centralMeridian * RadiansPerDegreeFine) * DegreesPerRadian);
    // Measured from the equator either way; the south is negative.
    latitude = r6((northern ? lat : -lat) * DegreesPerRadian);
}

}  // namespace kit
