#pragma once
// The values of the Fill Depth and Fill Interval commands: from the start
// downwards in steps of the interval to the end value.

#include <QString>
#include <vector>

namespace plot {

struct FillRow {
    QString first;   // column 1: the depth, or the top of the interval
    QString second;  // column 2 of an interval fill: its base; empty for depths
};

// A fill writing more rows than this asks first.
inline constexpr long long FillAskRows = 1000000;

// The number of rows the fill writes. Each value is start - k x interval,
// computed afresh rather than by repeated subtraction, so fractional steps
// neither drift nor write the end value twice.
long long fillRowCount(double start, double end, double interval, bool intervals);

// Depth fill: start, start - interval, ... while above end, then end itself.
// Interval fill: pairs of consecutive values, the last base being end.
// Values are written with decimals digits after the point. interval must
// be above 0 and start above end (the fill dialog checks both).
std::vector<FillRow> fillColumnValues(double start, double end, double interval, int decimals, bool intervals);

}  // namespace plot
