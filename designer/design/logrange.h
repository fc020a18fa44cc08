#pragma once
// The logarithmic value range of a curve or histogram column: the maximum
// always lies a whole number of decades above the minimum, and neither may
// be 0 or less.

#include <QString>

namespace designer {

struct LogRange {
    double minimum = 1;
    double maximum = 10;
    int decades = 1;
};

// The range as logarithmic scaling takes it: a bound not above 0 becomes 1,
// the decades are the rounded difference of the logarithms (1 when that is
// 0), and the maximum is the minimum moved up by that many decades.
LogRange ToLogRange(double minimum, double maximum);
// The minimum moved by a number of decades (down for a negative count).
double DecadesAbove(double minimum, int decades);
// The maximum as its edit shows it: one decimal from 1 upwards, as many as
// the value lies decades below 1 otherwise.
QString LogMaximumText(double maximum);

}  // namespace designer
