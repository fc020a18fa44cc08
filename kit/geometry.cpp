/*
 * Plane geometry helpers compute angles, offsets, distances, triangle areas and segment crossings
 * in long double, then round each result with base::roundToReal6. BearingToXY, BearingOffset and
 * RotatePointPair all go through BearingToRad, so they work with the already rounded angle.
 * PointInTriangle builds on TriangleArea and heron, and SegmentIntersect and SafeReciprocal share
 * IsTiny's 1e-7 threshold.
 */
#include "kit/geometry.h"

#include "base/real6.h"

#include <cmath>

namespace kit {

namespace {
constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr long double DegreesPerRadian = 57.2957795131L;

long double bearingAngle(long double bearing)
{
    // North (bearing 0) becomes pi/2, along +y; east (bearing 90) becomes 0, along +x.
    return (90.0L - bearing) * Pi / 180.0L;
}

long double heron(long double x1, long double y1, long double x2, long double y2, long double x3, long double y3)
{
    const long double a = std::hypot(x2 - x1, y2 - y1);
    const long double b = std::hypot(x3 - x2, y3 - y2);
    const long double c = std::hypot(x1 - x3, y1 - y3);
    const long double s = (a + b + c) / 2;
    const long double p = s * (s - a) * (s - b) * (s - c);
    // For collinear points rounding can leave the product slightly negative; it is clamped to 0 so
    // sqrt never sees a negative value.
    return p > 0 ? std::sqrt(p) : 0.0L;
}
}  // namespace

double DegToRad(double degrees)
{
    return base::roundToReal6(degrees * 2.0L * Pi / 360.0L);
}

double BearingToRad(double bearing)
{
    return base::roundToReal6(bearingAngle(bearing));
}

double VectorAngle(double dy, double dx)
{
    // The zero vector and the four axis directions are returned exactly, which also keeps dx == 0
    // away from the division below.
    if (dx == 0 && dy == 0)
        return 0;
    if (dx == 0)
        return dy > 0 ? 90 : 270;
    if (dy == 0)
        return dx > 0 ? 0 : 180;
    // t is the angle to the x axis within one quadrant; the branches place it by the signs, so dy
    // = 1, dx = -1 gives t = 45 and 180 - 45 = 135.
    const long double t = std::atan(std::fabs(static_cast<long double>(dy) / dx)) * DegreesPerRadian;
    long double r;
    if (dx > 0)
        r = dy > 0 ? t : 360 - t;
    else
        r = dy > 0 ? 180 - t : 180 + t;
    return base::roundToReal6(r);
}

void BearingToXY(double& x, double& y, double bearing, double distance)
{
    const long double a = BearingToRad(bearing);
    x = base::roundToReal6(distance * std::cos(a));
    y = base::roundToReal6(distance * std::sin(a));
}

void BearingOffset(double& x, double& y, double x0, double y0, double bearing, double distance)
{
    double dx = 0, dy = 0;
    BearingToXY(dx, dy, bearing, distance);
    x = base::roundToReal6(static_cast<long double>(x0) + dx);
    y = base::roundToReal6(static_cast<long double>(y0) + dy);
}

double DistanceXY(double x1, double y1, double x2, double y2)
{
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    const long double d2 = dx * dx + dy * dy;
    return d2 == 0 ? 0.0 : base::roundToReal6(std::sqrt(d2));
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return base::roundToReal6(heron(x1, y1, x2, y2, x3, y3));
}

bool PointInTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double px, double py)
{
    const long double t = TriangleArea(x1, y1, x2, y2, x3, y3);
    if (t == 0)
        return false;
    const long double s = static_cast<long double>(TriangleArea(px, py, x1, y1, x2, y2))
        + TriangleArea(px, py, x2, y2, x3, y3) + TriangleArea(px, py, x3, y3, x1, y1);
    // The point is inside, an edge included, when the three sub-triangles it forms add up to the
    // whole area within 0.1%; outside, their sum is larger.
    return std::fabs(t - s) / t < 0.001L;
}

bool SegmentIntersect(double& x, double& y, double p1x, double p1y, double p2x, double p2y,
                      double q1x, double q1y, double q2x, double q2y)
{
    const long double ax = static_cast<long double>(p2x) - p1x, ay = static_cast<long double>(p2y) - p1y;
    const long double ex = static_cast<long double>(q2x) - q1x, ey = static_cast<long double>(q2y) - q1y;
    const long double cx = static_cast<long double>(q1x) - p1x, cy = static_cast<long double>(q1y) - p1y;
    // det is the cross product of the two directions; at or below 1e-7 in magnitude the segments
    // count as parallel.
    const long double det = ex * ay - ey * ax;
    if (std::fabs(det) <= 1e-7L)
        return false;
    // t and u are the crossing's positions along P1-P2 and Q1-Q2, 0 at the start and 1 at the end;
    // outside 0 to 1 the lines meet beyond a segment.
    const long double t = (ex * cy - ey * cx) / det;
    const long double u = (ax * cy - ay * cx) / det;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    double rx = base::roundToReal6(p1x + t * ax);
    double ry = base::roundToReal6(p1y + t * ay);
    x = IsTiny(rx) ? 0.0 : rx;
    y = IsTiny(ry) ? 0.0 : ry;
    return true;
}

void RotatePointPair(double& x1, double& y1, double& x2, double& y2, double bearing)
{
    const long double a = BearingToRad(bearing);
    const long double c = std::cos(a), s = std::sin(a);
    // The originals are copied because x1 and x2 are overwritten before y1 and y2 are computed
    // from them.
    const long double ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    x1 = base::roundToReal6(ox1 * c - oy1 * s);
    y1 = base::roundToReal6(oy1 * c + ox1 * s);
    x2 = base::roundToReal6(ox2 * c - oy2 * s);
    y2 = base::roundToReal6(oy2 * c + ox2 * s);
}

bool IsTiny(double x)
{
    return std::fabs(x) <= 1e-7;
}

double SafeReciprocal(double x)
{
    // Values within 1e-7 of zero give 0 instead of a huge or infinite reciprocal.
    return IsTiny(x) ? 0.0 : base::roundToReal6(1.0L / x);
}

}  // namespace kit
