#pragma once
// Plane geometry with compass bearings. A bearing is in degrees clockwise
// from north; its mathematical angle is (90 - bearing) degrees,
// counter-clockwise from +x. Results are rounded to what a Real6 holds.

namespace kit {

double DegToRad(double degrees);
double BearingToRad(double bearing);
// Direction of the vector (dx, dy) in degrees, 0 to below 360,
// counter-clockwise from +x. Note the argument order: dy first.
double VectorAngle(double dy, double dx);
void BearingToXY(double& x, double& y, double bearing, double distance);
void BearingOffset(double& x, double& y, double x0, double y0, double bearing, double distance);
double DistanceXY(double x1, double y1, double x2, double y2);
// Heron's formula; 0 for a degenerate triangle.
double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
bool PointInTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double px, double py);
// True with the crossing point when segment P1-P2 crosses segment Q1-Q2;
// parallel segments never cross.
bool SegmentIntersect(double& x, double& y, double p1x, double p1y, double p2x, double p2y,
                      double q1x, double q1y, double q2x, double q2y);
// Rotates both points about the origin by the mathematical angle of the bearing.
void RotatePointPair(double& x1, double& y1, double& x2, double& y2, double bearing);
bool IsTiny(double x);
double SafeReciprocal(double x);

}  // namespace kit
