#include "plotter/datafile/fillcolumn.h"

#include <cmath>

namespace plot {

namespace {

// Steps start - k x interval for k = 0 .. n-1 lie above end. A value within
// a billionth of a step of the end counts as the end, so 0 to -1 by 0.1
// gives ten steps whatever the binary form of 0.1.
long long stepsAboveEnd(long double start, long double end, long double interval)
{
    if (!(interval > 0) || !(start > end))
        return 0;
    const long double q = (start - end) / interval;
    if (!std::isfinite(q))
        return 0;
    return (long long)std::ceil(q - 1e-9L);
}

QString valueText(long double v, int decimals)
{
    QString s = QString::number(double(v), 'f', decimals);
    // A value that rounds to zero is written without a sign.
    if (s.startsWith(QLatin1Char('-')) && s.toDouble() == 0)
        s.remove(0, 1);
    return s;
}

}  // namespace

long long fillRowCount(double start, double end, double interval, bool intervals)
{
    const long long n = stepsAboveEnd(start, end, interval);
    return intervals ? n : n + 1;
}

std::vector<FillRow> fillColumnValues(double start, double end, double interval, int decimals, bool intervals)
{
    std::vector<FillRow> rows;
    const long double s = start;
    const long double i = interval;
    const long long n = stepsAboveEnd(s, end, i);
    rows.reserve(size_t(intervals ? n : n + 1));
    for (long long k = 0; k < n; ++k) {
        FillRow row;
        row.first = valueText(s - (long double)k * i, decimals);
        if (intervals)
            row.second = valueText(k + 1 < n ? s - (long double)(k + 1) * i : (long double)end, decimals);
        rows.push_back(row);
    }
    if (!intervals)
        rows.push_back(FillRow{valueText(end, decimals), QString()});
    return rows;
}

}  // namespace plot
